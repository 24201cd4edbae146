// The anim routines of standing, walking, jumping, landing, falling and
// swimming, and the two in which something else moves the player.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/devices.h"
#include "gameplay/player/player.h"
#include "world/ripples.h"
#include "world/terrain_data.h"

namespace {

constexpr float kWalkAnimThreshold = 0.3f;

bool OnGround(const ObjNode* player) { return (player->StatusBits & STATUS_BIT_ON_GROUND) != 0; }

void ScaleHorizontal(float f) {
    gMoveDelta.x *= f;
    gMoveDelta.z *= f;
}

}  // namespace

void MovePlayer_Stand(ObjNode* player) {
    player->Rot.x = player->Rot.z = 0;
    ApplyPlayerGravityAndFriction(player, 5000);
    MovePlayerAndCollide(player);
    // The move can change the anim, by a hit or by entering water, so the pose is asked again
    // before it is replaced. Walk, jump, land, fall and swim test it for the same reason.
    if (IsPlayerStanding(player)) {
        if (GetPlayerWalkAnimSpeed() >= kWalkAnimThreshold)
            MorphPlayerToWalkAnim(player);
        else
            UpdatePlayerIdleAnims(player);
    }
    DoPlayerActionControls(player);
    UpdatePlayer(player);
}

void MovePlayer_Walk(ObjNode* player) {
    player->Rot.x = player->Rot.z = 0;
    ApplyPlayerGravityAndFriction(player, 4000);
    MovePlayerAndCollide(player);
    if (IsPlayerWalking(player)) {
        const float animSpeed = GetPlayerWalkAnimSpeed();
        if (animSpeed < kWalkAnimThreshold)
            MorphPlayerToStandAnim(player, 8);
        else
            player->Skeleton->animSpeed = animSpeed;
    }
    DoPlayerActionControls(player);
    UpdatePlayer(player);
}

void MovePlayer_Jump(ObjNode* player) {
    // Read before the move, so a glide asked for in this frame can begin in the branch below.
    DoPlayerActionControls(player);
    ApplyPlayerGravityAndFriction(player, 800);
    MovePlayerAndCollide(player);
    if (IsPlayerJumping(player)) {
        // Landing keeps 60% of the ground speed; in the air, a glide asked for while rising waits
        // until he starts to fall.
        if (OnGround(player)) {
            MakePlayerLand(player);
            ScaleHorizontal(0.6f);
        } else if (gMoveDelta.y < 0 && gPlayerStatus.glideRequested) {
            StartGliding(player);
        }
    }
    UpdatePlayer(player);
}

// Freezes the steering anew each frame and lets him slide on low friction until the anim has
// stopped.
void MovePlayer_Land(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    player->Skeleton->animSpeed = 1.5f;
    p.controlsFrozen = 1;
    p.steeringX = p.steeringZ = 0;
    ApplyPlayerGravityAndFriction(player, 600);
    MovePlayerAndCollide(player);
    DoPlayerActionControls(player);
    if (IsPlayerLanding(player) && player->Skeleton->stopped) MorphPlayerToStandAnim(player, 8);
    UpdatePlayer(player);
}

void MovePlayer_Fall(ObjNode* player) {
    ApplyPlayerGravityAndFriction(player, 800);
    MovePlayerAndCollide(player);
    if (IsPlayerFalling(player) && OnGround(player)) {
        MakePlayerLand(player);
        ScaleHorizontal(0.8f);
    }
    UpdatePlayer(player);
}

void MovePlayer_Swim(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const int32_t patch = p.waterPatch;
    // The patch index is checked before it is used on the water list. Type 1 costs 0.1 health a
    // second, so a health of 1 lasts 10 s. When it runs out, KillPlayer has set the death pose and
    // the swim code must not touch it.
    if (patch >= 0 && patch < gNumWaterPatches && gWaterList[patch].type == 1 &&
        PlayerLoseHealth(0.1f * gSecondsPerFrame, DEATH_TYPE_WATER)) {
        UpdatePlayer(player);
        return;
    }

    p.steeringX *= 0.5f;
    p.steeringZ *= 0.5f;
    ApplyPlayerGravityAndFriction(player, 200);
    MovePlayerAndCollide(player);
    if (IsPlayerSwimming(player)) {
        // PlayerEnterWater leaves Timer at 0, so the first ripple comes at once; later ones follow
        // about 0.05 to 0.2 s apart.
        player->Timer -= gSecondsPerFrame;
        if (player->Timer < 0) {
            player->Timer += 0.05f + RandomFloat01() * 0.15f;
            SpawnRipple(gMoveCoord.x + RandomFloatSigned() * 30, gMoveCoord.z + RandomFloatSigned() * 30, 10, 80,
                        0.6f);
        }
        if (player->StatusBits & STATUS_BIT_IN_WATER)
            DoPlayerJumpControls(player);
        else
            MorphPlayerToStandAnim(player, 8);
    }
    UpdatePlayer(player);
}

void MovePlayer_Carried(ObjNode* player) {
    const ObjNode* carrier = gPlayerCarrier;
    if (carrier && carrier->CType != INVALID_NODE_FLAG) {
        // Hung 80 below the carrier, with no gravity or collision applied here.
        gMoveCoord = {carrier->Coord.x, carrier->Coord.y - 80, carrier->Coord.z};
        player->Rot.y = carrier->Rot.y;
        UpdatePlayer(player);
        return;
    }
    // Once the carrier is gone, he falls from rest rather than with speed left over from before he
    // was picked up.
    gMoveDelta = {0, 0, 0};
    MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_FALL, 5);
}

void MovePlayer_Vacuumed(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* vacuum = gVacuumObject;
    if (!vacuum || vacuum->CType == INVALID_NODE_FLAG) {
        MorphPlayerToStandAnim(player, 4);
        UpdatePlayer(player);
        return;
    }
    const float dt = gSecondsPerFrame;
    const float mouthX = vacuum->Coord.x - std::sin(vacuum->Rot.y) * 200;
    const float mouthZ = vacuum->Coord.z - std::cos(vacuum->Rot.y) * 200;

    // The pull grows by 500 a second and replaces the ground speed, so the longer it lasts the
    // faster he goes. Only the fall speed builds up on its own.
    p.vacuumPull += 500 * dt;
    const float dx = mouthX - gMoveCoord.x, dz = mouthZ - gMoveCoord.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len > 0) {
        gMoveDelta.x = dx / len * p.vacuumPull;
        gMoveDelta.z = dz / len * p.vacuumPull;
    }
    gMoveDelta.y -= gGravity * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    TurnObjectTowardTarget(player, &gMoveCoord, mouthX, mouthZ, 7, false);
    player->BoxOffsets[BOX_BOTTOM] = player->BBox.min.y;
    HandleCollisions(player, CTYPE_FENCE | CTYPE_TERRAIN, 0);
    UpdatePlayer(player);

    const float ax = std::fabs(mouthX - gMoveCoord.x), az = std::fabs(mouthZ - gMoveCoord.z);
    // Cheap distance: the longer side plus 3/8 of the shorter. For 80 and 60 it gives 102.5, where
    // the true length is 100.
    const float d = std::fmax(ax, az) + 0.375f * std::fmin(ax, az);
    if (d < 150) {
        // The last branch keeps him invincible while pulled, so this must be cleared or
        // PlayerGotHurt would ignore the vacuum. The damage comes from the vacuum's own field, not
        // the 0.
        p.invincibilityTimer = 0;
        PlayerGotHurt(vacuum, 0, PLAYER_ANIM_HIT);
        // Comes after the call, because PlayerGotHurt sets its own shorter time.
        player->Timer = 2;
        PlayEffect3D(EFFECT_VACUUMCRUNCH, &gMoveCoord);
    } else if (d > 900) {
        MorphPlayerToStandAnim(player, 4);
    } else {
        p.invincibilityTimer = 3;
    }
}
