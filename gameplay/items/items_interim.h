// Stand-ins for the item routines the carry protocol and the terrain items
// call before the ride item, the silicon door and the hive
// exist. Each is named for the routine that replaces it.
#pragma once

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// The level-start reset of the ride item; the closet's silicon door, made
// instead of its first key door: nothing yet, the item counted as in use.
void Interim_ResetRideItem();
bool Interim_AddSiliconDoor(TerrainItem* item, float x, float z);
// A buddy bug bursting against the hive's kindling lights the hive.
void Interim_LightHiveKindling();
