// The tunnel hero: the ride speed from the slope, his angle around the tube
// under steering, gravity and friction, and being thrown out of the gutter.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "engine/view/camera.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel_internal.h"

// MakeSplashRings measures from here and moves it on in whole ring steps; MakeTunnelPlayer starts
// it at the new player's place.
Point3D gLastSplashRingPoint = {0, 0, 0};

namespace {

constexpr float kPi = 3.14159265f;

// Asking for the anim already playing does nothing, so the lean can be requested every frame
// without restarting its morph.
void MorphIfOther(ObjNode* player, int anim, float speed) {
    if (player->Skeleton->animNum != anim) MorphToSkeletonAnim(player->Skeleton, anim, speed);
}

// Brings an angle into -pi to pi by whole turns: 3.5 becomes about -2.78. Gravity and the gutter
// test read the sign as the side he is on, so they need this range.
float WrapAngle(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

}  // namespace

float TunnelCentreHeight(float index) {
    Point3D p;
    GetTunnelSplineCoord(index, &p);
    return p.y;
}

float NextTunnelSpeed(float speed, float index, float dt) {
    // The drop over the next five points, times eight, is the gain per second: 2 units lower adds
    // 16 a second, and a climb gives a negative value.
    const float slope = (TunnelCentreHeight(index) - TunnelCentreHeight(index + 5)) * 8;
    // Below the minimum the slope is ignored and 70 a second is added, so 40 becomes 41.4 after
    // 0.02 seconds. At 71, a slope of -160 would give 67.8 and is raised to 70.
    float next = speed + (speed < TUNNEL_MIN_SPEED ? TUNNEL_MIN_SPEED : slope) * dt;
    // A slower speed only climbs back from below; a slope never slows him under the minimum.
    if (next <= 0 || (next < TUNNEL_MIN_SPEED && speed >= TUNNEL_MIN_SPEED)) next = TUNNEL_MIN_SPEED;
    return std::min(next, TUNNEL_MAX_SPEED);
}

void InitPlayerAtStartOfTunnel() {
    PlayerStatus& p = gPlayerStatus;
    p.clovers = 0;
    p.cloverPiecesA = 0;
    p.miceFreed = 0;
    p.invincibilityTimer = 0;
    p.glideWingsObj = nullptr;
    p.tunnelAngleSpeed = 0;
    p.tunnelSpeed = 0;
    p.tunnelAngle = 0;
    p.heldObj = nullptr;
    p.numBuddies = 0;
    p.isDead = false;
    gCameraFreezeXZ = 0;
    gCameraFreezeY = 0;
    // The spline has to be loaded by now, because the player's place and the restart point both
    // come from it.
    ObjNode* player = MakeTunnelPlayer(TUNNEL_RESTART_POINT);
    p.restartX = player->Coord.x;
    p.restartZ = player->Coord.z;
}

ObjNode* MakeTunnelPlayer(int32_t index) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_SKIP_TUNNEL;
    def.animNum = TUNNEL_ANIM_STRAIGHT;
    // He is made on the centre line itself; the first move sets him down to his riding depth.
    GetTunnelSplineCoord(float(index), &def.coord);
    def.slot = TUNNEL_PLAYER_SLOT;
    def.moveCall = MoveTunnelPlayer;
    def.flags = STATUS_BIT_NO_FOG | STATUS_BIT_NO_CULL | STATUS_BIT_ROT_ZXY;
    def.scale = 0.132f;
    ObjNode* player = MakeNewSkeletonBaseData(&def);
    GAME_ASSERT(player);
    PlayerStatus& p = gPlayerStatus;
    p.tunnelIndex = float(index);
    p.objNode = player;
    p.coord = player->Coord;
    player->CType = CTYPE_PLAYER;
    player->CBits = CBITS_ALLSOLID;
    // The first move tests obstacles before the effects step rebuilds the box, so one must exist
    // from the start.
    MakeCollisionBoxFromBBox(player, 1, 1);
    gLastSplashRingPoint = player->Coord;
    return player;
}

void MoveTunnelPlayer(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(player);
    // A hit anim is left to play out; UpdateTunnelPlayerEffects morphs back to straight when it
    // has stopped.
    if (player->Skeleton->animNum != TUNNEL_ANIM_HIT) {
        const int lean = p.steeringX < 0 ? TUNNEL_ANIM_LEAN_LEFT
                         : p.steeringX > 0 ? TUNNEL_ANIM_LEAN_RIGHT
                                           : TUNNEL_ANIM_STRAIGHT;
        MorphIfOther(player, lean, 6);
    }

    p.tunnelSpeed = NextTunnelSpeed(p.tunnelSpeed, p.tunnelIndex, dt);
    const float end = 0.95f * float(gNumTunnelSplinePoints);
    const float before = p.tunnelIndex;
    p.tunnelIndex += p.tunnelSpeed * dt;
    // Comparing the index before and after the step catches the crossing once. With 1000 points
    // the end is 950, so a step from 949 to 951 completes the level and the next does not.
    if (before < end && p.tunnelIndex >= end) StartLevelCompletion(0);
    // The ride stops at the last point; the inner max gives index 0 instead of -1 when there are
    // no points.
    p.tunnelIndex = std::min(p.tunnelIndex, float(std::max(0, gNumTunnelSplinePoints - 1)));

    // The order matters: this step puts the new place in gMoveCoord, the obstacle test may change
    // speed and anim, and the effects step stores the result in the node.
    UpdateTunnelPlayerPosition(player);
    DoTunnelObstacles(player);
    UpdateTunnelPlayerEffects(player);
}

void UpdateTunnelPlayerPosition(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const float dt = gSecondsPerFrame;
    float a = p.tunnelAngle, w = p.tunnelAngleSpeed;
    if (player->Skeleton->animNum != TUNNEL_ANIM_HIT) w -= p.steeringX * 12 * dt;

    // Gravity pulls him toward the lowest point of the tube.
    const float g = std::sin(std::min(1.0f, std::fabs(a) / (kPi / 2))) * 10 * dt;
    // The pull grows up the side: about 4.8 radians a second squared at 45 degrees and 8.4 from 90
    // degrees on. Its sign is opposite to the angle's, which brings him back to 0 from either
    // side.
    w += a < 0 ? g : -g;

    const float f = (std::fabs(a) < kPi / 6 ? 0.9f : 0.6f) * dt;
    // Friction stops at zero and cannot push him the other way: with a step of 0.015, a speed of
    // 0.01 becomes 0.
    w = w > 0 ? std::max(0.0f, w - f) : std::min(0.0f, w + f);
    w = std::clamp(w, -kPi, kPi);

    a = WrapAngle(a + w * dt);
    p.tunnelAngle = a;
    p.tunnelAngleSpeed = w;

    GetTunnelSplineDirection(p.tunnelIndex, &p.tunnelDirection);
    Matrix4x4 m;
    // Turning the straight-down offset about the line by his angle gives his place on the tube; at
    // angle 0 that is 23 below the centre.
    SetMatrixRotateAboutAxis(&m, &p.tunnelDirection, a);
    const Point3D down = {0, -TUNNEL_RIDE_DEPTH, 0};
    Point3D offset, centre;
    TransformPoint3D(&down, &m, &offset);
    GetTunnelSplineCoord(p.tunnelIndex, &centre);
    gMoveCoord = {centre.x + offset.x, centre.y + offset.y, centre.z + offset.z};

    if (gCurrentLevel == LEVEL_NUM_GUTTER) {
        if (a > GUTTER_THROW_ANGLE) {
            StartFallingOutOfGutter(player, true);
        } else if (a < -GUTTER_THROW_ANGLE) {
            StartFallingOutOfGutter(player, false);
        }
    }
}

void StartFallingOutOfGutter(ObjNode* player, bool side) {
    PlayerStatus& p = gPlayerStatus;
    MorphToSkeletonAnim(player->Skeleton, TUNNEL_ANIM_FALL_OUT, 5);
    player->MoveCall = MoveTunnelPlayerFallingOut;
    Point3D centre;
    GetTunnelSplineCoord(p.tunnelIndex, &centre);
    Vector3D out;
    NormalizeVectorXYZ(gMoveCoord.x - centre.x, gMoveCoord.y - centre.y, gMoveCoord.z - centre.z, &out);
    // The last frame's travel times the frame rate gives units a second, so 1.5 units at 60 frames
    // is 90, and 70 outward is added. This needs gMoveCoord already moved and OldCoord still at
    // the previous place.
    gMoveDelta = {(gMoveCoord.x - player->OldCoord.x) * gFramesPerSecond + out.x * 70,
                  (gMoveCoord.y - player->OldCoord.y) * gFramesPerSecond + out.y * 70,
                  (gMoveCoord.z - player->OldCoord.z) * gFramesPerSecond + out.z * 70};
    player->Delta = gMoveDelta;
    p.deathTimer = 2;
    p.isDead = true;
    player->DeltaRot.z = side ? 12.0f : -12.0f;
}

void MoveTunnelPlayerFallingOut(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(player);
    // From here gMoveDelta is a speed per second, not the per-frame travel that the ride stores.
    gMoveDelta.y -= 500 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    player->Rot.z += player->DeltaRot.z * dt;
    StoreObjectCoordAndDelta(player);
    p.coord = player->Coord;
    // The camera keeps riding the line.
    p.tunnelIndex = std::min(p.tunnelIndex + p.tunnelSpeed * dt, float(std::max(0, gNumTunnelSplinePoints - 1)));
}
