// The toy soldier of the playroom and the closet: keeps its distance and lobs
// grenades that bounce and roll until their fuse burns down.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    SOLDIER_ANIM_STAND = 0,
    SOLDIER_ANIM_THROW = 1,
    SOLDIER_ANIM_DEAD = 2,
    SOLDIER_ANIM_WALK = 3,
    SOLDIER_ANIM_HIT = 4,
    SOLDIER_ANIM_RELOAD = 5,
};

// Shared with the tobble toy.
constexpr int32_t SOLDIER_CATEGORY = 9;
// The grenade's blast: the player within this is hurt and thrown.
constexpr float GRENADE_BLAST_RANGE = 300;

ObjNode* MakeSoldier(float x, float z, int anim);
bool AddSoldier(TerrainItem* item, float x, float z);
bool PrimeSoldier(int32_t splineNum, SplineItem* item);
void MoveSoldier(ObjNode* soldier);
void GiveSoldierGrenade(ObjNode* soldier);
void UpdateSoldierGrenade(ObjNode* soldier);
void MoveSoldierGrenade(ObjNode* grenade);
// The throw at the flag event: the grenade leaves the hand when it is there.
void ThrowSoldierGrenade(ObjNode* soldier);
// The holding flag lives in the animation-event flag 1, which no animation sets.
bool IsSoldierHoldingGrenade(const ObjNode* soldier);
void RegisterSoldierItems();
