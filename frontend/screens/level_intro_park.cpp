// The park's intro: the bumble bee carries the hero's bag in through a door,
// which creaks open behind it.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"

namespace {

constexpr int kBagJoint = 23;
constexpr float kBeeSpeed = 200;
constexpr float kDoorZ = -100;
constexpr float kHalfPi = 1.5707963f;

// The door swings open once the bee is through, then the sign fades in above.
enum { DOOR_SHUT, DOOR_OPENING, DOOR_OPEN };

// Swings the eye around the door's vertical axis at 0.05 radians a second while the look-at point
// stays put, so the camera circles the door without losing it. Without a door there is no pivot,
// and the view is left as it was.
void MoveParkIntroCamera() {
    ObjNode* door = gLevelIntroCentre;
    if (!door) return;
    Matrix4x4 turn;
    SetMatrixRotateXYZAboutPoint(&turn, &door->Coord, 0, 0.05f * gSecondsPerFrame, 0);
    Point3D from;
    TransformPoint3D(&gGameView.cameraFrom, &turn, &from);
    const Point3D to = gGameView.cameraTo;
    OGL_UpdateCameraFromTo(&from, &to);
}

}  // namespace

void SetupLevelIntro_Park() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 0.9f, 1};
    view.cameraFrom = {-200, -300, 700};
    view.cameraTo = {0, 0, 0};
    view.fov = 0.9f;
    view.farClip = 3000;
    SetupLevelIntroView(&view);
    LoadLevelIntroModels(":Models:Level10_Park.qv3d");
    LoadASkeleton(SKELETON_TYPE_BUMBLEBEE);
    LoadASkeleton(SKELETON_TYPE_HOBOBAG);

    MakeLevelIntroSky(0.995f);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_LAWN, 0, -301, 0, 1, 0, 4, 0, nullptr);
    ObjNode* door = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_DOORFRAME, 0, -300, kDoorZ, 2, 0, 100, 0,
                                        MoveParkIntroDoor);
    door->Mode = DOOR_SHUT;
    ObjNode* panel = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_DOOR, door->Coord.x, door->Coord.y,
                                         door->Coord.z, 2, 0, 101, 0, nullptr);
    // The frame does not turn; only the panel does. The chain is how MoveParkIntroDoor gets from
    // the frame to its panel.
    ChainScreenObject(door, panel);
    // Shared on purpose: the camera turns about this node, and the bee writes its Mode to start
    // the opening.
    gLevelIntroCentre = door;

    // With a heading of 0 the bee flies straight down -z, from 600 to the door plane at -100: 700
    // units at 200 a second, or 3.5 seconds.
    ObjNode* bee = MakeScreenSkeleton(SKELETON_TYPE_BUMBLEBEE, 0, 0, 0, 600, 0, 1.5f, 200, STATUS_BIT_CLAMP_UV,
                                      MoveParkIntroBee);
    ObjNode* bag = MakeScreenSkeleton(SKELETON_TYPE_HOBOBAG, 0, 0, 0, 600, 0, 1, 3000, STATUS_BIT_CLAMP_UV, nullptr);
    ChainScreenObject(bee, bag);
}

void DoLevelIntro_Park() {
    SetupLevelIntro_Park();
    PlayLevelIntro(LEVEL_NUM_PARK, MoveParkIntroCamera);
}

void MoveParkIntroBee(ObjNode* bee) {
    const float dt = gSecondsPerFrame;
    bee->Coord.x -= std::sin(bee->Rot.y) * kBeeSpeed * dt;
    bee->Coord.z -= std::cos(bee->Rot.y) * kBeeSpeed * dt;
    if (bee->Coord.z < kDoorZ) {
        PlayEffect3D(EFFECT_DOORCREAK, &bee->Coord);
        // The bee only sets the door's state; the door's own mover does the turning from then on.
        if (gLevelIntroCentre) gLevelIntroCentre->Mode = DOOR_OPENING;
        DeleteObject(bee);
        // The node has been deleted, so nothing below may touch it.
        return;
    }
    RebuildObjectMatrix(bee);
    // Hung after the bee's matrix is rebuilt, so that the bag follows this frame's position and
    // not the last one.
    if (bee->ChainChild) HangOnJoint(bee->ChainChild, bee, kBagJoint, 0.5f, 0, 0, 0, 5);
    if (Refresh3DEffectChannel(EFFECT_BUMBLERUMBLE, &bee->EffectChannel, &bee->Coord)) {
        bee->EffectChannel = PlayEffect3D(EFFECT_BUMBLERUMBLE, &bee->Coord);
    }
}

void MoveParkIntroDoor(ObjNode* door) {
    const float dt = gSecondsPerFrame;
    if (door->Mode == DOOR_OPENING) {
        ObjNode* panel = door->ChainChild;
        if (panel) {
            // Capped at a quarter turn, which 2.5 radians a second reaches in about 0.63 seconds.
            panel->Rot.y = std::fmin(kHalfPi, panel->Rot.y + 2.5f * dt);
            RebuildObjectMatrix(panel);
        }
        // A missing panel counts as fully open, so the sign still appears.
        if (!panel || panel->Rot.y >= kHalfPi) {
            // Leaving DOOR_OPENING here is what keeps the sign from being made again on the next
            // frame.
            door->Mode = DOOR_OPEN;
            ObjNode* sign = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_SIGN, door->Coord.x, door->Coord.y + 430,
                                                door->Coord.z, 2, 0, 102, 0, nullptr);
            sign->ColorFilter.a = 0;
            // Holds the sign, not the door: the branch below fades in whatever is stored here,
            // over one second.
            gLevelIntroDoorModel = sign;
        }
    } else if (door->Mode == DOOR_OPEN && gLevelIntroDoorModel) {
        gLevelIntroDoorModel->ColorFilter.a = std::fmin(1.0f, gLevelIntroDoorModel->ColorFilter.a + dt);
    }
}
