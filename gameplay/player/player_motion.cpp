// Moving the player: gravity and friction, thrust and the speed cap, the
// sub-stepped move with its collision, the terrain floor and water entry.
#include <cmath>

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/core/keybinding.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

constexpr float kGroundThrust = 3000;
constexpr float kAirThrust = 5000;
constexpr float kForwardThrust = 4000;
constexpr float kMaxSubStep = 8;
constexpr uint32_t kPlayerCollisionMask = 0x9452;
constexpr float kBounce = -0.3f;

bool StickCentred() { return gPlayerStatus.steeringX == 0 && gPlayerStatus.steeringZ == 0; }

// Takes d off v toward 0 without passing it.
float Slow(float v, float d) {
    if (v > 0) return std::fmax(0.0f, v - d);
    if (v < 0) return std::fmin(0.0f, v - d);
    return v;
}

}  // namespace

// Friction applies only while the stick is centred; when steering, the cap in MovePlayerAndCollide
// is what limits the speed.
void ApplyPlayerGravityAndFriction(ObjNode* player, float friction) {
    const float dt = gSecondsPerFrame;
    gMoveDelta.y -= gGravity * dt;
    if (gMoveDelta.y < 0 && gMoveDelta.y > -20 * dt) gMoveDelta.y = -20 * dt;

    if (!StickCentred()) return;
    const float len = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    if (len == 0) {
        player->SpeedXZ = 0;
        return;
    }
    const float nx = gMoveDelta.x / len, nz = gMoveDelta.z / len;
    // The loss is shared out along the motion, so he slows without turning. At (300, 400) with
    // friction 4000 and a 0.02 s frame, 80 is lost as 48 and 64, which leaves (252, 336).
    gMoveDelta.x = Slow(gMoveDelta.x, nx * friction * dt);
    gMoveDelta.z = Slow(gMoveDelta.z, nz * friction * dt);
    if (gMoveDelta.x == 0 && gMoveDelta.z == 0) player->SpeedXZ = 0;
}

void MovePlayerAndCollide(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const float dt = gSecondsPerFrame;

    if (!StickCentred()) {
        Matrix3x3 m;
        // Turns the stick by the camera's angle, so steering is relative to the view; the
        // resulting vector's y is the world's z.
        SetMatrix3x3Rotate(&m, gCameraAngle);
        const Vector2D stick = {p.steeringX, p.steeringZ};
        TransformVector2D(&stick, &m, &player->AccelVector);
        const float thrust = (player->StatusBits & STATUS_BIT_ON_GROUND) ? kGroundThrust : kAirThrust;
        gMoveDelta.x += player->AccelVector.x * dt * thrust;
        gMoveDelta.z += player->AccelVector.y * dt * thrust;
    } else {
        player->AccelVector = {0, 0};
    }

    if (!p.controlsFrozen && IsKeyStateDown(GetNeedState(NEED_FORWARD))) {
        gMoveDelta.x += -std::sin(player->Rot.y) * kForwardThrust * dt;
        gMoveDelta.z += -std::cos(player->Rot.y) * kForwardThrust * dt;
    }

    float speed = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    // Catches NaN and runaway values before they reach the position and the step count.
    if (!std::isfinite(speed) || speed >= 10000000) {
        speed = 0;
        gMoveDelta.x = gMoveDelta.z = 0;
    }
    // The cap is on x and z alone, so falls and jumps are not held back. At 1400 with a cap of 700
    // both are halved.
    if (speed > p.maxSpeed) {
        const float scale = p.maxSpeed / speed;
        gMoveDelta.x *= scale;
        gMoveDelta.z *= scale;
        speed = p.maxSpeed;
    }
    player->SpeedXZ = speed;

    // Keeps his own ground travel in one step to about 8 units at most, so a fast move is less
    // likely to skip past an obstacle. At 700 and 0.05 s he covers 35 units: 35 / 8 rounds down to
    // 4, plus 1 makes 5 steps of 7.
    const int steps = 1 + int(std::floor(speed * dt / kMaxSubStep));
    // The global is shortened so that the collision code sees the time of one step; it has to be
    // put back after the loop.
    gSecondsPerFrame = dt / float(steps);
    for (int i = 0; i < steps; i++) {
        // Read anew each step, since a collision may have changed it. The platform's motion is
        // added for the move only and is not stored in his own speed here.
        Vector3D v = gMoveDelta;
        if (const ObjNode* platform = player->PlatformNode) {
            v.x += platform->Delta.x;
            v.y += platform->Delta.y;
            v.z += platform->Delta.z;
        }
        gMoveCoord.x += v.x * gSecondsPerFrame;
        gMoveCoord.y += v.y * gSecondsPerFrame;
        gMoveCoord.z += v.z * gSecondsPerFrame;
        DoPlayerCollision(player);
    }
    gSecondsPerFrame = dt;

    PushOutOfFences(player);
    p.distToFloor = gMoveCoord.y + player->BBox.min.y - GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
}

void DoPlayerCollision(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    player->BoxOffsets[BOX_BOTTOM] = p.footOffset;
    HandleCollisions(player, kPlayerCollisionMask, kBounce);

    for (int i = 0; i < gNumCollisions; i++) {
        ObjNode* target = gCollisionList[i].objectPtr;
        if (!target || target->CType == INVALID_NODE_FLAG) continue;
        // The 0 is replaced by the target's own Damage.
        if (target->CType & CTYPE_HURTME) PlayerGotHurt(target, 0, PLAYER_ANIM_HIT);
    }

    const float floorY = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
    const float lowerFace = player->BoxOffsets[BOX_BOTTOM];
    if (gMoveCoord.y + lowerFace <= floorY) {
        gMoveCoord.y = floorY - lowerFace;
        // A steady downward speed keeps him on the ground when it slopes away.
        gMoveDelta.y = -200;
        player->StatusBits |= STATUS_BIT_ON_GROUND;
    }

    // Not while rising, or a jump out of the water would be caught again at once.
    if (gMoveDelta.y <= 0) {
        const bool wasInWater = (player->StatusBits & STATUS_BIT_IN_WATER) != 0;
        int32_t patch = -1;
        if (CheckObjectInWater(player, gMoveCoord.x, gMoveCoord.y + lowerFace, gMoveCoord.z, &patch)) {
            p.waterPatch = patch;
            gMoveCoord.y = gWaterBBoxes[patch].max.y;
            if (!wasInWater || !IsPlayerSwimming(player)) PlayerEnterWater(player, patch);
            // Cleared after PlayerEnterWater, which needs the falling speed to decide on a splash.
            gMoveDelta.y = 0;
        }
    }
}

void PlayerEnterWater(ObjNode* player, int32_t) {
    if (gMoveDelta.y < -100) MakeSplash(gMoveCoord.x, gMoveCoord.y, gMoveCoord.z, 1);
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_SWIM, 5);
    player->Timer = 0;
    gMoveDelta.x *= 0.4f;
    gMoveDelta.z *= 0.4f;
}
