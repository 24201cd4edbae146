// The one player record. It holds only what the framework reads so far; the
// player code brings the rest of its fields.
#pragma once
#include <cstdint>

struct ObjNode;

struct PlayerStatus {
    ObjNode* objNode;
    ObjNode* heldObj;
    bool isDead;
    // Written by the input code each frame.
    float steeringX;
    float steeringZ;
    uint8_t steeringByMouse;
};

extern PlayerStatus gPlayerStatus;
