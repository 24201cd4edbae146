/*
 * Plays the winning scene: the hero walks in, catches a bag and spins under confetti while the
 * camera circles and a caption fades in. SetupWinScreen loads the models and makes the objects,
 * whose move callbacks then do the work, the hero's by animation state and the caption's by a
 * timer. DoWinScreen runs the setup, the frame loop and the teardown in that order. gWinBag and
 * gWinCentre point at live objects just between setup and teardown.
 */
#include <cmath>

#include "engine/render/math3d.h"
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

namespace {

constexpr int kSkeletonHero = 2;
constexpr int kSkeletonBag = 18;
constexpr int kAnimArrive = 6;
constexpr int kAnimCatch = 7;
constexpr int kAnimWalk = 8;
// A skip is ignored until this much time has passed; at kMaxSeconds the screen ends by itself.
constexpr float kMinSeconds = 9;
constexpr float kMaxSeconds = 30;
constexpr float kPi = 3.14159265f;

ObjNode* gWinBag = nullptr;
ObjNode* gWinCentre = nullptr;

}  // namespace

void SetupWinScreen() {
    SetScreenAnaglyphSpacing();
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColorBuffer = 0;
    view.fogEnabled = 0;
    view.cameraFrom = {-200, 130, 250};
    view.cameraTo = {0, 100, 0};
    view.fov = 1.1f;
    view.nearClip = 4;
    view.farClip = 2000;
    view.ambient = {0.2f, 0.2f, 0.2f, 1};
    view.numLights = 2;
    view.lightDirection[0] = {-0.1f, -0.1f, 1};
    view.lightColor[0] = {0.9f, 0.9f, 0.9f, 1};
    view.lightDirection[1] = {0, -0.4f, -1};
    view.lightColor[1] = {1, 1, 0.7f, 1};
    OGL_SetupWindow(&view, &gGameView);
    InitEffects();

    LoadScreenModels(":Models:WinScreen.qv3d", MODELGROUP_SCREEN);
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "WinScreen");
    LoadASkeleton(kSkeletonHero);
    LoadASkeleton(kSkeletonBag);
    QV3D_SphereMapGeomteryMaterial(MODELGROUP_SKELETONS + kSkeletonHero, 0, 1, 2, 4);

    MakeScreenSky(MODELGROUP_SCREEN, 0, 0.99f, STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_FOG);
    NewObjectDefinition def = {};
    def.group = MODELGROUP_SCREEN;
    def.type = 1;
    def.scale = 2.5f;
    def.slot = 100;
    def.flags = STATUS_BIT_NO_CULL;
    gWinCentre = MakeNewDisplayGroupObject(&def);
    GAME_ASSERT(gWinCentre);

    const uint32_t flags = STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_CULL;
    ObjNode* hero = MakeScreenSkeleton(kSkeletonHero, kAnimArrive, 0, 80, -330, kPi, 1.7f, 600, flags,
                                       MoveWinScreenPlayer);
    hero->AnimEventFlags[0] = 0;
    // No confetti group yet, so EmitWinScreenConfetti makes one at its first burst.
    hero->ParticleGroup = -1;
    gWinBag = MakeScreenSkeleton(kSkeletonBag, 3, 0, 0, 0, 2, 1.7f, 601, flags, nullptr);

    ObjNode* caption = MakeScreenSpriteObject(0, 320, 100, 500, 3700, MoveWinScreenSprite);
    // The caption stays invisible for 7 seconds and is fully shown at about 8, before the earliest
    // moment a skip can end the screen.
    caption->ColorFilter.a = 0;
    caption->Timer = 7;

    PlaySong(SONG_WIN, false);
}

void MoveWinScreenSprite(ObjNode* node) {
    if (node->Timer > 0) {
        node->Timer -= gSecondsPerFrame;
        return;
    }
    node->ColorFilter.a = std::fmin(1.0f, node->ColorFilter.a + gSecondsPerFrame);
}

// Goes from arriving to walking to catching; the default case handles the catch. The bag joins the
// hero when the catch animation raises event flag 0, and the spin and confetti wait for that.
void MoveWinScreenPlayer(ObjNode* node) {
    SkeletonObjectData* skeleton = node->Skeleton;
    switch (skeleton->animNum) {
        case kAnimArrive:
            if (skeleton->stopped) MorphToSkeletonAnim(skeleton, kAnimWalk, 7);
            break;
        case kAnimWalk:
            skeleton->animSpeed = 2;
            node->Coord.z += 200 * gSecondsPerFrame;
            // The walk covers 310 units, from z -330 to -20, in about 1.6 seconds. Clamping gives
            // the same stopping place at any frame rate.
            if (node->Coord.z >= -20) {
                node->Coord.z = -20;
                MorphToSkeletonAnim(skeleton, kAnimCatch, 5);
            }
            break;
        default:
            if (node->AnimEventFlags[0]) {
                // Cleared so that one event is handled once; the ChainChild test also keeps the
                // bag from being chained twice.
                node->AnimEventFlags[0] = 0;
                if (gWinBag && !node->ChainChild) {
                    SetSkeletonAnim(gWinBag->Skeleton, 0);
                    gWinBag->MoveCall = nullptr;
                    ChainScreenObject(node, gWinBag);
                }
            }
            if (node->ChainChild) {
                // A full turn takes just under 4 seconds.
                node->Rot.y -= 1.6f * gSecondsPerFrame;
                EmitWinScreenConfetti(node);
            }
            break;
    }
    // The matrix is rebuilt after the move and before the bag is hung, so the bag follows this
    // frame's pose.
    RebuildObjectMatrix(node);
    if (node->ChainChild) HangOnJoint(node->ChainChild, node, 25, 1, 4, -1, 0, 5);
}

void EmitWinScreenConfetti(ObjNode* node) {
    node->ParticleTimer -= gSecondsPerFrame;
    if (node->ParticleTimer > 0) return;
    // Adding the interval keeps the leftover time: a timer at -0.01 becomes 0.03, which holds the
    // average at 25 bursts a second.
    node->ParticleTimer += 0.04f;
    // After a long frame the missed bursts are dropped: -0.1 would become -0.06, so the timer
    // restarts at 0.04.
    if (node->ParticleTimer < 0) node->ParticleTimer = 0.04f;
    // The stored group number is used just while its magic number still checks out; otherwise a
    // new group is made.
    if (node->ParticleGroup < 0 || !VerifyConfettiGroup(node->ParticleGroup, node->ParticleMagic)) {
        ConfettiGroupDefinition g = {};
        // Setting the lowest bit means the magic number can't be zero.
        g.magicNum = int32_t(node->ParticleMagic = RandomLong() | 1);
        g.gravity = 200;
        g.baseScale = 6;
        g.decayRate = 0;
        g.fadeRate = 0.3f;
        g.textureNum = 0;
        node->ParticleGroup = NewConfettiGroup(&g);
        // Without a group this burst is lost, and the next one tries again.
        if (node->ParticleGroup < 0) return;
    }
    for (int i = 0; i < 4; i++) {
        const Point3D at = {node->Coord.x + RandomFloatSigned() * 230, node->Coord.y + 400 + RandomFloat01() * 200,
                            node->Coord.z + RandomFloatSigned() * 230};
        const Vector3D delta = {RandomFloatSigned() * 50, 0, RandomFloatSigned() * 50};
        ConfettiDefinition c = {};
        c.groupNum = int16_t(node->ParticleGroup);
        c.where = &at;
        c.delta = &delta;
        c.scale = 1 + RandomFloat01();
        c.rotX = RandomFloat01() * 2 * kPi;
        c.rotY = RandomFloat01() * 2 * kPi;
        c.rotZ = RandomFloat01() * 2 * kPi;
        c.rotDX = RandomFloatSigned() * 5;
        c.rotDY = RandomFloatSigned() * 5;
        c.rotDZ = RandomFloatSigned() * 10;
        c.fadeDelay = 2 + RandomFloat01();
        c.alpha = 1;
        // A true result ends the burst early.
        if (AddConfettiParticle(&c)) break;
    }
}

void DoWinScreen() {
    SetupWinScreen();
    MakeFadeEvent(true, 1);
    InitFrameTiming();
    float elapsed = 0;
    for (;;) {
        UpdateFrameTiming();
        UpdateInput();
        MoveObjects();
        Matrix4x4 turn;
        const Point3D centre = gWinCentre->Coord;
        // Turns the camera position about the vertical axis through the centre object at 0.1
        // radians a second, while the target stays put. The full 30 seconds make 3 radians, a
        // little under half a circle.
        SetMatrixRotateXYZAboutPoint(&turn, &centre, 0, 0.1f * gSecondsPerFrame, 0);
        Point3D from;
        TransformPoint3D(&gGameView.cameraFrom, &turn, &from);
        const Point3D to = gGameView.cameraTo;
        OGL_UpdateCameraFromTo(&from, &to);
        OGL_DrawScene(DrawAllObjects);
        elapsed += gSecondsPerFrame;
        if ((elapsed >= kMinSeconds && IsSkipPressed()) || elapsed >= kMaxSeconds) break;
    }
    // The fade still draws the scene, so disposal has to wait for it, and the pointers are cleared
    // last.
    FadeOutScene(DrawAllObjects, nullptr);
    IgnoreHeldInputs();
    StopAllEffectChannels();
    DisposeScreenScene();
    gWinBag = nullptr;
    gWinCentre = nullptr;
}
