/*
 * Places the camera on every update and stores the result as the last placement. UpdateCamera
 * picks the method by level: two levels follow the tunnel's centre line, one climbs above the
 * player, and the rest use MoveCamera, which eases the previous view toward an ideal spot near the
 * player and lifts it over obstacles. The two set-up functions reset the settings first; settings
 * and freeze flags are shared state. Without a player object, the update functions leave the view
 * as it is.
 */
#include "engine/view/camera.h"

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/tunnel_spline.h"
#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "engine/render/listener.h"
#include "framework/objects/player_status.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/water.h"

CameraSettings gCameraSettings;
uint8_t gCameraFreezeXZ = 0;
uint8_t gCameraFreezeY = 0;
float gCameraAngle = 0;
Point3D gCameraLastFrom = {0, 0, 0};
Point3D gCameraLastTo = {0, 0, 0};

namespace {

// Moves `value` toward `target` by `fraction` of the difference, never past it.
float EaseToward(float value, float target, float fraction) {
    float diff = target - value;
    float step = diff * fraction;
    // A fraction above 1, as a long frame produces, would overshoot: from 0 toward 10 at 1.5 the
    // step is 15 and is cut to 10.
    if (std::fabs(step) > std::fabs(diff)) step = diff;
    return value + step;
}

void StorePlacement(const Point3D& from, const Point3D& to) {
    gCameraLastFrom = from;
    gCameraLastTo = to;
}

void AdvanceCameraMode() {
    CameraSettings& s = gCameraSettings;
    // Modes run 0, 1, 2, 3 and back to 0. From the reset values the height cap doubles from 300 to
    // 600 to 1200, and the reset at mode 0 undoes that. Mode 3 changes no settings because
    // MoveCamera places that view by itself.
    s.mode = uint8_t((s.mode + 1) % 4);
    switch (s.mode) {
        case 0:
            ResetCameraSettings();
            break;
        case 1:
            s.heightFactor = 0.7f;
            s.distance = 525;
            s.heightCap *= 2;
            break;
        case 2:
            s.heightFactor = 1.0f;
            s.distance = 700;
            s.heightCap *= 2;
            break;
        default:
            break;
    }
}

void UpdateTunnelCamera() {
    if (!gPlayerStatus.objNode) return;
    float index = gPlayerStatus.tunnelIndex;
    Point3D from, to;
    // The eye trails the player by 25 points: at index 100 it sits at 75, and below 25 it stays at
    // the line's start.
    GetTunnelSplineCoord(std::fmax(0.0f, index - 25), &from);
    from.y += gCurrentLevel == LEVEL_NUM_GUTTER ? 5.0f : -12.0f;
    GetTunnelSplineCoord(index, &to);
    to.y -= 11;
    gGameView.cameraFrom = from;
    gGameView.cameraTo = to;
    SetListenerFromCamera();
    StorePlacement(from, to);
}

void UpdateBalsaCamera() {
    if (!gPlayerStatus.objNode) return;
    CameraSettings& s = gCameraSettings;
    // The climb starts at 300 and gains 650 a second, so it reaches 2200 after about 2.9 seconds;
    // the camera is then 1760 above the player and 770 further along z.
    s.climbHeight = std::fmin(s.climbHeight + 650 * gSecondsPerFrame, 2200.0f);
    const Point3D& p = gPlayerStatus.coord;
    Point3D from;
    if (gCameraFreezeXZ) {
        from.x = gCameraLastFrom.x;
        from.z = gCameraLastFrom.z;
    } else {
        from.x = p.x;
        from.z = p.z + s.climbHeight * 0.35f;
    }
    from.y = gCameraFreezeY ? gCameraLastFrom.y : p.y + s.climbHeight * 0.8f;
    from.z = std::fmin(from.z, 30500.0f);
    Point3D to = p;
    Vector3D up = {0, 1, 0};
    OGL_UpdateCameraFromToUp(&from, &to, &up);
    StorePlacement(from, to);
}

}  // namespace

void ResetCameraSettings() {
    gCameraSettings = {};
    gCameraSettings.distance = 350;
    gCameraSettings.lookHeight = 100;
    gCameraSettings.heightCap = 300;
    gCameraSettings.heightFactor = 0.2f;
    gCameraSettings.minAboveTerrain = 60;
    gCameraSettings.xzEaseRate = 4;
    gCameraSettings.heightEaseRate = 2.9f;
    gCameraSettings.lookEaseRate = 10;
    gCameraSettings.mode = 0;
    gCameraSettings.climbHeight = 300;
    gCameraFreezeXZ = 0;
    gCameraFreezeY = 0;
}

void InitCamera() {
    ResetCameraSettings();
    if (ObjNode* player = gPlayerStatus.objNode) {
        const Point3D& p = gPlayerStatus.coord;
        Point3D from;
        // Adding sine and cosine of the heading puts the camera behind the player, whose forward
        // direction is the negative of both.
        from.x = p.x + std::sin(player->Rot.y) * 350;
        from.z = p.z + std::cos(player->Rot.y) * 350;
        from.y = GetTerrainHeightAt(from.x, from.z) + 200;
        Point3D to = {p.x, p.y + gCameraSettings.lookHeight, p.z};
        OGL_UpdateCameraFromTo(&from, &to);
        StorePlacement(from, to);
    }
    // A lost life sets the camera up again; the level keeps its one flare.
    for (const ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->CustomDraw == DrawLensFlare && node->CType != INVALID_NODE_FLAG) return;
    MakeCustomDrawObject(LENS_FLARE_SLOT, DrawLensFlare, nullptr);
}

void InitTunnelCamera() {
    ResetCameraSettings();
    if (!gPlayerStatus.objNode) return;
    // Starts 100 points back, on a whole point: index 250.6 gives 150. UpdateTunnelCamera later
    // closes in to 25.
    float index = std::trunc(std::fmax(0.0f, gPlayerStatus.tunnelIndex - 100));
    Point3D from;
    GetTunnelSplineCoord(index, &from);
    Point3D to = gPlayerStatus.coord;
    OGL_UpdateCameraFromTo(&from, &to);
    StorePlacement(from, to);
}

void UpdateCamera() {
    switch (gCurrentLevel) {
        case LEVEL_NUM_PLUMBING:
        case LEVEL_NUM_GUTTER:
            UpdateTunnelCamera();
            break;
        case LEVEL_NUM_BALSA:
            UpdateBalsaCamera();
            break;
        default:
            MoveCamera();
            break;
    }
}

void MoveCamera() {
    ObjNode* player = gPlayerStatus.objNode;
    if (!player) return;
    if (!player->Skeleton) ShowFatalAlert("MoveCamera: player has no skeleton!");

    CameraSettings& s = gCameraSettings;
    const float dt = gSecondsPerFrame;
    const Point3D& p = gPlayerStatus.coord;
    const float rotY = player->Rot.y;
    const float feetY = p.y + player->BoxOffsets[BOX_BOTTOM];
    Point3D from = gGameView.cameraFrom;
    Point3D to = gGameView.cameraTo;

    gCameraAngle = PI - HeadingFromPointToPoint(PI - gCameraAngle, p.x, p.z, from.x, from.z);
    Vector2D dir = {from.x - p.x, from.z - p.z};
    // Straight above the player there is no horizontal direction; zero makes the ideal spot the
    // player's own position.
    if (VectorLength2D(&dir) < EPS) {
        dir = {0, 0};
    } else {
        NormalizeVector2D(&dir, &dir);
    }

    if (GetNeedState(NEED_CAMERA_MODE) == KEYSTATE_PRESSED) AdvanceCameraMode();

    if (s.mode == 3) {
        // Close chase view, fixed to the player's heading.
        const float sx = std::sin(rotY), sz = std::cos(rotY);
        // Eye 90 behind and 110 up; target 10 ahead of the player and 80 up. Nothing is eased or
        // checked against terrain here.
        from = {p.x + sx * 90, p.y + 110, p.z + sz * 90};
        to = {from.x - sx * 100, from.y - 30, from.z - sz * 100};
    } else {
        // Look-at point.
        const float k = s.lookEaseRate * dt;
        to.x = EaseToward(to.x, p.x, k);
        to.y = EaseToward(to.y, feetY + s.lookHeight, k * 0.7f);
        to.z = EaseToward(to.z, p.z, k);

        // Ideal horizontal position.
        const int anim = player->Skeleton->animNum;
        float idealX, idealZ, rate;
        if (anim == PLAYER_ANIM_SPEED_RUN) {
            idealX = p.x + std::sin(rotY) * s.distance;
            idealZ = p.z + std::cos(rotY) * s.distance;
            // A zero rate holds x and z still, so the player runs away from the camera; the ideal
            // spot still serves the fence test.
            rate = 0;
        } else if (gCameraFreezeXZ) {
            idealX = from.x;
            idealZ = from.z;
            rate = s.xzEaseRate;
        } else {
            float distance = s.distance;
            rate = s.xzEaseRate;
            if (anim == PLAYER_ANIM_SLOT_CAR) {
                distance *= 0.6f;
                rate *= 2;
            } else if (anim == PLAYER_ANIM_RIDE) {
                distance *= 1.5f;
            }
            // Scales the present direction from player to camera, so the camera keeps its side
            // rather than swinging round behind the heading.
            idealX = p.x + dir.x * distance;
            idealZ = p.z + dir.y * distance;
        }
        from.x = EaseToward(from.x, idealX, rate * dt);
        from.z = EaseToward(from.z, idealZ, rate * dt);

        if (!gCameraFreezeY) {
            const float dx = std::fabs(from.x - to.x), dz = std::fabs(from.z - to.z);
            // Approximates the length without a square root: 300 and 400 give 400 + 112.5 = 512.5,
            // where the true value is 500.
            const float distance = std::fmax(dx, dz) + 0.375f * std::fmin(dx, dz);
            // With factor 0.2 and distance 350 the height is 275 x 0.2 + 60 = 115; within 75 it
            // stays at 60.
            float h = std::fmin(std::fmax(0.0f, distance - 75) * s.heightFactor + 60, s.heightCap);
            float idealY = h + feetY + gPlayerStatus.distToFloor * 0.3f;

            // Keep a fence from standing between the camera and the player.
            const Point3D ideal = {idealX, idealY, idealZ};
            bool overTop = false;
            float fenceTop = 0;
            if (LineSegmentHitsFence(&ideal, &to, nullptr, &overTop, &fenceTop) && !overTop) idealY = fenceTop + 200;

            if (CollideBoxWithObjects(idealY + 100, idealY - 100, from.x - 150, from.x + 150, from.z + 150,
                                      from.z - 150, CTYPE_CAMERA_RISES) > 0) {
                idealY = gCollisionList[0].objectPtr->CollisionBoxes[0].top + 100;
            }

            // Eased like x and z, so a long frame cannot throw the camera past its mark.
            from.y = EaseToward(from.y, idealY, s.heightEaseRate * dt);

            // Applied after easing, so terrain and water limits hold at once instead of being
            // approached gradually.
            from.y = std::fmax(from.y, GetTerrainHeightAt(from.x, from.z) + s.minAboveTerrain);
            float waterY;
            if (GetWaterHeightAt(from.x, from.z, &waterY)) from.y = std::fmax(from.y, waterY + 50);
        }

        float swivel = GetAnalogAxis(NEED_CAMERA_LEFT, NEED_CAMERA_RIGHT) * 2 +
                       GetAnalogAxis(NEED_CAMERA_STICK_LEFT, NEED_CAMERA_STICK_RIGHT);
        if (!gPrefs.mouseControl) {
            float mdx, mdy;
            GetMouseDelta(&mdx, &mdy);
            swivel += mdx * 0.015f;
        }
        if (swivel != 0) {
            Matrix4x4 m;
            // Turning about the vertical through the look-at point keeps height and distance. The
            // result becomes the next frame's starting view, so the turn lasts.
            SetMatrixRotateXYZAboutPoint(&m, &to, 0, -swivel * dt * 2.5f, 0);
            TransformPoint3D(&from, &m, &from);
        }
    }

    OGL_UpdateCameraFromTo(&from, &to);
    StorePlacement(from, to);
}

