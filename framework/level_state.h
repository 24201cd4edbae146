// The level being played (0-9), or -1 outside the levels.
#pragma once
#include <cstdint>

extern int32_t gCurrentLevel;
// Frames of the level so far; the level loop counts it.
extern int32_t gLevelFrameCounter;

enum {
    LEVEL_NUM_GARDEN = 0,
    LEVEL_NUM_SIDEWALK = 1,
    LEVEL_NUM_DOGHAIR = 2,
    LEVEL_NUM_PLUMBING = 3,
    LEVEL_NUM_PLAYROOM = 4,
    LEVEL_NUM_CLOSET = 5,
    LEVEL_NUM_GUTTER = 6,
    LEVEL_NUM_GARBAGE = 7,
    LEVEL_NUM_BALSA = 8,
    LEVEL_NUM_PARK = 9,
};
