// The carry protocol and the acorn, rolling ball and chips, on the player
// test world with the closet's models as the level group.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"
#include "frontend/overlay/fades.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "support/world_fixture.h"
#include "toolbox/files.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

// Drives the routines that carry, throw, drop and kick acorns, a rolling ball and chips directly,
// without a game loop around them. Tests make objects through the item add table, then put them in
// the player's hand, kick them or set their speed, and read position, speed and status bits
// straight off the node. The routines take much of their input from globals, such as the held
// object, the player's movement, the frame time and the fence list, so a test sets these just
// before the call it checks. Objects are deleted before the effects and the base world go.
class Carryables : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level6_Closet.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        InitEffects();
        RegisterGameplayRoutines();
        gFadeLevel = 1;
        ActivateWholeMap();
        player_ = Make(3000, 3000, 0.5f);
        SetAnim(player_, PLAYER_ANIM_STAND);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT skips its own cleanup, so a fence it built can
        // still be here. Without one the list is null and there is nothing to free.
        if (gFenceList) FreeFences();
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // The whole map counts as active, so nothing leaves for range.
    static void ActivateWholeMap() {
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
    }
    // Ground rising along x by the given height a tile.
    static void MakeSlope(float perTile) {
        // The flat terrain from SetUp has to go before another is built. Call this before adding
        // items, so that they are made at the height of the slope.
        DisposeTestTerrain();
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = 64;
        // Height depends on the column alone: at 60 a tile, column 0 is at 100 and column 10 at
        // 700, whatever the row.
        spec.height = [perTile](int32_t, int32_t col) { return 100.0f + float(col) * perTile; };
        MakeTestTerrain(spec);
        // The marks made in SetUp belonged to the terrain just disposed, so the new grid is marked
        // again.
        ActivateWholeMap();
    }

    // Gives out the next entry of the fixture's array, with flags 0 and the position cut to whole
    // units. One test can make at most 16.
    TerrainItem* Item(uint16_t type, uint8_t parm0, float x, float z) {
        items_[numItems_] = {int32_t(x), int32_t(z), type, {parm0, 0, 0, 0}, 0};
        return &items_[numItems_++];
    }
    ObjNode* Add(uint16_t type, uint8_t parm0, float x, float z) {
        const int32_t before = gNumObjectNodes;
        // The add routine must return true even when it makes nothing. Item() has already moved
        // numItems_ on, so the item just used is at numItems_ - 1 from here.
        EXPECT_TRUE(gTerrainItemAddRoutines[type](Item(type, parm0, x, z), x, z));
        if (gNumObjectNodes == before) return nullptr;
        // The node is found by its link back to the item, because an add can also make helper
        // nodes such as a shadow. Deleted nodes still in the list are passed over.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == &items_[numItems_ - 1] && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    // Frames of the object's own move routine at the frame time.
    static void Run(ObjNode* node, int frames, float dt) {
        // Both globals describe the same frame and have to change together. They go back to 60
        // frames a second at the end, so a later direct MoveCall does not inherit this rate.
        gSecondsPerFrame = dt;
        gFramesPerSecond = 1 / dt;
        for (int i = 0; i < frames && node->CType != INVALID_NODE_FLAG; i++) node->MoveCall(node);
        gSecondsPerFrame = 1.0f / 60;
        gFramesPerSecond = 60;
    }
    // The object held in the player's hand.
    void Hold(ObjNode* node) {
        // Sets the state of a carried object without playing a pickup. The update at the end puts
        // it at the hand at once, so a throw straight afterwards starts from a real hand position.
        gPlayerStatus.heldObj = node;
        node->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
        UpdatePlayerHeldObject(player_);
    }

    ObjNode* player_ = nullptr;
    // A fixed array, because nodes keep pointers to their items: a container that grew could move
    // the entries and break TerrainItemLink.
    TerrainItem items_[16] = {};
    int numItems_ = 0;
};

TEST_F(Carryables, TheItemTableAddsTheAcornTheBallAndTheChips) {
    EXPECT_EQ(gTerrainItemAddRoutines[TERRAIN_ITEM_ACORN], AddAcorn);
    EXPECT_EQ(gTerrainItemAddRoutines[TERRAIN_ITEM_ROLLING_BALL], AddRollingBall);
    EXPECT_EQ(gTerrainItemAddRoutines[TERRAIN_ITEM_CHIP], AddChip);

    ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 2, 2000, 2000);
    ASSERT_NE(acorn, nullptr);
    EXPECT_EQ(acorn->Kind, CARRY_KIND_ACORN);
    EXPECT_EQ(acorn->Category, CATEGORY_ACORN);
    EXPECT_EQ(acorn->CType, 0x14040u);
    EXPECT_EQ(acorn->Slot, 113);
    EXPECT_FLOAT_EQ(acorn->Scale.x, 1.1f);
    EXPECT_EQ(acorn->DropCallback, DropCarryable);
    EXPECT_EQ(acorn->KickCallback, KickAcorn);
    EXPECT_NE(acorn->ShadowNode, nullptr);
    // Standing on the ground: the model's lowest point at the terrain.
    const float floor = GetTerrainHeightAt(2000, 2000);
    // The box is in model units, so its lowest point is scaled before it is compared. With a min.y
    // of -10, the origin would have to stand 11 above the ground.
    EXPECT_NEAR(acorn->Coord.y + 1.1f * gQV3DModelBBoxList[MODELGROUP_GLOBAL][25].min.y, floor, 0.01f);

    ObjNode* ball = Add(TERRAIN_ITEM_ROLLING_BALL, 0, 2500, 2000);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Kind, CARRY_KIND_ROLLING_BALL);
    EXPECT_EQ(ball->Category, CATEGORY_ROLLING_BALL);
    EXPECT_EQ(ball->StatusBits & STATUS_BIT_DISTANCE_FADE, 0u);
    EXPECT_EQ(ball->DropCallback, DropRollingBall);

    // Kind and Type rise in step with the parm, so chip 2 has type 24. It is also the one held
    // with a positive tilt.
    for (uint8_t chip = 0; chip < 3; chip++) {
        SCOPED_TRACE(int(chip));
        ObjNode* node = Add(TERRAIN_ITEM_CHIP, chip, 1500 + 200 * float(chip), 2500);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Kind, CARRY_KIND_CHIP0 + chip);
        EXPECT_EQ(node->Type, 22 + chip);
        EXPECT_FLOAT_EQ(node->HoldRot.x, chip == 2 ? 0.4f : -0.5f);
    }
}

TEST_F(Carryables, ParmsOutOfRangeMakeNothingButCountAsUsed) {
    const int32_t before = gNumObjectNodes;
    // 3 is the first value past the last acorn and 255 the largest a byte can hold. Add() also
    // checks that the routine still returns true for them.
    EXPECT_EQ(Add(TERRAIN_ITEM_ACORN, 3, 2000, 2000), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_ACORN, 255, 2000, 2000), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_CHIP, 3, 2000, 2000), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_CHIP, 200, 2000, 2000), nullptr);
    EXPECT_EQ(gNumObjectNodes, before);
}

TEST_F(Carryables, ALevelWithoutTheModelGetsNoObject) {
    // The ball and the chips take their models from the level group. With it gone their add
    // routines must make nothing, yet still return true to Add().
    DisposeQV3DContainer(MODELGROUP_LEVEL);
    EXPECT_EQ(Add(TERRAIN_ITEM_ROLLING_BALL, 0, 2000, 2000), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_CHIP, 1, 2000, 2000), nullptr);
}

TEST_F(Carryables, DroppingTossesForwardStandingAndFallsStraightWhileGliding) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding);
        ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 0, 2000, 2000);
        ASSERT_NE(acorn, nullptr);
        SetAnim(player_, gliding ? PLAYER_ANIM_GLIDE_CARRY : PLAYER_ANIM_STAND_CARRY);
        Hold(acorn);
        // The sideways parts carry over into the throw, but the -60 does not: the upward speed is
        // a fixed 150 standing and -300 gliding.
        gMoveDelta = {120, -60, -40};
        PlayerThrowHeldObject(player_, acorn);
        const float h = player_->Rot.y;
        EXPECT_FLOAT_EQ(acorn->Rot.y, h);
        if (gliding) {
            EXPECT_FLOAT_EQ(acorn->Delta.x, 120);
            EXPECT_FLOAT_EQ(acorn->Delta.y, -300);
            EXPECT_FLOAT_EQ(acorn->Delta.z, -40);
        } else {
            // Forward is (-sin h, -cos h), so at heading 0 the toss adds nothing to x and turns
            // the z speed of -40 into -140.
            EXPECT_FLOAT_EQ(acorn->Delta.x, 120 - std::sin(h) * 100);
            EXPECT_FLOAT_EQ(acorn->Delta.y, 150);
            EXPECT_FLOAT_EQ(acorn->Delta.z, -40 - std::cos(h) * 100);
        }
        DeleteObject(acorn);
    }
}

TEST_F(Carryables, AKickSendsItFlyingAlongTheKickersHeading) {
    ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 0, 2000, 2000);
    ASSERT_NE(acorn, nullptr);
    player_->Rot.y = 1.1f;
    // The callback needs no held object and no kick animation. At heading 1.1 the 1100 splits into
    // about -980 along x and -499 along z.
    acorn->KickCallback(player_, acorn);
    EXPECT_FLOAT_EQ(acorn->Delta.x, -std::sin(1.1f) * 1100);
    EXPECT_FLOAT_EQ(acorn->Delta.y, 600);
    EXPECT_FLOAT_EQ(acorn->Delta.z, -std::cos(1.1f) * 1100);
    EXPECT_EQ(acorn->AnimEventFlags[CARRY_FLAG_BYTE], 1);
}

TEST_F(Carryables, ADropIntoASolidOrAcrossAFenceStaysAtTheCarrier) {
    struct Case {
        const char* name;
        bool solid, fence;
        bool blocked;
    };
    const Case cases[] = {
        {"open", false, false, false},
        {"into a solid", true, false, true},
        {"across a fence", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 0, 2000, 2000);
        ASSERT_NE(acorn, nullptr);
        Hold(acorn);
        // Taken before the throw, because the solid and the fence are both placed from this point
        // and the throw may move the acorn.
        const Point3D inHand = acorn->Coord;
        ObjNode* wall = nullptr;
        if (c.solid) {
            NewObjectDefinition def = {};
            def.group = MODELGROUP_GLOBAL;
            def.coord = inHand;
            def.slot = 300;
            def.scale = 1;
            wall = MakeNewDisplayGroupObject(&def);
            wall->CType = CTYPE_MISC;
            wall->CBits = CBITS_ALLSOLID;
            // The box reaches 20 each way from the hand point, so the acorn's centre is inside the
            // solid when it is let go.
            SetCollisionBoxOffsets(wall, 20, -20, -20, 20, 20, -20);
        }
        if (c.fence) {
            // Across the line from the player through the acorn, just past it.
            const float dx = inHand.x - player_->Coord.x, dz = inHand.z - player_->Coord.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            // The direction is divided by this length, so a hand straight above the player's
            // origin would give no usable line.
            ASSERT_GT(len, 0.01f);
            const float ux = dx / len, uz = dz / len;
            // The fence's middle is 20 beyond the acorn, and (-uz, ux) is at right angles to the
            // throw. With u = (0, -1) the ends are at mx + 300 and mx - 300, a fence 600 long.
            const float mx = inHand.x + ux * 20, mz = inHand.z + uz * 20;
            gNumFences = 1;
            gFenceList = static_cast<Fence*>(AllocPtrClear(int32_t(sizeof(Fence))));
            gFenceList[0].type = 0;
            gFenceList[0].numNubs = 2;
            gFenceList[0].nubList = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D) * 2)));
            // Nubs are stored in map units of 9.375 world units, so 300 world units become 32.
            const float unit = 150.0f / 16;
            gFenceList[0].nubList[0] = {(mx - uz * 300) / unit, 0, (mz + ux * 300) / unit};
            gFenceList[0].nubList[1] = {(mx + uz * 300) / unit, 0, (mz - ux * 300) / unit};
            // Works from the nubs, so both have to be filled in first.
            PrimeFenceGeometry();
        }
        // A clear sideways speed, so that the zero expected in the blocked cases shows the
        // carrier's own movement is dropped along with the toss.
        gMoveDelta = {300, 0, 0};
        PlayerThrowHeldObject(player_, acorn);
        if (c.blocked) {
            EXPECT_FLOAT_EQ(acorn->Coord.x, player_->Coord.x);
            EXPECT_FLOAT_EQ(acorn->Coord.y, player_->Coord.y);
            EXPECT_FLOAT_EQ(acorn->Coord.z, player_->Coord.z);
            EXPECT_FLOAT_EQ(acorn->Delta.x, 0);
            EXPECT_FLOAT_EQ(acorn->Delta.z, 0);
        } else {
            EXPECT_FLOAT_EQ(acorn->Delta.y, 150);
        }
        if (wall) DeleteObject(wall);
        if (gFenceList) FreeFences();
        DeleteObject(acorn);
        // Finishes the deletions before the next case, which builds its objects at the same
        // places.
        FlushObjectDeleteQueue();
    }
}

TEST_F(Carryables, GroundFrictionSlowsTheSameAtThirtyAndSixtyFramesASecond) {
    float speeds[2];
    const float rates[2] = {30, 60};
    for (int r = 0; r < 2; r++) {
        SCOPED_TRACE(rates[r]);
        ObjNode* chip = Add(TERRAIN_ITEM_CHIP, 0, 4500, 4500);
        ASSERT_NE(chip, nullptr);
        // The friction measured here acts on the ground, so the chip has to have landed before it
        // is given its speed.
        Run(chip, 30, 1.0f / 60);  // settle on the ground
        ASSERT_TRUE(chip->StatusBits & STATUS_BIT_ON_GROUND);
        chip->Delta.x = 1000;
        chip->Delta.z = 0;
        // 10 frames at 30 a second or 20 at 60, the same time either way.
        Run(chip, int(rates[r] / 3), 1 / rates[r]);  // a third of a second
        speeds[r] = chip->Delta.x;
        DeleteObject(chip);
    }
    // 0.8 a 1/60 s tick, over 20 ticks, either way.
    EXPECT_NEAR(speeds[1], 1000 * std::pow(0.8f, 20.0f), 0.5f);
    // At 30 frames a second each frame has to slow by 0.8 squared, 0.64, to end near 11.5 as well.
    // A plain 0.8 a frame would leave about 107.
    EXPECT_NEAR(speeds[0], speeds[1], 0.02f * speeds[1]);
}

TEST_F(Carryables, AKickedAcornBurstsOnlyOnceAtRestAndADroppedOneNever) {
    for (bool kicked : {false, true}) {
        SCOPED_TRACE(kicked);
        ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 0, 4500, 4500);
        ASSERT_NE(acorn, nullptr);
        // Kept apart because the burst clears the node's own link, while the dropped acorn must
        // still have this one.
        TerrainItem* item = acorn->TerrainItemLink;
        player_->Rot.y = 0;
        if (kicked)
            acorn->KickCallback(player_, acorn);
        else
            acorn->Delta = {0, 150, -100};  // a toss

        bool sawFlightAboveGround = false;
        int frames = 0;
        for (; frames < 600 && acorn->CType != INVALID_NODE_FLAG; frames++) {
            if (!(acorn->StatusBits & STATUS_BIT_ON_GROUND)) sawFlightAboveGround = true;
            acorn->MoveCall(acorn);
        }
        EXPECT_TRUE(sawFlightAboveGround);
        if (kicked) {
            EXPECT_EQ(acorn->CType, INVALID_NODE_FLAG);
            EXPECT_GT(frames, 30);  // it flew and bounced first
            EXPECT_EQ(acorn->TerrainItemLink, nullptr);  // read before the flush: it never comes back
        } else {
            EXPECT_NE(acorn->CType, INVALID_NODE_FLAG);
            EXPECT_EQ(acorn->TerrainItemLink, item);
            DeleteObject(acorn);
        }
        FlushObjectDeleteQueue();
    }
}

TEST_F(Carryables, TheHeldObjectSitsAtItsOffsetOnTheHandJoint) {
    ObjNode* chip = Add(TERRAIN_ITEM_CHIP, 1, 2000, 2000);
    ASSERT_NE(chip, nullptr);
    // Chip 1 is made with a tilt of -0.5. Clearing it leaves the hand, the offset and the scale as
    // the only things that place the chip.
    chip->HoldRot = {0, 0, 0};
    Hold(chip);
    Matrix4x4 hand;
    FindJointFullMatrix(player_, PLAYER_JOINT_HAND, &hand);
    Point3D expected;
    const Point3D offset = {-14, -4, -27};
    TransformPoint3D(&offset, &hand, &expected);
    EXPECT_NEAR(chip->Coord.x, expected.x, 0.01f);
    EXPECT_NEAR(chip->Coord.y, expected.y, 0.01f);
    EXPECT_NEAR(chip->Coord.z, expected.z, 0.01f);
    EXPECT_FLOAT_EQ(chip->OldCoord.x, chip->Coord.x);
    EXPECT_FLOAT_EQ(chip->Rot.y, player_->Rot.y);
    // Scaled by its own scale over the player's, which the hand already has.
    const float s = 0.5f / 1.2f;
    // The length of the matrix's first axis is its scale along x, whatever the rotation. A hand
    // axis of length 1.2 would give the chip 0.5.
    const float sx = std::sqrt(chip->BaseTransformMatrix.value[0] * chip->BaseTransformMatrix.value[0] +
                               chip->BaseTransformMatrix.value[1] * chip->BaseTransformMatrix.value[1] +
                               chip->BaseTransformMatrix.value[2] * chip->BaseTransformMatrix.value[2]);
    const float hx = std::sqrt(hand.value[0] * hand.value[0] + hand.value[1] * hand.value[1] + hand.value[2] * hand.value[2]);
    EXPECT_NEAR(sx, s * hx, 1e-3f);
    // Held, it is not moved for range: its routine does not run.
    EXPECT_TRUE(chip->StatusBits & STATUS_BIT_NO_MOVE);
}

TEST_F(Carryables, ACarriedBallRaisesDustAndAMovedOneRollsDownhillAndHomeFromWater) {
    MakeSlope(60);
    ObjNode* ball = Add(TERRAIN_ITEM_ROLLING_BALL, 0, 4500, 4500);
    ASSERT_NE(ball, nullptr);
    Hold(ball);
    for (int i = 0; i < 10; i++) UpdatePlayerHeldObject(player_);
    ASSERT_NE(ball->ParticleGroup, -1);
    // The group number alone could later belong to another effect, so the magic is checked with
    // it.
    EXPECT_TRUE(VerifyParticleGroup(ball->ParticleGroup, ball->ParticleMagic));

    // Let go on the slope (height rises with x): it rolls toward -x.
    gMoveDelta = {0, 0, 0};
    DropHeldObject(player_, ball);
    EXPECT_EQ(ball->AnimEventFlags[CARRY_FLAG_BYTE], 1);
    // Two seconds of rolling, long enough for the slope to build up a clear speed from rest.
    Run(ball, 120, 1.0f / 60);
    EXPECT_LT(ball->Delta.x, -10);

    // Into a pond: back to where it was made, still.
    WaterPatch& w = MakeSquareWaterPatch(160, 320);
    // Map units again: 160 to 320 is 1500 to 3000 in world units, and 240 is the middle, 2250,
    // where the ball is put down.
    w.hotSpotX = w.hotSpotZ = 240;
    PrimeWaterPatches();
    ball->Coord = {2250, GetTerrainHeightAt(2250, 2250) + 5, 2250};
    ball->Delta = {0, 0, 0};
    // Coord was written directly, so the box would otherwise still be where the ball had rolled
    // to.
    UpdateCollisionBoxFromCoord(ball);
    Run(ball, 10, 1.0f / 60);
    // Home is on the slope too, so the ball may start rolling again within the ten frames; hence
    // the margin of 50.
    EXPECT_NEAR(ball->Coord.x, ball->HomeCoord.x, 50);
    EXPECT_NEAR(ball->Coord.z, ball->HomeCoord.z, 50);
}

TEST_F(Carryables, AHeldObjectThatIsDeletedLeavesTheHandEmpty) {
    ObjNode* acorn = Add(TERRAIN_ITEM_ACORN, 0, 2000, 2000);
    ASSERT_NE(acorn, nullptr);
    Hold(acorn);
    DeleteObject(acorn);
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    FlushObjectDeleteQueue();
    // Nothing is expected after this call: with the node flushed, it only has to return without
    // reaching for the old object.
    UpdatePlayerHeldObject(player_);
}

}  // namespace
