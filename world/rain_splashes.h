// The rain's ground splashes: every live splash's copy of the splash model
// sent as one run of triangles per material, placed on the CPU.
#pragma once

// Draws the splashes in the rain's own state (its object's flags set).
void DrawRainGroundDrops();
// Drops the flattened model; the next draw flattens the current one again.
void ForgetRainSplashModel();
