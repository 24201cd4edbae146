#include "gameplay/items/items_interim.h"

void Interim_OpenSodaCan(ObjNode*) {}
bool Interim_AddSiliconDoor(TerrainItem*, float, float) { return true; }
