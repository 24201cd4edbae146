// Fair starts: nothing that harms the hero starts near a spot where he starts
// or starts again (the level's start and each chipmunk that hands out a
// checkpoint), nor near the park's hive, where he lays the kindling and
// sends his buddy bugs at it: a creature in sight there would draw them off
// (they fly at the nearest target). A harmful thing too near is moved
// outward, where the hero meets it walking; what it does stays its own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "writers/terrain.h"

namespace datagen {

struct ClearSpot {
    float x, z;  // tiles
};

// How far, in world units, a terrain item of this type and these parameters
// starts from every clear spot; 0 for what does the hero no harm.
float ItemClearance(int type, const std::array<uint8_t, 4>& parm);
// How far, in tiles, a terrain item of this type stands off the way from
// the start to the goal; 0 for what does the hero no harm.
float WayClearanceTiles(int type, const std::array<uint8_t, 4>& parm, float tileSize);
// The same for an item on a spline, which the creature travels from its start.
float SplineItemClearance(int type);

// The start, the checkpoint chipmunks and the bee hive among the placed items.
std::vector<ClearSpot> ClearSpots(const std::vector<fw::TerItem>& items, float mapUnitsPerTile);

// Moves (x, z) to at least `clearance` tiles from every spot: out from the
// spot it is nearest to, along the line from that spot or, where that point
// does not `fit`, the nearest turn of it that does. False when no way out fits.
bool MoveClearOfSpots(float* x, float* z, float clearance, const std::vector<ClearSpot>& spots,
                      const std::function<bool(float, float)>& fits);

}  // namespace datagen
