// The balsa items' rows of the terrain-item table.
#include "gameplay/items/balsa_items.h"
#include "world/terrain_items.h"

void RegisterBalsaItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_ANT_HILL] = AddAntHill;
    gTerrainItemAddRoutines[TERRAIN_ITEM_CLOUD] = AddCloud;
}
