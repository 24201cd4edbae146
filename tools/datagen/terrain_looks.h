// The look and the bounds of a terrain: themed ground painters drawn from
// procedural noise in world texel coordinates (so supertiles meet without a
// seam), the rim that rises round the map and the fences that close it.
#pragma once
#include <cstdint>
#include <vector>

#include "datagen/tables.h"
#include "writers/terrain.h"

namespace datagen {

// One texel of the ground at world texel (u, v), as 1-5-5-5 ARGB.
using GroundPainter = uint16_t (*)(const TerrainSpec& spec, int u, int v);

// The painter of the terrain's level: grass and soil, pavement, carpet, wood...
GroundPainter GroundPainterFor(const TerrainSpec& spec);

// Height added near the map's edge, outside the play area (x, z in tiles).
float RimRise(const TerrainSpec& spec, float x, float z, float width, float depth);

// Four tall fences, one per side, one tile in from the edge, closing the map
// so that nothing walks off it. Nubs in map units.
std::vector<fw::TerFence> BoundaryFences(int widthTiles, int depthTiles, int tileMapUnits);

// Smooth value noise in [0, 1] at (x, y) with `octaves` octaves, from `seed`.
float Fbm(float x, float y, int octaves, uint32_t seed);

}  // namespace datagen
