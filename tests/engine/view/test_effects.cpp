// The effect pools with a fixed frame time: their limits, how pieces move,
// fade and die, shards cut from a model's triangles, and sparkles that go
// with their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "engine/view/sparkles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/objects/player_status.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Spawns pieces in the global effect pools through small static helpers, steps the object list
// frame by frame and then reads the pool records directly. At 0.01 s a frame, n frames stand for n
// / 100 s, so expected values can be worked out by hand. Groups are named by an index plus a magic
// number, and an index may outlive its group, which is why the tests ask the Verify functions
// before trusting one. The fixture builds the object manager before the effects, takes them down
// in the opposite order, and compares allocation counts from before and after each test.
constexpr float kDt = 0.01f;

class Effects : public ::testing::Test {
protected:
    // The two counts are read before anything is created, so whatever the object manager and the
    // effect pools allocate falls under the comparison in TearDown. InitEffects comes after
    // InitObjectManager because it puts drawing objects into the object list.
    void SetUp() override {
        pointers_ = gNumPointers;
        objects_ = gNumMetaObjects;
        InitObjectManager();
        gGamePaused = false;
        gPlayerStatus = {};
        savedDt_ = gSecondsPerFrame;
        gSecondsPerFrame = kDt;
        InitEffects();
    }
    // Objects go first, while the pools their pieces live in still exist. The counts are compared
    // last; a mesh, group or pool buffer that a test leaves behind shows up here as a mismatch,
    // not in the test body.
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        DisposeObjectManager();
        gSecondsPerFrame = savedDt_;
        EXPECT_EQ(gNumMetaObjects, objects_);
        EXPECT_EQ(gNumPointers, pointers_);
    }
    // Walks the linked list and returns the first node in the slot, or null. The effects' own
    // drawing objects are found this way: 3600 for shards, 3601 for confetti, 3602 for sparkles.
    static ObjNode* EffectObject(int16_t slot) {
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->Slot == slot) return n;
        return nullptr;
    }
    // Nothing is drawn. One MoveObjects call moves the pieces and frees emptied groups, and time
    // advances by gSecondsPerFrame per call.
    static void Frames(int n) {
        for (int i = 0; i < n; i++) MoveObjects();
    }

    // The defaults give a group whose pieces neither fall, shrink nor fade, so a test sees just
    // the effect it asks for. Flags of 0 leave the ground test on. The result is the group's
    // index, or -1 when no group is free.
    static int16_t Particles(uint32_t flags, float gravity = 0, float decay = 0, float fade = 0, float base = 10,
                             uint8_t type = PARTICLE_TYPE_BALLISTIC, float magnetism = 0, int32_t magic = 7) {
        ParticleGroupDefinition g = {};
        g.magicNum = magic;
        g.type = type;
        g.flags = flags;
        g.gravity = gravity;
        g.magnetism = magnetism;
        g.baseScale = base;
        g.decayRate = decay;
        g.fadeRate = fade;
        g.srcBlend = GL_SRC_ALPHA;
        g.dstBlend = GL_ONE;
        return NewParticleGroup(&g);
    }
    // The result is inverted from what the name suggests: true means the particle was refused,
    // false that it was added. The definition points at the by-value parameters, which live until
    // this function returns.
    static bool AddParticle(int16_t group, Point3D at, Vector3D delta = {0, 0, 0}, float alpha = 1) {
        ParticleDefinition p = {};
        p.groupNum = group;
        p.where = &at;
        p.delta = &delta;
        p.scale = 1;
        p.alpha = alpha;
        return AddParticleToGroup(&p);
    }
    // Uses magic 3 where the particle helper uses 7, so the tests pass 3 to VerifyConfettiGroup.
    static int16_t Confetti(uint32_t flags, float gravity = 0, float decay = 0, float fade = 0) {
        ConfettiGroupDefinition g = {};
        g.magicNum = 3;
        g.flags = flags;
        g.gravity = gravity;
        g.baseScale = 5;
        g.decayRate = decay;
        g.fadeRate = fade;
        return NewConfettiGroup(&g);
    }
    // As with particles, true means refused. The fade delay is in seconds and holds off the
    // group's fade rate for this one piece.
    static bool AddConfetti(int16_t group, Point3D at, Vector3D delta = {0, 0, 0}, float fadeDelay = 0) {
        ConfettiDefinition c = {};
        c.groupNum = group;
        c.where = &at;
        c.delta = &delta;
        c.scale = 1;
        c.alpha = 1;
        c.fadeDelay = fadeDelay;
        return AddConfettiParticle(&c);
    }
    // Gives an index into the group's per-piece arrays (coord, delta, alpha, scale). The loops
    // over pools treat a negative index as the end, so call this while the group still has a
    // piece.
    static int32_t FirstPiece(const Pool* pool) { return Pool_First(pool); }

    int32_t pointers_ = 0, objects_ = 0;
    float savedDt_ = 0;
};

}  // namespace

TEST_F(Effects, GroupAndPiecePoolsRefuseQuietlyWhenFull) {
    std::vector<int16_t> groups;
    for (int i = 0; i < MAX_PARTICLE_GROUPS; i++) groups.push_back(Particles(PARTICLE_FLAG_NOGROUNDTEST));
    EXPECT_EQ(Particles(PARTICLE_FLAG_NOGROUNDTEST), -1);
    // Fills one group to its limit; the other groups stay empty, which the frame further down
    // depends on.
    for (int i = 0; i < MAX_PARTICLES_IN_GROUP; i++) ASSERT_FALSE(AddParticle(groups[0], {0, 0, 0}));
    EXPECT_TRUE(AddParticle(groups[0], {0, 0, 0}));  // the 254th

    for (int i = 0; i < MAX_CONFETTI_GROUPS; i++) ASSERT_NE(Confetti(PARTICLE_FLAG_NOGROUNDTEST), -1);
    EXPECT_EQ(Confetti(PARTICLE_FLAG_NOGROUNDTEST), -1);

    // Indices an object may hold that name no live group.
    for (int16_t bad : {int16_t(-1), int16_t(70), int16_t(12345), int16_t(-300)}) {
        // Covers negative indices and ones past the end of the pool. They must be turned away
        // before any record is read, since objects keep such indices in their fields.
        EXPECT_TRUE(AddParticle(bad, {0, 0, 0}));
        EXPECT_FALSE(VerifyParticleGroup(bad, 7));
        EXPECT_FALSE(VerifyConfettiGroup(bad, 3));
    }
    EXPECT_TRUE(VerifyParticleGroup(groups[5], 7));
    // Right index, wrong magic: this is how an owner learns that its group's slot has passed to
    // someone else.
    EXPECT_FALSE(VerifyParticleGroup(groups[5], 8));

    // A group with no pieces at the end of a frame is freed, and its index
    // no longer verifies.
    Frames(1);
    EXPECT_FALSE(VerifyParticleGroup(groups[5], 7));
    EXPECT_TRUE(VerifyParticleGroup(groups[0], 7));
    // Adding to a freed index must fail just like adding to a bad one, or the piece would land in
    // a group that no longer exists.
    EXPECT_TRUE(AddParticle(groups[5], {0, 0, 0}));
    // The frame freed the empty groups, so the pool that was full above has room again.
    EXPECT_NE(Particles(0), -1);
}

TEST_F(Effects, ConfettiStaysOpaqueThroughItsFadeDelayThenFadesOut) {
    // A fade of 1.5 per second takes alpha from 1 to 0 in 0.667 s, counted from the end of the
    // piece's 1 s delay.
    const int16_t g = Confetti(PARTICLE_FLAG_NOGROUNDTEST, 0, 0, 1.5f);
    ASSERT_FALSE(AddConfetti(g, {0, 100, 0}, {0, 0, 0}, 1));
    ObjNode* drawObject = EffectObject(3601);
    ASSERT_NE(drawObject, nullptr);
    const ConfettiGroupRecord& r = gConfettiGroups[g];
    const int32_t piece = FirstPiece(r.pool);

    // 0.99 s, one frame short of the delay, so rounding in the summed frame times cannot start the
    // fade early.
    Frames(99);
    EXPECT_FLOAT_EQ(r.alpha[piece], 1);
    EXPECT_FALSE(drawObject->StatusBits & STATUS_BIT_HIDDEN);
    // 0.59 s of fading leaves alpha near 1 - 1.5 x 0.59 = 0.115, so the group must still be alive.
    Frames(60);  // 1.59 s
    ASSERT_TRUE(VerifyConfettiGroup(g, 3));
    EXPECT_GT(r.alpha[piece], 0);
    Frames(10);  // 1.69 s: 0.67 s after the delay ran out
    EXPECT_FALSE(VerifyConfettiGroup(g, 3));
    // The drawing object outlives the group and is hidden once there is no confetti left to draw.
    EXPECT_TRUE(drawObject->StatusBits & STATUS_BIT_HIDDEN);
}

TEST_F(Effects, PiecesFallGrowAndShrinkAsTheirGroupSays) {
    // Gravity, then position: one frame from rest moves by -g dt².
    const int16_t falling = Particles(PARTICLE_FLAG_NOGROUNDTEST, 1000, 0, 0);
    ASSERT_FALSE(AddParticle(falling, {0, 0, 0}, {50, 0, 0}));
    // A decay below 0 grows the piece until its alpha runs out.
    const int16_t growing = Particles(PARTICLE_FLAG_NOGROUNDTEST, 0, -1, 0.5f);
    ASSERT_FALSE(AddParticle(growing, {0, 0, 0}));
    // From scale 1 at 2.5 per second this one reaches 0 after 0.4 s, between the checks at 0.1 s
    // and 0.5 s.
    const int16_t shrinking = Particles(PARTICLE_FLAG_NOGROUNDTEST, 0, 2.5f, 0);
    ASSERT_FALSE(AddParticle(shrinking, {0, 0, 0}));

    const ParticleGroupRecord& f = gParticleGroups[falling];
    const int32_t p = FirstPiece(f.pool);
    Frames(1);
    // The speed becomes -1000 x 0.01 = -10 first, and that new speed moves the piece by -10 x 0.01
    // = -0.1. Moving before applying gravity would leave y at 0 after this frame.
    EXPECT_FLOAT_EQ(f.delta[p].y, -10);
    EXPECT_FLOAT_EQ(f.coord[p].y, -0.1f);
    EXPECT_FLOAT_EQ(f.coord[p].x, 0.5f);
    Frames(9);
    EXPECT_NEAR(f.delta[p].y, -100, 1e-3);
    EXPECT_NEAR(f.coord[p].y, -5.5f, 1e-3);  // 0.1 x (1 + 2 + ... + 10)

    const ParticleGroupRecord& gr = gParticleGroups[growing];
    // Ten frames are 0.1 s: scale 1 + 1 x 0.1 = 1.1 and alpha 1 - 0.5 x 0.1 = 0.95.
    EXPECT_NEAR(gr.scale[FirstPiece(gr.pool)], 1.1f, 1e-4);
    EXPECT_NEAR(gr.alpha[FirstPiece(gr.pool)], 0.95f, 1e-4);
    Frames(40);  // 0.5 s: the shrinking one is gone, the growing one still there
    EXPECT_FALSE(VerifyParticleGroup(shrinking, 7));
    EXPECT_TRUE(VerifyParticleGroup(growing, 7));
    EXPECT_NEAR(gr.scale[FirstPiece(gr.pool)], 1.5f, 1e-3);
    // Now 201 frames, 2.01 s in all: alpha 1 - 0.5 x 2.01 is below 0, so fading ends a piece that
    // decay would let grow for ever.
    Frames(151);
    EXPECT_FALSE(VerifyParticleGroup(growing, 7));
}

TEST_F(Effects, GroundBouncesKeepFortyOrSixteenPercentOfTheFall) {
    // No terrain is loaded: confetti takes the ground as 0, so it bounces at 10.
    struct Case {
        uint32_t flags;
        float keptSpeed;
    };
    for (const Case c : {Case{PARTICLE_FLAG_BOUNCE, 0.4f}, Case{PARTICLE_FLAG_BOUNCE | PARTICLE_FLAG_LOWBOUNCE, 0.16f}}) {
        const int16_t g = Confetti(c.flags);
        // One frame at -100 moves the piece by 1, from 10.5 to 9.5, past the bounce height. It
        // must be put back at 10 with its speed turned upward, 40 for a plain bounce and 16 with
        // LOWBOUNCE.
        ASSERT_FALSE(AddConfetti(g, {0, 10.5f, 0}, {0, -100, 0}, 10));
        const ConfettiGroupRecord& r = gConfettiGroups[g];
        const int32_t piece = FirstPiece(r.pool);
        Frames(1);
        EXPECT_FLOAT_EQ(r.coord[piece].y, 10);
        EXPECT_NEAR(r.delta[piece].y, 100 * c.keptSpeed, 1e-3);
        // Gives the next case empty pools. Objects go before the pools, as in TearDown, and
        // InitEffects must follow because both the next case and TearDown need the effects to
        // exist.
        DeleteAllObjects();
        DisposeEffects();
        InitEffects();
    }
    // Without BOUNCE a piece that reaches the ground dies.
    const int16_t g = Confetti(0);
    ASSERT_FALSE(AddConfetti(g, {0, 10.5f, 0}, {0, -100, 0}, 10));
    Frames(1);
    // The last piece dies and its emptied group is freed within the same frame.
    EXPECT_FALSE(VerifyConfettiGroup(g, 3));
}

TEST_F(Effects, MagneticPairsPullWithCappedStrengthAndBubblesDieAboveWater) {
    // Closer than the base scale: the pull is 1 / base², not 1 / d².
    const int16_t g = Particles(PARTICLE_FLAG_NOGROUNDTEST, 0, 0, 0, 10, PARTICLE_TYPE_MAGNETIC, 1000);
    ASSERT_FALSE(AddParticle(g, {0, 0, 0}));
    ASSERT_FALSE(AddParticle(g, {4, 0, 0}));
    const ParticleGroupRecord& r = gParticleGroups[g];
    const int32_t a = FirstPiece(r.pool), b = Pool_Next(r.pool, a);
    Frames(1);
    // The gap of 4 is under the base scale of 10, so the strength is 1000 / 100 = 10 per second,
    // or 0.1 after one frame. The two speeds have opposite signs, each piece being drawn towards
    // the other.
    EXPECT_NEAR(r.delta[a].x, 1000 * 0.01f * kDt, 1e-6);
    EXPECT_NEAR(r.delta[b].x, -1000 * 0.01f * kDt, 1e-6);

    // Far apart: 1 / d².
    const int16_t far = Particles(PARTICLE_FLAG_NOGROUNDTEST, 0, 0, 0, 10, PARTICLE_TYPE_MAGNETIC, 1000);
    ASSERT_FALSE(AddParticle(far, {0, 0, 0}));
    ASSERT_FALSE(AddParticle(far, {0, 0, 100}));
    const ParticleGroupRecord& rf = gParticleGroups[far];
    Frames(1);
    // At a distance of 100 the strength is 1000 / 10000 = 0.1 per second, which makes 0.001 in one
    // frame.
    EXPECT_NEAR(rf.delta[FirstPiece(rf.pool)].z, 1000 * 0.0001f * kDt, 1e-7);

    const int16_t bubbles = Particles(PARTICLE_FLAG_NOGROUNDTEST | PARTICLE_FLAG_DIEABOVEWATER);
    // Set on the record itself, as the helper has no parameter for it.
    gParticleGroups[bubbles].dieAboveWaterY = 50;
    ASSERT_FALSE(AddParticle(bubbles, {0, 49.9f, 0}, {0, 100, 0}));
    ASSERT_FALSE(AddParticle(bubbles, {0, 0, 0}, {0, 100, 0}));
    // The upper bubble rises by 1 to 50.9, past the limit of 50, and dies. The lower one reaches 1
    // and stays.
    Frames(1);
    EXPECT_EQ(gParticleGroups[bubbles].pool->allocated, 1);
}

TEST_F(Effects, BurningParticlesHurtOnlyWhileBright) {
    ObjNode* target = nullptr;
    {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = 100;
        def.scale = 1;
        target = MakeNewObject(&def);
    }
    target->NumCollisionBoxes = 1;
    target->CollisionBoxes[0] = {-10, 10, 10, -10, 10, -10, 0, 0, 0, 0, 0, 0};
    const int16_t burning = Particles(PARTICLE_FLAG_NOGROUNDTEST | PARTICLE_FLAG_BURNS, 0, 0, 1);
    // Alpha starts just above the 0.4 or so needed to hurt, and a fade of 1 per second takes off
    // 0.01 a frame, so a single frame crosses the limit. At x = 45 a reach of 40 extends down to
    // 5, inside the target's box that ends at 10.
    ASSERT_FALSE(AddParticle(burning, {45, 0, 0}, {0, 0, 0}, 0.405f));
    const int16_t cold = Particles(PARTICLE_FLAG_NOGROUNDTEST);
    ASSERT_FALSE(AddParticle(cold, {0, 200, 0}));

    EXPECT_TRUE(ParticleHitObject(target, PARTICLE_FLAG_BURNS));
    // Flags of 0 demand nothing of the group, so the same near particle counts. BOUNCE below is
    // carried by neither group, so nothing can match.
    EXPECT_TRUE(ParticleHitObject(target, 0));
    EXPECT_FALSE(ParticleHitObject(target, PARTICLE_FLAG_BOUNCE));
    Frames(1);  // alpha 0.395
    EXPECT_FALSE(ParticleHitObject(target, PARTICLE_FLAG_BURNS));
    // Out of reach: 40 around the particle.
    gParticleGroups[burning].alpha[FirstPiece(gParticleGroups[burning].pool)] = 1;
    // Alpha is back at 1, so distance alone decides: 51 - 40 = 11 lies just outside the box edge
    // at 10.
    gParticleGroups[burning].coord[FirstPiece(gParticleGroups[burning].pool)].x = 51;
    EXPECT_FALSE(ParticleHitObject(target, PARTICLE_FLAG_BURNS));
}

namespace {

// A display-group object whose group holds a matrix and then a mesh of the
// given triangles, each a small triangle around (10 t, 0, 0).
ObjNode* MakeMeshObject(int triangles, const Matrix4x4& matrix) {
    NewObjectDefinition def = {};
    def.genre = DISPLAY_GROUP_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* obj = MakeNewObject(&def);
    obj->BaseGroup = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));

    MOVertexArrayData d = {};
    d.numPoints = triangles * 3;
    d.numTriangles = triangles;
    // These arrays are handed over with the mesh and are not freed by the test; the pointer count
    // in TearDown balances because disposing of the mesh disposes of them.
    d.points = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D)) * d.numPoints));
    d.uvs[0] = static_cast<TexCoord*>(AllocPtrClear(int32_t(sizeof(TexCoord)) * d.numPoints));
    d.triangles = static_cast<MOTriangleIndices*>(AllocPtrClear(int32_t(sizeof(MOTriangleIndices)) * triangles));
    for (int t = 0; t < triangles; t++) {
        const float x = 10.0f * t;
        // The corners sum to (3x, 0, 0), so the centre is (x, 0, 0) and a shard's corners relative
        // to its centre are these same offsets without the x.
        d.points[t * 3 + 0] = {x - 1, -1, 0};
        d.points[t * 3 + 1] = {x + 1, -1, 0};
        d.points[t * 3 + 2] = {x, 2, 0};
        // The third corner's v holds the triangle's number, which lets a test tell which triangle
        // a shard was cut from.
        d.uvs[0][t * 3 + 2] = {0.5f, float(t)};
        d.triangles[t] = {{uint32_t(t * 3), uint32_t(t * 3 + 1), uint32_t(t * 3 + 2)}};
    }
    MetaObjectPtr m = MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &matrix);
    MetaObjectPtr mesh = MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &d);
    // The matrix has to come before the mesh, since it acts on what follows it in the group.
    MO_AppendToGroup(obj->BaseGroup, m);
    MO_AppendToGroup(obj->BaseGroup, mesh);
    // The group holds its own references by now. Dropping the creator's leaves the group as the
    // sole holder; keeping them would leave both objects alive after the group is gone.
    MO_DisposeObjectReference(m);
    MO_DisposeObjectReference(mesh);
    return obj;
}

}  // namespace

TEST_F(Effects, ShardsAreEveryNthTriangleCarriedByTheGroupsMatrices) {
    Matrix4x4 lift;
    SetMatrixTranslate(&lift, 0, 100, 0);
    ObjNode* obj = MakeMeshObject(5, lift);
    obj->ColorFilter = {1, 0.5f, 0.25f, 0.8f};
    obj->StatusBits |= STATUS_BIT_ADDITIVE;
    // No force, so the shards stay where they were cut and can be compared with the source
    // triangles. The step of 2 picks every second triangle.
    ExplodeGeometry(obj, 0, 0, 2, 1);
    ASSERT_EQ(gShardPool->allocated, 3);  // triangles 0, 2 and 4

    int n = 0;
    for (int32_t i = Pool_First(gShardPool); i >= 0; i = Pool_Next(gShardPool, i), n++) {
        const ShardRecord& s = gShards[i];
        // The centre is the corners' sum x 0.3333.
        EXPECT_NEAR(s.coord.x, 20.0f * n, 0.01f);
        // The matrix lifts the corners to a y sum of 300, and 300 x 0.3333 = 99.99, hence the
        // wider tolerance.
        EXPECT_NEAR(s.coord.y, 100, 0.02f);
        EXPECT_NEAR(s.points[2].y, 2, 0.02f);
        EXPECT_NEAR(s.points[0].x, -1, 0.01f);
        // Reads back the triangle number stored in the mesh: 0, 2, 4.
        EXPECT_FLOAT_EQ(s.uvs[2].v, float(2 * n));
        EXPECT_FLOAT_EQ(s.scale, 1);
        EXPECT_FLOAT_EQ(s.colorFilter.g, 0.5f);
        EXPECT_TRUE(s.glow);
        EXPECT_EQ(s.material, nullptr);
    }

    // From the centre: straight out at the given force.
    DeleteAllObjects();
    DisposeEffects();
    InitEffects();
    SetMatrixIdentity(&lift);
    obj = MakeMeshObject(3, lift);
    // The box is centred on the origin, where the first triangle's centre also lies; the second
    // triangle's centre is 10 along x.
    obj->BBox = {{-1, -1, 0}, {1, 1, 0}, 0};
    ExplodeGeometry(obj, 100, SHARD_FLAG_FROMCENTER | SHARD_FLAG_LIFT, 1, 1);
    ASSERT_EQ(gShardPool->allocated, 3);
    const int32_t first = Pool_First(gShardPool);
    EXPECT_NEAR(gShards[first].delta.x, 0, 1e-3);  // the first lies at the centre
    // With no sideways direction of its own, the first shard just rises. The second, checked
    // below, keeps the full force of 100 along x.
    EXPECT_NEAR(gShards[first].delta.y, 150, 1e-2);
    const int32_t second = Pool_Next(gShardPool, first);
    EXPECT_NEAR(gShards[second].delta.x, 100, 0.5f);
}

TEST_F(Effects, ShardPoolEndsTheExplosionQuietlyAndShardsShrinkBounceOrDie) {
    Matrix4x4 identity;
    SetMatrixIdentity(&identity);
    ObjNode* obj = MakeMeshObject(1000, identity);
    // Asks for 3000 shards in all, more than the pool is expected to hold. The explosion that runs
    // out must stop there, leaving the pool exactly full.
    for (int i = 0; i < 3; i++) ExplodeGeometry(obj, 10, 0, 1, 1);
    EXPECT_EQ(gShardPool->allocated, MAX_SHARDS);

    DeleteAllObjects();
    DisposeEffects();
    InitEffects();
    obj = MakeMeshObject(2, identity);
    ExplodeGeometry(obj, 0, SHARD_FLAG_BOUNCE, 1, 10);
    const int32_t bouncer = Pool_First(gShardPool);
    const int32_t faller = Pool_Next(gShardPool, bouncer);
    // Flags are kept per shard, so two pieces of one explosion can be made to behave differently
    // at the ground.
    gShards[faller].flags = 0;
    // No terrain: the ground is at -10000.
    for (int32_t i : {bouncer, faller}) {
        gShards[i].coord = {0, -9999, 0};
        // The added 300 x 0.01 = 3 cancels one frame of gravity, so the shard lands at exactly
        // -400. It drops 4, from -9999 to -10003, and is put back at -10000 with half the fall
        // speed upward (200) and nine tenths of the sideways speed (90).
        gShards[i].delta = {100, -400 + 300 * kDt, 0};
    }
    Frames(1);
    ASSERT_EQ(gShardPool->allocated, 1);
    EXPECT_FLOAT_EQ(gShards[bouncer].coord.y, -10000);
    EXPECT_NEAR(gShards[bouncer].delta.y, 200, 1e-3);
    EXPECT_NEAR(gShards[bouncer].delta.x, 90, 1e-3);
    // A decay of 10 per second takes 0.1 a frame. The shard's matrix must carry the new scale too,
    // as the next check shows.
    EXPECT_NEAR(gShards[bouncer].scale, 0.9f, 1e-5);
    EXPECT_NEAR(gShards[bouncer].matrix.value[0], 0.9f, 1e-5);
    // Ten frames in all bring the scale to 0, which removes the bouncer and leaves the drawing
    // object with nothing to show.
    Frames(9);
    EXPECT_EQ(gShardPool->allocated, 0);
    EXPECT_TRUE(EffectObject(3600)->StatusBits & STATUS_BIT_HIDDEN);
}

TEST_F(Effects, SparklesGoWithTheirOwnerAndStaleIndicesAreIgnored) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* owner = MakeNewObject(&def);
    const int16_t a = GetFreeSparkle(owner);
    const int16_t b = GetFreeSparkle(owner);
    const int16_t loose = GetFreeSparkle(nullptr);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // The indices are stored in the owner by hand, so that deleting it can find and release its
    // sparkles. The loose one has no owner and must survive that deletion.
    owner->Sparkles[0] = a;
    owner->Sparkles[1] = b;
    EXPECT_EQ(gSparkles[a].owner, owner);
    Frames(1);
    EXPECT_FALSE(EffectObject(3602)->StatusBits & STATUS_BIT_HIDDEN);

    DeleteObject(owner);
    EXPECT_FALSE(Pool_IsUsed(gSparklePool, a));
    EXPECT_FALSE(Pool_IsUsed(gSparklePool, b));
    EXPECT_TRUE(Pool_IsUsed(gSparklePool, loose));

    // No index, one already freed, the first past the end, and two far out of range. None may
    // disturb the loose sparkle, so the pool still counts 1.
    for (int16_t stale : {int16_t(-1), a, int16_t(MAX_SPARKLES), int16_t(-7), int16_t(30000)}) DeleteSparkle(stale);
    EXPECT_EQ(gSparklePool->allocated, 1);
    DeleteSparkle(loose);
    Frames(1);
    EXPECT_TRUE(EffectObject(3602)->StatusBits & STATUS_BIT_HIDDEN);

    // The pool is empty again at this point, so exactly MAX_SPARKLES requests succeed and the next
    // one returns -1.
    for (int i = 0; i < MAX_SPARKLES; i++) ASSERT_GE(GetFreeSparkle(nullptr), 0);
    EXPECT_EQ(GetFreeSparkle(nullptr), -1);

    // An object that outlives the pools frees nothing.
    ObjNode* late = MakeNewObject(&def);
    late->Sparkles[0] = 5;
    DisposeEffects();
    DeleteObject(late);
    // Brings the pools back, because TearDown disposes of the effects once more.
    InitEffects();
}

TEST_F(Effects, ReadyMadeEffectsFillTheirGroups) {
    const Point3D blast = {0, 500, 0};
    MakeExplosionParticles(&blast);
    MakeSparkBurst(0, 500, 0, 100, 1, 3, 10, 1);
    // A count of 0 asks for the default number of sparks, 30 as checked below.
    MakeSparkBurst(0, 500, 0, 100, 1, 3, 0, 1);
    MakeConfettiBurst(0, 500, 0, 300, 1, 2, 40);
    // Each of the three particle calls makes one group, and they come out of the pool in the order
    // they were made. The confetti has a pool of its own and is not counted here.
    int counts[3] = {};
    int n = 0;
    for (int32_t g = Pool_First(gParticleGroupPool); g >= 0; g = Pool_Next(gParticleGroupPool, g))
        counts[n++] = gParticleGroups[g].pool->allocated;
    EXPECT_EQ(counts[0], 50);
    EXPECT_EQ(counts[1], 10);
    EXPECT_EQ(counts[2], 30);
    const int32_t cg = Pool_First(gConfettiGroupPool);
    ASSERT_GE(cg, 0);
    EXPECT_EQ(gConfettiGroups[cg].pool->allocated, 40);
    EXPECT_FLOAT_EQ(gConfettiGroups[cg].baseScale, 4.5f);
    // The confetti flies out from the burst's centre at force x scale.
    const int32_t piece = FirstPiece(gConfettiGroups[cg].pool);
    EXPECT_NEAR(VectorLength3D(&gConfettiGroups[cg].delta[piece]), 300, 0.1f);
}

TEST_F(Effects, BubbleVentIsATerrainItemThatBlowsBubblesInItsOwnGroup) {
    EXPECT_EQ(gTerrainItemAddRoutines[TERRAIN_ITEM_BUBBLE_VENT], AddBubbleVent);
    TerrainItem item = {};
    ASSERT_TRUE(AddBubbleVent(&item, 0, 0));
    ObjNode* vent = EffectObject(3509);
    ASSERT_NE(vent, nullptr);
    EXPECT_EQ(vent->TerrainItemLink, &item);
    vent->StatusBits |= STATUS_BIT_ALWAYS_ACTIVE;
    Frames(13);  // past 0.12 s
    ASSERT_TRUE(VerifyParticleGroup(vent->ParticleGroup, vent->ParticleMagic));
    EXPECT_NE(vent->ParticleMagic, 0u);
    const ParticleGroupRecord& r = gParticleGroups[vent->ParticleGroup];
    EXPECT_TRUE(r.flags & PARTICLE_FLAG_DIEABOVEWATER);
    const int32_t kept = vent->ParticleGroup;
    // Another 0.12 s, long enough for a further puff, which must go into the group the vent
    // already has.
    Frames(12);
    EXPECT_EQ(vent->ParticleGroup, kept);  // the same group again
    // The item is a local of this test and is gone before TearDown runs, so leaving the vent for
    // DeleteAllObjects would have it touch a dead item through TerrainItemLink.
    DeleteObject(vent);  // while the item it frees still exists
}

TEST_F(Effects, FreshOwnersNeverClaimAOneShotGroup) {
    // A burst's group has magic 0 and may be group 0; a new object's fire
    // smoke pair (Special) starts as (0, 0) and must still make its own.
    const Point3D at = {0, 500, 0};
    MakeExplosionParticles(&at);
    // Shows the trap: the pair (0, 0) verifies while the burst lives, so an owner has to take
    // magic 0 as having no group.
    ASSERT_TRUE(VerifyParticleGroup(0, 0));
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* torch = MakeNewObject(&def);
    const float savedFps = gFramesPerSecond;
    // The fixture fixes the frame time but not this rate, so the test sets it and puts it back
    // itself.
    gFramesPerSecond = 60;
    EmitFireParticles(torch, 0, 0, 0, true, 1, 1, 0);
    gFramesPerSecond = savedFps;
    EXPECT_NE(torch->Special[0], 0);
    EXPECT_TRUE(VerifyParticleGroup(torch->Special[0], uint32_t(torch->Special[1])));
    EXPECT_TRUE(VerifyParticleGroup(torch->ParticleGroup, torch->ParticleMagic));
    // Still the burst's own 50: none of the torch's smoke or fire went into group 0.
    EXPECT_EQ(gParticleGroups[0].pool->allocated, 50);
}

TEST_F(Effects, CrashSmokeTrailsSmokeAndFireAtTheMovePoint) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* wreck = MakeNewObject(&def);
    // The smoke is placed at this global point and not at the wreck's own coordinates.
    gMoveCoord = {1000, 2000, -500};
    gSecondsPerFrame = 0.015f;
    // Called directly, without MoveObjects, so the pieces stay where they were spawned and just
    // the puff timers advance.
    MakeCrashSmoke(wreck);
    ASSERT_TRUE(VerifyParticleGroup(wreck->Special[0], uint32_t(wreck->Special[1])));
    ASSERT_TRUE(VerifyParticleGroup(wreck->ParticleGroup, wreck->ParticleMagic));
    const ParticleGroupRecord& smoke = gParticleGroups[wreck->Special[0]];
    const ParticleGroupRecord& fire = gParticleGroups[wreck->ParticleGroup];
    EXPECT_EQ(smoke.particleTextureNum, 13);
    EXPECT_EQ(smoke.dstBlend, GLenum(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(fire.particleTextureNum, 19);
    EXPECT_EQ(fire.dstBlend, GLenum(GL_ONE));
    EXPECT_FLOAT_EQ(fire.gravity, -200);
    EXPECT_EQ(smoke.pool->allocated, 3);
    EXPECT_EQ(fire.pool->allocated, 3);
    for (int32_t i = Pool_First(smoke.pool); i != -1; i = Pool_Next(smoke.pool, i)) {
        EXPECT_NEAR(smoke.coord[i].x, 1000, 50);
        EXPECT_GE(smoke.coord[i].y, 2000);
        EXPECT_NEAR(smoke.coord[i].z, -500, 50);
    }

    // Smoke every 0.05 s, fire every 0.04 s: at 0.015 s a frame, two frames
    // later the fire has puffed again and the smoke has not.
    for (int i = 0; i < 2; i++) MakeCrashSmoke(wreck);
    EXPECT_EQ(smoke.pool->allocated, 3);
    EXPECT_EQ(fire.pool->allocated, 6);

    // A full fire group is let go and a new one made at the next puff.
    const int32_t first = wreck->ParticleGroup;
    // Runs until the add is refused, which means the group is full.
    while (!AddParticle(int16_t(first), {0, 0, 0})) {
    }
    // Ten calls cover 0.15 s, more than one fire interval, so a puff must meet the full group in
    // that time. The bound keeps a failure from looping for ever.
    for (int i = 0; i < 10 && wreck->ParticleGroup == first; i++) MakeCrashSmoke(wreck);
    EXPECT_EQ(wreck->ParticleGroup, -1);
    for (int i = 0; i < 10 && wreck->ParticleGroup == -1; i++) MakeCrashSmoke(wreck);
    EXPECT_NE(wreck->ParticleGroup, -1);
    // No frame has run, so the full group still holds its pieces and its index cannot have been
    // given out again.
    EXPECT_NE(wreck->ParticleGroup, first);
}

TEST_F(Effects, SmokeEmitterPuffsEveryTenthOfASecondAndForgetsAFullGroup) {
    MakeSmokeEmitter(0, 0, 2);
    ObjNode* smoke = EffectObject(3010);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->Type, 2);
    smoke->StatusBits |= STATUS_BIT_ALWAYS_ACTIVE;
    Frames(11);
    ASSERT_TRUE(VerifyParticleGroup(smoke->ParticleGroup, smoke->ParticleMagic));
    const ParticleGroupRecord& r = gParticleGroups[smoke->ParticleGroup];
    EXPECT_EQ(r.pool->allocated, 4);  // a pair at once and a pair 0.1 s later
    EXPECT_EQ(r.particleTextureNum, 14);
    EXPECT_EQ(r.dstBlend, GLenum(GL_ONE));

    // A full group is let go; the next puff starts a new one.
    const int32_t first = smoke->ParticleGroup;
    while (!AddParticle(int16_t(first), {0, 0, 0})) {
    }
    // 0.1 s reaches the next puff, which finds no room and sets the index to -1 without making a
    // group. The replacement appears one interval later.
    Frames(10);
    EXPECT_EQ(smoke->ParticleGroup, -1);
    Frames(10);
    EXPECT_NE(smoke->ParticleGroup, -1);
    EXPECT_NE(smoke->ParticleGroup, first);
}

TEST_F(Effects, DebrisChunksFlyOutHurtAndShrinkAway) {
    // A one-triangle stand-in for a global model.
    MOVertexArrayData d = {};
    d.numPoints = 3;
    d.numTriangles = 1;
    d.points = static_cast<Point3D*>(AllocPtrClear(3 * int32_t(sizeof(Point3D))));
    d.points[1] = {10, 0, 0};
    d.points[2] = {0, 10, 0};
    d.triangles = static_cast<MOTriangleIndices*>(AllocPtrClear(int32_t(sizeof(MOTriangleIndices))));
    d.triangles[0] = {{0, 1, 2}};
    // Enters the triangle as model 0 of the global group. With the count set to 1 below, model 5
    // is out of range and must be refused.
    gQV3DGroupList[MODELGROUP_GLOBAL][0] = MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &d);
    gQV3DModelBBoxList[MODELGROUP_GLOBAL][0] = {{0, 0, 0}, {10, 10, 0}, 0};
    gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] = 1;

    const Point3D at = {0, 100, 0};
    MakeDebrisChunks(&at, 0, 0.1f);  // 0.06 after the 0.6 cut: too small
    MakeDebrisChunks(&at, 5, 1);     // no such model
    MakeDebrisChunks(&at, 0, 1);
    std::vector<ObjNode*> chunks;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->Slot == 479) chunks.push_back(n);
    // All 14 come from the third call, so the two calls before it made nothing.
    ASSERT_EQ(chunks.size(), 14u);
    for (ObjNode* c : chunks) {
        EXPECT_EQ(c->CType, 0x400u);
        EXPECT_FLOAT_EQ(c->Damage, 0.1f);
        EXPECT_FLOAT_EQ(c->Scale.x, 0.6f);
        EXPECT_NEAR(VectorLength3D(&c->Delta), 400, 0.1f);
        EXPECT_GE(c->Delta.y, 0);
        EXPECT_TRUE(c->StatusBits & STATUS_BIT_EXPLICIT_MATRIX);
    }
    // Chunks start at scale 0.6 and lose 0.7 a second: after 85 frames 0.005 is left, and after 87
    // the loss of 0.609 is more than they had.
    Frames(85);  // 0.85 s x 0.7 = 0.595
    int left = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) left += n->Slot == 479;
    EXPECT_EQ(left, 14);
    Frames(2);
    left = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) left += n->Slot == 479;
    EXPECT_EQ(left, 0);

    MO_DisposeObjectReference(gQV3DGroupList[MODELGROUP_GLOBAL][0]);
    gQV3DGroupList[MODELGROUP_GLOBAL][0] = nullptr;
    gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] = 0;
}
