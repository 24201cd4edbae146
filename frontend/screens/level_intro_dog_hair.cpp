// The dog hair's intro: a bone drops onto the fur and bounces to rest.
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"

namespace {

constexpr float kBoneRestY = 100;

// Only the from point moves. In 9 seconds it covers 585 units, from z = 1100 to 515, so it stays
// in front of the target at 0.
void MoveDogHairIntroCamera() { OGL_MoveCameraFrom(0, 0, -65 * gSecondsPerFrame); }

}  // namespace

void SetupLevelIntro_DogHair() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 1, 1};
    view.fogEnabled = 1;
    view.fogStart = 2800;
    view.fogEnd = 3600;
    view.cameraFrom = {0, 400, 1100};
    view.cameraTo = {0, 400, 0};
    view.fov = 1.0f;
    view.farClip = 4000;
    view.numLights = 1;
    SetupLevelIntroView(&view);
    LoadLevelIntroModels(":Models:Level2_Sidewalk.qv3d");

    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_RUG, 0, 0, 0, 1, 0, 4, 0, nullptr);
    // The fall from 1200 to 100 takes about 1.25 seconds and ends at some 1750 units a second; the
    // first rebound then climbs about 275 units.
    ObjNode* bone = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_BONE, 0, 1200, 0, 3, 0.4f, 100, 0,
                                        MoveDogHairIntroBone);
    bone->DeltaRot = {1.3f, 0.7f, 0};
    gLevelIntroCentre = bone;
}

void DoLevelIntro_DogHair() {
    SetupLevelIntro_DogHair();
    PlayLevelIntro(LEVEL_NUM_DOGHAIR, MoveDogHairIntroCamera);
}

void MoveDogHairIntroBone(ObjNode* bone) {
    const float dt = gSecondsPerFrame;
    bone->Delta.y -= 1400 * dt;
    bone->Coord.y += bone->Delta.y * dt;
    // Putting the bone back on the rest height before the next frame keeps it from sinking. Each
    // hit halves the speed and the spin, so the bounces die out.
    if (bone->Coord.y < kBoneRestY) {
        bone->Coord.y = kBoneRestY;
        bone->Delta.y *= -0.5f;
        bone->DeltaRot.x *= 0.5f;
        bone->DeltaRot.y *= 0.5f;
        // A resting bone still hits the floor every frame with the little speed gravity adds; at
        // 60 frames a second the rebound is about 12, so the limit of 50 keeps it silent.
        if (bone->Delta.y > 50) PlayEffect_Parms(EFFECT_BONEHIT, 85, 85, NORMAL_CHANNEL_RATE);
    }
    // Turns only in the air, so the bone lies still once it rests.
    if (bone->Coord.y > kBoneRestY) {
        bone->Rot.x += bone->DeltaRot.x * dt;
        bone->Rot.y += bone->DeltaRot.y * dt;
    }
    RebuildObjectMatrix(bone);
}
