/*
 * Plays the scene shown after a lost game: a bee carries a bag away over swaying plants while a
 * caption fades in. DoLoseScreen builds everything, then loops over timing, input, object movers,
 * camera and drawing until a skip press or the time limit. The movers work through fields set
 * during set-up, such as Timer, Delta and the SpecialF phases, so those must be filled in before
 * the first frame. The fade-out still draws the scene, which is why disposal comes last.
 */
#include <cmath>

#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/core/utilities.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/end_screens.h"
#include "frontend/screens/screen_scene.h"
#include "world/level_art.h"

namespace {

constexpr int kSkeletonBee = 17;
constexpr int kSkeletonBag = 18;
constexpr float kLoseSeconds = 25;
constexpr float kPi = 3.14159265f;

void MakeLosePlants() {
    for (int i = 0; i < 20; i++) {
        NewObjectDefinition def = {};
        def.group = MODELGROUP_FOLIAGE;
        def.type = 11;
        def.coord = {1100 * RandomFloatSigned(), -800, -300 - 300 * RandomFloat01()};
        def.rot = 2 * kPi * RandomFloat01();
        def.scale = 2 + 2 * RandomFloat01();
        def.slot = 5;
        def.moveCall = MoveLoseScreenDecoration;
        ObjNode* plant = MakeNewDisplayGroupObject(&def);
        GAME_ASSERT(plant);
        // The sway phases come from the position, so a wave seems to pass over the plants: 250
        // units apart in x means one radian of difference.
        plant->SpecialF[0] = def.coord.x * 0.004f;
        plant->SpecialF[1] = def.coord.z * 0.004f;
    }
}

}  // namespace

void SetupLoseScreen() {
    SetScreenAnaglyphSpacing();
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {0, 0, 0, 1};
    view.fogEnabled = 0;
    view.cameraFrom = {0, 0, 800};
    view.cameraTo = {0, 70, 0};
    view.fov = 1.0f;
    view.nearClip = 30;
    view.farClip = 9000;
    view.ambient = {0.15f, 0.15f, 0.15f, 1};
    view.numLights = 2;
    view.lightDirection[0] = {-0.7f, -0.5f, -1};
    view.lightColor[0] = {0.3f, 0.3f, 0.3f, 1};
    view.lightDirection[1] = {0.3f, 0.8f, 1};
    view.lightColor[1] = {1, 0.8f, 0.1f, 1};
    OGL_SetupWindow(&view, &gGameView);
    InitEffects();

    LoadScreenModels(":Models:LoseScreen.qv3d", MODELGROUP_SCREEN);
    LoadFoliage();
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "LoseScreen");
    LoadASkeleton(kSkeletonBee);
    LoadASkeleton(kSkeletonBag);

    MakeLosePlants();
    MakeScreenSky(MODELGROUP_SCREEN, 0, 0.99f, STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG);

    ObjNode* bee = MakeScreenSkeleton(kSkeletonBee, 0, 0, 200, 900, 0, 3, 100, STATUS_BIT_CLAMP_UV, MoveLoseScreenBee);
    // The bee starts by climbing. Its mover takes 50 a second off this speed, so it peaks after
    // two seconds about 100 units up, then sinks faster and faster.
    bee->Delta.y = 100;
    // Marks the buzz as not yet playing; the mover's first call then starts it.
    bee->EffectChannel = -1;
    ObjNode* bag = MakeScreenSkeleton(kSkeletonBag, 0, 0, 200, 900, 0, 1, 3000, STATUS_BIT_CLAMP_UV, nullptr);
    ChainScreenObject(bee, bag);

    ObjNode* caption = MakeScreenSpriteObject(0, 320, 150, 500, 3700, MoveLoseScreenSprite);
    caption->ColorFilter.a = 0;
    // The caption stays invisible for three seconds, then takes one more to fade in.
    caption->Timer = 3;

    PlaySong(SONG_LOSE, false);
}

void MoveLoseScreenSprite(ObjNode* node) {
    if (node->Timer > 0) {
        node->Timer -= gSecondsPerFrame;
        return;
    }
    node->ColorFilter.a = std::fmin(1.0f, node->ColorFilter.a + gSecondsPerFrame);
}

void MoveLoseScreenBee(ObjNode* node) {
    const float dt = gSecondsPerFrame;
    node->Coord.x -= std::sin(node->Rot.y) * 700 * dt;
    node->Coord.z -= std::cos(node->Rot.y) * 700 * dt;
    node->Delta.y -= 50 * dt;
    node->Coord.y += node->Delta.y * dt;
    // Flying down -z at 700 a second from 900, the bee passes -800 after about 2.4 seconds and
    // only then starts to curve away.
    if (node->Coord.z < -800) node->Rot.y += 0.2f * dt;
    RebuildObjectMatrix(node);
    // The sign test comes first, so a channel of -1 is never handed to the refresh.
    if (node->EffectChannel < 0 || Refresh3DEffectChannel(EFFECT_BUMBLERUMBLE, &node->EffectChannel, &node->Coord)) {
        node->EffectChannel = PlayEffect3D(EFFECT_BUMBLERUMBLE, &node->Coord);
    }
    if (node->ChainChild) HangOnJoint(node->ChainChild, node, 23, 0.5f, 0, 0, 0, 5);
}

void MoveLoseScreenDecoration(ObjNode* node) {
    node->SpecialF[0] += 1.5f * gSecondsPerFrame;
    node->SpecialF[1] += 1.5f * gSecondsPerFrame;
    node->Rot.x = 0.04f * std::sin(node->SpecialF[0]);
    node->Rot.z = 0.04f * std::sin(node->SpecialF[1]);
    RebuildObjectMatrix(node);
}

// Runs the whole screen, from set-up to disposal, and returns once it has been skipped or has run
// for kLoseSeconds.
void DoLoseScreen() {
    SetupLoseScreen();
    MakeFadeEvent(true, 1);
    InitFrameTiming();
    float elapsed = 0;
    while (!IsSkipPressed() && elapsed < kLoseSeconds) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        // Eye and target move together, so the camera glides forward at 35 units a second without
        // turning.
        const float dz = -35 * gSecondsPerFrame;
        OGL_MoveCameraFromTo(0, 0, dz, 0, 0, dz);
        OGL_DrawScene(DrawAllObjects);
        elapsed += gSecondsPerFrame;
    }
    FadeOutScene(DrawAllObjects, nullptr);
    // The press that ended the screen may still be held; dropping it keeps the next screen from
    // taking it as its own.
    IgnoreHeldInputs();
    StopAllEffectChannels();
    DisposeScreenScene();
}
