// The park's fish: it holds below the pond's surface, leaps now and then,
// chases a swimming player, swallows one it catches in the air and bites
// sinking platforms. It cannot be hurt or kicked and has no spline form.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

enum { FISH_ANIM_SWIM = 0, FISH_ANIM_LEAP = 1, FISH_ANIM_SWIM_FULL = 2, FISH_ANIM_LIFTED = 3 };
enum { FISH_MODE_IDLE = 0, FISH_MODE_CHASE = 1, FISH_MODE_PLATFORM = 2 };

// The fish that swallowed the player; null at each level start and once that fish goes.
extern ObjNode* gFishHoldingPlayer;

// The level-start reset.
void InitFish();
ObjNode* MakeFish(float x, float z, int anim);
bool AddFish(TerrainItem* item, float x, float z);
void MoveFish(ObjNode* fish);
void LookForSinkingPlatform(ObjNode* fish);
void FindFishMouth(ObjNode* fish, Point3D* out);
// The park case of the eaten player's routine: held in the fish's mouth
// while the death counts down.
void HoldPlayerInFishMouth(ObjNode* player);
void RegisterFishItems();
