// The plumbing's intro: pipes tip their spouts and pour, steam curling up.
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "frontend/screens/level_intro_internal.h"
#include "frontend/screens/screen_scene.h"
#include "world/level_art.h"

namespace {

constexpr int kNumEmitters = 3;
constexpr int kPuffsPerEmitter = 6;
constexpr float kPipeScale = 2;
constexpr float kPourSeconds = 4;
constexpr float kParticleInterval = 0.06f;
constexpr float kSpoutTilt = -2;
constexpr int kWaterTexture = 17;
constexpr float kTwoPi = 6.2831853f;

// An emitter's state in its scratch fields.
float& PourTime(ObjNode* emitter) { return emitter->SpecialF[0]; }
// Puffs use the same scratch slot as an emitter's PourTime, which is fine because the two live on
// different nodes.
float& PuffAngle(ObjNode* puff) { return puff->SpecialF[0]; }
float& PuffGrowth(ObjNode* puff) { return puff->SpecialF[1]; }

// Where the tipped spout's mouth is, and the way it points.
void SpoutMouth(const ObjNode* spout, Point3D* mouth, Vector3D* aim) {
    // The spout model reaches up along y from its origin, so its scaled top is the distance to the
    // mouth. Untilted it aims at (0, 1); at the full tilt of -2 it aims at about (0.91, -0.42),
    // sideways and down.
    const float length = gQV3DModelBBoxList[MODELGROUP_SCREEN][INTRO_MODEL_SPOUT].max.y * spout->Scale.y;
    *aim = {-std::sin(spout->Rot.z), std::cos(spout->Rot.z), 0};
    *mouth = {spout->Coord.x + aim->x * length, spout->Coord.y + aim->y * length, spout->Coord.z};
}

// Stacks six invisible puffs, 40 units apart, above the mouth; MovePlumbingIntroPuff then fades
// them in and makes them rise.
void ReleasePuffs(const Point3D& mouth) {
    for (int i = 0; i < kPuffsPerEmitter; i++) {
        ObjNode* puff = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PUFF, mouth.x, mouth.y + 40 * float(i), mouth.z,
                                            3, 0, 500, STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE,
                                            MovePlumbingIntroPuff);
        // The home position is the axis the puff circles, kept apart from Coord, which the mover
        // overwrites each frame.
        puff->HomeCoord = puff->Coord;
        puff->ColorFilter.a = 0;
        // Starting angles are 60 degrees apart, so the stack forms a twisted column and does not
        // sway as one.
        PuffAngle(puff) = kTwoPi * float(i) / kPuffsPerEmitter;
        PuffGrowth(puff) = 1;
    }
}

// Only the eye moves, sinking 25 and backing off 35 units a second, so the view gradually levels
// out towards the fixed target.
void MovePlumbingIntroCamera() {
    const float dt = gSecondsPerFrame;
    OGL_MoveCameraFrom(0, -25 * dt, 35 * dt);
}

}  // namespace

void SetupLevelIntro_Plumbing() {
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.clearColor = {1, 1, 1, 1};
    view.fogEnabled = 1;
    view.fogStart = 1500;
    view.fogEnd = 3300;
    view.cameraFrom = {0, 600, 500};
    view.cameraTo = {0, 300, 0};
    view.fov = 1.1f;
    view.farClip = 3000;
    SetupLevelIntroView(&view);
    InitEffects();
    LoadLevelIntroModels(":Models:Level2_Sidewalk.qv3d");
    LoadFoliage();

    MakeLevelIntroSky(0.995f);
    MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_LAWN, 0, 0, 0, 1, 0, 4, 0, nullptr);
    for (int i = 0; i < 14; i++) {
        // Plants are scattered in a ring 500 to 1400 units around (0, -300), which keeps the
        // middle clear for the pipes.
        const float angle = kTwoPi * RandomFloat01(), reach = 500 + 900 * RandomFloat01();
        MakeLevelIntroModel(MODELGROUP_FOLIAGE, RandomIntInRange(0, 2), reach * std::sin(angle), 0,
                            -300 + reach * std::cos(angle), 1.5f + RandomFloat01(), kTwoPi * RandomFloat01(), 50, 0,
                            nullptr);
    }
    for (int i = 0; i < kNumEmitters; i++) {
        const float x = -450 + 450 * float(i);
        ObjNode* pipe = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_PIPE, x, 0, -200, kPipeScale, 0, 100, 0,
                                            MovePlumbingIntroEmitter);
        // Staggers the pipes, which begin to pour after 0.5, 1.7 and 2.9 seconds.
        pipe->Timer = 0.5f + 1.2f * float(i);
        PourTime(pipe) = 0;
        pipe->Mode = 0;  // 1 once its puffs are out
        // The spout sits on the pipe's top, so the model's height has to be scaled just as the
        // pipe itself is.
        const float top = gQV3DModelBBoxList[MODELGROUP_SCREEN][INTRO_MODEL_PIPE].max.y * kPipeScale;
        ObjNode* spout = MakeLevelIntroModel(MODELGROUP_SCREEN, INTRO_MODEL_SPOUT, x, top, -200, kPipeScale, 0, 101, 0,
                                             nullptr);
        ChainScreenObject(pipe, spout);
    }
}

void DoLevelIntro_Plumbing() {
    SetupLevelIntro_Plumbing();
    PlayLevelIntro(LEVEL_NUM_PLUMBING, MovePlumbingIntroCamera);
}

// Waits out the start delay, then on each frame tips the spout, sprays water and counts the
// pouring time. After kPourSeconds the puffs come out once, while the water keeps running.
void MovePlumbingIntroEmitter(ObjNode* emitter) {
    const float dt = gSecondsPerFrame;
    if (emitter->Timer > 0) {
        emitter->Timer -= dt;
        return;
    }
    if (ObjNode* spout = emitter->ChainChild) {
        // The tilt runs negative, so max is what stops it at kSpoutTilt. At 4 radians a second the
        // tip takes half a second.
        spout->Rot.z = std::max(kSpoutTilt, spout->Rot.z - 4 * dt);
        RebuildObjectMatrix(spout);
    }
    EmitPlumbingIntroParticles(emitter);
    PourTime(emitter) += dt;
    if (PourTime(emitter) >= kPourSeconds && emitter->Mode == 0 && emitter->ChainChild) {
        // Set before the release: PourTime stays above the limit, and without this mark new puffs
        // would come out on every later frame.
        emitter->Mode = 1;
        Point3D mouth;
        Vector3D aim;
        SpoutMouth(emitter->ChainChild, &mouth, &aim);
        ReleasePuffs(mouth);
    }
}

void EmitPlumbingIntroParticles(ObjNode* emitter) {
    ObjNode* spout = emitter->ChainChild;
    if (!spout) return;
    emitter->ParticleTimer -= gSecondsPerFrame;
    if (emitter->ParticleTimer > 0) return;
    // Adding the interval keeps the overshoot and so holds the average rate. With 0.01 left and a
    // frame of 0.016, the timer drops to -0.006 and restarts at 0.054. A call emits one pair at
    // most, however long the frame.
    emitter->ParticleTimer += kParticleInterval;

    ParticleGroupDefinition group = {};
    group.type = PARTICLE_TYPE_BALLISTIC;
    group.flags = PARTICLE_FLAG_FACECAMERA | PARTICLE_FLAG_NOGROUNDTEST;
    group.gravity = 700;
    group.baseScale = 12;
    group.decayRate = -0.4f;
    group.fadeRate = 0.6f;
    group.particleTextureNum = kWaterTexture;
    group.srcBlend = GL_SRC_ALPHA;
    group.dstBlend = GL_ONE;
    // With no group to be had, this burst is skipped; the timer has already moved on, so the next
    // try comes an interval later.
    if (KeptOrNewParticleGroup(&emitter->ParticleGroup, &emitter->ParticleMagic, group) == -1) return;
    Point3D mouth;
    Vector3D aim;
    // Worked out afresh for every burst, because the spout may still be tipping.
    SpoutMouth(spout, &mouth, &aim);
    for (int i = 0; i < 2; i++) {
        const float speed = 250 + 100 * RandomFloat01();
        const Vector3D delta = {aim.x * speed + RandomFloatSigned() * 30, aim.y * speed + RandomFloatSigned() * 30,
                                RandomFloatSigned() * 30};
        ParticleDefinition particle = {};
        particle.groupNum = int16_t(emitter->ParticleGroup);
        // The definition holds pointers to these locals, so they must stay alive until
        // AddParticleToGroup returns.
        particle.where = &mouth;
        particle.delta = &delta;
        particle.scale = 1 + RandomFloat01();
        particle.rotDZ = RandomFloatSigned() * 3;
        particle.alpha = 0.9f;
        if (AddParticleToGroup(&particle)) {
            // A nonzero result means the particle was not taken. Forgetting the group makes the
            // next burst ask for another, and the loop stops because its group number is gone.
            emitter->ParticleGroup = -1;
            break;
        }
    }
}

void MovePlumbingIntroPuff(ObjNode* puff) {
    const float dt = gSecondsPerFrame;
    // Puffs stay faint: the alpha stops at 0.11, reached after 0.55 seconds.
    puff->ColorFilter.a = std::fmin(0.11f, puff->ColorFilter.a + 0.2f * dt);
    // Growth runs from 1 to 2 in five seconds, which takes the scale set below from 3 to 6.
    PuffGrowth(puff) = std::fmin(2.0f, PuffGrowth(puff) + 0.2f * dt);
    PuffAngle(puff) += 1.5f * dt;
    // The axis rises, and the position is then taken from it on a circle of radius 15. Adding the
    // circle to Coord itself would pile up the offsets.
    puff->HomeCoord.y += 30 * dt;
    puff->Coord = {puff->HomeCoord.x + 15 * std::sin(PuffAngle(puff)), puff->HomeCoord.y,
                   puff->HomeCoord.z + 15 * std::cos(PuffAngle(puff))};
    puff->Scale = {3 * PuffGrowth(puff), 3 * PuffGrowth(puff), 3 * PuffGrowth(puff)};
    RebuildObjectMatrix(puff);
}
