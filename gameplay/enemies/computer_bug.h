// The closet's computer bug: an electric robot that walks up to the player,
// lays mines behind it and shocks him on contact. Nothing harms it; a kick
// throws it like a carryable. A mine stepped on blows up into three more.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;
struct SplineItem;

enum { COMPUTER_BUG_ANIM_STAND = 0, COMPUTER_BUG_ANIM_WALK = 1, COMPUTER_BUG_ANIM_DROP_MINE = 2 };
constexpr int MAX_COMPUTER_BUG_MINES = 30;

ObjNode* MakeComputerBug(float x, float z, int anim);
bool AddComputerBug(TerrainItem* item, float x, float z);
bool PrimeComputerBug(int32_t splineNum, SplineItem* item);
void MoveComputerBug(ObjNode* bug);
void UpdateComputerBugSparkles(ObjNode* bug);
// The shock, from the bug's move (it ran into the player) or the player's (he ran into it).
void ComputerBugZapPlayer(ObjNode* bug, ObjNode* player);
bool DoComputerBugTrigger(ObjNode* bug, ObjNode* player, uint16_t sides);

// A mine, unless 30 exist; null when refused or the level lacks the model.
ObjNode* MakeComputerBugMine(const Point3D* where, const Vector3D* velocity, float scale);
bool DoComputerBugMineTrigger(ObjNode* mine, ObjNode* player, uint16_t sides);
void MoveComputerBugMine(ObjNode* mine);

void RegisterComputerBugItems();
