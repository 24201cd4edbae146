// Plain ground round a terrain's fenced play area, for the level whose camera
// looks far past the fence: the model plane's, seen from high above.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "datagen/tables.h"
#include "writers/terrain.h"

namespace datagen {

// Supertiles of ground added on every side of the level's map.
int BorderSuperTiles(const TerrainSpec& spec);

// Widens the map by `border` supertiles on every side: the heights carry on
// from the nearest edge of the old map, everything placed on it moves in by
// the border, and every supertile's texture is painted again by `paint`
// (cell x, cell z of the new map) so that the ground runs on without a seam.
void AddBorder(fw::TerrainFile& file, int border,
               const std::function<std::vector<uint16_t>(int cellX, int cellZ)>& paint);

}  // namespace datagen
