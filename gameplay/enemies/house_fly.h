// The house fly of the garden and the sidewalk: darts at the player in short
// buzzing runs and bites. Any hit lays it down in its dead pose, but the body
// stays a target that can be hit and kicked again.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    HOUSE_FLY_ANIM_STAND = 0,
    HOUSE_FLY_ANIM_WALK = 1,
    HOUSE_FLY_ANIM_IDLE = 2,
    HOUSE_FLY_ANIM_DEAD = 3,
    HOUSE_FLY_ANIM_BITE = 4
};

ObjNode* MakeHouseFly(float x, float z, int anim);
bool AddHouseFly(TerrainItem* item, float x, float z);
bool PrimeHouseFly(int32_t splineNum, SplineItem* item);
void MoveHouseFly(ObjNode* fly);
bool HurtHouseFly(ObjNode* fly, float damage);
void CheckHouseFlyBite(ObjNode* fly);
void UpdateHouseFly(ObjNode* fly);
void RegisterHouseFlyItems();
