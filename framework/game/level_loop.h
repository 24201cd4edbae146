// One level from set-up to teardown: the terrain levels' set-up and frame
// loop, and the steps RunGame takes around every level.
#pragma once
#include <cstdint>

#include "engine/view/level_frame.h"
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
// Puts the levels' frame hooks into gLevelFrameHooks (engine/view/level_frame.h).
void InstallLevelFrameHooks();
// The park's fog range for ground height h under the player.
void CalcParkFog(float h, float farClip, float* fogStart, float* fogEnd);

// RunGame's body for gCurrentLevel: its sounds and song, the intro, the
// set-up, the frame loop, the fade-out (unless the game is over) and the
// teardown.
void RunLevel();
// The sound bank RunLevel loads for a level and TearDownLevel frees.
int LevelSoundBank(int32_t level);
// Frees everything of the level but the player's run state.
void TearDownLevel();
