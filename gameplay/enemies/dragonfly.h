// The dragonfly: on the garbage level it hovers and stings on contact, on
// the balsa level it is twice the size and hunts the plane at its height. A
// killed one noses down and crashes. The carrier dragonfly of the garbage
// level's flood comes down on the player and carries him away.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum { DRAGONFLY_ANIM_FLY = 0, DRAGONFLY_ANIM_HIT = 1, DRAGONFLY_ANIM_CRASH = 2 };
enum { CARRIER_MODE_DESCEND = 0, CARRIER_MODE_CARRY = 1 };

ObjNode* MakeDragonFly(float x, float z, int anim);
bool AddDragonFly(TerrainItem* item, float x, float z);
bool PrimeDragonFly(int32_t splineNum, SplineItem* item);
void MoveDragonFly(ObjNode* fly);
bool HurtDragonFly(ObjNode* fly, float damage);
void UpdateDragonFlyBuzz(ObjNode* fly, const Point3D* where);
void UpdateDragonFlySplineBuzz(ObjNode* fly);

// Made once the flood holds at its cap; one at a time.
void MakeCarrierDragonFly();
void MoveCarrierDragonFly(ObjNode* carrier);

void RegisterDragonFlyItems();
