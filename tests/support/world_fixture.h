// Builds a terrain straight into the world's tables (no file), for tests of
// the supertiles, items, splines, fences and water; and a square pond.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "world/terrain_data.h"

struct TestTerrainSpec {
    int32_t tilesWide = 32, tilesDeep = 32;
    float tileEdge = 150;
    // Height of corner (row, col) in world units.
    std::function<float(int32_t row, int32_t col)> height = [](int32_t, int32_t) { return 0.0f; };
    // Texture number of supertile cell (row, col); by default every cell has its own.
    std::function<int16_t(int32_t row, int32_t col)> texture;
    std::vector<TerrainItem> items;  // world units
};

// Sets the tables up as LoadPlayfield would, minus textures and the file.
void MakeTestTerrain(const TestTerrainSpec& spec);
void DisposeTestTerrain();

// The one water patch: a square over map units lo..hi in x and z, all else
// zero. The caller sets its flags, type, height or hot spot, then primes it
// with PrimeWaterPatches; gWaterList is the caller's to free.
WaterPatch& MakeSquareWaterPatch(float lo, float hi);
