// The quest objects' rows of the terrain-item and spline-item tables.
#include "gameplay/items/quest_objects.h"
#include "world/splines.h"
#include "world/terrain_items.h"

void RegisterQuestObjectItems() {
    TerrainItemAddRoutine* t = gTerrainItemAddRoutines;
    t[TERRAIN_ITEM_SINKING_PLATFORM] = AddSinkingPlatform;
    t[TERRAIN_ITEM_RECEPTACLE] = AddReceptacle;
    t[TERRAIN_ITEM_PUZZLE_PIECE] = AddPuzzlePiece;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_RED_CLOVER_HANGERS] = PrimeRedCloverHangers;
}
