// The park's ant: stands or marches with a piece of food in its mandibles.
// Hit or kicked, it drops the load, which the player can carry to the
// receptacle, and then turns on him, chases and bites.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    ANT_ANIM_STAND_CARRY = 0,
    ANT_ANIM_WALK_CARRY = 1,
    ANT_ANIM_STAND = 2,
    ANT_ANIM_HIT = 3,
    ANT_ANIM_DEAD = 4,
    ANT_ANIM_CHASE = 5,
    ANT_ANIM_BITE = 6,
    ANT_ANIM_GET_UP = 7,
};
constexpr int NUM_ANT_LOADS = 3;

// An ant with load 0-2 in its mandibles; another number makes one without a load.
ObjNode* MakeAnt(float x, float z, int anim, int load);
bool AddAnt(TerrainItem* item, float x, float z);
bool PrimeAnt(int32_t splineNum, SplineItem* item);
void MoveAnt(ObjNode* ant);
void UpdateAntHeldObject(ObjNode* ant);
bool HurtAnt(ObjNode* ant, float damage);
void KickAnt(ObjNode* kicker, ObjNode* ant);
void MoveAntDroppedObject(ObjNode* load);

void RegisterAntItems();
