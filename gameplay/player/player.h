// The player routines of the terrain levels; the record they work on and
// the anim numbers are in framework/objects/player_status.h.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "framework/objects/player_status.h"

struct ObjNode;

extern uint32_t gScore;

using PlayerMoveCall = void (*)(ObjNode* player);
extern const PlayerMoveCall gPlayerMoveTable[NUM_PLAYER_ANIMS];

// Record resets: a new run of levels, and a terrain level's start.
void InitPlayerInfo();
void InitPlayerAtStartOfLevel();
void MakePlayer(const Point3D* where, float rotY);

void MovePlayer(ObjNode* player);
void UpdatePlayer(ObjNode* player);
void CheckPlayerLineMarkers(ObjNode* player);

bool IsPlayerStanding(const ObjNode* player);
bool IsPlayerWalking(const ObjNode* player);
bool IsPlayerJumping(const ObjNode* player);
bool IsPlayerFalling(const ObjNode* player);
bool IsPlayerLanding(const ObjNode* player);
bool IsPlayerGliding(const ObjNode* player);
bool IsPlayerSwimming(const ObjNode* player);
bool IsPlayerPushing(const ObjNode* player);
bool IsPlayerSpeedRunning(const ObjNode* player);

void MorphPlayerToStandAnim(ObjNode* player, float morphSpeed);
void MorphPlayerToWalkAnim(ObjNode* player);
void MorphPlayerToFallAnim(ObjNode* player);
void MorphPlayerToGlideAnim(ObjNode* player);
float GetPlayerWalkAnimSpeed();
void UpdatePlayerIdleAnims(ObjNode* player);

// Motion.
void ApplyPlayerGravityAndFriction(ObjNode* player, float friction);
void MovePlayerAndCollide(ObjNode* player);
void DoPlayerCollision(ObjNode* player);
void PlayerEnterWater(ObjNode* player, int32_t patch);
bool DoPlayerJumpControls(ObjNode* player);
void MakePlayerJump(ObjNode* player, bool playSound);
void MakePlayerLand(ObjNode* player);

// Gliding.
void StartGliding(ObjNode* player);
void StopGliding(ObjNode* player);
void UpdateGlideWings(ObjNode* player);
void DrawGlideTrail(ObjNode* trail);

// Anim routines of the move table.
void MovePlayer_Stand(ObjNode* player);
void MovePlayer_Walk(ObjNode* player);
void MovePlayer_Jump(ObjNode* player);
void MovePlayer_Land(ObjNode* player);
void MovePlayer_Glide(ObjNode* player);
void MovePlayer_Fall(ObjNode* player);
void MovePlayer_Swim(ObjNode* player);
void MovePlayer_Carried(ObjNode* player);
void MovePlayer_Vacuumed(ObjNode* player);
