// One level from set-up to teardown: the terrain levels' set-up and frame
// loop, and the steps RunGame takes around every level.
#pragma once
#include <cstdint>

#include "framework/core/level_state.h"

// The park's fog runs over this fraction of the far clip, starting higher up
// as the player climbs.
constexpr float PARK_FOG_SPAN = 0.8f;
constexpr float PARK_FOG_BASE_HEIGHT = 600;
constexpr float PARK_FOG_PER_UNIT = 0.00038461538f;

// Set-up of a terrain level (gCurrentLevel not 3 or 6): its look, then its contents.
void InitLevel();
// The terrain levels' frame loop; returns when the level ends.
void PlayLevel();
// One frame of world update without input, terrain activation, drawing or
// timing: the objects, the spline objects, the camera and the level's hook.
void UpdateLevelFrame();

// Each level's frame hook, run after the camera moves (none where null).
extern void (*gLevelFrameHooks[])();
// The park's fog range for ground height h under the player.
void CalcParkFog(float h, float farClip, float* fogStart, float* fogEnd);

// RunGame's body for gCurrentLevel: its sounds and song, the intro, the
// set-up, the frame loop, the fade-out (unless the game is over) and the
// teardown.
void RunLevel();
// Frees everything of the level but the player's run state.
void TearDownLevel();
