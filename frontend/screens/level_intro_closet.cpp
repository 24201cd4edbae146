// The closet's intro: the camera glides into the dark closet.
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "frontend/screens/level_intro_internal.h"

namespace {

// Both points move by the same step, so the view direction holds. Over 10 seconds the camera goes
// from z = 1000 to -600; with a fixed target at 0 it would pass the target after 6.25 seconds and
// the view would flip.
void MoveClosetIntroCamera() {
    const float dz = -160 * gSecondsPerFrame;
    OGL_MoveCameraFromTo(0, 0, dz, 0, 0, dz);
}

}  // namespace

void SetupLevelIntro_Closet() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {0, 0, 0, 1};
    view.fogEnabled = 1;
    view.fogStart = 1200;
    view.fogEnd = 13200;
    view.cameraFrom = {0, 3, 1000};
    view.cameraTo = {0, 3, 0};
    view.fov = 1.3f;
    view.nearClip = 2;
    view.farClip = 12000;
    view.ambient = {0.15f, 0.15f, 0.15f, 1};
    SetupLevelIntroView(&view);
    // This scene uses only the shared intro models.
    LoadLevelIntroModels(nullptr);
    gLevelIntroCentre = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_CLOSET, 0, 0, 0, 40, 0, 100, 0, nullptr);
}

void DoLevelIntro_Closet() {
    SetupLevelIntro_Closet();
    PlayLevelIntro(LEVEL_NUM_CLOSET, MoveClosetIntroCamera);
}
