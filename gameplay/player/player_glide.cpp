// Gliding: starting and stopping, the glide anim routine, the flapping wings
// with their ghost trail, and the power they use.
#include <GL/gl.h>

#include <cmath>

#include "engine/view/camera.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/core/keybinding.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/player/player.h"

namespace {

constexpr float kGlideFallSpeed = 60;
// Per second: a glidePower of 1 lasts 25 s.
constexpr float kGlidePowerDrain = 0.04f;
constexpr int kFirstWingModel = 3;
constexpr int kWingFrames = 6;
constexpr float kRumbleInterval = 0.06f;

float WrapFrame(float f) {
    while (f < 0) f += kWingFrames;
    while (f >= kWingFrames) f -= kWingFrames;
    return f;
}

// Scales, rolls about Z, turns to the player's heading, then writes the position into elements 12
// to 14, where glMultMatrixf expects the translation. The point is given relative to joint 0, so
// the ghosts follow the animated body.
void PlaceTrailWing(ObjNode* player, float flap, const Point3D& onJoint, Matrix4x4* out) {
    Matrix4x4 scale, roll, heading, a, b;
    SetMatrixScale(&scale, player->Scale.x, player->Scale.y, player->Scale.z);
    SetMatrixRotateZ(&roll, flap);
    SetMatrixRotateY(&heading, player->Rot.y);
    MatrixMultiply(&scale, &roll, &a);
    MatrixMultiply(&a, &heading, &b);
    Point3D at;
    FindCoordOnJoint(player, 0, &onJoint, &at);
    b.value[12] = at.x;
    b.value[13] = at.y;
    b.value[14] = at.z;
    *out = b;
}

}  // namespace

void StartGliding(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    if (!p.canGlide) return;
    if (p.glidePower <= 0) {
        // Drops the request, or MovePlayer_Jump would ask again on each falling frame.
        p.glideRequested = 0;
        return;
    }
    // Used up here, so no second glide can start until canGlide is set again.
    p.canGlide = 0;
    MorphPlayerToGlideAnim(player);
    gMoveDelta.y = 0;
    p.glideRumbleTimer = 0;

    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = kFirstWingModel;
    def.coord = gMoveCoord;
    def.slot = 3651;
    def.flags = STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG | STATUS_BIT_TWO_SIDED | STATUS_BIT_NO_CULL;
    def.rot = player->Rot.y;
    def.scale = player->Scale.x * 0.9f;
    p.glideWingsObj = MakeNewDisplayGroupObject(&def);

    p.glideTrailObj = MakeCustomDrawObject(3650, DrawGlideTrail, nullptr);
    if (p.glideTrailObj)
        p.glideTrailObj->StatusBits |=
            STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG | STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_TWO_SIDED;

    player->EffectChannel = PlayEffect_Parms(EFFECT_SKIPGLIDE, 128, 128, 0x10000);
}

// May be called whether or not he glides, as KillPlayer does. The fall pose is set only if he is
// still gliding, so another pose already chosen is kept.
void StopGliding(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    if (p.glideWingsObj) DeleteObject(p.glideWingsObj);
    if (p.glideTrailObj) DeleteObject(p.glideTrailObj);
    p.glideWingsObj = nullptr;
    p.glideTrailObj = nullptr;
    if (IsPlayerGliding(player)) MorphPlayerToFallAnim(player);
    StopEffectChannel(&player->EffectChannel);
}

void MovePlayer_Glide(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    ApplyPlayerGravityAndFriction(player, 800);
    // Overwrites what gravity just added, so the sink rate stays at 60 while the friction on x and
    // z is kept.
    gMoveDelta.y = -kGlideFallSpeed;
    if (GetNeedState(NEED_JUMP) == KEYSTATE_PRESSED || (player->StatusBits & STATUS_BIT_ON_GROUND)) {
        StopGliding(player);
    } else {
        DoPlayerActionControls(player);
        p.glideRumbleTimer -= gSecondsPerFrame;
        if (p.glideRumbleTimer <= 0) {
            p.glideRumbleTimer += kRumbleInterval;
            PlayEffectRumble(EFFECT_SKIPGLIDE);
        }
    }
    MovePlayerAndCollide(player);
    UpdatePlayer(player);
}

void UpdateGlideWings(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* wings = p.glideWingsObj;
    if (!wings) return;

    p.glidePower -= kGlidePowerDrain * gSecondsPerFrame;
    // Also catches glides ended by a pose change that left the wings behind, such as a hit.
    if (p.glidePower <= 0 || !IsPlayerGliding(player)) {
        if (p.glidePower < 0) p.glidePower = 0;
        StopGliding(player);
        return;
    }

    Vector2D heading = {-std::sin(player->Rot.y), -std::cos(player->Rot.y)};
    const Vector2D look = {gCameraLastTo.x - gCameraLastFrom.x, gCameraLastTo.z - gCameraLastFrom.z};
    Vector2D view = {0, 0};
    if (look.x != 0 || look.y != 0) NormalizeVector2D(&look, &view);
    // c is 1 when the camera looks along the heading and 0 from the side. The wings take c as
    // alpha and the trail is scaled by 1 - c, so the two cross-fade as the view swings round.
    const float c = std::fabs(DotProduct2DClamped(&heading, &view));

    p.glideWingFrame += 60 * gSecondsPerFrame;
    // Set back to 0, so the whole frame stays 0 to 5 and Type 3 to 8; at 60 frames a second that
    // is about ten flaps a second.
    if (p.glideWingFrame >= kWingFrames) p.glideWingFrame = 0;
    wings->Type = kFirstWingModel + int(p.glideWingFrame);
    ResetDisplayGroupObject(wings);
    wings->ColorFilter.a = c;
    const Point3D onJoint = {-2, 12, 5};
    FindCoordOnJoint(player, 0, &onJoint, &wings->Coord);
    wings->Rot.y = player->Rot.y;
    RebuildObjectMatrix(wings);

    float alpha = 1;
    for (int k = 0; k < NUM_GLIDE_TRAIL_PAIRS; k++) {
        if (k == 1)
            alpha = 0.6f;
        else if (k > 1)
            alpha *= 0.8f;
        // Each pair lags the one before by 0.3 frame. f is the roll angle, a triangle wave: phase
        // 0 gives -1, 1.5 gives 0, 3 gives 1 and 4.5 gives 0 again. The two sides take opposite
        // signs.
        const float phase = WrapFrame(p.glideWingFrame - 0.3f * float(k));
        const float f = 2 * (phase < 3 ? phase / 3 : 1 - (phase - 3) / 3) - 1;
        PlaceTrailWing(player, -f, {3, 7, 6}, &p.glideTrailMatrices[k][0]);
        PlaceTrailWing(player, f, {-3, 7, 6}, &p.glideTrailMatrices[k][1]);
        p.glideTrailAlpha[k][0] = p.glideTrailAlpha[k][1] = alpha * (1 - c);
    }
}

void DrawGlideTrail(ObjNode*) {
    const PlayerStatus& p = gPlayerStatus;
    // Faintest pair first, so the brighter ones blend over it.
    for (int k = NUM_GLIDE_TRAIL_PAIRS - 1; k >= 0; k--) {
        for (int side = 0; side < 2; side++) {
            gDrawTransparency = p.glideTrailAlpha[k][side];
            glPushMatrix();
            glMultMatrixf(p.glideTrailMatrices[k][side].value);
            MO_DrawObject(gQV3DGroupList[MODELGROUP_GLOBAL][1 + side]);
            glPopMatrix();
        }
    }
    // Global state: left faded, it would carry over to whatever is drawn next.
    gDrawTransparency = 1;
}
