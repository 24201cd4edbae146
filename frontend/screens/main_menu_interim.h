// Stand-ins for the screens the main menu opens that are not built yet: the
// saved-game file screen, the credits, the level-select
// screen and the high-score table. Each is named for the routine that
// replaces it; the main menu switches over when that exists and this goes.
#pragma once
#include <cstdint>

// DoFileScreen in load mode: shows nothing and reports whether a game was
// loaded, which is gInterimFileScreenLoads (false: backed out).
bool Interim_DoFileScreenLoad(void (*drawHook)());
extern bool gInterimFileScreenLoads;
// DoCreditsScreen: nothing to show yet; counts its turns.
void Interim_DoCreditsScreen();
extern int gInterimCreditsShown;
// The level-select menu over the caller's scene: the picked level, or -1
// when backed out.
int32_t Interim_DoLevelSelectMenu(void (*drawHook)());

// LoadHighScores and the table it fills: 15 rows, best first, empty until
// the high-score screen exists.
struct InterimHighScore {
    char name[16];
    uint32_t score;
};
constexpr int INTERIM_NUM_HIGH_SCORES = 15;
extern InterimHighScore gInterimHighScores[INTERIM_NUM_HIGH_SCORES];
void Interim_LoadHighScores();
