// One frame of world update shared by the terrain and the tunnel level loops.
#pragma once

#include "framework/core/level_state.h"

// Without input, terrain activation, drawing or timing: the objects, the
// spline objects, the camera and the level's hook.
void UpdateLevelFrame();
// Each level's frame hook, run after the camera moves (none where null); the
// game installs them when it starts.
extern void (*gLevelFrameHooks[NUM_LEVELS])();
