// Pushing a block, and the speed run of the power-up.
#include <cmath>

#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "world/fences.h"
#include "world/terrain.h"

namespace {

constexpr float kPushRenew = 0.4f;
constexpr float kPushSpeed = 200;
constexpr float kRunTime = 10;
constexpr float kRunTopSpeed = 1400;
constexpr float kRunSteer = 6;
constexpr float kMaxSubStep = 8;

}  // namespace

// May be called again while he pushes: the timer is renewed to 0.4 seconds, but the anim is not
// blended in a second time.
void StartPlayerPushing(ObjNode* player, ObjNode* block) {
    PlayerStatus& p = gPlayerStatus;
    if (!IsPlayerPushing(player)) MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_PUSH, 5);
    p.pushTimer = kPushRenew;
    p.pushedObj = block;
    p.maxSpeed = p.targetMaxSpeed = kPushSpeed;
}

// The stand anim is started only from the push anim, so a jump or a fall that has already taken
// over is kept.
void StopPlayerPushing(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    if (IsPlayerPushing(player)) MorphPlayerToStandAnim(player, 5);
    p.targetMaxSpeed = 700;
    p.pushedObj = nullptr;
}

void MovePlayer_Push(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    ApplyPlayerGravityAndFriction(player, 4000);
    MovePlayerAndCollide(player);
    // Tested after the collision step, which may have changed the anim. Either way out goes
    // through StopPlayerPushing, so pushedObj does not outlive the push.
    if (IsPlayerPushing(player)) {
        p.pushTimer -= gSecondsPerFrame;
        if (p.pushTimer < 0) StopPlayerPushing(player);
    } else {
        StopPlayerPushing(player);
    }
    UpdatePlayer(player);
}

void StartPlayerSpeedRun(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    if (p.heldObj) DropHeldObject(player, p.heldObj);
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_SPEED_RUN, 15);
    p.speedRunTimer = kRunTime;
}

void MovePlayer_SpeedRun(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const float dt = gSecondsPerFrame;
    player->Skeleton->animSpeed = player->SpeedXZ * 0.001f;
    p.speedRunTimer -= dt;
    if (p.speedRunTimer <= 0) MorphPlayerToWalkAnim(player);

    gMoveDelta.y -= gGravity * dt;
    player->Rot.y -= p.steeringX * kRunSteer * dt;
    // Gains 1400 a second, so top speed takes one second from rest. UpdatePlayer measures SpeedXZ
    // again from the delta, so a run slowed by a collision builds up from the lower speed.
    player->SpeedXZ = std::fmin(kRunTopSpeed, player->SpeedXZ + kRunTopSpeed * dt);
    p.maxSpeed = player->SpeedXZ;
    gMoveDelta.x = -std::sin(player->Rot.y) * player->SpeedXZ;
    gMoveDelta.z = -std::cos(player->Rot.y) * player->SpeedXZ;

    // Splits the frame's path into steps shorter than 8 units, so that fast running does not skip
    // through thin objects. At 1400 and 1/60 second the path is 23.3 units, giving 3 steps of
    // about 7.8.
    const int steps = 1 + int(std::floor(player->SpeedXZ * dt / kMaxSubStep));
    gSecondsPerFrame = dt / float(steps);
    for (int i = 0; i < steps; i++) {
        gMoveCoord.x += gMoveDelta.x * gSecondsPerFrame;
        gMoveCoord.y += gMoveDelta.y * gSecondsPerFrame;
        gMoveCoord.z += gMoveDelta.z * gSecondsPerFrame;
        DoPlayerCollision(player);
    }
    // The collision code saw the shortened step time; the full frame time must be back before
    // UpdatePlayer runs its timers.
    gSecondsPerFrame = dt;
    PushOutOfFences(player);
    p.distToFloor = gMoveCoord.y + player->BBox.min.y - GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
    UpdatePlayer(player);
}
