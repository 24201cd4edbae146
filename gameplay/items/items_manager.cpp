// The level-start reset of the item side of gameplay, the quest counters it
// starts, and this family's rows of the terrain-item table.
#include "gameplay/items/devices.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/ride_item.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

// One set of counters shared by the item code. InitItemsManager resets it, so values do not carry
// over between levels.
QuestCounters gQuestCounters;

// Walks the whole master list, so the count includes items that have no object at the moment.
int32_t CountTerrainItemsOfType(uint16_t type) {
    int32_t n = 0;
    for (int32_t i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == type) n++;
    return n;
}

void CountAntHillItems() {
    gQuestCounters.antHillsDestroyed = 0;
    gQuestCounters.numAntHills = CountTerrainItemsOfType(TERRAIN_ITEM_ANT_HILL);
}

// A trap holds a mouse unless its parm[3] bit 0 is set; bit 1 puts the mouse in the flood quest.
void CountMouseTrapItems() {
    // All three counts start from zero here, so running this again does not count a mouse twice.
    QuestCounters& q = gQuestCounters;
    q.numTrappedMice = 0;
    q.numFloodMice = 0;
    q.floodMiceFreed = 0;
    for (int32_t i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        // A parm[3] of 0 counts as trapped, and 2 as trapped and in the flood quest. With 1 or 3
        // the trap is skipped, so bit 1 has no effect on an empty trap.
        if (item.type != TERRAIN_ITEM_MOUSE_TRAP || (item.parm[3] & 1)) continue;
        q.numTrappedMice++;
        if (item.parm[3] & 2) q.numFloodMice++;
    }
}

// The level's terrain items must be loaded before this runs, because the last two calls count them
// from the master list.
void InitItemsManager() {
    QuestCounters& q = gQuestCounters;
    q.scarecrowDone = 0;
    InitSprinklerState();
    // The pointer is only cleared, so that nothing left from an earlier level is used.
    gVacuumObject = nullptr;
    MakeSkyDome();
    q.pinsKnocked = 0;
    q.puzzlePiecesFitted = 0;
    ResetRideItem();
    q.sodaCanOpen = 0;
    ResetGliderParts();
    q.chipPlugged = 0;
    CountAntHillItems();
    CountMouseTrapItems();
}

// Writes only the rows named here and leaves other entries of the table as they are.
void RegisterTerrainItems() {
    TerrainItemAddRoutine* t = gTerrainItemAddRoutines;
    t[TERRAIN_ITEM_FOLIAGE5] = AddFoliage5;
    t[TERRAIN_ITEM_FOLIAGE6] = AddFoliage6;
    t[TERRAIN_ITEM_FOLIAGE8] = AddFoliage8;
    t[TERRAIN_ITEM_FOLIAGE29] = AddFoliage29;
    t[TERRAIN_ITEM_FOLIAGE20] = AddFoliage20;
    t[TERRAIN_ITEM_SCENERY17] = AddScenery17;
    t[TERRAIN_ITEM_SCENERY18] = AddScenery18;
    t[TERRAIN_ITEM_SCENERY21] = AddScenery21;
    t[TERRAIN_ITEM_SCENERY30] = AddScenery30;
    t[TERRAIN_ITEM_SCENERY34] = AddScenery34;
    t[TERRAIN_ITEM_SCENERY44] = AddScenery44;
    t[TERRAIN_ITEM_WALL_PIECE] = AddWallPiece;
    t[TERRAIN_ITEM_LEVEL_EXIT] = AddLevelExit;
    t[TERRAIN_ITEM_KEY_DOOR] = AddKeyDoor;
    t[TERRAIN_ITEM_BOTTLE] = AddBottle;
    t[TERRAIN_ITEM_FLOATER31] = AddFloater31;
    t[TERRAIN_ITEM_FLOATER32] = AddFloater32;
    t[TERRAIN_ITEM_RAFT] = AddRaft;
    t[TERRAIN_ITEM_FLOATING_PAD] = AddFloatingPad;
}
