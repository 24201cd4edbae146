// A terrain row's fence and pond types checked against the game's tables
// before its file is written. Both lists are rows of two numbers side by
// side, so a fence row slipped into the pond list compiles, and the game
// then refuses the level at its start.
#pragma once
#include "datagen/tables.h"

namespace datagen {

// Stops the generator, naming the terrain and the row, when a fence's type
// is not one of the game's 16 fence types or a pond's not one of its 3
// water types.
void CheckTerrainTypes(const TerrainSpec& spec);

}  // namespace datagen
