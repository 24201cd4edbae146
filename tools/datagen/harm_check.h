// A written terrain checked for fair play before its file is written:
// nothing that harms the hero lies within its clearance of the way from the
// start to the goal, or of the start and the checkpoints, whether it stands
// on the ground or travels a loop, and no one starts inside the marked area.
#pragma once
#include "datagen/tables.h"
#include "datagen/terrain_ways.h"
#include "writers/terrain.h"

namespace datagen {

// Stops the generator, naming the terrain, the item and how near it lies,
// when anything harmful is too near the way or a start, or a start or
// checkpoint lies in the marked area.
void CheckHarmClearance(const TerrainSpec& spec, const fw::TerrainFile& file, const Way& way, int tileMapUnits);

}  // namespace datagen
