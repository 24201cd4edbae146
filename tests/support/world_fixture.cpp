/*
 * Fills the world's global terrain tables from a TestTerrainSpec: sizes first, then the supertile
 * textures, corner heights and items, and last the structures built by the world's own routines.
 * The tables stay in place until DisposeTestTerrain, so each terrain needs its disposal before the
 * next is made.
 */
#include "world_fixture.h"

#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

void MakeTestTerrain(const TestTerrainSpec& spec) {
    InitTerrainConstants();
    SetTerrainTileSize(spec.tileEdge);
    gTerrainTileWidth = spec.tilesWide;
    gTerrainTileDepth = spec.tilesDeep;
    // 32 tiles with an edge of 150 make 4800 units.
    gTerrainUnitWidth = int32_t(spec.tilesWide * spec.tileEdge);
    gTerrainUnitDepth = int32_t(spec.tilesDeep * spec.tileEdge);
    gNumSuperTilesWide = spec.tilesWide / SUPERTILE_SIZE;
    gNumSuperTilesDeep = spec.tilesDeep / SUPERTILE_SIZE;

    gSuperTileTextureGrid = Alloc_2d_array<int16_t>(gNumSuperTilesDeep, gNumSuperTilesWide);
    int32_t unique = 0;
    for (int32_t r = 0; r < gNumSuperTilesDeep; r++) {
        for (int32_t c = 0; c < gNumSuperTilesWide; c++) {
            // Default numbers run row by row: in a grid 4 cells wide, row 1, column 2 gets 6.
            const int16_t t = spec.texture ? spec.texture(r, c) : int16_t(r * gNumSuperTilesWide + c);
            gSuperTileTextureGrid[r][c] = t;
            // Keeps the highest number plus one, not the number of different textures: 0 and 5
            // alone give 6.
            if (t >= unique) unique = t + 1;
        }
    }
    gNumUniqueSuperTiles = unique;

    // Heights belong to tile corners, so there is one more each way than there are tiles: 33 by 33
    // for 32 by 32.
    gMapYCoords = Alloc_2d_array<float>(spec.tilesDeep + 1, spec.tilesWide + 1);
    gMapYCoordsOriginal = Alloc_2d_array<float>(spec.tilesDeep + 1, spec.tilesWide + 1);
    for (int32_t r = 0; r <= spec.tilesDeep; r++) {
        for (int32_t c = 0; c <= spec.tilesWide; c++) {
            gMapYCoords[r][c] = gMapYCoordsOriginal[r][c] = spec.height(r, c);
        }
    }

    std::vector<TerrainItem> items = spec.items;
    // A terrain without items still gets a start item, so the list is not empty.
    if (items.empty()) items.push_back(TerrainItem{10, 10, TERRAIN_ITEM_START, {0, 0, 0, 0}, 0});
    gNumTerrainItems = int32_t(items.size());
    gMasterItemList = static_cast<TerrainItem*>(AllocPtrClear(int32_t(sizeof(TerrainItem) * items.size())));
    for (size_t i = 0; i < items.size(); i++) gMasterItemList[i] = items[i];

    CreateSuperTileMemoryList();
    CalcTileSplitDiagonals();
    AllocSuperTileGrid();
    BuildTerrainItemList();
    CalcItemShadowsOnTerrain();
    ResetSuperTileActiveArea();
}

void DisposeTestTerrain() { DisposeTerrainData(); }

WaterPatch& MakeSquareWaterPatch(float lo, float hi) {
    gNumWaterPatches = 1;
    gWaterList = static_cast<WaterPatch*>(AllocPtrClear(int32_t(sizeof(WaterPatch))));
    WaterPatch& w = gWaterList[0];
    w.numNubs = 4;
    // The corners go round the square in order, so neighbouring nubs share an edge.
    w.nubs[0] = {lo, lo};
    w.nubs[1] = {hi, lo};
    w.nubs[2] = {hi, hi};
    w.nubs[3] = {lo, hi};
    return w;
}
