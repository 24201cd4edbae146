// The later levels' scenery, the push block, the glowing object, the silicon
// door and the bee with the bag, on the player test world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/skeleton_types.h"
#include "engine/view/sparkles.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/collision.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/terrain_items.h"
#include "item_world.h"

namespace {

// Builds items from their parm bytes on the level whose models they need, then checks the node's
// fields, or its state after stepping it, against fixed numbers. UseLevel comes before Add because
// the models have to be in place when the add routine runs. The derived fixtures leave a block, a
// door with three chips, or a bee on a spline ready for their tests. Triggers and movers are
// called directly, so the tests set the globals these read, such as the held object and the
// mover's delta, by hand. One mover call stands for 1/60 second.
class MoreItems : public ItemWorld {};

// Each row has a single nonzero byte that picks nothing, in the second place for SCENERY59 and in
// the first for the others. Values as low as 3 and as high as 255 must both be refused.
TEST_F(MoreItems, ParmBytesThatPickNoModelOrTableRowMakeNothing) {
    struct Case {
        const char* level;
        int levelNum;
        uint16_t type;
        std::array<uint8_t, 4> parm;
    };
    const Case cases[] = {
        {":Models:Level6_Closet.qv3d", LEVEL_NUM_CLOSET, TERRAIN_ITEM_SCENERY64, {3, 0, 0, 0}},
        {":Models:Level6_Closet.qv3d", LEVEL_NUM_CLOSET, TERRAIN_ITEM_STACKED_SCENERY55, {4, 0, 0, 0}},
        {":Models:Level6_Closet.qv3d", LEVEL_NUM_CLOSET, TERRAIN_ITEM_SCENERY59, {0, 3, 0, 0}},
        {":Models:Level6_Closet.qv3d", LEVEL_NUM_CLOSET, TERRAIN_ITEM_SCENERY67, {200, 0, 0, 0}},
        {":Models:Level10_Park.qv3d", LEVEL_NUM_PARK, TERRAIN_ITEM_SCENERY73, {3, 0, 0, 0}},
        {":Models:Level10_Park.qv3d", LEVEL_NUM_PARK, TERRAIN_ITEM_SCENERY75, {255, 0, 0, 0}},
        {":Models:Level5_Playroom.qv3d", LEVEL_NUM_PLAYROOM, TERRAIN_ITEM_SCENERY47, {6, 0, 0, 0}},
        {":Models:Level5_Playroom.qv3d", LEVEL_NUM_PLAYROOM, TERRAIN_ITEM_PUSH_BLOCK, {250, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UseLevel(c.levelNum, c.level);
        // Comparing the node count as well as the returned pointer catches an object that was made
        // but not handed back.
        const int32_t before = gNumObjectNodes;
        EXPECT_EQ(Add(c.type, c.parm, 3300, 3300), nullptr);
        EXPECT_EQ(gNumObjectNodes, before);
    }
}

// Both boxes stand at the same x and z, so the ground height cancels out and their difference in y
// is the stacking step alone.
TEST_F(MoreItems, StackedBoxesRiseByTheirStepAndOnlyTheBottomOneLiftsTheCamera) {
    UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
    ObjNode* bottom = Add(TERRAIN_ITEM_STACKED_SCENERY55, {1, 0, 0, 0}, 3300, 3300);
    ObjNode* upper = Add(TERRAIN_ITEM_STACKED_SCENERY55, {1, 2, 0, 0}, 3300, 3300);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(upper, nullptr);
    const float scale = 6 * gTerrainPolygonSize;
    EXPECT_FLOAT_EQ(bottom->Scale.x, scale);
    // The second parm byte is the level in the stack and one level is 0.75 of the scale: level 2
    // sits 1.5 scales up, which is 9 terrain polygons.
    EXPECT_NEAR(upper->Coord.y - bottom->Coord.y, 2 * 0.75f * scale, 0.01f);
    EXPECT_EQ(bottom->CType, 0x800C0u);
    // The raised box lacks the 0x80000 bit that the bottom one has. The board below, at level 1,
    // lacks it too.
    EXPECT_EQ(upper->CType, 0xC0u);

    ObjNode* board = Add(TERRAIN_ITEM_STACKED_SCENERY66, {3, 1, 0, 0}, 3600, 3600);
    ASSERT_NE(board, nullptr);
    // Here the first parm byte counts quarter turns, so 3 gives about 4.712 radians.
    EXPECT_NEAR(board->Rot.y, 3 * 1.5707963f, 1e-5f);
    EXPECT_EQ(board->CType, 0xC0u);
}

TEST_F(MoreItems, TheParkTablesAreTwoBoxedPlatformsAndTheFloaterBobs) {
    UseLevel(LEVEL_NUM_PARK, ":Models:Level10_Park.qv3d");
    ObjNode* table = Add(TERRAIN_ITEM_SCENERY73, {2, 0, 0, 0}, 3300, 3300);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CType, 0x2000C0u);
    ASSERT_EQ(table->NumCollisionBoxes, 2);
    // Collision boxes hold world coordinates, so the table's own position is subtracted first. The
    // upper box is a slab 48 thick, from 774 to 822 above the origin, while the lower one reaches
    // only 24 to the side.
    EXPECT_FLOAT_EQ(table->CollisionBoxes[1].top - table->Coord.y, 822);
    EXPECT_FLOAT_EQ(table->CollisionBoxes[1].bottom - table->Coord.y, 774);
    EXPECT_FLOAT_EQ(table->CollisionBoxes[0].right - table->Coord.x, 24);

    ObjNode* floater = Add(TERRAIN_ITEM_FLOATER70, {}, 3600, 3600);
    ASSERT_NE(floater, nullptr);
    EXPECT_FLOAT_EQ(floater->BoxOffsets[BOX_BOTTOM], -2000);
    float lo = floater->Coord.y, hi = floater->Coord.y;
    // 120 frames are two seconds, long enough for the bob to reach both its peak and its trough. A
    // shorter run could miss one of them and fail the checks of 4 units either way from the home
    // height.
    for (int f = 0; f < 120; f++) {
        MoveFloater70(floater);
        lo = std::min(lo, floater->Coord.y);
        hi = std::max(hi, floater->Coord.y);
    }
    EXPECT_NEAR(hi - floater->HomeCoord.y, 4, 0.1f);
    EXPECT_NEAR(floater->HomeCoord.y - lo, 4, 0.1f);
}

TEST_F(MoreItems, TheLongObjectIsTintedAndBoxedAlongItsLength) {
    UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
    ObjNode* crayon = Add(TERRAIN_ITEM_LONG_OBJECT50, {}, 3300, 3300);
    ASSERT_NE(crayon, nullptr);
    ASSERT_EQ(crayon->NumCollisionBoxes, 8);
    const ColorRGBA& c = crayon->ColorFilter;
    EXPECT_FLOAT_EQ(c.a, 1);
    // The tint is checked only for not being plain white, so the test doesn't depend on which
    // colour was chosen.
    EXPECT_TRUE(c.r < 1 || c.g < 1 || c.b < 1);
    // The boxes run in a line from the blunt end, each reaching from y 0.
    for (int i = 0; i < 8; i++) {
        const CollisionBox& b = crayon->CollisionBoxes[i];
        EXPECT_FLOAT_EQ(b.bottom, 0);
        EXPECT_GT(b.top, 0);
        // Width equals depth, so each box has a square footprint whichever way the object lies.
        EXPECT_NEAR(b.right - b.left, b.front - b.back, 0.01f);
    }
    const CollisionBox &first = crayon->CollisionBoxes[0], &last = crayon->CollisionBoxes[7];
    // Measures between the centres of the end boxes, so the object's heading doesn't matter. Eight
    // boxes have seven gaps of one box width: boxes 100 wide would put the end centres 700 apart.
    const float span = std::hypot((first.left + first.right - last.left - last.right) / 2,
                                  (first.front + first.back - last.front - last.back) / 2);
    EXPECT_NEAR(span, 7 * (first.right - first.left), 1);
}

// Leaves one push block standing on the playroom level. A fatal failure in SetUp keeps the test
// body from running, so the tests can use block_ without checking it again.
class PushBlock : public MoreItems {
protected:
    void SetUp() override {
        MoreItems::SetUp();
        UseLevel(LEVEL_NUM_PLAYROOM, ":Models:Level5_Playroom.qv3d");
        block_ = Add(TERRAIN_ITEM_PUSH_BLOCK, {0, 0, 0, 0}, 3300, 3300);
        ASSERT_NE(block_, nullptr);
    }
    ObjNode* block_ = nullptr;
};

// Calls the trigger with a mover placed around the block and checks both outcomes. A push turns
// the mover square to the touched side, or to the diagonal at a corner, and gives the block 0.4 of
// the mover's speed; a refusal leaves heading and deltas as they were.
TEST_F(PushBlock, OnlyAWalkIntoItWithEmptyHandsPushesItAlongTheSidesAxis) {
    EXPECT_EQ(block_->CType, 0x2800D0u);
    // Checks that each angle is a whole number of quarter turns. The product is near zero when the
    // remainder is near 0 or near a full quarter, so an angle like 1.57079, just short of a
    // quarter by rounding, passes as well.
    for (float r : {block_->Rot.x, block_->Rot.y, block_->Rot.z})
        EXPECT_NEAR(std::fmod(r, 1.5707963f) * (std::fmod(r, 1.5707963f) - 1.5707963f), 0, 1e-4f);

    struct Case {
        const char* name;
        float fromX, fromZ;  // the mover's offset from the block
        float heading;
        uint16_t sides;
        bool holding;
        bool pushed;
        float snapped;  // the heading after a push
    };
    constexpr float kQ = 1.5707963f;
    // A heading r moves toward (-sin r, -cos r). From +x of the block a quarter turn therefore
    // walks into it, while -0.2 has a small +x part and walks away, which is why that row expects
    // no push.
    const Case cases[] = {
        {"into its +x face, a little askew", 100, 0, kQ + 0.3f, SIDE_BITS_LEFT, false, true, kQ},
        {"into its -z face", 0, -100, 3.1415927f - 0.2f, SIDE_BITS_FRONT, false, true, 3.1415927f},
        {"straight on, exactly", 0, 100, 0, SIDE_BITS_BACK, false, true, 0},
        {"into a corner", 100, 100, 0.7853982f, SIDE_BITS_LEFT | SIDE_BITS_BACK, false, true, 0.7853982f},
        {"facing away", 100, 0, -kQ, SIDE_BITS_LEFT, false, false, 0},
        {"sideways, past 90 degrees", 100, 0, -0.2f, SIDE_BITS_LEFT, false, false, 0},
        {"landing on top", 0, 0, 0, SIDE_BITS_BOTTOM, false, false, 0},
        {"holding something", 100, 0, kQ, SIDE_BITS_LEFT, true, false, 0},
    };
    ObjNode* thing = Add(TERRAIN_ITEM_CHIP, {0, 0, 0, 0}, 5000, 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_->Delta = {0, 0, 0};
        gPlayerStatus.heldObj = c.holding ? thing : nullptr;
        gPlayerStatus.pushedObj = nullptr;
        player_->Rot.y = c.heading;
        player_->SpeedXZ = 300;
        gMoveCoord = {block_->Coord.x + c.fromX, block_->Coord.y, block_->Coord.z + c.fromZ};
        // The 7s are marker values: a refused push must leave them, and a real one overwrites them
        // with components of the speed 300.
        gMoveDelta = {7, 0, 7};
        // A push sets this to 1, so it is cleared for each case; otherwise an earlier push would
        // satisfy the check of a later one.
        gTouchKeepsMoverDelta = 0;
        // The trigger returns true whether or not it pushes, so the result says nothing about the
        // outcome and the state below has to be checked.
        EXPECT_TRUE(DoPushBlockTrigger(block_, player_, c.sides));
        if (c.pushed) {
            EXPECT_NEAR(player_->Rot.y, c.snapped, 1e-5f);
            EXPECT_NEAR(gMoveDelta.x, -std::sin(c.snapped) * 300, 0.01f);
            EXPECT_NEAR(gMoveDelta.z, -std::cos(c.snapped) * 300, 0.01f);
            // For the first case the mover's x delta becomes -300 and the block's -120, both in
            // units per second.
            EXPECT_NEAR(block_->Delta.x, 0.4f * gMoveDelta.x, 0.01f);
            EXPECT_NEAR(block_->Delta.z, 0.4f * gMoveDelta.z, 0.01f);
            EXPECT_EQ(gPlayerStatus.pushedObj, block_);
            EXPECT_EQ(gTouchKeepsMoverDelta, 1);
        } else {
            EXPECT_FLOAT_EQ(player_->Rot.y, c.heading);
            EXPECT_FLOAT_EQ(gMoveDelta.x, 7);
            EXPECT_FLOAT_EQ(block_->Delta.x, 0);
            EXPECT_EQ(gPlayerStatus.pushedObj, nullptr);
        }
    }
    // The last case leaves the chip in hand, and this global outlives the loop.
    gPlayerStatus.heldObj = nullptr;
}

// Delta works as a one-frame request: the mover applies it and then clears it. At -120 a second
// the first call shifts the block by -2, and the second, with no new push, leaves it there.
TEST_F(PushBlock, ItMovesOnlyInFramesItIsPushed) {
    const Point3D start = block_->Coord;
    block_->Delta = {-120, 0, 0};
    MovePushBlock(block_);
    EXPECT_NEAR(block_->Coord.x, start.x - 2, 0.01f);
    EXPECT_FLOAT_EQ(block_->Delta.x, 0);
    MovePushBlock(block_);
    EXPECT_NEAR(block_->Coord.x, start.x - 2, 0.01f);
    EXPECT_NEAR(block_->Coord.z, start.z, 0.01f);
}

TEST_F(MoreItems, TheGlowObjectHasItsSparkleAndHalo) {
    UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
    ObjNode* glow = Add(TERRAIN_ITEM_GLOW_OBJECT, {}, 3300, 3300);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->CType, 0x2800C0u);
    // -1 means no sparkle. This has to be a fatal check, since the value is used as an index into
    // gSparkles on the next line.
    ASSERT_NE(glow->Sparkles[0], -1);
    const Sparkle& s = gSparkles[glow->Sparkles[0]];
    EXPECT_FLOAT_EQ(s.scale, 270);
    // Both heights are in world coordinates, so the sparkle sits right at the top of the first
    // collision box.
    EXPECT_FLOAT_EQ(s.where.y, glow->CollisionBoxes[0].top);
    ObjNode* halo = glow->ChainChild;
    ASSERT_NE(halo, nullptr);
    EXPECT_TRUE(halo->StatusBits & STATUS_BIT_ADDITIVE);
    EXPECT_FLOAT_EQ(halo->ColorFilter.b, 0.8f);
}

// Sets up the closet with a shut door and chips 0 to 2, and plays the part of a player bringing
// them one at a time.
class SiliconDoor : public MoreItems {
protected:
    void SetUp() override {
        MoreItems::SetUp();
        UseLevel(LEVEL_NUM_CLOSET, ":Models:Level6_Closet.qv3d");
        LoadSoundBank(SOUND_BANK_CLOSET);
        Build();
    }
    // Kept apart from SetUp so that a test can delete the objects and start again with a fresh
    // door and chips. The item is kept as well, because a test reads its flags after the chips are
    // in.
    void Build() {
        doorItem_ = Item(TERRAIN_ITEM_KEY_DOOR, {1, 0, 0, 0}, 3300, 3300);
        door_ = AddItem(doorItem_);
        ASSERT_NE(door_, nullptr);
        for (int k = 0; k < 3; k++) {
            chips_[k] = Add(TERRAIN_ITEM_CHIP, {uint8_t(k), 0, 0, 0}, 2500 + 100 * float(k), 2500);
            ASSERT_NE(chips_[k], nullptr);
        }
    }
    // Puts chip k in hand without running a pickup: it becomes the held object, with its movement
    // and collision switched off. The door must then take it out of the hand.
    void Plug(int k) {
        gPlayerStatus.heldObj = chips_[k];
        chips_[k]->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
        EXPECT_TRUE(DoSiliconDoorTrigger(door_, player_, SIDE_BITS_FRONT));
        EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    }
    // Returns the alpha of the sparkle in the door's slot for chip k, or -1 when there is none, so
    // a dark sparkle (0) differs from a missing one.
    float Glow(int k) const { return door_->Sparkles[k] == -1 ? -1 : gSparkles[door_->Sparkles[k]].color.a; }
    TerrainItem* doorItem_ = nullptr;
    ObjNode* door_ = nullptr;
    ObjNode* chips_[3] = {};
};

// The item placed is an ordinary key door; on this level, with a first parm byte of 1, it must
// come out as this model, shut and turned a quarter.
TEST_F(SiliconDoor, TheClosetsFirstKeyDoorIsTheSiliconDoor) {
    EXPECT_EQ(door_->Type, 21);
    EXPECT_FLOAT_EQ(door_->Scale.x, 0.5f);
    EXPECT_EQ(door_->CType, 0x80050u);
    EXPECT_EQ(door_->Mode, KEY_DOOR_SHUT);
    EXPECT_NEAR(door_->Rot.y, 1.5707963f, 1e-5f);
}

// Chip 2 is the one that lights the row. In the order 1, 2, 0 the first chip stays dark, chip 2
// lights both, and chip 0 is lit as soon as it goes in.
TEST_F(SiliconDoor, AllThreeChipsOpenItInAnyOrderAndGlowOnceTheLastOfTheRowIsIn) {
    const int orders[][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        DeleteAllObjects();
        Build();
        // Works as a flag and not a count: it reads 1 after the first chip and still 1 after the
        // third. It has to be cleared for each order or the first check would prove nothing.
        gQuestCounters.chipPlugged = 0;
        bool lastInBefore = false;
        for (int i = 0; i < 3; i++) {
            const int k = order[i];
            Plug(k);
            EXPECT_EQ(gQuestCounters.chipPlugged, 1);
            EXPECT_EQ(chips_[k]->CType, 0u);
            EXPECT_EQ(chips_[k]->MoveCall, nullptr);
            lastInBefore |= k == 2;
            // Rechecks the chips already in, since a chip plugged in dark must light up later when
            // chip 2 arrives.
            for (int j = 0; j <= i; j++) EXPECT_FLOAT_EQ(Glow(order[j]), lastInBefore ? 1 : 0);
            EXPECT_EQ(door_->Mode, i < 2 ? KEY_DOOR_SHUT : KEY_DOOR_OPENING);
        }
        EXPECT_EQ(door_->CType, 0u);
        // The chips hang on the door, and its item's flags carry none of them.
        int chained = 0;
        // The chips hang one below another through ChainChild, so following that single link from
        // the door reaches all three.
        for (ObjNode* n = door_->ChainChild; n; n = n->ChainChild) chained++;
        EXPECT_EQ(chained, 3);
        EXPECT_EQ(doorItem_->flags, ITEM_FLAG_IN_USE);

        // 40 frames, two thirds of a second, are enough to finish opening. The door has no
        // collision type while it swings and gets CTYPE_MISC back once open.
        for (int f = 0; f < 40; f++) MoveSiliconDoor(door_);
        EXPECT_EQ(door_->Mode, KEY_DOOR_OPEN);
        EXPECT_EQ(door_->CType, uint32_t(CTYPE_MISC));
        EXPECT_NEAR(chips_[0]->Rot.y, door_->Rot.y, 1e-5f);
        EXPECT_NEAR(chips_[2]->Rot.y, door_->Rot.y + 1.5707963f, 1e-5f);
    }
}

// Tries the door with an acorn and then with empty hands. The trigger returns true both times, so
// the proof is that the acorn stays held, the counter stays 0 and nothing is chained to the door.
TEST_F(SiliconDoor, CarryingAnythingButAChipDoesNothing) {
    ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, {}, 2000, 2000);
    ASSERT_NE(acorn, nullptr);
    gPlayerStatus.heldObj = acorn;
    EXPECT_TRUE(DoSiliconDoorTrigger(door_, player_, SIDE_BITS_FRONT));
    EXPECT_EQ(gPlayerStatus.heldObj, acorn);
    gPlayerStatus.heldObj = nullptr;
    EXPECT_TRUE(DoSiliconDoorTrigger(door_, player_, SIDE_BITS_FRONT));
    EXPECT_EQ(gQuestCounters.chipPlugged, 0);
    EXPECT_EQ(door_->ChainChild, nullptr);
}

// Primes a bee on a straight spline along +x and takes it from the spline object list, where the
// prime routine puts it.
class BumbleBee : public MoreItems {
protected:
    void SetUp() override {
        MoreItems::SetUp();
        gCurrentLevel = LEVEL_NUM_GARDEN;
        LoadASkeleton(SKELETON_TYPE_BUMBLEBEE);
        LoadASkeleton(SKELETON_TYPE_HOBOBAG);
        std::vector<SplinePoint> pts;
        // 600 points 3 units apart run from x 3000 to 4797 at a constant z, so the bee's distance
        // from a player at x 3000 is just the difference in z.
        for (int i = 0; i < 600; i++) pts.push_back({3000.0f + float(i) * 3, 4000});
        ASSERT_TRUE(gSplineItemPrimeRoutines[TERRAIN_ITEM_BUMBLE_BEE](0, MakeSpline(pts, TERRAIN_ITEM_BUMBLE_BEE)));
        ASSERT_EQ(gNumSplineObjects, 1);
        bee_ = gSplineObjectList[0];
    }
    ObjNode* bee_ = nullptr;
};

TEST_F(BumbleBee, ItWaitsUntilTheHeroIsWithin500ThenFliesOffClimbingAndIsGoneAtTheEnd) {
    ASSERT_NE(bee_->ChainChild, nullptr);
    EXPECT_EQ(bee_->Skeleton->animNum, 1);
    const float startY = bee_->Coord.y;
    EXPECT_FLOAT_EQ(startY, GetTerrainHeightAt(3000, 4000) + 50);

    // 502 units away is just outside the range: after half a second the bee has neither moved nor
    // gained speed. At 498 below, it sets off.
    PlacePlayer(player_, 3000, 4000 + 502, 0);
    for (int f = 0; f < 30; f++) MoveBumbleBeeOnSpline(bee_);
    EXPECT_FLOAT_EQ(bee_->SplinePlacement, 0);
    EXPECT_FLOAT_EQ(bee_->SpeedXZ, 0);

    PlacePlayer(player_, 3000, 4000 + 498, 0);
    MoveBumbleBeeOnSpline(bee_);
    float lastPlacement = bee_->SplinePlacement;
    for (int f = 0; f < 90; f++) {
        MoveBumbleBeeOnSpline(bee_);
        // Placement must grow on every frame once the bee has started, so it can't stall or turn
        // back; a fatal check ends the loop at the first slip.
        ASSERT_GT(bee_->SplinePlacement, lastPlacement);
        lastPlacement = bee_->SplinePlacement;
    }
    EXPECT_FLOAT_EQ(bee_->SpeedXZ, 400);
    EXPECT_GT(bee_->Coord.y, startY + 100);
    const ObjNode* bag = bee_->ChainChild;
    EXPECT_LT(bag->Coord.y, bee_->Coord.y + 100);
    EXPECT_GT(bag->Coord.y, bee_->Coord.y - 200);

    // Alive is tested before each step, so the mover isn't called again once the bee has deleted
    // itself. 600 frames are only an upper limit.
    ObjNode* bee = bee_;
    for (int f = 0; f < 600 && Alive(bee); f++) MoveBumbleBeeOnSpline(bee);
    EXPECT_FALSE(Alive(bee));
    EXPECT_FALSE(Alive(bag));
    // The bee's slot in the list must be emptied too, or the list would still point at a deleted
    // object.
    EXPECT_EQ(gSplineObjectList[0], nullptr);
}

}  // namespace
