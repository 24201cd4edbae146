// The player routines of the terrain levels; the record they work on and
// the anim numbers are in framework/objects/player_status.h.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "framework/objects/player_status.h"

struct ObjNode;

// How the player died: the argument of KillPlayer and PlayerLoseHealth.
enum DeathType {
    DEATH_TYPE_EATEN = 0,
    DEATH_TYPE_SHATTER = 1,  // no caller uses it
    DEATH_TYPE_HEALTH = 2,
    DEATH_TYPE_WATER = 3,
    DEATH_TYPE_PLANE = 4,
    DEATH_TYPE_TUNNEL = 5,
    DEATH_TYPE_CARRIED = 6,
};

// The kicking foot and the carrying hand of the player skeleton.
constexpr int PLAYER_JOINT_KICK_FOOT = 11;
constexpr int PLAYER_JOINT_HAND = 14;

extern uint32_t gScore;

using PlayerMoveCall = void (*)(ObjNode* player);
extern const PlayerMoveCall gPlayerMoveTable[NUM_PLAYER_ANIMS];

// Record resets: a new run of levels, and a terrain level's start.
void InitPlayerInfo();
void InitPlayerAtStartOfLevel();
void MakePlayer(const Point3D* where, float rotY);
// The cheat keys: full health and glide power, at least 3 lives, and the
// map where the level has one.
void GivePlayerCheats(bool withMap);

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

// Actions: the jump, grab and kick needs; carrying, throwing, kicking and pushing.
void DoPlayerActionControls(ObjNode* player);
void DropHeldObject(ObjNode* carrier, ObjNode* theNode);
void PlayerThrowHeldObject(ObjNode* player, ObjNode* theNode);
int32_t DoPlayerKickCollision(ObjNode* player);
void StartPlayerPushing(ObjNode* player, ObjNode* block);
void StopPlayerPushing(ObjNode* player);
void StartPlayerSpeedRun(ObjNode* player);

// Damage, death and lives.
void PlayerGotHurt(ObjNode* attacker, float damage, int hurtAnim);
// True when the player is dead after it.
bool PlayerLoseHealth(float damage, int deathType);
void KillPlayer(int deathType);
void PlayerLoseLife();
// The dead player's own count of the death timer, with its fade-out and the
// lost life once the screen is black (the drowned and the eaten routines).
void CountDownPlayerDeath();
void UpdatePlayerShield();
void MoveShieldBubble(ObjNode* bubble);
void UpdatePlayerEyes(ObjNode* player);
// Clears every player link to an object that is being deleted.
void ForgetPlayerLinksTo(ObjNode* theNode);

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
void MovePlayer_Ride(ObjNode* player);
void MovePlayer_Carried(ObjNode* player);
void MovePlayer_Vacuumed(ObjNode* player);
void MovePlayer_Grab(ObjNode* player);
void MovePlayer_Throw(ObjNode* player);
void MovePlayer_Kick(ObjNode* player);
void MovePlayer_Hurt(ObjNode* player);
void MovePlayer_GetUp(ObjNode* player);
void MovePlayer_SpeedRun(ObjNode* player);
void MovePlayer_Push(ObjNode* player);
void MovePlayer_KnockedDead(ObjNode* player);
void MovePlayer_Dead(ObjNode* player);
