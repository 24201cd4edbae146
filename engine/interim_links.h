// Stand-ins for services of parts of the game that are not built yet. Each
// names the routine that will replace it; the callers switch over when it
// exists and the stand-in goes.
#pragma once
#include <cstdint>

// LoadGlobalSpritesIfChanged (main loop).
void Interim_LoadGlobalSpritesIfChanged();
