// Effects that keep emitting: smoke columns, fire, bubble vents; and the
// debris chunks thrown out by a blast.
#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

// Destination factors paired with a source factor of GL_SRC_ALPHA: this one adds light to the
// background, while the next lets the particle cover it in proportion to its alpha.
constexpr GLenum kAdditive = GL_ONE;
constexpr GLenum kNormal = GL_ONE_MINUS_SRC_ALPHA;

ParticleGroupDefinition Ballistic(int32_t magic, uint32_t flags, float gravity, float baseScale, float decay,
                                  float fade, uint8_t texture, GLenum dst) {
    ParticleGroupDefinition g = {};
    g.magicNum = magic;
    g.type = PARTICLE_TYPE_BALLISTIC;
    g.flags = flags;
    g.gravity = gravity;
    g.baseScale = baseScale;
    g.decayRate = decay;
    g.fadeRate = fade;
    g.particleTextureNum = texture;
    g.srcBlend = GL_SRC_ALPHA;
    g.dstBlend = dst;
    return g;
}

// Adds one particle; false (and the group forgotten) when it was refused.
bool AddKept(int32_t* group, const Point3D& pt, const Vector3D& delta, float scale, float rotZ, float rotDZ,
             float alpha) {
    ParticleDefinition p = {};
    p.groupNum = int16_t(*group);
    p.where = &pt;
    p.delta = &delta;
    p.scale = scale;
    p.rotZ = rotZ;
    p.rotDZ = rotDZ;
    p.alpha = alpha;
    // AddParticleToGroup returns true on refusal, so the sense is turned round here. Dropping the
    // group number makes the emitter ask for a fresh group at its next firing.
    if (!AddParticleToGroup(&p)) return true;
    *group = -1;
    return false;
}

// Counts a repeating timer down; true each time it runs out.
bool TimerFires(float* timer, float period) {
    *timer -= gSecondsPerFrame;
    // A timer at zero fires on its first call, so an emitter need not wait a full period to begin.
    if (*timer > 0) return false;
    *timer += period;
    // The overshoot is carried into the next period: 0.02 left, a frame of 0.05 and a period of
    // 0.1 leave 0.07. A frame longer than the period would leave the timer at or below zero, so it
    // restarts in full and the missed firings are dropped.
    if (*timer <= 0) *timer = period;
    return true;
}

// Adds two puffs every 0.1 seconds and follows the terrain height each frame, so the column stays
// on ground that changes.
void MoveSmokeEmitter(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    theNode->Coord.y = GetTerrainHeightAt(theNode->Coord.x, theNode->Coord.z);
    if (!TimerFires(&theNode->Timer, 0.1f)) return;

    // Only the low two bits count, giving textures 12 to 15; kinds 2 and 3 blend additively. A
    // Type of 5 acts as kind 1.
    const int kind = theNode->Type & 3;
    const ParticleGroupDefinition def = Ballistic(0, PARTICLE_FLAG_NOGROUNDTEST, 170, 20, -0.7f, 0.2f,
                                                  uint8_t(12 + kind), kind >= 2 ? kAdditive : kNormal);
    // The group number is updated through its pointer, but the magic passes through a local and
    // must be written back. Both are needed to recognise the same group at the next firing.
    uint32_t magic = theNode->ParticleMagic;
    if (KeptOrNewParticleGroup(&theNode->ParticleGroup, &magic, def) == -1) return;
    theNode->ParticleMagic = magic;
    for (int i = 0; i < 2; i++) {
        const Point3D pt = {theNode->Coord.x + RandomFloatSigned() * 30, theNode->Coord.y,
                            theNode->Coord.z + RandomFloatSigned() * 30};
        const Vector3D delta = {RandomFloatSigned() * 80, RandomFloat01() * 75 + 150, RandomFloatSigned() * 80};
        if (!AddKept(&theNode->ParticleGroup, pt, delta, RandomFloat01() + 1, RandomFloat01() * PI2,
                     RandomFloatSigned() * 0.1f, 0.6f))
            break;
    }
}

void MoveBubbleVent(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    const Point3D& at = theNode->Coord;
    // Ripples have their own timer and are handled before the early return below, so they do not
    // depend on a bubble being due.
    if (TimerFires(&theNode->SpecialF[0], 0.25f))
        SpawnRipple(at.x + RandomFloatSigned() * 20, at.z + RandomFloatSigned() * 20, 1, 40, 0.5f);
    if (!TimerFires(&theNode->Timer, 0.12f)) return;

    const ParticleGroupDefinition def = Ballistic(
        0, PARTICLE_FLAG_NOGROUNDTEST | PARTICLE_FLAG_DIEABOVEWATER, -15, 2, 0, 0, 20, kAdditive);
    // Checked before the call below, which may replace the group and its magic; afterwards a new
    // group could not be told from a kept one.
    const bool hadGroup =
        theNode->ParticleMagic != 0 && VerifyParticleGroup(theNode->ParticleGroup, theNode->ParticleMagic);
    uint32_t magic = theNode->ParticleMagic;
    const int32_t g = KeptOrNewParticleGroup(&theNode->ParticleGroup, &magic, def);
    if (g == -1) return;
    theNode->ParticleMagic = magic;
    // The surface height belongs to the group, so it is looked up only when the group is new.
    if (!hadGroup) {
        // Away from water the bubbles end where they start.
        float surface = at.y;
        GetWaterHeightAt(at.x, at.z, &surface);
        gParticleGroups[g].dieAboveWaterY = surface;
    }
    for (int i = 0; i < 2; i++) {
        const float v = RandomFloat01() * 90 + 30;
        const Point3D pt = {at.x + RandomFloatSigned() * 10, at.y, at.z + RandomFloatSigned() * 10};
        const Vector3D delta = {0, v, 0};
        // Faster bubbles are larger: a speed of 60 gives scale 1.5 and a speed of 120 gives scale
        // 2.
        if (!AddKept(&theNode->ParticleGroup, pt, delta, v / 120 + 1, 0, 0, RandomFloat01() * 0.3f + 0.7f)) break;
    }
}

// Works on the shared gMoveCoord and gMoveDelta, so the fetch must come first and the store last;
// a chunk that is deleted returns without storing.
void MoveDebrisChunk(ObjNode* theNode) {
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(theNode);
    gMoveDelta.y -= 800 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    // Shrinking is what ends a chunk: one that starts at scale 0.6 lasts about 0.86 seconds.
    const float s = theNode->Scale.x - 0.7f * dt;
    if (s <= 0) {
        DeleteObject(theNode);
        return;
    }
    theNode->Scale = {s, s, s};
    HandleCollisions(theNode, 0x3040, -0.5f);
    // Taken after the collision step, so the chunk is turned along the velocity it leaves the
    // frame with.
    Vector3D dir;
    NormalizeVector(&gMoveDelta, &dir);
    SetMatrixFromDirection(&theNode->ExplicitMatrix, &dir);
    StoreObjectCoordAndDelta(theNode);
}

}  // namespace

// Emits at gMoveCoord, not at the object's stored position, so the caller must have fetched the
// object first. Smoke keeps its group and magic in Special[0] and Special[1] and its timer in
// SpecialF[3]; fire uses ParticleGroup, ParticleMagic and SpecialF[4]. The object's own code must
// leave these fields alone.
void MakeCrashSmoke(ObjNode* theNode) {
    const Point3D& at = gMoveCoord;
    constexpr uint32_t kFlags = PARTICLE_FLAG_FACECAMERA | PARTICLE_FLAG_NOGROUNDTEST;

    if (TimerFires(&theNode->SpecialF[3], 0.05f)) {
        const ParticleGroupDefinition def = Ballistic(0, kFlags, 0, 30, -0.2f, 0.2f, 13, kNormal);
        uint32_t magic = uint32_t(theNode->Special[1]);
        if (KeptOrNewParticleGroup(&theNode->Special[0], &magic, def) != -1) {
            theNode->Special[1] = int32_t(magic);
            for (int i = 0; i < 3; i++) {
                const Point3D pt = {at.x + RandomFloatSigned() * 50, at.y + RandomFloat01() * 50,
                                    at.z + RandomFloatSigned() * 50};
                const Vector3D delta = {RandomFloatSigned() * 30, RandomFloat01() * 40, RandomFloatSigned() * 30};
                if (!AddKept(&theNode->Special[0], pt, delta, RandomFloat01() + 1, RandomFloat01() * PI2,
                             RandomFloatSigned(), 0.9f))
                    break;
            }
        }
    }

    // Fire runs on a separate timer and group, because a group has a single texture and blend
    // mode.
    if (TimerFires(&theNode->SpecialF[4], 0.04f)) {
        const ParticleGroupDefinition def = Ballistic(0, kFlags, -200, 20, -0.5f, 1, 19, kAdditive);
        uint32_t magic = theNode->ParticleMagic;
        if (KeptOrNewParticleGroup(&theNode->ParticleGroup, &magic, def) != -1) {
            theNode->ParticleMagic = magic;
            for (int i = 0; i < 3; i++) {
                const Point3D pt = {at.x + RandomFloatSigned() * 30, at.y + RandomFloat01() * 50,
                                    at.z + RandomFloatSigned() * 30};
                const Vector3D delta = {RandomFloatSigned() * 50, RandomFloat01() * 60 + 50,
                                        RandomFloatSigned() * 50};
                if (!AddKept(&theNode->ParticleGroup, pt, delta, RandomFloat01() + 1, RandomFloat01() * PI2,
                             RandomFloatSigned(), 1))
                    break;
            }
        }
    }
}

void MakeSmokeEmitter(float x, float z, int kind) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    // This height holds only until the first move, which sets y to the terrain height.
    def.coord = {x, GetHighestSurfaceAtXZ(x, z, 0x2100), z};
    def.slot = 3010;
    def.moveCall = MoveSmokeEmitter;
    def.scale = 1;
    ObjNode* obj = MakeNewObject(&def);
    obj->Type = kind;
}

// Call it every frame; the timers decide when particles appear. It keeps the smoke timer in
// SpecialF[4] and the flame timer in SpecialF[5], with the same group fields as MakeCrashSmoke, so
// one object should not use both functions.
void EmitFireParticles(ObjNode* theNode, float x, float y, float z, bool withSmoke, uint8_t flameTexture,
                       float scale, uint32_t flags) {
    flags |= PARTICLE_FLAG_NOGROUNDTEST;

    // Smoke is left out at 20 frames per second or less to save work. The timer is tested last, so
    // it stands still while smoke is off.
    if (withSmoke && gFramesPerSecond > 20 && TimerFires(&theNode->SpecialF[4], 0.07f)) {
        const ParticleGroupDefinition def = Ballistic(0, flags, 0, scale * 20, -0.2f, 0.2f, 13, kNormal);
        uint32_t magic = uint32_t(theNode->Special[1]);
        if (KeptOrNewParticleGroup(&theNode->Special[0], &magic, def) != -1) {
            theNode->Special[1] = int32_t(magic);
            for (int i = 0; i < 3; i++) {
                // Smoke starts 200 above the flames' base whatever the scale, and its upward speed
                // of at least 150 is not scaled either.
                const Point3D pt = {x + RandomFloatSigned() * scale * 40, y + 200 + RandomFloat01() * scale * 50,
                                    z + RandomFloatSigned() * scale * 40};
                const Vector3D delta = {RandomFloatSigned() * scale * 20, RandomFloat01() * scale * 40 + 150,
                                        RandomFloatSigned() * scale * 20};
                if (!AddKept(&theNode->Special[0], pt, delta, RandomFloat01() + 1, RandomFloat01() * PI2,
                             RandomFloatSigned(), 0.7f))
                    break;
            }
        }
    }

    if (TimerFires(&theNode->SpecialF[5], 0.05f)) {
        const ParticleGroupDefinition def = Ballistic(0, flags, -200, scale * 30, 0, 0.8f, flameTexture, kAdditive);
        uint32_t magic = theNode->ParticleMagic;
        if (KeptOrNewParticleGroup(&theNode->ParticleGroup, &magic, def) != -1) {
            theNode->ParticleMagic = magic;
            for (int i = 0; i < 3; i++) {
                const Point3D pt = {x + RandomFloatSigned() * scale * 30, y + RandomFloat01() * scale * 50,
                                    z + RandomFloatSigned() * scale * 30};
                const Vector3D delta = {RandomFloatSigned() * scale * 50, RandomFloat01() * scale * 60 + 50,
                                        RandomFloatSigned() * scale * 50};
                if (!AddKept(&theNode->ParticleGroup, pt, delta, RandomFloat01() + 1, RandomFloat01() * PI2,
                             RandomFloatSigned(), 1))
                    break;
            }
        }
    }
}

bool AddBubbleVent(TerrainItem* item, float x, float z) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    // MoveBubbleVent never changes this position, so the bubbles keep leaving from the terrain
    // height found here.
    def.coord = {x, GetTerrainHeightAt(x, z), z};
    def.slot = 3509;
    def.moveCall = MoveBubbleVent;
    def.scale = 1;
    ObjNode* obj = MakeNewObject(&def);
    obj->TerrainItemLink = item;
    return true;
}

void MakeDebrisChunks(const Point3D* where, int model, float scale) {
    // The limit applies to the reduced scale: 1 becomes 0.6, while 0.15 becomes 0.09 and makes no
    // chunks.
    scale *= 0.6f;
    if (scale < 0.1f) return;
    // A model the global group does not hold makes no chunks.
    if (model < 0 || model > 255 || model >= gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL]) return;
    for (int i = 0; i < 14; i++) {
        Vector3D dir;
        // The tripled, unsigned y favours upward directions: (0.5, 1.5, 0.5) normalises to about
        // (0.30, 0.90, 0.30).
        NormalizeVectorXYZ(RandomFloatSigned(), RandomFloat01() * 3, RandomFloatSigned(), &dir);
        NewObjectDefinition def = {};
        def.group = MODELGROUP_GLOBAL;
        def.type = uint8_t(model);
        def.coord = {where->x + dir.x * 25, where->y + dir.y * 25, where->z + dir.z * 25};
        def.slot = 479;
        def.flags = gDistanceFadeStatusBits | STATUS_BIT_EXPLICIT_MATRIX;
        def.moveCall = MoveDebrisChunk;
        def.scale = scale;
        ObjNode* obj = MakeNewDisplayGroupObject(&def);
        // Uses the same direction as the starting offset, so each chunk flies straight away from
        // the centre. With dir.y at 0.9 it rises at 360 and, under the pull of 800 in
        // MoveDebrisChunk, peaks after 0.45 seconds.
        obj->Delta = {dir.x * 400, dir.y * 400, dir.z * 400};
        // Set here as well as in the move, so the chunk already points along its path before its
        // first move.
        SetMatrixFromDirection(&obj->ExplicitMatrix, &dir);
        obj->Damage = 0.1f;
        obj->CType = 0x400;
        MakeCollisionBoxFromBBoxMaximized(obj);
        RebuildObjectMatrix(obj);
    }
}
