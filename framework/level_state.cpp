/*
 * Defines the shared level number and frame counter; play starts outside the levels.
 */
#include "framework/level_state.h"

int32_t gCurrentLevel = -1;
int32_t gLevelFrameCounter = 0;
