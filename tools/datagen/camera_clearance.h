// Tall things off the way: the follow camera trails the hero by its
// distance and goes through whatever stands there, so a mushroom or the soda
// can beside the way would fill the view from inside. Such an item stands
// clear of the worn strip by the camera's distance and its own half-width.
#pragma once
#include <vector>

#include "datagen/tables.h"
#include "datagen/terrain_ways.h"
#include "writers/terrain.h"

namespace datagen {

// How far, in tiles, the middle of an item of this type stands from the
// way's middle on this terrain; 0 for what the camera never ends inside.
float CameraClearanceTiles(const TerrainSpec& spec, int type);

// Moves every tall item nearer the way than its clearance straight out from it.
void KeepTallItemsOffWay(const TerrainSpec& spec, const Way& way, float widthTiles, float depthTiles,
                         int tileMapUnits, std::vector<fw::TerItem>* items);

// Stops the generator, naming the terrain, the item and how near it stands,
// when a tall item is still nearer the way than its clearance.
void CheckCameraClearance(const TerrainSpec& spec, const Way& way, int tileMapUnits,
                          const std::vector<fw::TerItem>& items);

}  // namespace datagen
