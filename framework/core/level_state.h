// The level being played and the level loop's shared state.
#pragma once
#include <cstdint>

// The level being played (0-9), or -1 outside the levels; the main menu
// leaves the start level here.
extern int32_t gCurrentLevel;
// Frames of the level so far; the level loop counts it.
extern int32_t gLevelFrameCounter;
// A quit from the pause menu or the loss of the last life: ends the level and the run.
extern bool gGameOver;
// Set once by StartLevelCompletion; the level ends when the timer runs out.
extern bool gLevelCompleted;
extern float gLevelCompletionTimer;
// Starts the end-of-level countdown; ignored while one is running.
void StartLevelCompletion(float seconds);
// 4500 at every level start.
extern float gGravity;
// Set by the main menu when the run about to start continues a loaded saved
// game.
extern bool gRestoredFromSavedGame;

constexpr int NUM_LEVELS = 10;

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

constexpr bool IsTunnelLevel(int32_t level) { return level == LEVEL_NUM_PLUMBING || level == LEVEL_NUM_GUTTER; }
