// Kindling: carried to the hive like any carryable; once the hive has claimed
// it, it lies still, and when the hive is lit it smokes and burns.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/bee_hive.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kScale = 2.2f;
constexpr float kSmokeInterval = 0.2f;
constexpr float kFireInterval = 0.1f;

struct HoldPose {
    Vector3D offset, rot;
};
// One pose per piece, indexed by the item's parm[0]; AddKindling rejects larger values first.
constexpr HoldPose kHoldPoses[NUM_KINDLING_PIECES] = {
    {{-14, -16, -40}, {0.3f, 0, 0}},
    {{-14, -10, 0}, {-0.5f, -0.4f, 0}},
};

// The smoke uses the object's own particle fields; the fire keeps its group in Special.
float& FireTimer(ObjNode* k) { return k->SpecialF[0]; }
int32_t& FireGroup(ObjNode* k) { return k->Special[0]; }
// The magic number is kept in a signed field; the cast gives back the same 32 bits for the
// comparison.
uint32_t FireMagic(const ObjNode* k) { return uint32_t(k->Special[1]); }

// The group of its own, made again when it has gone; -1 when none can be had.
int32_t OwnGroup(int32_t group, uint32_t magic, const ParticleGroupDefinition& def, uint32_t* outMagic) {
    // A group number alone is not proof of ownership, since it may have been given to another
    // group since. The magic number must match too.
    if (group >= 0 && VerifyParticleGroup(group, magic)) {
        *outMagic = magic;
        return group;
    }
    *outMagic = uint32_t(def.magicNum);
    // This is the only path that uses the definition. The magic number is passed out even when no
    // group can be made, so callers must test the returned group for a negative value.
    return NewParticleGroup(&def);
}

// Adds two puffs to the object's smoke group. The definition is filled in each time, but its
// random magic number takes effect only when OwnGroup has to make a new group.
void Smoke(ObjNode* k) {
    ParticleGroupDefinition def = {};
    def.magicNum = int32_t(RandomLong());
    def.type = PARTICLE_TYPE_BALLISTIC;
    def.flags = PARTICLE_FLAG_NOGROUNDTEST;
    def.baseScale = 25;
    def.decayRate = -0.5f;
    def.fadeRate = 0.12f;
    def.particleTextureNum = 13;
    def.srcBlend = GL_SRC_ALPHA;
    // Ordinary alpha blending lets the smoke cover what is behind it, whereas the fire below adds
    // its colour to the background.
    def.dstBlend = GL_ONE_MINUS_SRC_ALPHA;
    uint32_t magic;
    k->ParticleGroup = OwnGroup(k->ParticleGroup, k->ParticleMagic, def, &magic);
    k->ParticleMagic = magic;
    // Without a group this puff is dropped, and the next interval tries again.
    if (k->ParticleGroup < 0) return;
    for (int i = 0; i < 2; i++) {
        // Puffs start up to 40 units to either side and 80 to 130 above the object, then rise at
        // 100 to 180 units per second.
        const Point3D where = {k->Coord.x + 40 * RandomFloatSigned(), k->Coord.y + 80 + 50 * RandomFloat01(),
                               k->Coord.z + 40 * RandomFloatSigned()};
        const Vector3D delta = {80 * RandomFloatSigned(), 100 + 80 * RandomFloat01(), 80 * RandomFloatSigned()};
        const ParticleDefinition p = {int16_t(k->ParticleGroup), &where, &delta, 1 + RandomFloat01(),
                                      RandomFloat01() * 2 * PI, RandomFloatSigned(), 0.7f};
        if (AddParticleToGroup(&p)) {
            // A nonzero result from adding gives up this group, so the next call starts with a new
            // one.
            k->ParticleGroup = -1;
            return;
        }
    }
}

void Fire(ObjNode* k) {
    ParticleGroupDefinition def = {};
    def.magicNum = int32_t(RandomLong());
    def.type = PARTICLE_TYPE_BALLISTIC;
    def.flags = PARTICLE_FLAG_NOGROUNDTEST;
    def.gravity = -200;
    def.baseScale = 35;
    def.fadeRate = 2.0f;
    def.particleTextureNum = 19;
    def.srcBlend = GL_SRC_ALPHA;
    def.dstBlend = GL_ONE;
    uint32_t magic;
    // Works like the smoke but with its own group, so both effects can run on one object. The old
    // magic number is read here and replaced only on the next line.
    FireGroup(k) = OwnGroup(FireGroup(k), FireMagic(k), def, &magic);
    // The number has to be stored along with the group; otherwise the next check would fail and
    // make another group.
    k->Special[1] = int32_t(magic);
    if (FireGroup(k) < 0) return;
    for (int i = 0; i < 2; i++) {
        // Flames start at the object's height or up to 50 below it, under the smoke.
        const Point3D where = {k->Coord.x + 30 * RandomFloatSigned(), k->Coord.y - 50 * RandomFloat01(),
                               k->Coord.z + 30 * RandomFloatSigned()};
        const Vector3D delta = {50 * RandomFloatSigned(), 200 + 100 * RandomFloat01(), 50 * RandomFloatSigned()};
        const ParticleDefinition p = {int16_t(FireGroup(k)), &where, &delta, 1 + RandomFloat01(),
                                      RandomFloat01() * 2 * PI, RandomFloatSigned(), 1.0f};
        if (AddParticleToGroup(&p)) {
            FireGroup(k) = -1;
            return;
        }
    }
}

}  // namespace

bool AddKindling(TerrainItem* item, float x, float z) {
    const int piece = item->parm[0];
    // The piece number also indexes kHoldPoses, so it is limited before anything is made.
    if (piece >= NUM_KINDLING_PIECES) return true;
    ObjNode* k = MakeCarryableObject(item, MODELGROUP_LEVEL, KINDLING_MODEL + piece, x, z, kScale,
                                     int16_t(281 + piece), gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV,
                                     MoveKindling);
    if (!k) return true;
    k->Rot.y = RandomCarryableHeading();
    k->Category = CATEGORY_KINDLING;
    k->Kind = CARRY_KIND_KINDLING;
    k->DropCallback = DropCarryable;
    k->KickCallback = KickCarryable;
    k->HoldOffset = kHoldPoses[piece].offset;
    k->HoldRot = kHoldPoses[piece].rot;
    k->CType = CTYPE_KICKABLE | CTYPE_PICKUP | CTYPE_MISC;
    k->CBits = CBITS_ALLSOLID;
    // The heading was set after creation, and the rotated box below is measured from the rebuilt
    // matrix.
    RebuildObjectMatrix(k);
    MakeCollisionBoxFromBBoxRotated(k, 0.8f, 0.8f);
    // Both groups start at -1 because 0 passes the test for a usable group number.
    k->ParticleGroup = -1;
    FireGroup(k) = -1;
    return true;
}

// The motion of a loose piece: gravity first, then collisions, which settle whether it is on the
// ground, then friction only if it is. Storing comes last so that the object receives the
// corrected position.
void MoveKindling(ObjNode* k) {
    if (IsObjectOutOfActiveArea(k)) {
        DeleteObject(k);
        return;
    }
    CarryableGravityStep(k, 3000);
    HandleCollisions(k, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.5f);
    if (k->StatusBits & STATUS_BIT_ON_GROUND) ApplyCarryableGroundFriction();
    StoreObjectCoordAndDelta(k);
}

// Until the hive is lit this returns at once, so the piece gets no gravity, collision handling or
// range check and stays where it is.
void MoveBurningKindling(ObjNode* k) {
    if (!gQuestCounters.hiveLit) return;
    // Replacing the whole type drops the pickup and kick bits, so a burning piece can no longer be
    // taken.
    k->CType = CTYPE_PLAYERONLY;
    const float dt = gSecondsPerFrame;
    k->ParticleTimer -= dt;
    if (k->ParticleTimer <= 0) {
        // Adding the interval instead of setting it keeps the remainder: at 0.03 with a step of
        // 0.05 the timer falls to -0.02 and restarts at 0.18. At most one burst is made per call.
        k->ParticleTimer += kSmokeInterval;
        Smoke(k);
    }
    FireTimer(k) -= dt;
    // The fire runs on its own timer at twice the rate, so about 20 flames and 10 puffs are added
    // each second.
    if (FireTimer(k) <= 0) {
        FireTimer(k) += kFireInterval;
        Fire(k);
    }
}
