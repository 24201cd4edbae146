/*
 * Drives the collision code with hand-placed blocks and a 20-unit mover, then reads the outcome
 * from shared globals. In most tests the place where the mover was made gives last frame's box,
 * and MoveTo supplies the new position and velocity through gMoveCoord and gMoveDelta.
 * HandleCollisions corrects those two in place, returns the sides that were hit and leaves its
 * contacts in gCollisionList, counted by gNumCollisions. Later tests call the detection and the
 * box, point, player and line queries directly. Touch routines talk to the tests through three
 * globals, which the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "object_fixture.h"
#include "support/fatal_capture.h"

namespace {

// Touch routines are plain functions without a context argument, so the count they report and the
// answers they give are kept in these globals.
int gTouchCalls = 0;
bool gTouchSolid = false;
bool gTouchKeeps = false;

bool CountingTouch(ObjNode*, ObjNode*, uint16_t) {
    gTouchCalls++;
    // Tells the running collision pass to leave gMoveDelta alone for this contact.
    // TouchCanKeepTheMoversVelocity depends on it.
    if (gTouchKeeps) gTouchKeepsMoverDelta = 1;
    return gTouchSolid;
}

// A touch routine that runs a query of its own over an empty spot.
bool QueryingTouch(ObjNode*, ObjNode*, uint16_t) {
    // The count goes up before the nested query, and the result of that query is thrown away. The
    // full mask filters out no type, so only the remote position keeps the query from finding the
    // test's blocks.
    gTouchCalls++;
    CollideBoxWithObjects(-5000, -5100, 5000, 5100, 5100, 5000, 0xFFFFFFFF);
    return false;
}

}  // namespace

class Collision : public ObjectManagerTest {
protected:
    // The touch globals outlive a single test, so a count or answer left by one would leak into
    // the next. The base call has to stay, since it creates the object manager that MakeBlock and
    // MakeMover need.
    void SetUp() override {
        ObjectManagerTest::SetUp();
        gTouchCalls = 0;
        gTouchSolid = false;
        gTouchKeeps = false;
    }
};

// The mover's bottom goes from 105 to 95 and so crosses the top at 100, which makes this a hit on
// its bottom side. It is put back 0.01 above the top.
TEST_F(Collision, LandingOnATop) {
    ObjNode* block = MakeBlock(-50, 50, 0, 100);
    ObjNode* mover = MakeMover({0, 105, 0});
    uint8_t sides = MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_MISC, 0);
    EXPECT_EQ(sides, SIDE_BITS_BOTTOM);
    EXPECT_NEAR(gMoveCoord.y, 100.01f, 1e-4);
    // Landing halves the fall speed, -300 to -150, even though the bounce is 0; it does not zero
    // it.
    EXPECT_EQ(gMoveDelta.y, -150);
    EXPECT_TRUE(mover->StatusBits & STATUS_BIT_ON_GROUND);
    // The block lacks CTYPE_PLATFORM, so standing on it does not make it the mover's platform.
    EXPECT_EQ(mover->PlatformNode, nullptr);
    ASSERT_EQ(gNumCollisions, 1);
    EXPECT_EQ(gCollisionList[0].objectPtr, block);
    EXPECT_EQ(gCollisionList[0].sides, SIDE_BITS_BOTTOM);
}

TEST_F(Collision, LandingOnATopItWasExactlyLevelWith) {
    // Standing on a crate or a platform: last frame's bottom was the top itself.
    ObjNode* block = MakeBlock(-50, 50, 0, 100);
    // Old bottom and block top are both exactly 100. The crossing test has to count equality as
    // having been above; otherwise the step down to 97 would look like an old overlap and the
    // mover would sink in.
    ObjNode* mover = MakeMover({0, 100, 0});
    uint8_t sides = MoveTo(mover, {0, 97, 0}, {0, -150, 0}, CTYPE_MISC, 0);
    EXPECT_EQ(sides, SIDE_BITS_BOTTOM);
    EXPECT_NEAR(gMoveCoord.y, 100.01f, 1e-4);
    EXPECT_TRUE(mover->StatusBits & STATUS_BIT_ON_GROUND);
    ASSERT_EQ(gNumCollisions, 1);
    EXPECT_EQ(gCollisionList[0].objectPtr, block);
}

// The mover's top goes from 190 to 205, through the block's bottom at 200. The upward speed is
// cleared outright, and the bounce of 0.5 plays no part here.
TEST_F(Collision, HittingACeiling) {
    MakeBlock(-50, 50, 200, 300);
    ObjNode* mover = MakeMover({0, 170, 0});
    uint8_t sides = MoveTo(mover, {0, 185, 0}, {0, 300, 0}, CTYPE_MISC, 0.5f);
    EXPECT_EQ(sides, SIDE_BITS_TOP);
    EXPECT_NEAR(gMoveCoord.y + 20, 199.0f, 1e-4);  // top 1.0 below the bottom
    EXPECT_EQ(gMoveDelta.y, 0);
}

TEST_F(Collision, WallsStopOrBounce) {
    struct Case {
        float bounce;
        float expectedDeltaX;
    };
    // The mover's right side goes from 95 to 105, through the wall at 100, and ends at 99.99. A
    // bounce of 0.5 turns 300 into -150 and 0 stops it. The sign of the bounce does not matter, as
    // -0.5 also gives -150.
    for (Case c : {Case{0.5f, -150}, Case{0, 0}, Case{-0.5f, -150}}) {
        SCOPED_TRACE(c.bounce);
        MakeBlock(100, 200, 0, 100);
        ObjNode* mover = MakeMover({85, 10, 150});
        uint8_t sides = MoveTo(mover, {95, 10, 150}, {300, 0, 0}, CTYPE_MISC, c.bounce);
        EXPECT_EQ(sides, SIDE_BITS_RIGHT);
        EXPECT_NEAR(gMoveCoord.x + 10, 100 - 0.01f, 1e-4);
        EXPECT_FLOAT_EQ(gMoveDelta.x, c.expectedDeltaX);
        // Each round builds its own block and mover, so the old pair has to go or the next mover
        // would meet two walls.
        DeleteAllObjects();
    }
    // The other three walls push the other ways.
    MakeBlock(100, 200, 0, 100);
    // Left side from 205 to 195, through the wall's far face at 200; the mover is pushed out
    // towards positive x.
    ObjNode* mover = MakeMover({215, 10, 150});
    EXPECT_EQ(MoveTo(mover, {205, 10, 150}, {-300, 0, 0}, CTYPE_MISC, 0), SIDE_BITS_LEFT);
    EXPECT_NEAR(gMoveCoord.x - 10, 200.01f, 1e-4);
    // The mover is reused from a new place. The box is recomputed from Coord and then saved, so
    // that old and current box agree there. Without that last save the old box would still lie at
    // the earlier position, and the side would be worked out from the wrong start. From here the
    // front goes from z 95 to 105, through 100.
    mover->Coord = {150, 10, 85};
    SaveOldCollisionBoxes(mover);
    UpdateCollisionBoxFromCoord(mover);
    SaveOldCollisionBoxes(mover);
    EXPECT_EQ(MoveTo(mover, {150, 10, 95}, {0, 0, 300}, CTYPE_MISC, 0), SIDE_BITS_FRONT);
    EXPECT_NEAR(gMoveCoord.z + 10, 99.99f, 1e-4);
}

TEST_F(Collision, OverlapFromBeforeTheMove) {
    struct Case {
        uint32_t cBits;
        uint8_t expectedSides;
        int expectedRecords;
        bool pushed;
    };
    // The mover's box goes from -30..-10 to -28..-8 in x and z, inside the block both times, so no
    // face is crossed. A plain solid block then gives no contact at all; the touchable bit, or no
    // solid sides, gives a record without a push. With CBITS_SIDES_FROM_CENTER the sides come from
    // where the mover lies relative to the block's centre: at lower x and z, hence right and
    // front.
    const Case cases[] = {
        {CBITS_ALLSOLID, 0, 0, false},
        {CBITS_ALLSOLID | CBITS_TOUCHABLE, 0, 1, false},
        {CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER, SIDE_BITS_RIGHT | SIDE_BITS_FRONT, 1, true},
        {0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cBits);
        MakeBlock(-50, 50, 0, 100, CTYPE_MISC, c.cBits);
        ObjNode* mover = MakeMover({-20, 10, -20});
        uint8_t sides = MoveTo(mover, {-18, 10, -18}, {0, 0, 0}, CTYPE_MISC, 0);
        EXPECT_EQ(sides, c.expectedSides);
        EXPECT_EQ(gNumCollisions, c.expectedRecords);
        if (c.pushed) {
            EXPECT_NEAR(gMoveCoord.x + 10, -50 - 0.01f, 1e-3);
            EXPECT_NEAR(gMoveCoord.z + 10, -50 - 0.01f, 1e-3);
        } else {
            EXPECT_EQ(gMoveCoord.x, -18);
        }
        DeleteAllObjects();
    }
}

TEST_F(Collision, TouchRoutines) {
    // Not solid: the mover passes through, and the touch ends the passes.
    ObjNode* trigger = MakeBlock(-50, 50, 0, 100, CTYPE_TRIGGER);
    trigger->TouchCallback = CountingTouch;
    ObjNode* mover = MakeMover({0, 105, 0});
    // The block keeps its solid CBits throughout this test. It is the false returned by the
    // routine that cancels the hit, leaving a record whose sides are 0.
    EXPECT_EQ(MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_TRIGGER, 0), 0);
    EXPECT_EQ(gMoveCoord.y, 95);
    EXPECT_EQ(gTouchCalls, 1);
    EXPECT_EQ(mover->TouchedNode, trigger);
    EXPECT_EQ(gCollisionList[0].sides, 0);

    // Once per contact in a frame: a second query in the same frame reuses
    // the answer, the next frame asks again.
    EXPECT_EQ(MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_TRIGGER, 0), 0);
    EXPECT_EQ(gTouchCalls, 1);
    // Running the object manager once begins a new frame, which ends the life of the remembered
    // touch answer.
    MoveObjects();
    MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_TRIGGER, 0);
    EXPECT_EQ(gTouchCalls, 2);

    // A mask without the trigger bit does not touch; the block is then a
    // plain solid of another type and is ignored.
    MoveObjects();
    MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_MISC, 0);
    EXPECT_EQ(gTouchCalls, 2);
    EXPECT_EQ(gNumCollisions, 0);

    // Solid: the mover lands on it.
    MoveObjects();
    // Only the routine's answer changes; block, move and mask are the same as in the first call.
    gTouchSolid = true;
    EXPECT_EQ(MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_TRIGGER, 0), SIDE_BITS_BOTTOM);
    EXPECT_NEAR(gMoveCoord.y, 100.01f, 1e-4);
}

// Same move as in WallsStopOrBounce, where a bounce of 0 takes the x speed to 0. Here the touch
// routine's flag keeps all 300 of it, although the wall counts as solid.
TEST_F(Collision, TouchCanKeepTheMoversVelocity) {
    ObjNode* wall = MakeBlock(100, 200, 0, 100, CTYPE_TRIGGER);
    wall->TouchCallback = CountingTouch;
    gTouchSolid = true;
    gTouchKeeps = true;
    ObjNode* mover = MakeMover({85, 10, 150});
    MoveTo(mover, {95, 10, 150}, {300, 0, 0}, CTYPE_TRIGGER, 0);
    EXPECT_EQ(gMoveDelta.x, 300);
}

TEST_F(Collision, TouchRoutineMayRunAnotherQuery) {
    // Slot 100 comes before the floor's 101, so the touch routine and its nested query run before
    // the floor is examined. The nested query uses the same contact list, so the outer one has to
    // keep its own records: the trigger must remain at index 0 and the floor be added at index 1.
    ObjNode* trigger = MakeBlock(-50, 50, 0, 100, CTYPE_TRIGGER, 0, 100);
    trigger->TouchCallback = QueryingTouch;
    ObjNode* floor = MakeBlock(-100, 100, -100, 100, CTYPE_MISC, CBITS_ALLSOLID, 101);
    // The mover's bottom is 95 before and after. Only the floor's top, going from 90 to 100, makes
    // a crossing.
    floor->CollisionBoxes[0].oldTop = 90;  // as if it had risen into the mover
    ObjNode* mover = MakeMover({0, 95, 0});
    uint8_t sides = MoveTo(mover, {0, 95, 0}, {0, 0, 0}, CTYPE_TRIGGER | CTYPE_MISC, 0);
    EXPECT_EQ(gTouchCalls, 1);
    EXPECT_EQ(sides, SIDE_BITS_BOTTOM);
    EXPECT_EQ(gNumCollisions, 2);
    EXPECT_EQ(gCollisionList[1].objectPtr, floor);
}

TEST_F(Collision, PlatformsCarryTheMover) {
    ObjNode* platform = MakeBlock(-50, 50, 0, 100, CTYPE_MISC | CTYPE_PLATFORM);
    ObjNode* mover = MakeMover({0, 105, 0});
    MoveTo(mover, {0, 95, 0}, {100, -300, 50}, CTYPE_MISC, 0);
    EXPECT_EQ(mover->PlatformNode, platform);
    // Landing on a platform scales the sideways speed by 0.8: 100 becomes 80 and 50 becomes 40.
    EXPECT_FLOAT_EQ(gMoveDelta.x, 80);
    EXPECT_FLOAT_EQ(gMoveDelta.z, 40);

    // Already on the ground: no damping.
    mover->Coord = {0, 100.5f, 0};
    // Makes the old box start at 100.5, above the top again, so that the step to 99 is a new
    // crossing. The mover still has its on-ground status from the first landing, which is what
    // turns the damping off.
    UpdateCollisionBoxFromCoord(mover);
    SaveOldCollisionBoxes(mover);
    MoveTo(mover, {0, 99, 0}, {100, -150, 50}, CTYPE_MISC, 0);
    EXPECT_EQ(mover->PlatformNode, platform);
    EXPECT_FLOAT_EQ(gMoveDelta.x, 100);
}

TEST_F(Collision, ContactLimit) {
    ObjNode* mover = MakeMover({0, 0, 0});
    // Blocks without solid sides are recorded but push nothing, so each adds exactly one contact
    // and the list is filled to its last entry. One more is fatal, and the count stays at the
    // limit.
    for (int i = 0; i < MAX_COLLISIONS; i++) MakeBlock(-50, 50, -50, 50, CTYPE_MISC, 0);
    CollisionDetect(mover, CTYPE_MISC, 0);
    EXPECT_EQ(gNumCollisions, MAX_COLLISIONS);
    MakeBlock(-50, 50, -50, 50, CTYPE_MISC, 0);
    EXPECT_FATAL(CollisionDetect(mover, CTYPE_MISC, 0), "CollisionDetect: gNumCollisions > MAX_COLLISIONS");
    EXPECT_EQ(gNumCollisions, MAX_COLLISIONS);

    // The box query stops at the list's end instead.
    EXPECT_EQ(CollideBoxWithObjects(10, -10, -10, 10, 10, -10, CTYPE_MISC), 0);  // CBits 0 is skipped
    for (int i = 0; i < 10; i++) MakeBlock(-50, 50, -50, 50);
    EXPECT_EQ(CollideBoxWithObjects(10, -10, -10, 10, 10, -10, CTYPE_MISC), 10);
    // Together with the ten before, 70 solid blocks overlap the box, more than the list can hold.
    for (int i = 0; i < 60; i++) MakeBlock(-50, 50, -50, 50);
    EXPECT_EQ(CollideBoxWithObjects(10, -10, -10, 10, 10, -10, CTYPE_MISC), MAX_COLLISIONS);
}

// A mover standing among a pile of loose items on a floor: every pass finds
// the same items again, which must not count again.
TEST_F(Collision, PileOfItemsDoesNotFillTheList) {
    // The items reach up to 150, so the mover still overlaps all 25 after the floor has lifted it
    // to 100.01, and the next pass meets them again. Counted once each, with the floor, they make
    // 26.
    for (int i = 0; i < 25; i++) MakeBlock(-30, 30, 0, 150, CTYPE_MISC, 0);
    MakeBlock(-200, 200, 0, 100);
    ObjNode* mover = MakeMover({0, 105, 0});
    uint8_t sides = MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_MISC, 0);
    EXPECT_EQ(sides, SIDE_BITS_BOTTOM);
    EXPECT_EQ(gNumCollisions, 26);
}

TEST_F(Collision, QueriesIgnoreLateSlotsAndUncollidableObjects) {
    MakeBlock(-50, 50, 0, 100, CTYPE_MISC, CBITS_ALLSOLID, 3000);
    ObjNode* hidden = MakeBlock(-50, 50, 0, 100);
    // Each of the three blocks here would stop the mover if it took part: one is in a late slot,
    // one has its collision switched off and one is the mover's own chain child.
    hidden->StatusBits |= STATUS_BIT_NO_COLLISION;
    ObjNode* mover = MakeMover({0, 105, 0});
    ObjNode* child = MakeBlock(-50, 50, 0, 100);
    mover->ChainChild = child;
    EXPECT_EQ(MoveTo(mover, {0, 95, 0}, {0, -300, 0}, CTYPE_MISC, 0), 0);
    EXPECT_EQ(gNumCollisions, 0);
    EXPECT_EQ(CollideBoxWithObjects(200, 0, -10, 10, 10, -10, CTYPE_MISC), 1);  // the child, for others
    EXPECT_EQ(HandleCollisions(MakeNewObject(&gNewObjectDefinition), CTYPE_MISC, 0), 0);  // no boxes
}

TEST_F(Collision, PlayerQueries) {
    ObjNode* player = MakeMover({0, 0, 0});
    // Until gPlayerStatus.objNode is set there is no player to hit, and the query answers false.
    EXPECT_FALSE(CollideBoxWithPlayer(5, -5, -5, 5, 5, -5));
    gPlayerStatus.objNode = player;
    EXPECT_TRUE(CollideBoxWithPlayer(5, -5, -5, 5, 5, -5));
    EXPECT_FALSE(CollideBoxWithPlayer(5, -5, 11, 15, 5, -5));
    // The player's box spans -10..10 in x and z and 0..20 in y. Its limits count as inside, so the
    // corner (10, 20, -10) hits while a y of 21 does not.
    Point3D inside = {10, 20, -10}, outside = {10, 21, 0};
    EXPECT_TRUE(CollidePointWithPlayer(&inside));
    EXPECT_FALSE(CollidePointWithPlayer(&outside));
    gPlayerStatus.isDead = true;
    EXPECT_FALSE(CollideBoxWithPlayer(5, -5, -5, 5, 5, -5));
    EXPECT_FALSE(CollidePointWithPlayer(&inside));
}

TEST_F(Collision, LineSegments) {
    ObjNode* block = MakeBlock(0, 100, 0, 50);
    block->Category = 7;
    struct Case {
        Point3D from, to;
        bool hitsSolid;
        bool hitsObject;
    };
    // Seen from above the block is the square 0..100. The solid query tests only its diagonal from
    // (0, 0) to (100, 100), while LineSegmentHitsObject tests the whole square. The segment from
    // (-10, 90) to (10, 110) touches just the corner (0, 100), so it hits the object but not the
    // diagonal. Height matters too: at y 80 the line passes over the top at 50.
    const Case cases[] = {
        {{-10, 25, 50}, {110, 25, 50}, true, true},     // across the diagonal
        {{-10, 80, 50}, {110, 80, 50}, false, false},   // above it
        {{-10, 25, 90}, {10, 25, 110}, false, true},    // through a corner, parallel to the diagonal
        {{50, -10, 50}, {50, 100, 50}, false, false},   // vertical: crosses nothing
        {{50, 25, 50}, {50, 25, 50}, false, true},      // a point inside
        {{-30, 25, -5}, {-5, 25, -30}, false, false},   // misses the box
        {{90, 25, -10}, {110, 25, 10}, false, true},    // through the other corner only
        {{20, 25, 40}, {80, 25, 40}, true, true},       // inside, across the diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.z << " -> " << c.to.x << "," << c.to.z);
        EXPECT_EQ(LineSegmentHitsAnySolid(&c.from, &c.to, nullptr, CTYPE_MISC), c.hitsSolid);
        EXPECT_EQ(LineSegmentHitsObject(&c.from, &c.to, block), c.hitsObject);
        // The search by category uses the diagonal test as well, so it is expected to agree with
        // the solid query.
        EXPECT_EQ(FindObjectHitByLineSegment(&c.from, &c.to, 7) != nullptr, c.hitsSolid);
    }
    const Case& across = cases[0];
    // The third argument names an object to leave out; with the only block excluded nothing is
    // left to hit.
    EXPECT_FALSE(LineSegmentHitsAnySolid(&across.from, &across.to, block, CTYPE_MISC));
    EXPECT_FALSE(LineSegmentHitsAnySolid(&across.from, &across.to, nullptr, CTYPE_PLAYER));
    EXPECT_EQ(FindObjectHitByLineSegment(&across.from, &across.to, 8), nullptr);
    // With the player dead LineSegmentHitsObject answers false for any object, even a block that
    // has nothing to do with the player.
    gPlayerStatus.isDead = true;
    EXPECT_FALSE(LineSegmentHitsObject(&across.from, &across.to, block));
}
