// The playroom's intro: a column of toy soldiers marches across the floor.
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"

namespace {

constexpr int kNumSoldiers = 8;
constexpr int kSoldierWalkAnim = 3;
constexpr int kHandJoint = 15;
constexpr float kMarchSpeed = 400;
constexpr float kPi = 3.14159265f;

// Eye and target slide by the same amount, so the view direction never changes. At 20 units a
// second against the soldiers' 400, the column overtakes the camera.
void MovePlayroomIntroCamera() {
    const float dx = 20 * gSecondsPerFrame;
    OGL_MoveCameraFromTo(dx, 0, 0, dx, 0, 0);
}

}  // namespace

void SetupLevelIntro_Playroom() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {0, 0, 0, 1};
    view.fogEnabled = 1;
    view.fogStart = 2280;
    view.fogEnd = 4180;
    view.cameraFrom = {0, 400, 800};
    view.cameraTo = {0, 200, 0};
    view.fov = 1.1f;
    view.farClip = 3800;
    SetupLevelIntroView(&view);
    LoadLevelIntroModels(":Models:Level5_Playroom.qv3d");
    LoadASkeleton(SKELETON_TYPE_SOLDIER);

    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_FLOOR, 0, 0, -400, 1, 0, 4, 0, nullptr);
    for (int i = 0; i < kNumSoldiers; i++) {
        // Two files, one behind the other.
        const float x = -700 - 260 * float(i / 2), z = (i & 1) ? -250 : 0;
        // A heading of -kPi / 2 faces +x, the direction in which the mover pushes the soldier.
        ObjNode* soldier = MakeScreenSkeleton(SKELETON_TYPE_SOLDIER, kSoldierWalkAnim, x, 0, z, -kPi / 2, 1.5f, 100,
                                              STATUS_BIT_CLAMP_UV, MovePlayroomIntroSoldier);
        MakeObjectShadow(soldier, 0, 4, 4, false);
        ObjNode* rifle =
            MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_RIFLE, x, 0, z, 1, 0, 101, 0, nullptr);
        // The rifle has no mover of its own; the soldier's mover finds it through the chain and
        // carries it.
        ChainScreenObject(soldier, rifle);
    }
}

void DoLevelIntro_Playroom() {
    SetupLevelIntro_Playroom();
    PlayLevelIntro(LEVEL_NUM_PLAYROOM, MovePlayroomIntroCamera);
}

void MovePlayroomIntroSoldier(ObjNode* soldier) {
    soldier->Coord.x += kMarchSpeed * gSecondsPerFrame;
    RebuildObjectMatrix(soldier);
    PlaceLevelIntroShadow(soldier);
    if (soldier->ChainChild) HangOnJoint(soldier->ChainChild, soldier, kHandJoint, 1, kPi, 0, -kPi / 4, 0);
}
