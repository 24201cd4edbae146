// The one player record. It holds only what the framework and the engine read
// so far; the player code brings the rest of its fields.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

// Anims of the player skeleton that other code tests for.
enum {
    PLAYER_ANIM_RIDE = 15,
    PLAYER_ANIM_SPEED_RUN = 21,
    PLAYER_ANIM_SLOT_CAR = 22,
};

struct PlayerStatus {
    // The player's position, copied from the object at the end of every player frame.
    Point3D coord;
    ObjNode* objNode;
    // Height of the feet above the terrain under the player.
    float distToFloor;
    ObjNode* heldObj;
    bool isDead;
    // Counts down after a death; the level loop fades out and takes a life when it runs out.
    float deathTimer;
    // Written by the input code each frame.
    float steeringX;
    float steeringZ;
    uint8_t steeringByMouse;
    // The player's place on a tunnel's centre line, a fractional point index.
    float tunnelIndex;
};

extern PlayerStatus gPlayerStatus;
