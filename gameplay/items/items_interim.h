// Stand-ins for the item routines the carry protocol calls before the
// power-ups, the mouse traps and the soda can exist. Each is named for the
// routine that replaces it.
#pragma once

#include "engine/engine.h"

struct ObjNode;

// A grab that finds a POW collects it, one that finds the soda can's tab
// opens the can, one that finds nothing frees a trapped mouse in reach.
bool Interim_CollectPOW(ObjNode* pow, ObjNode* collector);
void Interim_OpenSodaCan(ObjNode* tab);
void Interim_FreeTrappedMouse(ObjNode* player);
// The POW a kicked acorn bursts into: none yet.
ObjNode* Interim_MakePOW(int kind, const Point3D* where);
