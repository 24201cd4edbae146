// The garden's intro: a lawn sprinkler rises out of the grass and sprays.
#include <cmath>
#include <initializer_list>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"
#include "gameplay/items/devices.h"

namespace {

constexpr int kSprinklerBase = 1;
constexpr int kSprinklerHead = 2;
constexpr int kSprinklerSpray = 3;
constexpr int kNumDrops = 100;
constexpr float kSprinklerScale = 2.5f;
// How far the head rises above the base; at 700 units a second that takes about a third of a
// second.
constexpr float kSprinklerTop = 240;
constexpr float kTwoPi = 6.2831853f;

// Chained to the head, which is how MoveGardenIntroSprinkler finds the spray again and knows not
// to make another.
void MakeSpray(ObjNode* head) {
    ObjNode* spray = MakeLevelIntroModel(MODELGROUP_LEVEL, kSprinklerSpray, head->Coord.x, head->Coord.y, head->Coord.z,
                                         kSprinklerScale, 0, 3000,
                                         STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED,
                                         nullptr);
    ChainScreenObject(head, spray);
}

void MakeDrops() {
    for (int i = 0; i < kNumDrops; i++) {
        // The drops fall in a ring 150 to 700 units out, which leaves the sprinkler itself clear.
        const float angle = kTwoPi * RandomFloat01(), reach = 150 + 550 * RandomFloat01();
        ObjNode* drop = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_DROP, reach * std::sin(angle),
                                            350 + 250 * RandomFloat01(), reach * std::cos(angle), 1 + RandomFloat01(),
                                            kTwoPi * RandomFloat01(), 10, STATUS_BIT_HIDDEN, MoveGardenIntroDrop);
        // Drops appear from 2.2 to 8.2 seconds in: after the spray has started at about 1.3
        // seconds, and before the intro ends at 9.
        drop->Timer = 2.2f + 6 * RandomFloat01();
        drop->DeltaRot = {RandomFloatSigned() * 4, RandomFloatSigned() * 4, 0};
    }
}

// The target stays put while the from point closes in by 270 units over 9 seconds, from z = 1000
// to 730.
void MoveGardenIntroCamera() { OGL_MoveCameraFrom(0, 0, -30 * gSecondsPerFrame); }

}  // namespace

void SetupLevelIntro_Garden() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 1, 1};
    view.fogEnabled = 1;
    view.fogStart = 1500;
    view.fogEnd = 3750;
    view.cameraFrom = {0, 450, 1000};
    view.cameraTo = {0, 350, 0};
    view.fov = 0.95f;
    view.farClip = 2500;
    SetupLevelIntroView(&view);
    InitEffects();
    LoadLevelIntroModels(":Models:Level1_Garden.qv3d");
    // Changes the materials of loaded models, so it has to follow the loading of the level's file.
    for (int model : {kSprinklerBase, kSprinklerHead}) {
        QV3D_SphereMapGeomteryMaterial(MODELGROUP_LEVEL, model, 0, SPHEREMAP_SRCALPHATYPE_ADD_RGB, 4);
    }

    MakeLevelIntroSky(0.995f);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_LAWN, 0, 0, 0, 1, 0, 4, 0, nullptr);
    // The cycle is a global that outlives the scene. Without this reset, a state left from earlier
    // use could skip the delay or the rise.
    gSprinkler = {SPRINKLER_IDLE, 0, 0};
    ObjNode* base = MakeLevelIntroModel(MODELGROUP_LEVEL, kSprinklerBase, 0, 0, 0, kSprinklerScale, 0, 100, 0,
                                        MoveGardenIntroSprinkler);
    base->Timer = 1;  // the start delay
    ObjNode* head = MakeLevelIntroModel(MODELGROUP_LEVEL, kSprinklerHead, 0, 0, 0, kSprinklerScale, 0, 101, 0, nullptr);
    // The move step reaches the head as the base's chain child and does nothing more without it.
    ChainScreenObject(base, head);
    gLevelIntroCentre = base;
    MakeDrops();
}

void DoLevelIntro_Garden() {
    SetupLevelIntro_Garden();
    PlayLevelIntro(LEVEL_NUM_GARDEN, MoveGardenIntroCamera);
}

// The garden's sprinkler cycle without a player to start it: after its delay
// the head rises to the top and sprays until the intro ends.
void MoveGardenIntroSprinkler(ObjNode* sprinkler) {
    const float dt = gSecondsPerFrame;
    SprinklerCycle& s = gSprinkler;
    if (s.state == SPRINKLER_IDLE) {
        sprinkler->Timer -= dt;
        if (sprinkler->Timer <= 0) s.state = SPRINKLER_RISING;
    } else if (s.state == SPRINKLER_RISING) {
        s.waterHeight += 700 * dt;
        if (s.waterHeight >= kSprinklerTop) {
            // Cuts off the overshoot of the last step: with frames of 0.05 seconds the head rises
            // 35 at a time, and the seventh step's 245 becomes 240.
            s.waterHeight = kSprinklerTop;
            s.state = SPRINKLER_SPRAYING;
        }
    }
    ObjNode* head = sprinkler->ChainChild;
    if (!head) return;
    head->Coord.y = sprinkler->Coord.y + s.waterHeight;
    RebuildObjectMatrix(head);
    if (s.state != SPRINKLER_SPRAYING) return;

    // Made on the first spraying frame and reused after that.
    if (!head->ChainChild) MakeSpray(head);
    ObjNode* spray = head->ChainChild;
    spray->Coord = head->Coord;
    // A new random turn each frame makes the still model look like moving water.
    spray->Rot.y = kTwoPi * RandomFloat01();
    RebuildObjectMatrix(spray);
    if (Refresh3DEffectChannel(EFFECT_SPRINKLER, &sprinkler->EffectChannel, &head->Coord)) {
        sprinkler->EffectChannel = PlayEffect3D(EFFECT_SPRINKLER, &head->Coord);
    }
}

void MoveGardenIntroDrop(ObjNode* drop) {
    const float dt = gSecondsPerFrame;
    // While the timer runs the drop stays hidden and in place. The frame that ends the wait only
    // reveals it; the fall starts on the next one.
    if (drop->Timer > 0) {
        drop->Timer -= dt;
        if (drop->Timer <= 0) drop->StatusBits &= ~STATUS_BIT_HIDDEN;
        return;
    }
    drop->Rot.x += drop->DeltaRot.x * dt;
    drop->Rot.y += drop->DeltaRot.y * dt;
    drop->Delta.y -= 80 * dt;
    drop->Coord.y += drop->Delta.y * dt;
    // From full opacity a drop is gone after 1.25 seconds, having fallen about 62 units.
    drop->ColorFilter.a -= 0.8f * dt;
    if (drop->ColorFilter.a <= 0) {
        // Returns at once, since the matrix below must not be rebuilt for a deleted object.
        DeleteObject(drop);
        return;
    }
    RebuildObjectMatrix(drop);
}
