/*
 * Holds the shared player record, zeroed except for the glide and speed values below.
 */
#include "framework/objects/player_status.h"

namespace {

PlayerStatus ProgramStartStatus() {
    PlayerStatus p = {};
    p.canGlide = 1;
    p.maxSpeed = p.targetMaxSpeed = 700;
    return p;
}

}  // namespace

PlayerStatus gPlayerStatus = ProgramStartStatus();
