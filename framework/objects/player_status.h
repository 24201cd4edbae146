// The one player record that the whole game reads: input writes its steering,
// collision, the camera and object searches read where the player is. The
// player's code is in gameplay/player.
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
