// The tick of the dog-hair level: waits, sucks noisily, hops at the player
// and spits at him up close. Ticks are never refused and never removed for
// distance; on the dog hair they are the other half of the level's goal.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    TICK_ANIM_STAND = 0,
    TICK_ANIM_HOP = 1,
    TICK_ANIM_SPIT = 2,
    TICK_ANIM_HIT = 3,
    TICK_ANIM_DEAD = 4,
    TICK_ANIM_SUCK = 5,
    TICK_ANIM_WAIT = 6,
    TICK_ANIM_CHASE = 7
};

constexpr float TICK_SPIT_PERIOD = 0.25f;

ObjNode* MakeTick(float x, float z, int anim);
bool AddTick(TerrainItem* item, float x, float z);
bool PrimeTick(int32_t splineNum, SplineItem* item);
void MoveTick(ObjNode* tick);
bool HurtTick(ObjNode* tick, float damage);
void UpdateTick(ObjNode* tick);
// The eyes follow a tick on its spline.
void UpdateTickOnSpline(ObjNode* tick);
void MoveTickSpit(ObjNode* shot);
void RegisterTickItems();
