/*
 * Takes a level's terrain down again, releasing the supertile pool, materials, grids, items,
 * splines, water and fences, and zeroing the counts and sizes so that the next load starts from
 * empty tables.
 */
#include "engine/render/metaobjects.h"
#include "framework/core/alloc_2d_array.h"
#include "framework/core/guarded_alloc.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/terrain_internal.h"
#include "world/terrain_items.h"

void DisposeTerrainData() {
    FreeSuperTileMemoryList();
    // The slot is taken by reference so that the null is written into the array itself.
    for (MOMaterialObject*& material : gSuperTileTextureObjects) {
        if (material) MO_DisposeObjectReference(material);
        material = nullptr;
    }
    gNumUniqueSuperTiles = 0;
    FreeTerrainItemData();
    Free_2d_array(gSuperTileTextureGrid);
    Free_2d_array(gSuperTileStatusGrid);
    Free_2d_array(gMapYCoords);
    Free_2d_array(gMapYCoordsOriginal);
    Free_2d_array(gTileSplitGrid);

    // Points and items go before the list that holds them. A read cut short can leave either
    // pointer null.
    for (int32_t i = 0; i < gNumSplines && gSplineList; i++) {
        if (gSplineList[i].points) SafeDisposePtr(gSplineList[i].points);
        if (gSplineList[i].items) SafeDisposePtr(gSplineList[i].items);
    }
    if (gSplineList) SafeDisposePtr(gSplineList);
    gSplineList = nullptr;
    gNumSplines = 0;

    if (gWaterList) SafeDisposePtr(gWaterList);
    gWaterList = nullptr;
    gNumWaterPatches = 0;
    gNumLineMarkers = 0;

    gNumSuperTilesWide = gNumSuperTilesDeep = 0;
    gTerrainTileWidth = gTerrainTileDepth = 0;
    gTerrainUnitWidth = gTerrainUnitDepth = 0;
    FreeFences();
}
