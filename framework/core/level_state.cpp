/*
 * Defines the level globals with their initial values and latches the end-of-level countdown, so a
 * later call cannot restart its timer.
 */
#include "framework/core/level_state.h"

int32_t gCurrentLevel = -1;
int32_t gLevelFrameCounter = 0;
bool gGameOver = false;
bool gLevelCompleted = false;
float gLevelCompletionTimer = 0;
float gGravity = 4500;
bool gRestoredFromSavedGame = false;

void StartLevelCompletion(float seconds) {
    if (gLevelCompleted) return;
    gLevelCompletionTimer = seconds;
    gLevelCompleted = true;
}
