// The moth against the player: the grab within 150 onto its path, one carrier
// at a time, the release at the path's end, the rolling ball that scares it,
// and path numbers that name no primed path.
#include <gtest/gtest.h>

#include "gameplay/enemies/moth.h"
#include "gameplay/items/carryables.h"
#include "support/creature_world.h"
#include "world/terrain_items.h"

namespace {

constexpr int32_t kPathPoints = 1000;

class Moth : public CreatureWorld {
protected:
    void SetUp() override {
        SetUpCreature(SKELETON_TYPE_MOTH, SOUND_BANK_CLOSET);
        // Path 0 is spline 0, a line along x from the player; spline 1 is a
        // second line 2000 further along z.
        MakeSplines(2, kPathPoints, [](int32_t s, int32_t i) {
            return SplinePoint{2000 + float(i) * 5, 3000 + float(s) * 2000};
        });
        items_[0] = {0.5f, TERRAIN_ITEM_MOTH, {0, 0, 0, 0}, 0};
        items_[1] = {0.5f, TERRAIN_ITEM_MOTH, {1, 0, 0, 0}, 0};
        PrimeMothPath(0, &items_[0]);
        PrimeMothPath(1, &items_[1]);
        PutPlayer({3000, Ground(3000, 3000), 3000});
    }

    // A counted moth of the path number, in the mode, at the point.
    ObjNode* MakeAt(uint8_t pathNum, int mode, const Point3D& at) {
        item_ = {int32_t(at.x), int32_t(at.z), TERRAIN_ITEM_MOTH, {pathNum, 0, 0, 0}, 0};
        EXPECT_TRUE(AddMoth(&item_, at.x, at.z));
        ObjNode* moth = nullptr;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->MoveCall == MoveMoth && n->Mode == MOTH_MODE_WANDER && n->TerrainItemLink == &item_) moth = n;
        EXPECT_NE(moth, nullptr);
        moth->Mode = mode;
        moth->Coord = moth->OldCoord = at;
        moth->Delta = {0, 0, 0};
        return moth;
    }
    // A point at 3D distance d from the player, level with him.
    Point3D Beside(float d) const {
        const Point3D& p = gPlayerStatus.coord;
        return {p.x + d, p.y, p.z};
    }

    SplineItem items_[2];
    TerrainItem item_;
};

TEST_F(Moth, AnItemWithTheNoMothBitCountsAsInUseAndMakesNothing) {
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_MOTH, {0, 0, 0, 1}, 0};
    const int32_t before = gNumObjectNodes;
    EXPECT_TRUE(AddMoth(&item, 3000, 3000));
    EXPECT_EQ(gNumObjectNodes, before);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_MOTH], 0);
}

// Within 150 the chasing moth takes the player onto its path, starting at the
// tested path point nearest to it; at 150 or more it only closes in.
TEST_F(Moth, GrabsThePlayerWithin150OntoItsPath) {
    struct Case {
        float distance;
        bool grabs;
    };
    for (const Case c : {Case{140, true}, Case{160, false}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        ObjNode* moth = MakeAt(1, MOTH_MODE_CHASE, Beside(c.distance));
        MoveMoth(moth);
        if (c.grabs) {
            EXPECT_EQ(moth->Mode, MOTH_MODE_CARRY);
            EXPECT_EQ(gPlayerCarrier, moth);
            EXPECT_EQ(moth->SplineNum, 1);
            // The moth is at x 3140; the tested points lie every 500 from x 2000.
            EXPECT_FLOAT_EQ(moth->SplinePlacement, 200.0f / kPathPoints);
            EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_CARRIED);
        } else {
            EXPECT_EQ(moth->Mode, MOTH_MODE_CHASE);
            EXPECT_EQ(gPlayerCarrier, nullptr);
        }
        DeleteObject(moth);
        gPlayerCarrier = nullptr;
        SetAnim(player_, PLAYER_ANIM_STAND);
    }
}

// While one moth carries the player, a chasing moth flies off and a
// wandering one near him does not start to chase.
TEST_F(Moth, OnlyOneMothCarriesThePlayer) {
    ObjNode* first = MakeAt(0, MOTH_MODE_CHASE, Beside(100));
    ObjNode* second = MakeAt(0, MOTH_MODE_CHASE, Beside(120));
    ObjNode* third = MakeAt(0, MOTH_MODE_WANDER, Beside(200));
    MoveMoth(first);
    ASSERT_EQ(gPlayerCarrier, first);
    MoveMoth(second);
    MoveMoth(third);
    EXPECT_EQ(second->Mode, MOTH_MODE_FLY_OFF);
    EXPECT_EQ(third->Mode, MOTH_MODE_WANDER);
    EXPECT_EQ(gPlayerCarrier, first);
}

// Carried along the path, the player is let go once the moth passes its end;
// the moth then climbs away and is removed when it is culled. A carrier that
// is deleted mid-path lets go as well.
TEST_F(Moth, ThePathsEndOrTheMothsDeletionReleasesThePlayer) {
    ObjNode* moth = MakeAt(0, MOTH_MODE_CHASE, Beside(100));
    MoveMoth(moth);
    ASSERT_EQ(gPlayerCarrier, moth);
    moth->SplinePlacement = 0.99f;
    int frames = 0;
    while (moth->Mode == MOTH_MODE_CARRY && frames++ < 200) MoveMoth(moth);
    EXPECT_EQ(moth->Mode, MOTH_MODE_FLY_OFF);
    EXPECT_EQ(gPlayerCarrier, nullptr);
    const float y = moth->Coord.y;
    MoveMoth(moth);
    EXPECT_GT(moth->Delta.y, 0);
    EXPECT_GT(moth->Coord.y, y);
    moth->StatusBits |= STATUS_BIT_CULLED;
    MoveMoth(moth);
    EXPECT_EQ(moth->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_MOTH], 0);

    SetAnim(player_, PLAYER_ANIM_STAND);
    ObjNode* other = MakeAt(0, MOTH_MODE_CHASE, Beside(100));
    MoveMoth(other);
    ASSERT_EQ(gPlayerCarrier, other);
    DeleteEnemy(other);
    EXPECT_EQ(gPlayerCarrier, nullptr);
}

// A path number past the table, one no spline primed, or a primed spline
// the level does not hold: no grab, the moth flies off, nothing is read
// outside the tables.
TEST_F(Moth, APathNumberThatNamesNoPathMeansNoGrab) {
    struct Case {
        uint8_t pathNum;
        int32_t splineOfPath3;
    };
    for (const Case c : {Case{10, -1}, Case{255, -1}, Case{3, -1}, Case{3, 7}}) {
        SCOPED_TRACE(testing::Message() << "path " << int(c.pathNum) << " spline " << c.splineOfPath3);
        gMothPaths[3] = c.splineOfPath3;
        ObjNode* moth = MakeAt(c.pathNum, MOTH_MODE_CHASE, Beside(100));
        MoveMoth(moth);
        EXPECT_EQ(moth->Mode, MOTH_MODE_FLY_OFF);
        EXPECT_EQ(gPlayerCarrier, nullptr);
        EXPECT_NE(player_->Skeleton->animNum, PLAYER_ANIM_CARRIED);
        DeleteObject(moth);
    }
}

TEST_F(Moth, APathItemBeyondTheTableIsFatal) {
    SplineItem item = {0, TERRAIN_ITEM_MOTH, {10, 0, 0, 0}, 0};
    EXPECT_FATAL(PrimeMothPath(0, &item), "PrimeMothPath: pathNum > MAX_MOTH_PATHS");
}

// Paths are forgotten at every level start, so a path of the last level is
// never taken for one of this level.
TEST_F(Moth, TheLevelStartForgetsThePaths) {
    ASSERT_EQ(gMothPaths[0], 0);
    InitEnemyManager();
    for (int32_t s : gMothPaths) EXPECT_EQ(s, -1);
}

// A moth that meets the player carrying the rolling ball flies off for good:
// its item is not offered again this level.
TEST_F(Moth, TheRollingBallScaresAMothOffForGood) {
    ObjNode* ball = MakeCustomDrawObject(100, nullptr, nullptr);
    ball->Kind = CARRY_KIND_ROLLING_BALL;
    gPlayerStatus.heldObj = ball;
    ObjNode* moth = MakeAt(0, MOTH_MODE_WANDER, Beside(100));
    MoveMoth(moth);
    EXPECT_EQ(moth->Mode, MOTH_MODE_FLY_OFF);
    EXPECT_EQ(moth->TerrainItemLink, nullptr);
    gPlayerStatus.heldObj = nullptr;
}

}  // namespace
