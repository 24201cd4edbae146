// The one player record that the whole game reads, the player's anim numbers
// and the player routines of the terrain levels.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

// The player skeleton's anims; each indexes gPlayerMoveTable.
enum PlayerAnim {
    PLAYER_ANIM_IDLE1 = 0,
    PLAYER_ANIM_WALK = 1,
    PLAYER_ANIM_JUMP = 2,
    PLAYER_ANIM_LAND = 3,
    PLAYER_ANIM_GLIDE = 4,
    PLAYER_ANIM_GRAB = 5,
    PLAYER_ANIM_WALK_CARRY = 6,
    PLAYER_ANIM_STAND_CARRY = 7,
    PLAYER_ANIM_JUMP_CARRY = 8,
    PLAYER_ANIM_FALL_CARRY = 9,
    PLAYER_ANIM_FALL = 10,
    PLAYER_ANIM_THROW = 11,
    PLAYER_ANIM_KICK = 12,
    PLAYER_ANIM_LAND_CARRY = 13,
    PLAYER_ANIM_SWIM = 14,
    PLAYER_ANIM_RIDE = 15,
    PLAYER_ANIM_KNOCKED_DOWN = 16,
    PLAYER_ANIM_GLIDE_CARRY = 17,
    PLAYER_ANIM_GET_UP = 18,
    PLAYER_ANIM_HIT = 19,
    PLAYER_ANIM_EATEN = 20,
    PLAYER_ANIM_SPEED_RUN = 21,
    PLAYER_ANIM_SLOT_CAR = 22,
    PLAYER_ANIM_PUSH = 23,
    PLAYER_ANIM_IDLE2 = 24,
    PLAYER_ANIM_KNOCKED_DEAD = 25,
    PLAYER_ANIM_DROWN = 26,
    PLAYER_ANIM_STAND = 27,
    PLAYER_ANIM_IDLE_CARRY1 = 28,
    PLAYER_ANIM_IDLE_CARRY2 = 29,
    PLAYER_ANIM_IDLE3 = 30,
    PLAYER_ANIM_BONUS_TOSS = 31,
    PLAYER_ANIM_PILOT = 32,
    PLAYER_ANIM_FALL_FROM_PLANE = 33,
    PLAYER_ANIM_CARRIED = 34,
    PLAYER_ANIM_VACUUMED = 35,
    NUM_PLAYER_ANIMS
};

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

constexpr int MAX_BUDDY_BUGS = 10;
constexpr int NUM_GLIDE_TRAIL_PAIRS = 8;

struct PlayerStatus {
    // The level's start point and heading, from the terrain's start item.
    int32_t startX, startZ;
    float startRotY;
    // The player's position, copied from the object at the end of every player frame.
    Point3D coord;
    ObjNode* objNode;
    // Height of the feet above the terrain under the player.
    float distToFloor;

    float invincibilityTimer;
    float shieldTimer;
    ObjNode* shieldObjs[2];
    int16_t shieldChannel;
    float blinkTimer;

    ObjNode* glideWingsObj;
    ObjNode* glideTrailObj;
    float glideWingFrame;
    Matrix4x4 glideTrailMatrices[NUM_GLIDE_TRAIL_PAIRS][2];
    float glideTrailAlpha[NUM_GLIDE_TRAIL_PAIRS][2];
    float glideRumbleTimer;

    int32_t waterPatch;
    ObjNode* ridingObj;
    int32_t heldBySnake;
    ObjNode* slotCarObj;
    ObjNode* pushedObj;
    float pushTimer;
    float vacuumPull;

    // Written by the input code each frame.
    float steeringX;
    float steeringZ;
    uint8_t steeringByMouse;
    // Set by routines that ignore the player's input for this frame.
    uint8_t controlsFrozen;

    // The player's place on a tunnel's centre line, a fractional point index.
    float tunnelIndex;
    // Around the tube (0 its lowest point, -pi..pi), its rate, the ride speed
    // in points a second and the line's direction at his place.
    float tunnelAngle;
    float tunnelAngleSpeed;
    float tunnelSpeed;
    Vector3D tunnelDirection;

    uint8_t lives;
    float health;
    float glidePower;
    float speedRunTimer;
    uint8_t keys[3];
    uint8_t hasMap;
    ObjNode* heldObj;
    int16_t numBuddies;
    ObjNode* buddies[MAX_BUDDY_BUGS];
    int16_t clovers, cloverPiecesA, cloverPiecesB, miceFreed;

    // Where a lost life starts again.
    float restartX, restartZ, restartRotY;

    bool isDead;
    // Counts down after a death; the level loop fades out and takes a life when it runs out.
    float deathTimer;

    uint8_t glideRequested;
    uint8_t canGlide;
    // The skinned box's minimum y when the player was made.
    float footOffset;
    float maxSpeed;
    float targetMaxSpeed;
};

extern PlayerStatus gPlayerStatus;
extern uint32_t gScore;

using PlayerMoveCall = void (*)(ObjNode* player);
extern const PlayerMoveCall gPlayerMoveTable[NUM_PLAYER_ANIMS];

// Record resets: a new run of levels, and a terrain level's start.
void InitPlayerInfo();
void InitPlayerAtStartOfLevel();
void MakePlayer(const Point3D* where, float rotY);
// The cheat keys: full health and glide power, the map, at least 3 lives.
void GivePlayerCheats();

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
