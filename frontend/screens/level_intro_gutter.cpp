// The gutter's intro: a spinning pine cone drops into the water and bursts.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"

namespace {

constexpr float kWaterY = -20;

// The from point circles the cone at 0.3 radians a second, always looking at it.
void MoveGutterIntroCamera() {
    // The turn about the vertical axis leaves the from point at its height of -20, level with the
    // water. The camera therefore looks up at the cone at first and straight across when it lands.
    ObjNode* cone = gLevelIntroCentre;
    if (!cone) return;
    Matrix4x4 turn;
    SetMatrixRotateXYZAboutPoint(&turn, &cone->Coord, 0, 0.3f * gSecondsPerFrame, 0);
    Point3D from;
    TransformPoint3D(&gGameView.cameraFrom, &turn, &from);
    OGL_UpdateCameraFromTo(&from, &cone->Coord);
}

}  // namespace

void SetupLevelIntro_Gutter() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 0.9f, 1};
    view.cameraFrom = {0, -20, 150};
    view.cameraTo = {0, 0, 0};
    view.fov = 0.9f;
    view.farClip = 3000;
    SetupLevelIntroView(&view);
    InitEffects();
    LoadLevelIntroModels(":Models:Level7_Gutter.qv3d");

    MakeLevelIntroSky(0.995f);
    // One unit below the water height, so the splash placed at that height lies above this model.
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_GUTTER, 0, kWaterY - 1, 0, 1, 0, 4, 0, nullptr);
    // Falling 320 units at 30 a second, the cone reaches the water after about 10.7 of the intro's
    // 14 seconds, which leaves some 3 seconds for the splash.
    ObjNode* cone = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PINECONE, 0, 300, 0, 1, 0, 100, 0,
                                        MoveGutterIntroPineCone);
    cone->Mode = 0;  // 1 once it has hit the water
    gLevelIntroCentre = cone;
}

void DoLevelIntro_Gutter() {
    SetupLevelIntro_Gutter();
    PlayLevelIntro(LEVEL_NUM_GUTTER, MoveGutterIntroCamera);
}

void MoveGutterIntroPineCone(ObjNode* cone) {
    // Lets the burst happen only once; otherwise each later frame would explode the cone and add a
    // splash again.
    if (cone->Mode != 0) return;
    const float dt = gSecondsPerFrame;
    cone->Rot.x += 1.9f * dt;
    cone->Rot.y += 1.2f * dt;
    cone->Coord.y -= 30 * dt;
    RebuildObjectMatrix(cone);
    if (cone->Coord.y >= kWaterY) return;

    cone->Mode = 1;
    PlayEffect3D(EFFECT_HITPINECONE, &cone->Coord);
    ExplodeGeometry(cone, 200, SHARD_FLAG_FROMCENTER, 1, 0.4f);
    // Hidden rather than deleted, because the camera goes on circling this object through
    // gLevelIntroCentre.
    cone->StatusBits |= STATUS_BIT_HIDDEN;
    const float dx = gGameView.cameraFrom.x - cone->Coord.x, dz = gGameView.cameraFrom.z - cone->Coord.z;
    // Turned to face the camera as it stands at the moment of impact. It has no move step, so it
    // keeps that heading while the camera circles on.
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_SPLASH, cone->Coord.x, kWaterY, cone->Coord.z, 1,
                        std::atan2(-dx, -dz), 600, STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED, nullptr);
}
