/*
 * Runs objects that walk along a spline through priming, moving, taking off and clearing, on a
 * flat strip of test terrain. PrimeSplines calls PrimeWalker for each item of type 4, which makes
 * a node and enters it in the spline object list; MoveSplineObjects then calls SplineMove through
 * that list, whether or not the node is linked in the ordinary object list. The tests steer
 * SplineMove through two globals, the move counter and the node to delete. The terrain and the
 * object manager must exist before anything is primed.
 */
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "support/fatal_capture.h"
#include "support/world_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"

namespace {

int gMoves = 0;
// When set, the next SplineMove of a different node deletes this one and clears the pointer, so it
// happens once.
ObjNode* gDeleteDuringMove = nullptr;

void SplineMove(ObjNode* theNode) {
    gMoves++;
    if (gDeleteDuringMove && theNode != gDeleteDuringMove) {
        DeleteObject(gDeleteDuringMove);
        gDeleteDuringMove = nullptr;
    }
    // The order matters: the placement advances, the coordinates follow from it, and the link into
    // the object list is then decided by the new position.
    AdvanceOnSpline(theNode, 1.0f);
    PlaceObjectOnSpline(theNode);
    SyncSplineObjectWithActiveArea(theNode);
}

bool PrimeWalker(int32_t splineNum, SplineItem* item) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.slot = 100;
    def.moveCall = SplineMove;
    def.flags = STATUS_BIT_ON_SPLINE;
    def.scale = 1;
    ObjNode* node = MakeNewObject(&def);
    node->SplineItemLink = item;
    // The spline number and the placement have to be set before PlaceObjectOnSpline, which finds
    // the position from them.
    node->SplineNum = uint8_t(splineNum);
    node->SplinePlacement = item->placement;
    PlaceObjectOnSpline(node);
    AddToSplineObjectList(node, true);
    return true;
}

bool InList(const ObjNode* node) {
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n == node) return true;
    return false;
}

class SplineObjects : public ::testing::Test {
protected:
    void SetUp() override {
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = 128;  // 16 x 16 supertiles of 1200
        MakeTestTerrain(spec);
        InitObjectManager();
        // One straight spline along x at z 600: 0 .. 19200 world units (2048 map units), 4 points.
        gNumSplines = 1;
        gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
        Spline& s = gSplineList[0];
        s.numPoints = 4;
        s.points = static_cast<SplinePoint*>(AllocPtrClear(4 * sizeof(SplinePoint)));
        // Still in map units. PrimeSplines multiplies by 9.375, so point 2 at 1024 ends up at x
        // 9600 and z 64 becomes 600.
        for (int p = 0; p < 4; p++) s.points[p] = {p * 512.0f, 64.0f};
        s.numItems = 2;
        s.items = static_cast<SplineItem*>(AllocPtrClear(2 * sizeof(SplineItem)));
        s.items[0] = {0.0f, 4, {}, 0};
        s.items[1] = {0.5f, 4, {}, 0};
        gSplineItemPrimeRoutines[4] = PrimeWalker;
        gSuperTileActiveRange = 3;
        // At speed 1 over 4 points a frame advances the placement by 1 x 0.25 / 4 = 0.0625.
        gSecondsPerFrame = 0.25f;
        gMoves = 0;
    }
    void TearDown() override {
        gSplineItemPrimeRoutines[4] = NilSplineItem;
        DeleteAllObjects();
        DisposeObjectManager();
        DisposeTestTerrain();
        gSecondsPerFrame = 0;
    }
};

TEST_F(SplineObjects, FarObjectsKeepMovingButLeaveTheObjectList) {
    UpdateActiveSuperTiles(600, 600);  // active cells 0..3 in x
    PrimeSplines();
    ASSERT_EQ(gNumSplineObjects, 2);
    ObjNode* nearNode = gSplineObjectList[0];
    ObjNode* farNode = gSplineObjectList[1];
    EXPECT_TRUE(gSplineList[0].items[0].flags & ITEM_FLAG_IN_USE);
    // Placement 0.5 is point 2 of 4, which lies in cell 8 (9600 / 1200) and so outside the active
    // cells.
    EXPECT_FLOAT_EQ(farNode->Coord.x, 9600);

    MoveSplineObjects();
    EXPECT_EQ(gMoves, 2);
    EXPECT_TRUE(InList(nearNode));
    EXPECT_FALSE(InList(farNode));
    EXPECT_TRUE(farNode->StatusBits & STATUS_BIT_DETACHED);
    EXPECT_NEAR(farNode->SplinePlacement, 0.5f + 0.25f / 4, 1e-6f);

    // The camera goes to the far one: it is linked back in.
    UpdateActiveSuperTiles(10000, 600);
    // After this second step the far node is at placement 0.625, x 12000, and the near one at
    // 0.125, x 2400.
    MoveSplineObjects();
    EXPECT_TRUE(InList(farNode));
    EXPECT_FALSE(InList(nearNode));
}

TEST_F(SplineObjects, DeletingDuringThePassLeavesANullSlot) {
    UpdateActiveSuperTiles(600, 600);
    PrimeSplines();
    ObjNode* second = gSplineObjectList[1];
    gDeleteDuringMove = second;
    MoveSplineObjects();
    EXPECT_EQ(gMoves, 1);  // the deleted one is skipped
    // The slot is emptied but the count stays 2, so no other entry shifts while the pass is
    // walking the list.
    EXPECT_EQ(gSplineObjectList[1], nullptr);
    EXPECT_EQ(gNumSplineObjects, 2);
}

TEST_F(SplineObjects, PlacementLapsTakingOffAndClearing) {
    UpdateActiveSuperTiles(600, 600);
    PrimeSplines();
    ObjNode* node = gSplineObjectList[0];
    node->SplinePlacement = 1.0f;
    PlaceObjectOnSpline(node);
    EXPECT_FLOAT_EQ(node->SplinePlacement, SPLINE_PLACEMENT_MAX);
    // 0.999 + 0.0625 passes the end, so 0.999 is taken off again and the lap is reported.
    EXPECT_TRUE(AdvanceOnSpline(node, 1.0f));
    EXPECT_NEAR(node->SplinePlacement, 0.0625f, 1e-5f);

    node->SplinePlacement = 0.99f;
    // 0.99 + 0.0625 stops at the maximum and turns round; the next step goes back by 0.0625.
    AdvanceOnSplinePingPong(node, 1.0f);
    EXPECT_TRUE(node->StatusBits & STATUS_BIT_SPLINE_REVERSE);
    AdvanceOnSplinePingPong(node, 1.0f);
    EXPECT_NEAR(node->SplinePlacement, SPLINE_PLACEMENT_MAX - 0.0625f, 1e-5f);

    TakeObjectOffSpline(node, nullptr);
    EXPECT_FALSE(node->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(node->SplineObjectIndex, -1);
    EXPECT_EQ(gSplineObjectList[0], nullptr);
    EXPECT_TRUE(InList(node));
    EXPECT_TRUE(gSplineList[0].items[0].flags & ITEM_FLAG_IN_USE);  // not made again

    const int32_t before = gNumObjectNodes;
    // Node 0 has already left the list, so only the second node is deleted here. The count is
    // compared after the queue is flushed.
    ClearSplineObjectList();
    EXPECT_EQ(gNumSplineObjects, 0);
    FlushObjectDeleteQueue();
    EXPECT_EQ(gNumObjectNodes, before - 1);
}

TEST_F(SplineObjects, TheListHoldsAHundred) {
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.scale = 1;
    ObjNode* node = MakeNewObject(&def);
    node->SplineNum = 0;
    for (int i = 0; i < MAX_SPLINE_OBJECTS; i++) AddToSplineObjectList(node, false);
    EXPECT_FATAL_AROUND(AddToSplineObjectList(node, false), "AddToSplineObjectList:", ": gNumSplineObjects < MAX_SPLINE_OBJECTS");
    // All slots hold the same node, so they are emptied by hand and the node itself goes with
    // DeleteAllObjects in TearDown.
    for (ObjNode*& slot : gSplineObjectList) slot = nullptr;
    gNumSplineObjects = 0;
}

}  // namespace
