// These items' rows of the terrain-item and spline-item tables.
#include "gameplay/items/more_items.h"
#include "world/splines.h"
#include "world/terrain_items.h"

// Points the shared tables at these items' routines, indexed by item type, so an item of one of
// these types reaches its maker through the table.
void RegisterMoreItems() {
    TerrainItemAddRoutine* t = gTerrainItemAddRoutines;
    t[TERRAIN_ITEM_SCENERY64] = AddScenery64;
    t[TERRAIN_ITEM_STACKED_SCENERY55] = AddStackedScenery55;
    t[TERRAIN_ITEM_STACKED_SCENERY66] = AddStackedScenery66;
    t[TERRAIN_ITEM_SCENERY71] = AddScenery71;
    t[TERRAIN_ITEM_SCENERY59] = AddScenery59;
    t[TERRAIN_ITEM_SCENERY49] = AddScenery49;
    t[TERRAIN_ITEM_SCENERY67] = AddScenery67;
    t[TERRAIN_ITEM_SCENERY75] = AddScenery75;
    t[TERRAIN_ITEM_SCENERY73] = AddScenery73;
    t[TERRAIN_ITEM_SCENERY47] = AddScenery47;
    t[TERRAIN_ITEM_FLOATER70] = AddFloater70;
    t[TERRAIN_ITEM_LONG_OBJECT50] = AddLongObject50;
    t[TERRAIN_ITEM_GLOW_OBJECT] = AddGlowObject;
    t[TERRAIN_ITEM_PUSH_BLOCK] = AddPushBlock;
    // The bee goes into the spline table because its routine takes a spline number and a
    // SplineItem, not a terrain position.
    gSplineItemPrimeRoutines[TERRAIN_ITEM_BUMBLE_BEE] = PrimeBumbleBee;
}
