/*
 * Defines the shared pause flag, which starts out as not paused.
 */
#include "framework/pause_state.h"

bool gGamePaused = false;
