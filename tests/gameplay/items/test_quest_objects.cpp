// The sinking platform, the receptacle, the puzzle and the red-clover
// hangers, on the player test world.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/frame_timing.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_objects.h"
#include "item_world.h"

namespace {

// Builds quest items through the terrain item add routines and checks how their trigger and move
// routines change the objects and the global counters. Tests load a level's models before adding
// items, since the objects are made from them. Triggers are then called directly with chosen side
// bits and a prepared gMoveDelta, which stands for the motion of the object that touches. Move
// routines are stepped by hand or through MoveObjects, one call a frame. gQuestCounters is shared
// by the receptacle, puzzle and clover tests, so they set the counts they depend on first.
class QuestObjects : public ItemWorld {};

TEST_F(QuestObjects, ThePlatformSinksOnceALandingAndSpringsBackUntilItsCapRunsOut) {
    UseLevel(LEVEL_NUM_PARK, ":Models:Level10_Park.qv3d");
    ObjNode* p = Add(TERRAIN_ITEM_SINKING_PLATFORM, {}, 3300, 3300);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CType, 0x200090u);
    const float home = p->Coord.y;

    // The first frame of a landing pushes it down and stops the lander.
    player_->TouchedNode = nullptr;
    // The lander comes in with sideways motion as well as a fall, so the checks below can tell
    // that a first landing cancels x and z.
    gMoveDelta = {100, -50, 100};
    EXPECT_TRUE(DoSinkingPlatformTrigger(p, player_, SIDE_BITS_BOTTOM));
    EXPECT_FLOAT_EQ(p->Delta.y, -240);
    EXPECT_FLOAT_EQ(gMoveDelta.x, 0);
    EXPECT_FLOAT_EQ(gMoveDelta.z, 0);
    // Standing on it afterward, or touching its side, does nothing more.
    p->Delta.y = -10;
    // With TouchedNode already naming the platform, a bottom contact counts as standing on it
    // rather than landing, so neither Delta.y nor gMoveDelta may change.
    player_->TouchedNode = p;
    gMoveDelta = {100, 0, 100};
    EXPECT_TRUE(DoSinkingPlatformTrigger(p, player_, SIDE_BITS_BOTTOM));
    // Cleared again so that the side bit alone is the reason this touch is refused; otherwise the
    // standing rule would hide it.
    player_->TouchedNode = nullptr;
    EXPECT_TRUE(DoSinkingPlatformTrigger(p, player_, SIDE_BITS_LEFT));
    EXPECT_FLOAT_EQ(p->Delta.y, -10);
    EXPECT_FLOAT_EQ(gMoveDelta.x, 100);

    // It dips, springs back up through its home height, and once the cap has
    // run out (240 falling by 40 a second) it never rises again.
    DoSinkingPlatformTrigger(p, player_, SIDE_BITS_BOTTOM);
    float lowest = home, highest = home;
    bool crossedUp = false;
    float prev = p->Coord.y;
    for (int f = 0; f < 60 * 5; f++) {
        MoveSinkingPlatform(p);
        lowest = std::min(lowest, p->Coord.y);
        highest = std::max(highest, p->Coord.y);
        // A crossing needs the previous frame below home and this one at or above it. The platform
        // starts exactly at home, so the start itself doesn't count.
        crossedUp |= prev < home && p->Coord.y >= home;
        prev = p->Coord.y;
    }
    EXPECT_LT(lowest, home - 20);
    EXPECT_TRUE(crossedUp);
    EXPECT_GT(highest, home);
    for (int f = 0; f < 60 * 3; f++) {
        const float before = p->Coord.y;
        MoveSinkingPlatform(p);
        // The 0.001 allows for float rounding between frames. ASSERT stops at the first rise, so a
        // failure names one frame instead of flooding the log.
        ASSERT_LE(p->Coord.y, before + 0.001f) << "frame " << f;
    }
}

TEST_F(QuestObjects, ThePlayerStandingOnThePlatformPushesItDownOnlyOnce) {
    UseLevel(LEVEL_NUM_PARK, ":Models:Level10_Park.qv3d");
    ObjNode* p = Add(TERRAIN_ITEM_SINKING_PLATFORM, {}, 3300, 3300);
    ASSERT_NE(p, nullptr);
    player_->Coord = {3300, p->Coord.y + 200, 3300};
    // The player must begin in the air: with the ground bit left set, the drop from 200 above
    // would not start as a fall.
    player_->StatusBits &= ~STATUS_BIT_ON_GROUND;
    SetAnim(player_, PLAYER_ANIM_FALL);
    int pushes = 0;
    float cap = p->SpecialF[0];
    for (int f = 0; f < 60 * 3; f++) {
        MoveObjects();
        // A push refills SpecialF[0], which otherwise only runs down, so any rise from one frame
        // to the next is one push. Three seconds of standing must show just the first.
        if (p->SpecialF[0] > cap) pushes++;
        cap = p->SpecialF[0];
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_NEAR(player_->Coord.x, 3300, 60);
}

TEST_F(QuestObjects, TheReceptacleTakesUpToSixAntLoadsLandingOnTop) {
    UseLevel(LEVEL_NUM_PARK, ":Models:Level10_Park.qv3d");
    ObjNode* r = Add(TERRAIN_ITEM_RECEPTACLE, {1, 0, 0, 0}, 3300, 3300);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CType, 0x800D0u);
    EXPECT_EQ(r->MoveCall, nullptr);
    EXPECT_NEAR(r->Rot.y, 1.5707963f, 1e-5f);

    ObjNode* load = Add(TERRAIN_ITEM_ACORN, {}, 3600, 3600);
    ASSERT_NE(load, nullptr);
    // A load that is taken loses its CType and MoveCall, and gMoveDelta is stopped, so all of them
    // are restored before each case. The acorn made above serves as an ant load by having its Kind
    // and Type overwritten.
    const auto reset = [&] {
        load->Kind = CARRY_KIND_ANT_LOAD;
        load->Type = 19;
        load->CType = CTYPE_PICKUP | CTYPE_MISC;
        load->MoveCall = MoveCarryable;
        gMoveDelta = {50, -100, 50};
    };
    struct Case {
        const char* name;
        int kind;
        uint16_t sides;
        int32_t loadsBefore;
        bool taken;
    };
    // The sixth load also carries a left bit: the bottom bit is enough even when another side
    // touches too. It starts from 5 loads and so fills index 5, the last place; starting from 6 is
    // refused.
    const Case cases[] = {
        {"on top", CARRY_KIND_ANT_LOAD, SIDE_BITS_BOTTOM, 0, true},
        {"the sixth", CARRY_KIND_ANT_LOAD, SIDE_BITS_BOTTOM | SIDE_BITS_LEFT, 5, true},
        {"a seventh", CARRY_KIND_ANT_LOAD, SIDE_BITS_BOTTOM, 6, false},
        {"from the side", CARRY_KIND_ANT_LOAD, SIDE_BITS_LEFT, 0, false},
        {"another carryable", CARRY_KIND_ACORN, SIDE_BITS_BOTTOM, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        load->Kind = c.kind;
        gQuestCounters.numReceptacleLoads = c.loadsBefore;
        gQuestCounters.receptacleLoads[0] = 0;
        // The trigger returns true whether or not the load is taken; only the counters, the load's
        // fields and gMoveDelta tell the two outcomes apart.
        EXPECT_TRUE(DoReceptacleTrigger(r, load, c.sides));
        EXPECT_EQ(gQuestCounters.numReceptacleLoads, c.loadsBefore + (c.taken ? 1 : 0));
        EXPECT_EQ(load->CType, c.taken ? uint32_t(CTYPE_PLAYERONLY) : uint32_t(CTYPE_PICKUP | CTYPE_MISC));
        EXPECT_EQ(load->MoveCall == nullptr, c.taken);
        EXPECT_FLOAT_EQ(gMoveDelta.x, c.taken ? 0 : 50);
        if (c.taken) {
            // The entry is one less than the load's Type, so 19 is recorded as 18, at the index
            // that was the count before the landing.
            EXPECT_EQ(gQuestCounters.receptacleLoads[c.loadsBefore], 18);
        }
    }
}

TEST_F(QuestObjects, EachPuzzlePieceSnapsOnlyNearItsOwnSlot) {
    UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
    // A first parameter of 0 makes the board itself; 1 to 3 make the pieces.
    ObjNode* base = Add(TERRAIN_ITEM_PUZZLE_PIECE, {0, 0, 0, 0}, 3300, 3300);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Category, CATEGORY_PUZZLE_BASE);
    EXPECT_EQ(base->CType, 0xC0u);
    EXPECT_FLOAT_EQ(base->BoxOffsets[BOX_BOTTOM], -100);

    struct Case {
        const char* name;
        int piece;     // 1-3
        int slot;      // dropped over this piece's slot (0-2)
        float offset;  // this far from it along x
        bool snaps;
    };
    // The limit of 50 is bracketed by 48 and 52 along x. The last two cases sit exactly on a slot,
    // but another piece's, so distance alone must not be enough.
    const Case cases[] = {
        {"first piece on its slot", 1, 0, 0, true},
        {"second piece just inside 50", 2, 1, 48, true},
        {"third piece just outside 50", 3, 2, 52, false},
        {"first piece on the second's slot", 1, 1, 0, false},
        {"third piece on the first's slot", 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gQuestCounters.puzzlePiecesFitted = 0;
        ObjNode* piece = Add(TERRAIN_ITEM_PUZZLE_PIECE, {uint8_t(c.piece), 0, 0, 0}, 5000, 5000);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Kind, CARRY_KIND_PUZZLE_PIECE);
        EXPECT_EQ(piece->CType, 0x4040u);
        // Dropped from a little above the board.
        const float x = base->Coord.x + gPuzzleSlotOffsets[c.slot].x + c.offset;
        // Slot offsets are two-dimensional, so their y is added to the world's z.
        const float z = base->Coord.z + gPuzzleSlotOffsets[c.slot].y;
        piece->Coord = piece->OldCoord = {x, base->CollisionBoxes[0].top + 20, z};
        piece->Delta = {0, 0, 0};
        // Coord was set by hand, so the box has to be rebuilt from it and then copied as the old
        // box. Otherwise the first move would see a jump from 5000, 5000 to the board.
        UpdateCollisionBoxFromCoord(piece);
        SaveOldCollisionBoxes(piece);
        // Snapping clears MoveCall, which ends the loop early; a piece that doesn't fit runs the
        // full 60 frames and must still have its MoveCall.
        for (int f = 0; f < 60 && piece->MoveCall; f++) MovePuzzlePiece(piece);
        EXPECT_EQ(gQuestCounters.puzzlePiecesFitted, c.snaps ? 1 : 0);
        if (c.snaps) {
            EXPECT_EQ(piece->CType, 0u);
            EXPECT_EQ(piece->MoveCall, nullptr);
            EXPECT_FLOAT_EQ(piece->Coord.x, base->Coord.x + gPuzzleSlotOffsets[c.slot].x);
            EXPECT_FLOAT_EQ(piece->Coord.y, base->Coord.y);
            EXPECT_FLOAT_EQ(piece->Rot.y, base->Rot.y);
        } else {
            EXPECT_NE(piece->MoveCall, nullptr);
        }
        // Deletion is queued, so the flush is what removes the piece before the next case adds
        // another one over the same board.
        DeleteObject(piece);
        FlushObjectDeleteQueue();
    }
}

TEST_F(QuestObjects, APieceNumberOutsideTheTableMakesNothing) {
    UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
    const int32_t before = gNumObjectNodes;
    // Piece numbers end at 3, so 4 is the first bad one and 255 the largest a parameter byte can
    // hold. The node count shows that nothing was made and then left behind.
    EXPECT_EQ(Add(TERRAIN_ITEM_PUZZLE_PIECE, {4, 0, 0, 0}, 3300, 3300), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_PUZZLE_PIECE, {255, 0, 0, 0}, 3300, 3300), nullptr);
    EXPECT_EQ(gNumObjectNodes, before);
}

TEST_F(QuestObjects, HangersAreSpaced370PointsApartEachLowerAndTheLastPointWraps) {
    UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
    struct Case {
        int points;
        int hangers;
    };
    // Hangers stand at points 0, 370, 740 and so on, so 369 points hold one and 1000 hold three.
    // With 371 the second hanger is on the very last point, which has no point after it to face.
    for (const Case c : {Case{1, 1}, Case{369, 1}, Case{371, 2}, Case{1000, 3}}) {
        SCOPED_TRACE(c.points);
        std::vector<SplinePoint> pts;
        for (int i = 0; i < c.points; i++) pts.push_back({2000.0f + float(i) * 4, 3000});
        SplineItem* item = MakeSpline(pts, TERRAIN_ITEM_RED_CLOVER_HANGERS);
        // A leftover count, to show that priming clears it.
        gQuestCounters.redCloversCollected = 7;
        ASSERT_TRUE(PrimeRedCloverHangers(0, item));
        EXPECT_EQ(gQuestCounters.numRedClovers, c.hangers);
        EXPECT_EQ(gQuestCounters.redCloversCollected, 0);
        ASSERT_EQ(gNumSplineObjects, c.hangers);
        const float top = GetTerrainHeightAt(pts[0].x, pts[0].z) + 2200;
        for (int h = 0; h < c.hangers; h++) {
            ObjNode* hanger = gSplineObjectList[h];
            EXPECT_FLOAT_EQ(hanger->Coord.x, pts[size_t(h) * 370].x);
            // Heights step down from the first point's terrain, not from the ground under each
            // hanger: top, top - 100, top - 200.
            EXPECT_FLOAT_EQ(hanger->Coord.y, top - 100 * float(h));
            ObjNode* clover = hanger->ChainChild;
            ASSERT_NE(clover, nullptr);
            EXPECT_FLOAT_EQ(clover->Coord.y, hanger->Coord.y - 130);
            EXPECT_EQ(clover->CType, uint32_t(CTYPE_TRIGGER));
            // A one-point spline has no direction to take a heading from, and the last point has
            // no successor; neither may give NaN or infinity.
            EXPECT_TRUE(std::isfinite(hanger->Rot.y));
        }
        // Objects go first, then the two arrays that are reached through the list, and the list
        // last.
        DeleteAllObjects();
        SafeDisposePtr(gSplineList[0].points);
        SafeDisposePtr(gSplineList[0].items);
        SafeDisposePtr(gSplineList);
        gSplineList = nullptr;
        gNumSplines = 0;
    }
}

TEST_F(QuestObjects, ACloverSpinsOnItsHangerAndIsCollectedByTouch) {
    UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
    std::vector<SplinePoint> pts;
    for (int i = 0; i < 400; i++) pts.push_back({2000.0f + float(i) * 4, 3000});
    ASSERT_TRUE(PrimeRedCloverHangers(0, MakeSpline(pts, TERRAIN_ITEM_RED_CLOVER_HANGERS)));
    ObjNode* hanger = gSplineObjectList[0];
    ObjNode* clover = hanger->ChainChild;
    ASSERT_NE(clover, nullptr);
    MoveRedCloverHangerOnSpline(hanger);
    // One full turn a second, so a 60th of a turn, about 0.105 radians, after a single frame.
    EXPECT_NEAR(clover->Rot.y, 6.2831853f / 60, 1e-4f);

    // False means the touch doesn't block the player, unlike the platform and the receptacle.
    EXPECT_FALSE(DoRedCloverTrigger(clover, player_, SIDE_BITS_LEFT));
    EXPECT_EQ(gQuestCounters.redCloversCollected, 1);
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 1);
    EXPECT_EQ(hanger->ChainChild, nullptr);
    EXPECT_EQ(clover->ChainParent, nullptr);
    EXPECT_EQ(clover->CType, 0u);
    // The hanger outlives its clover and keeps moving, so it has to cope with an empty ChainChild.
    MoveRedCloverHangerOnSpline(hanger);
}

}  // namespace
