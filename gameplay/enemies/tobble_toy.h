// The playroom's wind-up robot toy: rolls at the player with a spinner on its
// back and a pulsing glow, and fires laser bolts when it faces him up close.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum {
    TOBBLE_ANIM_STAND = 0,
    TOBBLE_ANIM_WALK = 1,
    TOBBLE_ANIM_SHOOT = 2,
    TOBBLE_ANIM_HIT = 3,
    TOBBLE_ANIM_DEAD = 4,
};

// A shot is taken inside this cone and range, with a clear line.
constexpr float TOBBLE_SHOT_CONE = 3.14159265358979f / 8;
constexpr float TOBBLE_SHOT_RANGE = 800;

ObjNode* MakeTobbleToy(float x, float z, int anim);
bool AddTobbleToy(TerrainItem* item, float x, float z);
bool PrimeTobbleToy(int32_t splineNum, SplineItem* item);
void MoveTobbleToy(ObjNode* toy);
// The spline move keeps the motor running also off the active terrain; the
// spinner and the glows follow only while the toy is on it.
void MoveTobbleToyOnSpline(ObjNode* toy);
void TobbleToySplineExtras(ObjNode* toy);
bool CheckTobbleToyShoot(ObjNode* toy, float angle, float dist);
void UpdateTobbleToySpinner(ObjNode* toy);
void UpdateTobbleToySparkles(ObjNode* toy);
void UpdateTobbleToy(ObjNode* toy);
// The bolt from the muzzle on joint 7, at the shoot animation's flag event.
void FireTobbleToyBolt(ObjNode* toy);
void MoveTobbleToyBolt(ObjNode* bolt);
void RegisterTobbleToyItems();
