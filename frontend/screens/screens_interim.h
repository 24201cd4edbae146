// Stand-ins for the front-end screens until they exist. Each is named for
// the routine that replaces it; the main loop switches over when that exists
// and the stand-in goes.
#pragma once
#include <cstdint>

// ShowLevelIntro: nothing to show yet; each turn is noted in the log below.
void Interim_ShowLevelIntro();
enum InterimScreen : uint8_t {
    INTERIM_SCREEN_LEVEL_INTRO,
};
// The screens shown, in order, since the count was last reset (the oldest
// kept when it is full).
constexpr int INTERIM_SCREEN_LOG_SIZE = 32;
extern InterimScreen gInterimScreenLog[INTERIM_SCREEN_LOG_SIZE];
extern int gInterimScreenLogCount;
