// The park's bee hive and its kindling on the player test world: claiming
// the kindling laid by the shut hive, a buddy bug lighting it, the door's
// timing, the 51 bees, and the entrance that ends the level.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/bee_hive.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/park_world.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Drives the hive, kindling, buddy bug and bees by calling their move routines by hand, one call a
// frame, and checks what they leave in the shared quest counters and object fields. Kindling near
// the hive passes from MoveKindling to MoveBurningKindling when MoveBeeHive claims it, and can
// gain the target bit on a later call. A bug's strike sets hiveLit, after which the hive opens its
// chained door and counts bees out until a player at the entrance can finish the level. The
// counters outlive single calls, so tests that loop over cases set or clear them.
constexpr float kDt = 1.0f / 60;

// The hive stands at (3000, 3000) and the player starts about 4243 away at (6000, 6000), so moving
// the hive does not find him at the entrance until a test brings him there with PutPlayer.
class BeeHive : public ParkWorld {
protected:
    void SetUp() override {
        ParkWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_BUMBLEBEE);
        LoadASkeleton(SKELETON_TYPE_BUDDYBUG);
        // The routine table must be filled before Add calls through it to make the hive.
        RegisterGameplayRoutines();
        gLevelCompleted = false;
        player_ = MakeStandingPlayer(6000, 6000);
        hive_ = Add(TERRAIN_ITEM_BEE_HIVE, {}, 3000, 3000);
    }
    void TearDown() override {
        DeleteAllObjects();
        // These globals outlive the fixture, so a level completed here would still read as
        // completed in the next test.
        gLevelCompleted = false;
        gLevelCompletionTimer = 0;
        ParkWorld::TearDown();
    }

    // The record goes into items_ rather than a local because the object keeps a pointer to it,
    // and that pointer is how the new object is found in the list. The array holds 64 records for
    // each test, the hive's included. The result is null when the routine accepts the item but
    // makes no object.
    ObjNode* Add(uint16_t type, std::array<uint8_t, 4> parm, float x, float z) {
        items_[numItems_] = {int32_t(x), int32_t(z), type, {parm[0], parm[1], parm[2], parm[3]}, ITEM_FLAG_IN_USE};
        TerrainItem* item = &items_[numItems_++];
        EXPECT_TRUE(gTerrainItemAddRoutines[type](item, x, z));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    // A piece of kindling that has fallen to rest at (x, z).
    ObjNode* Kindling(float x, float z, uint8_t piece = 0) {
        ObjNode* k = Add(TERRAIN_ITEM_KINDLING, {piece, 0, 0, 0}, x, z);
        // Thirty frames is half a second for the piece to settle; the claim needs
        // STATUS_BIT_ON_GROUND.
        for (int i = 0; i < 30 && k->MoveCall == MoveKindling; i++) MoveKindling(k);
        return k;
    }
    // Every moving object's frame, as the move pass runs it.
    static void Frame() {
        // NextNode is read after the move, so an object that deletes itself must stay readable
        // until the loop ends; that is why the delete queue is flushed only afterwards. The player
        // is skipped, which leaves him where PutPlayer set him.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && n->MoveCall && n != gPlayerStatus.objNode) n->MoveCall(n);
        FlushObjectDeleteQueue();
    }
    static int CountBees() {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == MoveHiveBee && node->CType != INVALID_NODE_FLAG) n++;
        return n;
    }
    // The old position, collision box and status copy move along with the object, so the jump does
    // not look like motion and readers of either position agree.
    void PutPlayer(const Point3D& at) {
        player_->Coord = player_->OldCoord = at;
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = at;
    }

    ObjNode* player_ = nullptr;
    ObjNode* hive_ = nullptr;
    TerrainItem items_[64] = {};
    int numItems_ = 0;
};

TEST_F(BeeHive, TheHiveIsAPlatformWithItsDoorAndThreeBoxes) {
    ASSERT_NE(hive_, nullptr);
    EXPECT_EQ(hive_->CType, 0x2000C0u);
    EXPECT_EQ(hive_->NumCollisionBoxes, 3);
    EXPECT_FLOAT_EQ(hive_->Scale.x, 2.0f);
    ObjNode* door = hive_->ChainChild;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Type, BEE_HIVE_DOOR_MODEL);
    // The door point (-135, 350, -50) of the hive at scale 2.
    EXPECT_NEAR(door->Coord.x, 3000 - 270, 0.1f);
    EXPECT_NEAR(door->Coord.y, hive_->Coord.y + 700, 0.1f);
    EXPECT_NEAR(door->Coord.z, 3000 - 100, 0.1f);
    // The door hangs on the hive's chain, so deleting the hive must take it along.
    DeleteObject(hive_);
    EXPECT_EQ(door->CType, INVALID_NODE_FLAG);
}

TEST_F(BeeHive, KindlingIsACarryableOfTwoPiecesAndAPieceOutOfRangeMakesNothing) {
    for (uint8_t piece : {0, 1}) {
        ObjNode* k = Add(TERRAIN_ITEM_KINDLING, {piece, 0, 0, 0}, 5000, 5000 + 300 * piece);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Type, KINDLING_MODEL + piece);
        EXPECT_EQ(k->Slot, 281 + piece);
        EXPECT_EQ(k->Category, CATEGORY_KINDLING);
        EXPECT_EQ(k->Kind, CARRY_KIND_KINDLING);
        EXPECT_EQ(k->CType, 0x14040u);
        EXPECT_EQ(k->KickCallback, KickCarryable);
        EXPECT_EQ(k->DropCallback, DropCarryable);
    }
    // Two is the first piece number past the valid 0 and 1. Add still expects the routine to
    // return true here, so a bad piece counts as handled and simply leaves no object.
    EXPECT_EQ(Add(TERRAIN_ITEM_KINDLING, {2, 0, 0, 0}, 5000, 5800), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_KINDLING, {255, 0, 0, 0}, 5000, 5800), nullptr);
}

// Pieces lying within 300 of the shut hive are claimed each frame; they
// become buddy-bug targets only once at least five lay there the frame before,
// and the walk stops at six.
TEST_F(BeeHive, KindlingAtTheHiveBecomesATargetOnceFiveLieThere) {
    struct Case {
        int pieces;
        int claimed;
        bool target;
    };
    for (const Case c : {Case{4, 4, false}, Case{5, 5, true}, Case{8, 6, true}}) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces");
        std::vector<ObjNode*> pieces;
        // The pieces sit on a circle of radius 200, one radian apart, well inside the claim range.
        for (int i = 0; i < c.pieces; i++)
            pieces.push_back(Kindling(3000 + 200 * std::cos(float(i)), 3000 + 200 * std::sin(float(i))));
        // At 350 from the hive this piece lies just out of range and must keep its carryable state
        // through both calls.
        ObjNode* far = Kindling(3000, 3350);
        MoveBeeHive(hive_);
        EXPECT_EQ(gQuestCounters.numKindlingAtHive, c.claimed);
        for (ObjNode* k : pieces)
            if (k->MoveCall == MoveBurningKindling) {
                // The exact match proves that no target bit is set on the first call, even with
                // five or more pieces, because the count from the frame before was still 0.
                EXPECT_EQ(k->CType, uint32_t(CTYPE_PLAYERONLY));
            }
        MoveBeeHive(hive_);
        int targets = 0, claimed = 0;
        for (ObjNode* k : pieces) {
            if (k->MoveCall != MoveBurningKindling) continue;
            claimed++;
            EXPECT_EQ(k->KickCallback, nullptr);
            if (k->CType & CTYPE_BUDDY_TARGET) targets++;
        }
        EXPECT_EQ(claimed, c.claimed);
        EXPECT_EQ(targets, c.target ? c.claimed : 0);
        EXPECT_EQ(far->MoveCall, MoveKindling);
        EXPECT_EQ(far->CType, 0x14040u);
        for (ObjNode* k : pieces) DeleteObject(k);
        DeleteObject(far);
        // The hive is shared by all the cases. Five left over from the second case would let the
        // third one's pieces become targets on their first call.
        gQuestCounters.numKindlingAtHive = 0;
    }
}

TEST_F(BeeHive, HeldOrFallingKindlingIsNotClaimedAndClaimedKindlingStaysPut) {
    ObjNode* held = Kindling(3100, 3000);
    gPlayerStatus.heldObj = held;
    ObjNode* falling = Kindling(3000, 3100);
    // All three pieces lie 100 from the hive, so only being held or off the ground can keep the
    // first two from being claimed.
    falling->StatusBits &= ~STATUS_BIT_ON_GROUND;
    ObjNode* lying = Kindling(2900, 3000);
    MoveBeeHive(hive_);
    EXPECT_EQ(gQuestCounters.numKindlingAtHive, 1);
    EXPECT_EQ(held->MoveCall, MoveKindling);
    EXPECT_EQ(falling->MoveCall, MoveKindling);
    ASSERT_EQ(lying->MoveCall, MoveBurningKindling);
    gPlayerStatus.heldObj = nullptr;

    // Kicked or pushed, it does not move.
    lying->Delta = {500, 300, 0};
    const Point3D at = lying->Coord;
    for (int i = 0; i < 10; i++) lying->MoveCall(lying);
    EXPECT_FLOAT_EQ(lying->Coord.x, at.x);
    EXPECT_FLOAT_EQ(lying->Coord.y, at.y);
}

// Five pieces at the hive, a buddy bug sent at them: the strike lights the
// hive, the kindling burns, the door creaks open after 2 s at 2 radians a
// second, 51 bees come out 0.17 s apart, and the entrance then ends the level.
TEST_F(BeeHive, ABuddyBugLightsTheKindlingAndTheBeesComeOut) {
    std::vector<ObjNode*> pieces;
    // The x values run from 2880 to 3120, so the outermost pieces are about 233 from the hive and
    // all five are in range.
    for (int i = 0; i < 5; i++) pieces.push_back(Kindling(3000 + 60 * float(i - 2), 3200, uint8_t(i % 2)));
    MoveBeeHive(hive_);
    // The first call counts the five pieces and the second, seeing that count, makes them targets.
    MoveBeeHive(hive_);
    ASSERT_TRUE(pieces[2]->CType & CTYPE_BUDDY_TARGET);

    const float y = pieces[2]->Coord.y + 20;
    const Point3D bugAt = {3000, y, 3700};
    MakeBuddyBug(&bugAt);
    ObjNode* bug = gPlayerStatus.buddies[0];
    ASSERT_NE(bug, nullptr);
    bug->Coord = bugAt;
    // Heading 0 points along -z, from the bug at z 3700 straight at the middle piece at z 3200.
    bug->Rot.y = 0;
    bug->Mode = BUDDY_MODE_ATTACK;
    for (int i = 0; i < 300 && bug->CType != INVALID_NODE_FLAG; i++) bug->MoveCall(bug);
    ASSERT_EQ(gQuestCounters.hiveLit, 1);
    EXPECT_EQ(gQuestCounters.numBeesOut, 0);

    // The claimed kindling burns: no longer a target, smoking and flaming.
    Frame();
    for (ObjNode* k : pieces) {
        EXPECT_EQ(k->CType, uint32_t(CTYPE_PLAYERONLY));
        // Each piece owns two particle groups, and each group's magic number is checked with its
        // index to show that the index still refers to that group.
        EXPECT_TRUE(VerifyParticleGroup(k->ParticleGroup, k->ParticleMagic));
        EXPECT_TRUE(VerifyParticleGroup(k->Special[0], uint32_t(k->Special[1])));
    }

    ObjNode* door = hive_->ChainChild;
    ASSERT_NE(door, nullptr);
    Point3D entrance;
    FindHiveEntrance(hive_, &entrance);
    // He waits at the entrance from the start, so completion depends on the bee count alone.
    PutPlayer(entrance);
    float t = kDt;
    float creakAt = -1, openAt = -1, firstBee = -1, lastBee = -1, completedAt = -1;
    int bees = 0;
    // Fifteen seconds leaves room to spare: 2 s of delay, about 0.79 s of door swing and 50 gaps
    // of 0.17 s come to roughly 11.3 s.
    for (int f = 0; f < 60 * 15; f++, t += kDt) {
        Frame();
        if (creakAt < 0 && EffectPlaying(EFFECT_DOORCREAK)) creakAt = t;
        if (openAt < 0 && HiveDoorAngle(door) >= PI_HALF) openAt = t;
        if (gQuestCounters.numBeesOut > bees) {
            if (firstBee < 0) firstBee = t;
            lastBee = t;
            bees = gQuestCounters.numBeesOut;
        }
        if (completedAt < 0 && gLevelCompleted) {
            completedAt = t;
            // The level completes on the fiftieth bee, not the last; the fifty-first still comes
            // out afterwards.
            EXPECT_EQ(gQuestCounters.numBeesOut, 50);
        }
        ASSERT_LE(HiveDoorAngle(door), PI_HALF);
    }
    EXPECT_NEAR(creakAt, 2.0f, 2 * kDt);
    EXPECT_NEAR(openAt, 2.0f + PI_HALF / 2, 2 * kDt);
    EXPECT_NEAR(firstBee, openAt, 2 * kDt);
    EXPECT_EQ(gQuestCounters.numBeesOut, BEES_IN_HIVE);
    EXPECT_EQ(CountBees(), BEES_IN_HIVE);
    // At 60 frames a second 0.17 s is 10.2 frames, and bees leave on whole frames. Even if every
    // gap were rounded up to 11 frames, or 0.183 s, the average would stay within one frame of the
    // target.
    EXPECT_NEAR((lastBee - firstBee) / float(BEES_IN_HIVE - 1), 0.17f, kDt);
    EXPECT_GT(completedAt, 0);
    EXPECT_FLOAT_EQ(door->Rot.y, hive_->Rot.y - PI_HALF);
    EXPECT_FLOAT_EQ(gLevelCompletionTimer, 0);
}

TEST_F(BeeHive, TheEntranceEndsTheLevelOnlyWithinFiftyOnceFiftyBeesAreOut) {
    Point3D entrance;
    FindHiveEntrance(hive_, &entrance);
    struct Case {
        const char* name;
        bool lit;
        int32_t beesOut;
        float away;
        bool completes;
    };
    const Case cases[] = {
        {"49 bees out", true, 49, 0, false},
        {"50 bees out", true, 50, 0, true},
        {"50 bees out, 49 away", true, 50, 49, true},
        {"50 bees out, 51 away", true, 50, 51, false},
        // The count is not reset at a level start: an unlit hive never finishes.
        {"unlit with a count left over", false, 51, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLevelCompleted = false;
        gQuestCounters.hiveLit = c.lit;
        gQuestCounters.numBeesOut = c.beesOut;
        // Each case gets one call from the same starting time, so no time carries over from the
        // case before.
        hive_->Timer = 0;
        // The offset is vertical, so the cases at 49 and 51 also show that height counts towards
        // the distance.
        PutPlayer({entrance.x, entrance.y + c.away, entrance.z});
        MoveBeeHive(hive_);
        EXPECT_EQ(gLevelCompleted, c.completes);
    }
}

TEST_F(BeeHive, ABeeFliesAtSixHundredAndGoesOnceCulledAndFar) {
    LightHiveKindling();
    // Three seconds is past the 2 s delay, and with the door set fully open a single call releases
    // the first bee.
    hive_->Timer = 3;
    HiveDoorAngle(hive_->ChainChild) = PI_HALF;
    MoveBeeHive(hive_);
    ASSERT_EQ(CountBees(), 1);
    ObjNode* bee = nullptr;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->MoveCall == MoveHiveBee) bee = n;
    const float heading = bee->Rot.y;
    // The bee leaves a quarter turn from the hive's heading, with up to 0.3 radians of scatter to
    // either side.
    EXPECT_NEAR(heading, hive_->Rot.y + PI_HALF, 0.3f + 1e-4f);
    EXPECT_LE(bee->Delta.y, 0);
    EXPECT_GE(bee->Delta.y, -400);
    for (int i = 0; i < 60; i++) MoveHiveBee(bee);
    EXPECT_NEAR(std::hypot(bee->Delta.x, bee->Delta.z), 600, 0.01f);
    EXPECT_LE(bee->Delta.y, 100);
    // Being 2500 away is not enough by itself; the bee goes only when the culled bit, set by hand
    // below, is up as well.
    PutPlayer({bee->Coord.x + 2500, bee->Coord.y, bee->Coord.z});
    MoveHiveBee(bee);
    EXPECT_NE(bee->CType, INVALID_NODE_FLAG);
    bee->StatusBits |= STATUS_BIT_CULLED;
    MoveHiveBee(bee);
    EXPECT_EQ(bee->CType, INVALID_NODE_FLAG);
}

}  // namespace
