#include "frontend/screens/screens_interim.h"

InterimScreen gInterimScreenLog[INTERIM_SCREEN_LOG_SIZE];
int gInterimScreenLogCount = 0;

namespace {

void LogScreen(InterimScreen screen) {
    if (gInterimScreenLogCount < INTERIM_SCREEN_LOG_SIZE) gInterimScreenLog[gInterimScreenLogCount++] = screen;
}

}  // namespace

void Interim_ShowLevelIntro() { LogScreen(INTERIM_SCREEN_LEVEL_INTRO); }
