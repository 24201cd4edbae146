// Things the player can pick up, carry, throw and kick: their carry kinds and
// categories, the shared drop, kick and physics routines, and the acorn, the
// rolling ball and the chips.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// The carry kind, in a carryable's Kind.
enum CarryKind {
    CARRY_KIND_SHELL = 0,
    CARRY_KIND_ACORN = 1,
    CARRY_KIND_SCARECROW_PIECE = 2,
    CARRY_KIND_MARBLE = 3,
    CARRY_KIND_BERRY = 4,
    CARRY_KIND_POW = 5,
    CARRY_KIND_PUZZLE_PIECE = 6,
    CARRY_KIND_ROLLING_BALL = 7,
    CARRY_KIND_CHIP0 = 8,
    CARRY_KIND_CHIP1 = 9,
    CARRY_KIND_CHIP2 = 10,
    CARRY_KIND_ANT_LOAD = 11,
    CARRY_KIND_KINDLING = 12,
    CARRY_KIND_SODA_CAN_TAB = 13,
    CARRY_KIND_GLIDER_PART1 = 14,
    CARRY_KIND_GLIDER_PART2 = 15,
};

// Category values that searches by category look for.
enum ObjectCategory {
    CATEGORY_SCARECROW = 1,
    CATEGORY_SCARECROW_PIECE = 2,
    CATEGORY_SNAIL = 3,
    CATEGORY_ACORN = 4,
    CATEGORY_MARBLE = 5,
    CATEGORY_RIDE_ITEM = 6,
    CATEGORY_CHECKPOINT = 7,
    CATEGORY_MOUSE_TRAP = 8,
    CATEGORY_TOY_SOLDIER = 9,
    CATEGORY_PUZZLE_BASE = 10,
    CATEGORY_ANT_HILL = 11,
    CATEGORY_ROLLING_BALL = 12,
    CATEGORY_KINDLING = 13,
};

constexpr uint32_t CTYPE_PICKUP = 0x4000;
constexpr uint32_t CTYPE_KICKABLE = 0x10000;
// The first animation-event byte, which display-group objects never get from
// an animation: the acorn's kicked flag, the ball's and the marble's rolling flag.
constexpr int CARRY_FLAG_BYTE = 0;

// A carryable's object of the model, standing on the highest surface at
// (x, z) and linked to its item; none when the level lacks the model.
ObjNode* MakeCarryableObject(TerrainItem* item, int group, int type, float x, float z, float scale, int16_t slot,
                             uint32_t statusBits, void (*moveCall)(ObjNode*));
// What every carryable gets last: pickable, kickable and solid, its box and shadow.
void FinishCarryableObject(ObjNode* theNode, bool shadowChecksBlockers);
float RandomCarryableHeading();

// Shared by every carryable.
void DropCarryable(ObjNode* carrier, ObjNode* theNode);
void KickCarryable(ObjNode* kicker, ObjNode* theNode);
// The same kick with another sound and rumble.
void KickCarryableWithEffect(ObjNode* kicker, ObjNode* theNode, int effect);
// True when a dropped object would end inside something; it is then put back at the carrier.
bool CheckDropObstruction(ObjNode* carrier, ObjNode* theNode);
void MoveCarryable(ObjNode* theNode);
// Gravity of g and the move by the velocity, on gMoveCoord and gMoveDelta.
void CarryableGravityStep(ObjNode* theNode, float g);
// The per-frame factor of the ground friction on a carryable.
void ApplyCarryableGroundFriction();
// The held object's transform: its pose (scale relative to the holder, then
// the offset turned by the rotation) on the holder's joint.
void SetObjectHeldOnJoint(ObjNode* held, ObjNode* holder, int joint, const Vector3D* offset, const Vector3D* rot);
// Puts the held object in the player's hand; every UpdatePlayer.
void UpdatePlayerHeldObject(ObjNode* player);

// Acorn (terrain item 9).
bool AddAcorn(TerrainItem* item, float x, float z);
void KickAcorn(ObjNode* kicker, ObjNode* theNode);
void MoveAcorn(ObjNode* theNode);

// Rolling ball (terrain item 57).
bool AddRollingBall(TerrainItem* item, float x, float z);
void DropRollingBall(ObjNode* carrier, ObjNode* theNode);
void KickRollingBall(ObjNode* kicker, ObjNode* theNode);
void MoveRollingBall(ObjNode* theNode);
void MakeRollingBallDust(ObjNode* ball);

// Chips (terrain item 62).
bool AddChip(TerrainItem* item, float x, float z);
void MoveChip(ObjNode* theNode);

// Fills the carryables' entries of the terrain-item table.
void RegisterCarryableItems();
