// Stand-ins for services of parts of the game that are not built yet. Each
// names the routine that will replace it; the callers switch over when it
// exists and the stand-in goes.
#pragma once
#include <cstdint>

// LoadGlobalSpritesIfChanged (main loop).
void Interim_LoadGlobalSpritesIfChanged();
// Calc2DLogicalRect and Set2DProjection (the logical 2D space).
void Interim_Calc2DLogicalRect();
void Interim_Set2DProjection();
