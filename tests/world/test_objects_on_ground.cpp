// The objects on the world's ground: shadows and stationary things on the
// terrain, collision with it, and a deleted object's terrain item.
#include <gtest/gtest.h>

#include "framework/core/level_state.h"
#include "framework/core/pool.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/object_fixture.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/world_install.h"

namespace {

// Runs the object manager with the world's routines installed, so that shadows, collision and
// deletion are tested against the terrain. No terrain file is loaded: the ground then counts as a
// flat floor at -10000, and no part of it is active. The tests make objects, call a routine such
// as PlaceObjectShadow, MoveObjects or DeleteObject, and read the result from the nodes or from
// globals such as gMoveCoord.
class OnTheWorld : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        InstallWorldRoutines();
    }
};

// Googletest ties a suite name to one fixture class, so these empty subclasses give three suites
// the same SetUp.
class ObjectTransforms : public OnTheWorld {};
class Collision : public OnTheWorld {};
class ObjectList : public OnTheWorld {};

TEST_F(ObjectTransforms, ShadowScaleFollowsHeightAboveGround) {
    const float ground = GetTerrainHeightAt(0, 0) + 1.1f;
    struct Case {
        float heightAboveShadow;
        float expectedScale;
    };
    // Scale shrinks in a straight line to nothing over 1000 units and stays at zero beyond: 3 * (1
    // - 500 / 1000) = 1.5. The z scale was asked for as 6, so it stays twice the x scale.
    for (Case c : {Case{0, 3}, Case{500, 1.5f}, Case{1000, 0}, Case{1500, 0}}) {
        SCOPED_TRACE(c.heightAboveShadow);
        ObjNode* owner = MakeAt(200, {5, ground + c.heightAboveShadow, 6});
        owner->ColorFilter.a = 0.5f;
        ObjNode* shadow = MakeObjectShadow(owner, 1, 3, 6, false);
        EXPECT_EQ(shadow->Slot, SHADOW_MIN_SLOT);
        PlaceObjectShadow(owner);
        EXPECT_FLOAT_EQ(shadow->Coord.y, ground);
        EXPECT_NEAR(shadow->Scale.x, c.expectedScale, 1e-3);
        EXPECT_NEAR(shadow->Scale.z, c.expectedScale * 2, 1e-3);
        EXPECT_FLOAT_EQ(shadow->ColorFilter.a, 0.45f);
        EXPECT_EQ(shadow->Coord.x, 5);
        DeleteAllObjects();
    }

    // The high level shrinks them over 6000.
    gCurrentLevel = 8;
    // An owner in this high slot gets its shadow in the slot just after, where the owner in slot
    // 200 got SHADOW_MIN_SLOT.
    ObjNode* owner = MakeAt(3500, {0, ground + 3000, 0});
    ObjNode* shadow = MakeObjectShadow(owner, 1, 2, 2, false);
    EXPECT_EQ(shadow->Slot, 3501);
    PlaceObjectShadow(owner);
    // The distance is 13.9 short of 3000 because here it is measured from 15 above the terrain,
    // not 1.1. The result is 2 * (1 - 2986.1 / 6000), about 1.005.
    EXPECT_NEAR(shadow->Scale.x, 2 * (1 - (3000 - 13.9f) / 6000), 1e-3);
    gCurrentLevel = 0;
}

TEST_F(ObjectTransforms, ShadowRestsOnBlockersBelow) {
    NewObjectDefinition def = {};
    def.genre = EVENT_GENRE;
    def.slot = 100;
    def.scale = 1;
    ObjNode* platform = MakeNewObject(&def);
    // The top at 300 is just under the owner at 300.5 and should catch the shadow; the second box,
    // from 800 to 900, is above the owner and should not.
    SetCollisionBoxOffsets(platform, 300, 0, -100, 100, 100, -100);
    platform->CType = CTYPE_MISC | CTYPE_BLOCKSHADOW;
    ObjNode* higher = MakeNewObject(&def);
    SetCollisionBoxOffsets(higher, 900, 800, -100, 100, 100, -100);
    higher->CType = CTYPE_BLOCKSHADOW;

    ObjNode* owner = MakeAt(200, {0, 300.5f, 0});
    SetCollisionBoxOffsets(owner, 50, 0, -10, 10, 10, -10);
    owner->CType = CTYPE_BLOCKSHADOW;  // its own box is no surface
    ObjNode* shadow = MakeObjectShadow(owner, 0, 4, 5, true);
    // Set to something other than 4 and 5, so the checks below show that placing the shadow writes
    // the scale.
    shadow->Scale = {1, 1, 1};
    PlaceObjectShadow(owner);
    EXPECT_FLOAT_EQ(shadow->Coord.y, 301.1f);
    EXPECT_EQ(shadow->Scale.x, 4);
    EXPECT_EQ(shadow->Scale.z, 5);
    EXPECT_EQ(shadow->BaseTransformMatrix.value[13], 301.1f);

    // Off the platform it falls back to the terrain.
    owner->Coord.x = 500;
    PlaceObjectShadow(owner);
    EXPECT_FLOAT_EQ(shadow->Coord.y, GetTerrainHeightAt(500, 0) + 1.1f);
    EXPECT_EQ(shadow->Scale.x, 0);

    // Nothing is checked after these: a null owner and an owner without a shadow must simply be
    // accepted.
    PlaceObjectShadow(nullptr);
    PlaceObjectShadow(platform);
}

TEST_F(ObjectTransforms, StaticShadowIsLaidOnceAndStationaryObjectsKeepIt) {
    ObjNode* owner = MakeAt(200, {7, 0, 8}, MoveStationaryObject, STATUS_BIT_ALWAYS_ACTIVE);
    ObjNode* shadow = MakeStaticObjectShadow(owner, 2, 3, 4);
    EXPECT_EQ(shadow->Scale.x, 3);
    EXPECT_EQ(shadow->Scale.z, 4);
    EXPECT_EQ(shadow->AnimEventFlags[0], 0);
    EXPECT_FLOAT_EQ(shadow->Coord.y, GetTerrainHeightAt(7, 8) + 1.1f);
    EXPECT_EQ(shadow->Kind, 2);
    EXPECT_EQ(shadow->CustomDraw, DrawObjectShadow);
    MoveObjects();
    EXPECT_NE(owner->CType, INVALID_NODE_FLAG);

    // Off the active terrain (none is loaded) a stationary object goes, and
    // its shadow with it.
    ObjNode* leaving = MakeAt(200, {7, 0, 8}, MoveStationaryObjectOnTerrain);
    ObjNode* itsShadow = MakeObjectShadow(leaving, 0, 1, 1, false);
    MoveObjects();
    EXPECT_EQ(leaving->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(itsShadow->CType, INVALID_NODE_FLAG);
}

TEST_F(Collision, TerrainPushesUpAndBounces) {
    struct Case {
        float deltaY;
        float expectedDeltaY;
    };
    // With a bounce of 0.5, falling at 80 turns into rising at 40. A fall of 50 would give 25, but
    // the object comes to rest instead; one already rising keeps its speed.
    for (Case c : {Case{-80, 40}, Case{-50, 0}, Case{20, 20}}) {
        SCOPED_TRACE(c.deltaY);
        ObjNode* mover = MakeMover({0, -9990, 0});
        uint8_t sides = MoveTo(mover, {0, -10050, 0}, {0, c.deltaY, 0}, CTYPE_TERRAIN, 0.5f);
        EXPECT_EQ(sides, SIDE_BITS_BOTTOM);
        EXPECT_FLOAT_EQ(gMoveCoord.y, -10000);
        EXPECT_FLOAT_EQ(gMoveDelta.y, c.expectedDeltaY);
        EXPECT_TRUE(mover->StatusBits & STATUS_BIT_ON_GROUND);
        DeleteAllObjects();
    }
    ObjNode* mover = MakeMover({0, 0, 0});
    EXPECT_EQ(MoveTo(mover, {0, -10, 0}, {0, -80, 0}, CTYPE_TERRAIN, 0.5f), 0);
    EXPECT_FALSE(mover->StatusBits & STATUS_BIT_ON_GROUND);
}

TEST_F(Collision, HighestSurface) {
    EXPECT_EQ(GetHighestSurfaceAtXZ(0, 0, 0), -10000000);
    MakeBlock(-50, 50, 0, 100);
    MakeBlock(-50, 50, 0, 80);
    // Solid only from below, so its top at 300 is no surface and the answer stays 100 plus a 0.1
    // lift.
    MakeBlock(-50, 50, 0, 300, CTYPE_MISC, CBITS_BOTTOM);
    EXPECT_FLOAT_EQ(GetHighestSurfaceAtXZ(50, -50, CTYPE_MISC), 100.1f);
    EXPECT_EQ(GetHighestSurfaceAtXZ(51, 0, CTYPE_MISC), -10000000);
    EXPECT_EQ(GetHighestSurfaceAtXZ(51, 0, CTYPE_MISC | CTYPE_TERRAIN), -10000);
}

TEST_F(ObjectList, DeletingTakesChainChildAndShadowAlong) {
    ObjNode* owner = MakeAt(10);
    ObjNode* child = MakeAt(11);
    owner->ChainChild = child;
    child->ChainParent = owner;
    ObjNode* shadow = MakeObjectShadow(owner, 0, 1, 1, false);
    TerrainItem item = {0, 0, 0, {0, 0, 0, 0}, ITEM_FLAG_IN_USE | ITEM_FLAG_DONE};
    owner->TerrainItemLink = &item;

    DeleteObject(owner);
    EXPECT_EQ(owner->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(child->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(shadow->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(item.flags, ITEM_FLAG_DONE);
    // Nodes leave the list at once but go back to the pool only when the queue is flushed; the
    // three queued are owner, child and shadow.
    EXPECT_EQ(gFirstNodePtr, nullptr);
    EXPECT_EQ(gNumObjsInDeleteQueue, 3);

    // Still readable, and a second delete only warns.
    DeleteObject(owner);
    EXPECT_EQ(gNumObjsInDeleteQueue, 3);
    FlushObjectDeleteQueue();
    EXPECT_TRUE(Pool_Empty(gObjectPool));
}

}  // namespace
