// The garbage's intro: house flies circle a heap of trash.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"

namespace {

constexpr int kNumFlies = 30;
constexpr float kTwoPi = 6.2831853f;

// A fly's circle in its scratch fields.
float& FlyAngle(ObjNode* fly) { return fly->SpecialF[0]; }
float& FlySpin(ObjNode* fly) { return fly->SpecialF[1]; }
float& FlyRadius(ObjNode* fly) { return fly->SpecialF[2]; }

// Puts the fly on a level circle about its home point, with a bob of 20 units up and down three
// times a round. The angle, spin and radius have to be set before the call.
void PlaceFly(ObjNode* fly) {
    const float a = FlyAngle(fly), r = FlyRadius(fly);
    fly->Coord = {fly->HomeCoord.x + r * std::sin(a), fly->HomeCoord.y + 20 * std::sin(3 * a),
                  fly->HomeCoord.z + r * std::cos(a)};
    // Heading along its circle: a - pi/2 one way round, a + pi/2 the other.
    fly->Rot.y = a + (FlySpin(fly) > 0 ? -kTwoPi / 4 : kTwoPi / 4);
    RebuildObjectMatrix(fly);
}

// The from point turns about the heap and closes in on it, on the level.
void MoveGarbageIntroCamera() {
    ObjNode* centre = gLevelIntroCentre;
    if (!centre) return;
    const float dt = gSecondsPerFrame;
    Matrix4x4 turn;
    // Turns the from point 0.2 radians a second, about 1.8 radians over the 9 seconds.
    SetMatrixRotateXYZAboutPoint(&turn, &centre->Coord, 0, 0.2f * dt, 0);
    Point3D from;
    TransformPoint3D(&gGameView.cameraFrom, &turn, &from);
    const float dx = from.x - centre->Coord.x, dz = from.z - centre->Coord.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Closes in by 25 units a second by scaling the offset from the heap: at a distance of 500 and
    // a frame of 0.02 seconds, k is 499.5 / 500 = 0.999. The test stops the step from overshooting
    // the centre and keeps the division away from zero.
    if (d > 25 * dt) {
        const float k = (d - 25 * dt) / d;
        from.x = centre->Coord.x + dx * k;
        from.z = centre->Coord.z + dz * k;
    }
    // Copied out first, because the call below updates the same view the target is read from.
    const Point3D to = gGameView.cameraTo;
    OGL_UpdateCameraFromTo(&from, &to);
}

}  // namespace

void SetupLevelIntro_Garbage() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    // With the colour buffer not cleared, old pixels stay wherever nothing is drawn, so the sky
    // made below has to fill the view.
    view.clearColorBuffer = 0;
    view.fogEnabled = 0;
    view.cameraFrom = {0, 300, 500};
    view.cameraTo = {0, 200, 0};
    view.fov = 1.0f;
    view.farClip = 2000;
    SetupLevelIntroView(&view);
    LoadLevelIntroModels(":Models:Level10_Park.qv3d");
    LoadScreenModels(":Models:Global.qv3d", MODELGROUP_GLOBAL);
    // The skeleton has to be loaded before the loop below makes flies from it.
    LoadASkeleton(SKELETON_TYPE_HOUSEFLY);
    LoadSoundEffect(EFFECT_FLYBUZZ);

    MakeLevelIntroSky(0.995f);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_LAWN, 0, 0, 0, 1, 0, 4, 0, nullptr);
    gLevelIntroCentre = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_TRASH, 0, 0, 0, 2, 0, 100, 0, nullptr);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_BILLBOARD, -350, 0, -300, 2, 0, 101, 0,
                        MoveGarbageIntroBillboard);
    for (int i = 0; i < kNumFlies; i++) {
        ObjNode* fly = MakeScreenSkeleton(SKELETON_TYPE_HOUSEFLY, 0, 0, 0, 0, 0, 0.6f, 200, STATUS_BIT_CLAMP_UV,
                                          MoveGarbageIntroFly);
        // Homes lie within 250 units of the heap on x and z and from 120 to 320 high, so even at
        // the bottom of its bob a fly stays at 100 or above.
        fly->HomeCoord = {RandomFloatSigned() * 250, 120 + 200 * RandomFloat01(), RandomFloatSigned() * 250};
        FlyAngle(fly) = kTwoPi * RandomFloat01();
        // From 1 to 3 radians a second, either way round. The speed cannot be zero, so each fly
        // circles, in about 2 to 6 seconds a round.
        FlySpin(fly) = (1 + 2 * RandomFloat01()) * (RandomFloat01() < 0.5f ? -1 : 1);
        FlyRadius(fly) = 40 + 120 * RandomFloat01();
        PlaceFly(fly);
    }
}

void DoLevelIntro_Garbage() {
    SetupLevelIntro_Garbage();
    PlayLevelIntro(LEVEL_NUM_GARBAGE, MoveGarbageIntroCamera);
    // Freed only after PlayLevelIntro has stopped the channels that may still be playing it.
    DisposeSoundEffect(EFFECT_FLYBUZZ);
}

void MoveGarbageIntroBillboard(ObjNode* billboard) {
    // The angle points the model's +z axis away from the camera, so its -z side faces the viewer.
    // Objects move before the camera does, so this uses the camera of the frame before.
    billboard->Rot.y = std::atan2(billboard->Coord.x - gGameView.cameraFrom.x, billboard->Coord.z - gGameView.cameraFrom.z);
    RebuildObjectMatrix(billboard);
}

void MoveGarbageIntroFly(ObjNode* fly) {
    FlyAngle(fly) += FlySpin(fly) * gSecondsPerFrame;
    PlaceFly(fly);
    if (Refresh3DEffectChannel(EFFECT_FLYBUZZ, &fly->EffectChannel, &fly->Coord)) {
        fly->EffectChannel = PlayEffect_Parms3D(EFFECT_FLYBUZZ, &fly->Coord, NORMAL_CHANNEL_RATE, 0.1f);
    }
}
