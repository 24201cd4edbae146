#include "frontend/screens/screens_interim.h"

InterimScreen gInterimScreenLog[INTERIM_SCREEN_LOG_SIZE];
int gInterimScreenLogCount = 0;

namespace {

void LogScreen(InterimScreen screen) {
    if (gInterimScreenLogCount < INTERIM_SCREEN_LOG_SIZE) gInterimScreenLog[gInterimScreenLogCount++] = screen;
}

}  // namespace

void Interim_DoTitleScreen() {}
void Interim_ShowLevelIntro() { LogScreen(INTERIM_SCREEN_LEVEL_INTRO); }
void Interim_InitInfobar() {}
void Interim_DisposeInfobar() {}
void Interim_InitHelpMessages() {}
void Interim_DisplayHelpMessage(int16_t, int, float) {}
