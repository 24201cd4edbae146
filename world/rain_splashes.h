// The rain's ground splashes: the splash model flattened once into its
// meshes' triangles, each splash's copy placed on the CPU and joined into runs
// (across splashes where the mesh has colours of its own), and a splash
// wholly out of the view not sent at all.
#pragma once

// Draws the splashes in the rain's own state (its object's flags set).
void DrawRainGroundDrops();
// Drops the flattened model; the next draw flattens the current one again.
void ForgetRainSplashModel();
