// The closet's moth: flutters round its spot, homes in on the player, grabs
// him and carries him along one of the level's moth paths. Nothing harms it;
// the rolling ball in the player's hands scares it off.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;
struct SplineItem;

constexpr int MAX_MOTH_PATHS = 10;
// Spline index of each path number, -1 for a path the level has not primed.
extern int32_t gMothPaths[MAX_MOTH_PATHS];

// The moth's path number (its item's parm byte 0) is kept in Special[0].
enum { MOTH_MODE_WANDER = 0, MOTH_MODE_CHASE = 1, MOTH_MODE_CARRY = 2, MOTH_MODE_FLY_OFF = 3 };

void ForgetMothPaths();
ObjNode* MakeMoth(float x, float z, int anim);
bool AddMoth(TerrainItem* item, float x, float z);
bool PrimeMothPath(int32_t splineNum, SplineItem* item);
void MoveMoth(ObjNode* moth);
void MoveMoth_Wander(ObjNode* moth);
void MoveMoth_Chase(ObjNode* moth);
void RegisterMothItems();
