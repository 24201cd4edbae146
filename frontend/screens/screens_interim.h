// Stand-ins for the front-end screens until they exist. Each is named for
// the routine that replaces it; the main loop switches over when that exists
// and the stand-in goes.
#pragma once
#include <cstdint>

// DoTitleScreen: nothing to show yet.
void Interim_DoTitleScreen();
// DoHighScoresScreen, ShowLevelIntro, DoLoseScreen, DoWinScreen,
// DoBonusScreen: nothing to show yet; each notes its turn in the log below.
void Interim_DoHighScoresScreen();
void Interim_ShowLevelIntro();
void Interim_DoLoseScreen();
void Interim_DoWinScreen();
void Interim_DoBonusScreen();
enum InterimScreen : uint8_t {
    INTERIM_SCREEN_HIGH_SCORES,
    INTERIM_SCREEN_LEVEL_INTRO,
    INTERIM_SCREEN_LOSE,
    INTERIM_SCREEN_WIN,
    INTERIM_SCREEN_BONUS,
};
// The screens shown, in order, since the count was last reset (the oldest
// kept when it is full).
constexpr int INTERIM_SCREEN_LOG_SIZE = 32;
extern InterimScreen gInterimScreenLog[INTERIM_SCREEN_LOG_SIZE];
extern int gInterimScreenLogCount;
