#include "gameplay/items/items_interim.h"

#include "framework/objects.h"

bool Interim_CollectPOW(ObjNode*, ObjNode*) { return true; }
void Interim_OpenSodaCan(ObjNode*) {}
void Interim_StartCollectEffect(ObjNode* theNode) { theNode->MoveCall = DeleteObject; }
void Interim_FreeTrappedMouse(ObjNode*) {}
ObjNode* Interim_MakePOW(int, const Point3D*) { return nullptr; }
void Interim_InitSprinklerState() {}
void Interim_ResetRideItem() {}
bool Interim_AddSiliconDoor(TerrainItem*, float, float) { return true; }
