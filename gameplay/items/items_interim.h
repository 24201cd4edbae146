// Stand-ins for the item routines the carry protocol and the terrain items
// call before the power-ups, the mouse traps, the sprinkler, the ride item,
// the silicon door and the soda can exist. Each is named for the routine that
// replaces it.
#pragma once

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// A grab that finds a POW collects it, one that finds the soda can's tab
// opens the can, one that finds nothing frees a trapped mouse in reach.
bool Interim_CollectPOW(ObjNode* pow, ObjNode* collector);
void Interim_OpenSodaCan(ObjNode* tab);
// StartCollectEffect: the collected pick-up goes at its next move.
void Interim_StartCollectEffect(ObjNode* theNode);
void Interim_FreeTrappedMouse(ObjNode* player);
// The POW a kicked acorn bursts into, or the key on a floating pad: none yet.
ObjNode* Interim_MakePOW(int kind, const Point3D* where);
// The level-start resets of the sprinkler cycle and the ride item; the closet's
// silicon door, made instead of its first key door: nothing yet, the item
// counted as in use.
void Interim_InitSprinklerState();
void Interim_ResetRideItem();
bool Interim_AddSiliconDoor(TerrainItem* item, float x, float z);
