// The plane shot down: the pilot falls out tumbling, the plane dives
// trailing smoke and fire until it hits the ground.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "world/terrain.h"

namespace {

// Takes over the pilot and the plane once the plane is shot down, by giving each its own move
// call. ShootDownPlayerPlane sets the starting speeds and freezes the camera; after that
// MoveCrashingPlane and MoveFallingPilot run apart from each other. Both work on gMoveCoord and
// gMoveDelta, and both end when the terrain height reaches the object.
constexpr float kDiveLimit = -1.0471976f;  // -pi / 3
constexpr float kDiveSpeed = 900;

}  // namespace

void ShootDownPlayerPlane(ObjNode* player) {
    ObjNode* plane = gPlayerPlane;
    if (player) {
        if (!player->ShadowNode) MakeObjectShadow(player, 2, 7, 7, false);
        MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_FALL_FROM_PLANE, 5);
        player->MoveCall = MoveFallingPilot;
        const Vector3D planeDelta = plane ? plane->Delta : Vector3D{0, 0, 0};
        // The pilot keeps 80% of the plane's horizontal speed and is thrown upward: a plane delta
        // of (500, 0, -1000) gives him (400, 1000, -800).
        player->Delta = {planeDelta.x * 0.8f, 1000, planeDelta.z * 0.8f};
    }
    // The camera freezes before the null test, so it stops following even when there is no plane.
    gCameraFreezeXZ = 1;
    gCameraFreezeY = 1;
    if (!plane) return;
    plane->MoveCall = MoveCrashingPlane;
    // The old channel is stopped before its number is overwritten, or it could no longer be
    // stopped from here.
    StopEffectChannel(&plane->EffectChannel);
    plane->EffectChannel = PlayEffect(EFFECT_DIVEBOMB);
}

void MoveCrashingPlane(ObjNode* plane) {
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(plane);
    // The nose drops one radian per second, so a level plane reaches the 60 degree limit after
    // about 1.05 seconds.
    plane->Rot.x = std::fmax(plane->Rot.x - t, kDiveLimit);
    plane->Rot.z += 6 * t;

    const Vector3D nose = {0, 0, -1};
    Vector3D dir;
    // The matrix has not been rebuilt since Rot changed above, so the direction follows the
    // earlier pose.
    TransformVectorNormalized(&nose, &plane->BaseTransformMatrix, &dir);
    gMoveDelta = {dir.x * kDiveSpeed, dir.y * kDiveSpeed, dir.z * kDiveSpeed};
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.y += gMoveDelta.y * t;
    gMoveCoord.z += gMoveDelta.z * t;
    MakeCrashSmoke(plane);

    if (GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) >= gMoveCoord.y) {
        StopEffectChannel(&plane->EffectChannel);
        PlayEffect3D(EFFECT_PLANECRASH, &gMoveCoord);
        MakeExplosionParticles(&gMoveCoord);
        ExplodeGeometry(plane, 400, SHARD_FLAG_LIFT | SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 0.5f);
        DeleteObject(plane);
        // Clearing the global keeps other code from reaching the deleted plane.
        gPlayerPlane = nullptr;
        return;
    }
    UpdatePlanePropellers(plane);
}

void MoveFallingPilot(ObjNode* player) {
    const float t = gSecondsPerFrame;
    FetchObjectCoordAndDelta(player);
    // Gravity turns the starting 1000 upward into a fall after about 0.29 seconds, roughly 143
    // units up.
    gMoveDelta.y -= 3500 * t;
    gMoveCoord.x += gMoveDelta.x * t;
    gMoveCoord.y += gMoveDelta.y * t;
    gMoveCoord.z += gMoveDelta.z * t;
    player->Rot.y += 9 * t;
    player->Rot.x += 6 * t;
    if (GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z) >= gMoveCoord.y) {
        ExplodeGeometry(player, 200, SHARD_FLAG_LIFT | SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 3, 1);
        // The pilot is hidden and stopped, not deleted, so the store and the copy below still have
        // a valid object.
        player->StatusBits |= STATUS_BIT_HIDDEN | STATUS_BIT_NO_MOVE;
    }
    StoreObjectCoordAndDelta(player);
    gPlayerStatus.coord = player->Coord;
}
