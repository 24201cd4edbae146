// The balsa level's intro: the model plane flies past towing a banner under
// a turning sky.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"

namespace {

constexpr float kPlaneScale = 1.5f;
// In its 10 seconds the intro carries the plane from x = 1100 to -1900, passing the middle after
// about 3.7 seconds.
constexpr float kPlaneSpeed = 300;
// In radians a second, about nine and a half turns.
constexpr float kPropellerSpin = 60;
constexpr float kHalfPi = 1.5707963f;
// The propellers on the wings, in the plane's own space.
constexpr Point3D kPropellerSpots[2] = {{-45, 8, -20}, {45, 8, -20}};

// The plane's state in its scratch fields.
float& FlightTime(ObjNode* plane) { return plane->SpecialF[0]; }
float& PropellerAngle(ObjNode* plane) { return plane->SpecialF[1]; }

// The plane's position is only a starting value: PlacePropeller sets the real place on every move
// of the plane.
ObjNode* MakePropeller(const ObjNode* plane) {
    return MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PROPELLER, plane->Coord.x, plane->Coord.y, plane->Coord.z,
                               1, 0, 101, 0, nullptr);
}

// Spinning about the plane's nose line at its wing spot.
void PlacePropeller(ObjNode* propeller, const ObjNode* plane, const Point3D& spot, float angle) {
    // The order matters: spin about the propeller's own centre, then shift to the wing spot, then
    // apply the plane's matrix. Shifting before the spin would swing the propeller round the
    // plane's nose line instead.
    Matrix4x4 spin, move, local;
    SetMatrixRotateXYZ(&spin, 0, 0, angle);
    SetMatrixTranslate(&move, spot.x, spot.y, spot.z);
    MatrixMultiply(&spin, &move, &local);
    MatrixMultiply(&local, &plane->BaseTransformMatrix, &propeller->BaseTransformMatrix);
    // The matrix is built by hand, so the position is copied back out of its translation to keep
    // Coord in step with what is drawn.
    propeller->Coord = {propeller->BaseTransformMatrix.value[12], propeller->BaseTransformMatrix.value[13],
                        propeller->BaseTransformMatrix.value[14]};
    SetObjectTransformMatrix(propeller);
}

}  // namespace

void SetupLevelIntro_Balsa() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 0.9f, 1};
    view.fogEnabled = 1;
    view.cameraFrom = {0, 200, 500};
    view.cameraTo = {0, 220, 0};
    view.fov = 1.1f;
    view.farClip = 3000;
    SetupLevelIntroView(&view);
    LoadLevelIntroModels(":Models:Level9_Balsa.qv3d");

    MakeLevelIntroSky(0.85f)->MoveCall = MoveBalsaIntroSky;
    // The quarter turn points the nose, which lies along -z in the model, towards -x, the way the
    // plane flies.
    ObjNode* plane = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PLANE, 1100, 260, -100, kPlaneScale, kHalfPi,
                                         100, STATUS_BIT_ROT_ZXY, MoveBalsaIntroPlane);
    FlightTime(plane) = 0;
    PropellerAngle(plane) = 0;
    // One propeller hangs on the plane as its chain child, the other as its partner.
    // MoveBalsaIntroPlane finds them by these two links.
    ChainScreenObject(plane, MakePropeller(plane));
    plane->PartnerNode = MakePropeller(plane);
    // Starts 250 behind the plane and 20 below it, the same offsets the plane's move step applies,
    // so the banner does not jump on the first frame.
    gLevelIntroTowed = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_BANNER, 1350, 240, -100, kPlaneScale, kHalfPi,
                                           102, STATUS_BIT_TWO_SIDED | STATUS_BIT_ROT_ZXY, nullptr);
}

void DoLevelIntro_Balsa() {
    SetupLevelIntro_Balsa();
    PlayLevelIntro(LEVEL_NUM_BALSA, nullptr);
}

void MoveBalsaIntroSky(ObjNode* sky) { sky->Rot.y += 0.3f * gSecondsPerFrame; }

void MoveBalsaIntroPlane(ObjNode* plane) {
    const float dt = gSecondsPerFrame;
    FlightTime(plane) += dt;
    PropellerAngle(plane) += kPropellerSpin * dt;
    plane->Coord.x -= kPlaneSpeed * dt;
    // Rocks by up to 0.2 radians to either side, once in about 1.6 seconds.
    plane->Rot.z = 0.2f * std::sin(4 * FlightTime(plane));
    // Has to come before the propellers are placed, since they are built on the plane's matrix.
    RebuildObjectMatrix(plane);
    if (plane->ChainChild) PlacePropeller(plane->ChainChild, plane, kPropellerSpots[0], PropellerAngle(plane));
    // The negated angle makes the two propellers turn in opposite directions.
    if (plane->PartnerNode) PlacePropeller(plane->PartnerNode, plane, kPropellerSpots[1], -PropellerAngle(plane));
    if (ObjNode* towed = gLevelIntroTowed) {
        towed->Coord = {plane->Coord.x + 250, plane->Coord.y - 20, plane->Coord.z};
        towed->Rot.z = 0.5f * plane->Rot.z;
        RebuildObjectMatrix(towed);
    }
    // A true result means no running sound was there to update, so a new one is started and its
    // channel kept.
    if (Refresh3DEffectChannel(EFFECT_PROPELLER, &plane->EffectChannel, &plane->Coord)) {
        plane->EffectChannel = PlayEffect3D(EFFECT_PROPELLER, &plane->Coord);
    }
}
