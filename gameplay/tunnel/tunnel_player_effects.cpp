// The tunnel hero's heading and roll along the line, his ride sounds, and the
// splash rings he leaves on the water.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/tunnel_spline.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel_internal.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRingSpacing = 2.2f;
constexpr int kMaxRingsAFrame = 10;
constexpr int kRingJoint = 22;
// Lies beyond the slots below 3000 that the obstacle scan and the look-ahead go through.
constexpr int16_t kRingSlot = 3010;

// The water covers 30 degrees either side of the lowest point.
bool InWater(float angle) { return std::fabs(angle) <= kPi / 6; }

void TurnAlongTheLine(ObjNode* player) {
    const PlayerStatus& p = gPlayerStatus;
    const Vector3D& d = p.tunnelDirection;
    player->Rot.y = std::atan2(-d.x, -d.z);
    // A level line gives no pitch, and a direction with y 0.5 gives 30 degrees. The clamp keeps a
    // rounding error just past 1 from making acos return NaN.
    player->Rot.x = kPi / 2 - std::acos(std::clamp(d.y, -1.0f, 1.0f));

    const float a = p.tunnelAngle;
    const float target = std::fabs(a) > kPi / 6 ? -a : 0;
    // Past 60 degrees the roll follows his angle at once. Below that it turns by at most a full
    // circle a second, 6 degrees in a sixtieth, which smooths the jump between upright in the
    // water and tilted at its edge.
    if (std::fabs(target) > kPi / 3) {
        player->Rot.z = target;
    } else {
        const float step = 2 * kPi * gSecondsPerFrame;
        const float diff = target - player->Rot.z;
        player->Rot.z += std::clamp(diff, -step, step);
    }
}

// The channel keeps the sound of its surface; the other one is stopped.
void RideSound(ObjNode* player, int keep, int stop, float rateFactor, int32_t rateBase, float volumeFactor) {
    const PlayerStatus& p = gPlayerStatus;
    // The other sound is stopped before the channel is tested, so a channel freed here can take
    // the new sound in the same frame.
    StopEffectChannelIfEffect(&player->EffectChannel, stop);
    if (player->EffectChannel == -1) {
        player->EffectChannel = PlayEffect_Parms3D(keep, &player->Coord, NORMAL_CHANNEL_RATE, 0.1f);
        return;
    }
    // Both follow the ride speed: at 100 the scrape gets a rate of 63248 and a volume of 128, the
    // water 155536 and about 102.
    SetChannelRate(player->EffectChannel, int32_t(p.tunnelSpeed * rateFactor) + rateBase);
    const float volume = p.tunnelSpeed * volumeFactor * 256;
    SetChannelVolume(player->EffectChannel, volume, volume);
}

}  // namespace

void UpdateTunnelPlayerEffects(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    // In the frame he is thrown out, gMoveDelta already holds his falling speed, so this branch
    // stores it before the per-frame delta below could overwrite it.
    if (player->Skeleton->animNum == TUNNEL_ANIM_FALL_OUT) {
        StopEffectChannel(&player->EffectChannel);
        StoreObjectCoordAndDelta(player);
        p.coord = player->Coord;
        return;
    }
    TurnAlongTheLine(player);

    gMoveDelta = {gMoveCoord.x - player->OldCoord.x, gMoveCoord.y - player->OldCoord.y,
                  gMoveCoord.z - player->OldCoord.z};
    // DoTunnelObstacles runs earlier in the move, so the box built here is the one the next frame
    // tests.
    MakeCollisionBoxFromBBox(player, 1, 1);
    if (!p.isDead) {
        p.invincibilityTimer -= gSecondsPerFrame;
        if (player->Skeleton->animNum == TUNNEL_ANIM_HIT && player->Skeleton->stopped)
            MorphToSkeletonAnim(player->Skeleton, TUNNEL_ANIM_STRAIGHT, 10);
    }
    // Stored before the sounds, which are played at player->Coord.
    StoreObjectCoordAndDelta(player);
    p.coord = player->Coord;

    if (!InWater(p.tunnelAngle)) {
        RideSound(player, EFFECT_METALSCRAPE, EFFECT_GUTTERWATER, 100, 53248, 0.005f);
        return;
    }
    Point3D joint;
    FindCoordOfJoint(player, kRingJoint, &joint);
    MakeSplashRings(player, joint);
    RideSound(player, EFFECT_GUTTERWATER, EFFECT_METALSCRAPE, 900, 65536, 0.004f);
}

int MakeSplashRings(ObjNode* player, const Point3D& joint) {
    const float distance = Distance3D(&gLastSplashRingPoint, &joint);
    // The remainder carries over: a distance of 5 lays two rings, moves the last point 4.4 and
    // leaves 0.6 for the next frame.
    const int n = int(std::floor(distance / kRingSpacing));
    // Also keeps a distance of zero from reaching the divisions below.
    if (n < 1) return 0;
    // A long gap, as after a dry stretch or a respawn, moves the point up to the joint without
    // filling the way with rings.
    if (n > kMaxRingsAFrame) {
        gLastSplashRingPoint = joint;
        return 0;
    }
    const Vector3D step = {(joint.x - gLastSplashRingPoint.x) / distance * kRingSpacing,
                           (joint.y - gLastSplashRingPoint.y) / distance * kRingSpacing,
                           (joint.z - gLastSplashRingPoint.z) / distance * kRingSpacing};
    const int model = gCurrentLevel == LEVEL_NUM_GUTTER ? 5 : 4;
    int made = 0;
    for (int i = 0; i < n; i++) {
        gLastSplashRingPoint.x += step.x;
        gLastSplashRingPoint.y += step.y;
        gLastSplashRingPoint.z += step.z;
        // The last point has already moved, so a missing model does not let the distance pile up.
        if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) continue;
        NewObjectDefinition def = {};
        def.group = MODELGROUP_LEVEL;
        def.type = uint8_t(model);
        def.coord = gLastSplashRingPoint;
        def.slot = kRingSlot;
        def.moveCall = MoveSplashRing;
        def.flags = STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG | STATUS_BIT_TWO_SIDED | STATUS_BIT_NO_CULL |
                    STATUS_BIT_CLAMP_UV | STATUS_BIT_ROT_ZXY;
        def.scale = 5;
        ObjNode* ring = MakeNewDisplayGroupObject(&def);
        if (!ring) continue;
        // The ring takes the rider's heading and roll; its matrix must be rebuilt afterwards to
        // show them.
        ring->Rot = player->Rot;
        ring->ColorFilter.a = 0.9f;
        RebuildObjectMatrix(ring);
        made++;
    }
    return made;
}

void MoveSplashRing(ObjNode* ring) {
    const float dt = gSecondsPerFrame;
    ring->Scale.x += 160 * dt;
    ring->Scale.y += 90 * dt;
    // From 0.9 the ring fades out in about 0.17 seconds, growing by about 28 in x and 16 in y.
    ring->ColorFilter.a -= 5.2f * dt;
    if (ring->ColorFilter.a <= 0) {
        DeleteObject(ring);
        return;
    }
    RebuildObjectMatrix(ring);
}
