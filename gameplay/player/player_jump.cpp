// Jumping and landing.
#include <cmath>

#include "framework/objects/skeleton.h"
#include "framework/objects/input.h"
#include "framework/core/keybinding.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"
#include "world/water.h"

namespace {

constexpr float kJumpSpeed = 2000;
constexpr float kJumpSpeedOverWater = 2200;
constexpr float kJumpSpeedSwimming = 1000;

bool Carrying() { return gPlayerStatus.heldObj != nullptr; }

}  // namespace

// True means a fresh press was seen, even when it led to no jump or glide.
bool DoPlayerJumpControls(ObjNode* player) {
    if (GetNeedState(NEED_JUMP) != KEYSTATE_PRESSED) return false;
    PlayerStatus& p = gPlayerStatus;

    const bool jumping = IsPlayerJumping(player);
    if (jumping || IsPlayerFalling(player)) {
        // Near the top of the arc the glide starts at once. A faster jump only notes the wish,
        // which MovePlayer_Jump grants once he falls, and a faster fall needs more than 100 of
        // height.
        if (std::fabs(gMoveDelta.y) < 400)
            StartGliding(player);
        else if (jumping)
            p.glideRequested = 1;
        else if (p.distToFloor > 100)
            StartGliding(player);
        return true;
    }

    // Within 15 of the terrain counts as standing on it, so a press just off the ground still
    // jumps.
    if ((player->StatusBits & (STATUS_BIT_ON_GROUND | STATUS_BIT_IN_WATER)) || p.distToFloor < 15) {
        // Asked before MakePlayerJump changes the pose.
        if (IsPlayerSwimming(player))
            gMoveDelta.y = kJumpSpeedSwimming;
        else if (IsPointOverWater(gMoveCoord.x, gMoveCoord.z))
            gMoveDelta.y = kJumpSpeedOverWater;
        else
            gMoveDelta.y = kJumpSpeed;
        MakePlayerJump(player, true);
        p.glideRequested = 0;
        // A platform rising at 100 makes a jump of 2000 into 2100.
        if (const ObjNode* platform = player->PlatformNode) {
            gMoveDelta.x += platform->Delta.x;
            gMoveDelta.y += platform->Delta.y;
            gMoveDelta.z += platform->Delta.z;
        }
    }
    return true;
}

void MakePlayerJump(ObjNode* player, bool playSound) {
    MorphToSkeletonAnim(player->Skeleton, Carrying() ? PLAYER_ANIM_JUMP_CARRY : PLAYER_ANIM_JUMP, 14);
    // A ground bit left set would read as a landing in MovePlayer_Jump.
    player->StatusBits &= ~(STATUS_BIT_ON_GROUND | STATUS_BIT_IN_WATER);
    if (playSound) PlayEffect3D(EFFECT_JUMP, &gMoveCoord);
}

void MakePlayerLand(ObjNode* player) {
    MorphToSkeletonAnim(player->Skeleton, Carrying() ? PLAYER_ANIM_LAND_CARRY : PLAYER_ANIM_LAND, 5);
    PlayEffect_Parms(EFFECT_SKIPLAND, 128, 128, 0x10000);
}
