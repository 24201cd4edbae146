// Terrain speed: the height query every mover makes, building one supertile
// mesh, and the per-frame active-area update along a camera path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

namespace {

// A rolling map of cells x cells supertiles, every cell textured, one start item.
void MakeMap(int cells) {
    // Releases the previous map first, because the terrain lives in globals that the lines below
    // overwrite.
    DisposeTerrainData();
    InitTerrainConstants();
    const int tiles = cells * SUPERTILE_SIZE;
    gTerrainTileWidth = gTerrainTileDepth = tiles;
    gTerrainUnitWidth = gTerrainUnitDepth = int32_t(tiles * gTerrainPolygonSize);
    gNumSuperTilesWide = gNumSuperTilesDeep = cells;
    gSuperTileTextureGrid = Alloc_2d_array<int16_t>(cells, cells);
    // Texture numbers wrap at MAX_SUPERTILE_TEXTURES, and the unique count below is capped at the
    // same limit, so each number in the grid stays under that count.
    for (int r = 0; r < cells; r++)
        for (int c = 0; c < cells; c++) gSuperTileTextureGrid[r][c] = int16_t((r * cells + c) % MAX_SUPERTILE_TEXTURES);
    gNumUniqueSuperTiles = std::min(cells * cells, MAX_SUPERTILE_TEXTURES);
    // Heights belong to tile corners, so each side needs one more entry than it has tiles.
    gMapYCoords = Alloc_2d_array<float>(tiles + 1, tiles + 1);
    gMapYCoordsOriginal = Alloc_2d_array<float>(tiles + 1, tiles + 1);
    for (int r = 0; r <= tiles; r++)
        for (int c = 0; c <= tiles; c++)
            gMapYCoords[r][c] = gMapYCoordsOriginal[r][c] = 300 * std::sin(r * 0.13f) + 200 * std::cos(c * 0.07f + r * 0.02f);
    gNumTerrainItems = 1;
    gMasterItemList = static_cast<TerrainItem*>(AllocPtrClear(sizeof(TerrainItem)));
    gMasterItemList[0] = {100, 100, TERRAIN_ITEM_START, {}, 0};
    // These calls come after the sizes, heights and item list are filled in; keep that order when
    // adding to the map.
    CreateSuperTileMemoryList();
    CalcTileSplitDiagonals();
    AllocSuperTileGrid();
    BuildTerrainItemList();
    CalcItemShadowsOnTerrain();
    ResetSuperTileActiveArea();
}

void BM_GetTerrainHeightAt(benchmark::State& state) {
    MakeMap(32);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> where(0, float(gTerrainUnitWidth));
    // Points are drawn before the loop so that the random generator is not timed, and the fixed
    // seed repeats the same ones each run.
    std::vector<float> xs(4096), zs(4096);
    for (size_t i = 0; i < xs.size(); i++) {
        xs[i] = where(rng);
        zs[i] = where(rng);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTerrainHeightAt(xs[i], zs[i]));
        // The mask wraps the index because 4096 is a power of two: 4095 + 1 becomes 0. Changing
        // the vector size means changing the mask.
        i = (i + 1) & 4095;
    }
    DisposeTerrainData();
}
BENCHMARK(BM_GetTerrainHeightAt);

void BM_BuildSuperTileMesh(benchmark::State& state) {
    MakeMap(32);
    int cell = 0;
    for (auto _ : state) {
        // Walks the 32 x 32 map row by row: cell 33 is row 1, column 1, and cell 1024 is back at
        // row 0. The mesh builder takes tile coordinates, hence the factor SUPERTILE_SIZE.
        const int row = (cell / 32) % 32, col = cell % 32;
        const int32_t index = BuildSuperTileMesh(col * SUPERTILE_SIZE, row * SUPERTILE_SIZE);
        benchmark::DoNotOptimize(index);
        state.PauseTiming();
        // Hands the supertile back by hand, untimed, so that a long run does not use up the list.
        // The flag and the free count have to change together.
        gSuperTileList[index].isUsed = 0;
        gNumFreeSuperTiles++;
        cell++;
        state.ResumeTiming();
    }
    DisposeTerrainData();
}
BENCHMARK(BM_BuildSuperTileMesh)->Unit(benchmark::kMicrosecond);

// A camera flying loops over a 128 x 128 supertile map at 60 frames a
// second: straight runs, a circle and one teleport, range 5.
void BM_UpdateActiveSuperTilesAlongPath(benchmark::State& state) {
    MakeMap(128);
    gSuperTileActiveRange = 5;
    const float size = float(gTerrainUnitWidth);
    double worst = 0, total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        ResetSuperTileActiveArea();
        for (int f = 0; f < 6000; f++) {
            const float t = float(f) / 6000.0f;
            float x, z;
            if (f < 2000) {  // diagonal run
                // t * 3 goes from 0 to 1 over the first 2000 frames; at frame 1000 it is 0.5,
                // which puts the camera at the centre of the map.
                x = 5000 + t * 3 * (size - 10000);
                z = 5000 + t * 3 * (size - 10000);
            } else if (f < 4000) {  // a wide circle
                // t runs from one third to two thirds here, so the angle makes about one full
                // turn.
                const float a = (t - 0.333f) * 3 * 6.2831853f;
                x = size / 2 + std::cos(a) * size / 3;
                z = size / 2 + std::sin(a) * size / 3;
            } else if (f == 4000) {  // teleport
                x = 10000;
                z = size - 10000;
            } else {  // along x at 1500 units per second
                x = 10000 + (f - 4000) * 25.0f;
                z = size - 10000;
            }
            // Only the two terrain calls fall between the clock reads, keeping the path arithmetic
            // out of the per-frame counters.
            const auto start = std::chrono::steady_clock::now();
            UpdateActiveSuperTiles(x, z);
            ReleaseUndrawnSuperTiles(false);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, us);
            total += us;
            frames++;
        }
    }
    state.counters["worst_frame_us"] = worst;
    state.counters["mean_frame_us"] = total / double(frames);
    DisposeTerrainData();
}
// Three passes of 6000 frames make 18000 samples, a fixed number, so the worst frame is taken over
// the same path length each run.
BENCHMARK(BM_UpdateActiveSuperTilesAlongPath)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
