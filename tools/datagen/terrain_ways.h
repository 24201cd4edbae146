// The way a player follows on a terrain: a worn path painted into the ground
// from the start to the level's goal, kept clear of ponds, fences and the
// scattered items, and the markers along it and at its far end.
#pragma once
#include <cstdint>
#include <vector>

#include "datagen/tables.h"
#include "writers/terrain.h"

namespace datagen {

// No fence comes closer to the way's middle, so that a hero knocked off it
// is not led away along one.
constexpr float kWayFenceClearance = 6.0f;
// Nor does the middle of a scattered item, the biggest of which (a bush at
// its largest) stands eight tiles across.
constexpr float kWayItemClearance = 7.0f;

struct WayPoint {
    float x, z;  // tiles
};

struct Way {
    std::vector<WayPoint> points;  // none: the terrain has no way
};

// The way of the terrain whose player starts at (startX, startZ), on a map
// of the given size in tiles.
Way WayFor(const TerrainSpec& spec, float startX, float startZ, float widthTiles, float depthTiles);

// The flat distance in tiles from (x, z) to the way; huge when it has none.
float DistanceToWay(const Way& way, float x, float z);

// Moves a point straight out from the way until it lies `clearance` tiles
// from it, keeping it `margin` tiles inside the map.
void PushOffWay(const Way& way, float clearance, float widthTiles, float depthTiles, float margin, float* x, float* z);

// Shifts a fence (nubs in map units) sideways until no nub stretch comes
// within the way's reach.
void KeepFenceOffWay(const Way& way, float widthTiles, int tileMapUnits, fw::TerFence* fence);

// Moves the scattered items from `first` on that would stand in the way
// aside; power-ups stay, as the hero is glad to find them on it.
void ClearWayOfItems(const Way& way, float widthTiles, float depthTiles, int tileMapUnits,
                     std::vector<fw::TerItem>* items, size_t first);

// The posts across the level's finish and the plants along its way.
void AddWayMarkers(const TerrainSpec& spec, const Way& way, int tileMapUnits, std::vector<fw::TerItem>* items);

// The ground texel at (tileX, tileZ) worn where the way runs (1-5-5-5 ARGB).
uint16_t WearWay(const Way& way, float tileX, float tileZ, uint16_t texel);

}  // namespace datagen
