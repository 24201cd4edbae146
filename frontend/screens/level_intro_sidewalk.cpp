// The sidewalk's intro: a field of bottles cracking and bursting one by one.
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"

namespace {

constexpr int kFirstBottle = 33;
constexpr int kLastBottle = 37;
constexpr int kBurstingCrack = 5;
constexpr float kBottleSpacing = 300;

// Raises only the eye, so the camera climbs while still looking at the same point.
void MoveSidewalkIntroCamera() { OGL_MoveCameraFrom(0, 30 * gSecondsPerFrame, 0); }

}  // namespace

void SetupLevelIntro_Sidewalk() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 1, 1};
    view.fogEnabled = 1;
    view.fogStart = 1800;
    view.fogEnd = 3240;
    view.cameraFrom = {0, 150, 800};
    view.cameraTo = {0, 400, 0};
    view.fov = 1.1f;
    view.farClip = 3600;
    SetupLevelIntroView(&view);
    InitEffects();
    LoadLevelIntroModels(":Models:Level2_Sidewalk.qv3d");
    // A bottle steps through these models as it cracks, so each stage needs the same shine or it
    // would change look midway.
    for (int model = kFirstBottle; model <= kLastBottle; model++) {
        QV3D_SphereMapGeomteryMaterial(MODELGROUP_LEVEL, model, -1, SPHEREMAP_SRCALPHATYPE_ADD_RGBA, 8);
    }

    MakeLevelIntroSky(0.995f);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PAVEMENT, 0, 0, -900, 1, 0, 4, 0, nullptr);
    for (int row = 0; row < 8; row++) {
        // Nine columns in eight rows make 72 bottles. Before the random shift, x runs from -1200
        // to 1200 and z from 300 back to -1800.
        for (int column = -4; column <= 4; column++) {
            const float x = float(column) * kBottleSpacing + RandomFloatSigned() * 90;
            const float z = 300 - float(row) * kBottleSpacing + RandomFloatSigned() * 90;
            ObjNode* bottle = MakeLevelIntroModel(MODELGROUP_LEVEL, kFirstBottle, x, 0, z, 2.1f,
                                                  6.2831853f * RandomFloat01(), 100, 0, MoveSidewalkIntroBottle);
            // The first crack comes after 2 to 9 seconds, so the bottles don't break in step.
            bottle->Timer = 2 + 7 * RandomFloat01();
            bottle->Mode = 0;  // cracks so far
        }
    }
}

void DoLevelIntro_Sidewalk() {
    SetupLevelIntro_Sidewalk();
    PlayLevelIntro(LEVEL_NUM_SIDEWALK, MoveSidewalkIntroCamera);
}

// Each time the timer runs out the bottle gains a crack. Cracks 1 to 4 show models 34 to 37, and
// the fifth bursts it.
void MoveSidewalkIntroBottle(ObjNode* bottle) {
    bottle->Timer -= gSecondsPerFrame;
    if (bottle->Timer > 0) return;
    bottle->Timer = 0.5f + 1.5f * RandomFloat01();
    if (++bottle->Mode < kBurstingCrack) {
        // Keeps Type inside the bottle models even if kBurstingCrack is raised without adding more
        // of them.
        if (bottle->Type < kLastBottle) {
            bottle->Type++;
            // Changing Type alone doesn't swap the geometry shown; the object has to be reset to
            // pick up the new model.
            ResetDisplayGroupObject(bottle);
        }
        // Plays at one to five times the normal rate, so that neighbouring cracks sound different.
        PlayEffect_Parms3D(EFFECT_BOTTLECRACK, &bottle->Coord, int32_t(NORMAL_CHANNEL_RATE * (1 + 4 * RandomFloat01())), 1);
        return;
    }
    PlayEffect_Parms3D(EFFECT_BOTTLESHATTER, &bottle->Coord, NORMAL_CHANNEL_RATE, 0.7f);
    // The shards are made from the bottle's own geometry, so this has to come before the delete.
    ExplodeGeometry(bottle, 300, SHARD_FLAG_FROMCENTER, 1, 0.5f);
    DeleteObject(bottle);
}
