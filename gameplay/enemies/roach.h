// The roach of the closet and the garbage level: runs at the player, skims
// its cap along the ground at him when it faces him, then fetches the cap.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    ROACH_ANIM_STAND = 0,
    ROACH_ANIM_WALK = 1,
    ROACH_ANIM_THROW = 2,
    ROACH_ANIM_PICK_UP = 3,
    ROACH_ANIM_HIT = 4,
    ROACH_ANIM_DEAD = 5,
    ROACH_ANIM_FETCH = 6
};

ObjNode* MakeRoach(float x, float z, int anim);
bool AddRoach(TerrainItem* item, float x, float z);
bool PrimeRoach(int32_t splineNum, SplineItem* item);
void MoveRoach(ObjNode* roach);
void GiveRoachHeldObject(ObjNode* roach);
void UpdateRoachHeldObject(ObjNode* roach);
void UpdateRoach(ObjNode* roach);
bool CheckRoachThrow(ObjNode* roach, float angleLeft, float distance);
// The speed of a thrown cap from its distance to the player.
float RoachCapSpeed(float distance);
void MoveRoachThrownObject(ObjNode* cap);
void RegisterRoachItems();
