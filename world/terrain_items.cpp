/*
 * Sorts the level's items into supertile buckets and hands them to their add routines as
 * supertiles become active. BuildTerrainItemList replaces gMasterItemList with a copy in which
 * each cell's items are contiguous, so a first index and a count per cell are enough for
 * AddItemsInSuperTile to find them. An in-use flag on the item stops it from being added twice.
 * The same list drives the baked item shadows in gVertexShadingGrid, and the supertile status grid
 * that gates adding also tells whether a point is out of the active area.
 */
#include "world/terrain_items.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/alerts.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "engine/render/ogl.h"
#include "world/terrain.h"
#include "world/terrain_internal.h"

SuperTileItemIndex** gSuperTileItemIndexGrid = nullptr;
TerrainStartPoint gTerrainStartPoint = {0, 0, 0};

// Returning false leaves the item without its in-use flag, so it is simply offered again the next
// time its supertile is processed.
bool NilTerrainItem(TerrainItem*, float, float) { return false; }

// The units above fill their entries when they start: the effects the
// bubble vents (InitEffects), gameplay the rest (RegisterGameplayRoutines).
TerrainItemAddRoutine gTerrainItemAddRoutines[NUM_TERRAIN_ITEM_TYPES] = {
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem, NilTerrainItem,
    NilTerrainItem, NilTerrainItem,
};

namespace {

// Supertile cell of an item as stored (world units), or false when outside every cell.
bool ItemCell(const TerrainItem& item, int32_t* row, int32_t* col) {
    // Tested before the conversion, because truncation toward zero would put a slightly negative
    // position into cell 0.
    if (item.x < 0 || item.z < 0) return false;
    const int32_t c = int32_t(float(item.x) * gOneOver_TerrainSuperTileUnitSize);
    const int32_t r = int32_t(float(item.z) * gOneOver_TerrainSuperTileUnitSize);
    if (c >= gNumSuperTilesWide || r >= gNumSuperTilesDeep) return false;
    *row = r;
    *col = c;
    return true;
}

// Shadow length in world units before the light's stretch is applied; 0 means the item casts none.
// For type 64 it depends on the first parameter.
float ShadowLength(const TerrainItem& item) {
    switch (item.type) {
        case 2: return 50;
        case 5: case 6: case 8: case 19: return 200;
        case 18: case 29: return 300;
        case 20: return 700;
        case 21: return 20;
        case 48: return 350;
        case 64: return item.parm[0] == 2 ? 500 : 0;
        default: return 0;
    }
}

}  // namespace

void BuildTerrainItemList() {
    gSuperTileItemIndexGrid = Alloc_2d_array<SuperTileItemIndex>(gNumSuperTilesDeep, gNumSuperTilesWide);
    if (gNumTerrainItems <= 0) ShowFatalAlert("BuildTerrainItemList: there must be at least 1 terrain item!");
    GAME_ASSERT(gNumTerrainItems <= INT16_MAX);  // the per-cell index is 16-bit

    // A bad type would otherwise surface mid-play when its supertile comes in.
    for (int32_t i = 0; i < gNumTerrainItems; i++) {
        // The type is used directly as an index into gTerrainItemAddRoutines.
        if (gMasterItemList[i].type > MAX_TERRAIN_ITEM_TYPE) {
            ShowFatalAlert("Illegal Map Item Type! %d", gMasterItemList[i].type);
        }
    }

    // Bucket by supertile, row by row, keeping file order within a cell, so
    // a list not sorted by x loses nothing.
    struct Keyed {
        int32_t cell, order;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(gNumTerrainItems));
    for (int32_t i = 0; i < gNumTerrainItems; i++) {
        int32_t row, col;
        // Row and column are packed into one sortable number: with 10 supertiles across, row 2,
        // column 3 becomes 23, and the loop below unpacks it as 23 / 10 = 2 and 23 % 10 = 3.
        if (ItemCell(gMasterItemList[i], &row, &col)) keyed.push_back({row * gNumSuperTilesWide + col, i});
    }
    // Stability is what keeps file order within a cell, since the comparison looks at the cell
    // alone.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.cell < b.cell; });

    auto* sorted = static_cast<TerrainItem*>(AllocPtrClear(int32_t(sizeof(TerrainItem)) * gNumTerrainItems));
    for (size_t k = 0; k < keyed.size(); k++) {
        const int32_t row = keyed[k].cell / gNumSuperTilesWide, col = keyed[k].cell % gNumSuperTilesWide;
        SuperTileItemIndex& cell = gSuperTileItemIndexGrid[row][col];
        // The first item met in a cell fixes its start; the rest follow directly because the keys
        // are sorted. This relies on numItems starting at zero in the new grid.
        if (cell.numItems == 0) cell.firstItemIndex = int16_t(k);
        cell.numItems++;
        sorted[k] = gMasterItemList[keyed[k].order];
    }
    // The old list can go only now, after its records have been copied through the saved order.
    SafeDisposePtr(gMasterItemList);
    gMasterItemList = sorted;
    // Items outside every cell are dropped rather than left as zeroed records.
    gNumTerrainItems = int32_t(keyed.size());

    for (int32_t i = 0; i < gNumTerrainItems; i++) {
        // The search runs over the sorted list, so with several start items the one in the lowest
        // cell wins, not the first in the file. parm[0] counts eighths of a turn: 2 gives about
        // 1.571 radians, or 90 degrees.
        if (gMasterItemList[i].type == TERRAIN_ITEM_START) {
            gTerrainStartPoint = {float(gMasterItemList[i].x), float(gMasterItemList[i].z),
                                  float(gMasterItemList[i].parm[0]) * 0.7853982f};
            return;
        }
    }
    SDL_Log("BuildTerrainItemList: no start item, starting at the middle of the map");
    gTerrainStartPoint = {gTerrainUnitWidth * 0.5f, gTerrainUnitDepth * 0.5f, 0};
}

void AddItemsInSuperTile(int32_t row, int32_t col) {
    if (!gSuperTileItemIndexGrid || row < 0 || col < 0 || row >= gNumSuperTilesDeep || col >= gNumSuperTilesWide) return;
    const SuperTileItemIndex& cell = gSuperTileItemIndexGrid[row][col];
    for (int32_t k = 0; k < cell.numItems; k++) {
        TerrainItem& item = gMasterItemList[cell.firstItemIndex + k];
        if (item.flags & ITEM_FLAG_IN_USE) continue;
        // Through uint32_t a negative coordinate would become huge and fail the map-size test
        // below.
        const float x = float(uint32_t(item.x));
        const float z = float(uint32_t(item.z));
        if (x >= float(gTerrainUnitWidth) || z >= float(gTerrainUnitDepth)) continue;
        int32_t r, c;
        // The cell must already be marked active in gSuperTileStatusGrid when this is called, or
        // its items are passed over.
        if (!SuperTileCellAt(x, z, &r, &c) || !gSuperTileStatusGrid[r][c].active) continue;
        if (item.type > MAX_TERRAIN_ITEM_TYPE) ShowFatalAlert("Illegal Map Item Type! %d", item.type);
        // The flag is set only when the routine reports success, so a refused item stays available
        // for a later call.
        if (gTerrainItemAddRoutines[item.type](&item, x, z)) item.flags |= ITEM_FLAG_IN_USE;
    }
}

bool IsPointOutOfActiveArea(float x, float z) {
    // Needed ahead of SuperTileCellAt, which accepts positions slightly below zero. NaN fails
    // these comparisons and counts as outside.
    if (!(x >= 0 && z >= 0 && x < float(gTerrainUnitWidth) && z < float(gTerrainUnitDepth))) return true;
    int32_t row, col;
    if (!gSuperTileStatusGrid || !SuperTileCellAt(x, z, &row, &col)) return true;
    return !gSuperTileStatusGrid[row][col].active;
}

void CalcItemShadowsOnTerrain() {
    const int32_t depth = gTerrainTileDepth, width = gTerrainTileWidth;
    // One value per tile corner, hence one more row and column than there are tiles; 1.0 means
    // unshaded.
    gVertexShadingGrid = Alloc_2d_array<float>(depth + 1, width + 1);
    for (int32_t r = 0; r <= depth; r++)
        for (int32_t c = 0; c <= width; c++) gVertexShadingGrid[r][c] = 1.0f;
    uint8_t** marked = Alloc_2d_array<uint8_t>(depth + 1, width + 1);

    const Vector3D& dir = gGameView.lightDirection[0];
    float lx = dir.x, lz = dir.z;
    const float length2D = std::sqrt(lx * lx + lz * lz);
    // Light from straight above or below has no horizontal direction, so the shadow collapses onto
    // the item instead of dividing by almost zero.
    if (length2D <= 0.0001f) {
        lx = lz = 0;
    } else {
        lx /= length2D;
        lz /= length2D;
    }
    // Ranges from 0 to 2: dir.y = -0.25 gives 1.25, so a length of 200 reaches 250 units.
    const float stretch = 1.0f - std::clamp(dir.y, -1.0f, 1.0f);
    const float darkness = gCurrentLevel == LEVEL_NUM_BALSA ? 0.9f : 0.7f;
    const float T = gTerrainPolygonSize;

    for (int32_t i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        const float L = ShadowLength(item);
        if (L <= 0) continue;
        const float sx = float(item.x), sz = float(item.z);
        const float ex = sx + L * stretch * lx, ez = sz + L * stretch * lz;
        const float m = std::sqrt((ex - sx) * (ex - sx) + (ez - sz) * (ez - sz));
        // Samples lie one tile apart, from the far end back toward the item. A reach of 250 on
        // tiles of 100 gives a step of 0.4 and t = 1, 0.6, 0.2. With no reach, a step of 2 leaves
        // the single sample at t = 1, on the item itself.
        const float step = m > 0 ? T / m : 2.0f;
        for (float t = 1.0f; t > 0; t -= step) {
            const float px = t * ex + (1 - t) * sx, pz = t * ez + (1 - t) * sz;
            for (float dz = -0.5f; dz <= 0.5f; dz += 0.5f) {
                for (float dx = -0.5f; dx <= 0.5f; dx += 0.5f) {
                    // Half-tile offsets widen the line to neighbouring vertices: a column position
                    // of 4.3 yields 3.8, 4.3 and 4.8, which truncate to 3, 4 and 4.
                    const float fr = pz / T + dz, fc = px / T + dx;
                    if (!(fr > -1.0f && fc > -1.0f && fr < float(depth) && fc < float(width))) continue;
                    const int32_t row = int32_t(fr), col = int32_t(fc);
                    if (marked[row][col]) continue;
                    marked[row][col] = 1;
                    // Assigned rather than multiplied, so overlapping shadows do not get darker.
                    gVertexShadingGrid[row][col] = darkness;
                }
            }
        }
    }
    Free_2d_array(marked);
}

void FreeTerrainItemData() {
    Free_2d_array(gSuperTileItemIndexGrid);
    if (gMasterItemList) SafeDisposePtr(gMasterItemList);
    gMasterItemList = nullptr;
    // With a zero count, loops over the items do nothing once the list is gone.
    gNumTerrainItems = 0;
    Free_2d_array(gVertexShadingGrid);
}
