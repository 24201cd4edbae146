/*
 * Runs the frame's moves in a fixed order, so the camera and hook follow objects already moved
 * this frame.
 */
#include "engine/view/level_frame.h"

#include "engine/view/camera.h"
#include "framework/objects.h"
#include "world/splines.h"

void (*gLevelFrameHooks[NUM_LEVELS])() = {};

void UpdateLevelFrame() {
    MoveObjects();
    MoveSplineObjects();
    UpdateCamera();
    if (gCurrentLevel >= 0 && gCurrentLevel < NUM_LEVELS && gLevelFrameHooks[gCurrentLevel])
        gLevelFrameHooks[gCurrentLevel]();
}
