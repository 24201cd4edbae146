// The one player record gPlayerStatus.
#pragma once
#include <cstdint>

// Interim: only the steering written by the input code, until the player
// record is built.
struct PlayerStatus {
    float steeringX;
    float steeringZ;
    uint8_t steeringByMouse;
};

extern PlayerStatus gPlayerStatus;
