// Stand-ins for the item routines the carry protocol and the terrain items
// call before the ride item, the silicon door, the soda can and the hive
// exist. Each is named for the routine that replaces it.
#pragma once

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// A grab that finds the soda can's tab opens the can.
void Interim_OpenSodaCan(ObjNode* tab);
// The level-start reset of the ride item; the closet's silicon door, made
// instead of its first key door: nothing yet, the item counted as in use.
void Interim_ResetRideItem();
bool Interim_AddSiliconDoor(TerrainItem* item, float x, float z);
// A buddy bug bursting against the hive's kindling lights the hive.
void Interim_LightHiveKindling();
// The snail without an item (the slot car's driver), until the snail exists:
// a snail skeleton with its shell as ChainChild, the shell kept on its back.
ObjNode* Interim_MakeSnail(int16_t slot, float x, float z, int32_t questKind, int32_t reward, int32_t headingStep,
                           bool hasShell);
void Interim_AttachShellToSnail(ObjNode* snail, ObjNode* shell);
