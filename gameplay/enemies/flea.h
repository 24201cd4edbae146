// The flea of the dog-hair level (and the garbage level): holds a bottle cap,
// throws it at the player when it sees him, and walks off to fetch it. On the
// dog hair the fleas are half of the level's goal.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    FLEA_ANIM_STAND = 0,
    FLEA_ANIM_JUMP = 1,
    FLEA_ANIM_THROW = 2,
    FLEA_ANIM_DEAD = 3,
    FLEA_ANIM_PICK_UP = 4,
    FLEA_ANIM_WALK = 5,
    FLEA_ANIM_HIT = 6
};

ObjNode* MakeFlea(float x, float z, int anim);
bool AddFlea(TerrainItem* item, float x, float z);
bool PrimeFlea(int32_t splineNum, SplineItem* item);
void MoveFlea(ObjNode* flea);
bool HurtFlea(ObjNode* flea, float damage);
void GiveFleaHeldObject(ObjNode* flea);
void UpdateFleaHeldObject(ObjNode* flea);
void UpdateFleaSparkles(ObjNode* flea);
// The cap and the eyes follow a flea on its spline.
void UpdateFleaOnSpline(ObjNode* flea);
void MoveFleaThrownObject(ObjNode* cap);
void RegisterFleaItems();
