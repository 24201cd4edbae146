#include "frontend/screens/screens_interim.h"

InterimScreen gInterimScreenLog[INTERIM_SCREEN_LOG_SIZE];
int gInterimScreenLogCount = 0;

namespace {

void LogScreen(InterimScreen screen) {
    if (gInterimScreenLogCount < INTERIM_SCREEN_LOG_SIZE) gInterimScreenLog[gInterimScreenLogCount++] = screen;
}

}  // namespace

void Interim_DoTitleScreen() {}
void Interim_DoHighScoresScreen() { LogScreen(INTERIM_SCREEN_HIGH_SCORES); }
void Interim_ShowLevelIntro() { LogScreen(INTERIM_SCREEN_LEVEL_INTRO); }
void Interim_DoLoseScreen() { LogScreen(INTERIM_SCREEN_LOSE); }
void Interim_DoWinScreen() { LogScreen(INTERIM_SCREEN_WIN); }
void Interim_DoBonusScreen() { LogScreen(INTERIM_SCREEN_BONUS); }
