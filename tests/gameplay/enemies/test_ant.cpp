// The park's ant: the load it carries on its mouth joint, the hit or kick
// that drops it as a carryable for the receptacle, the kick that turns the
// ant, its recovery into the chase, a load number past the table, and the
// ant on its spline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/ant.h"
#include "gameplay/items/carryables.h"
#include "support/creature_world.h"
#include "toolbox/files.h"
#include "world/terrain_items.h"

namespace {

class Ant : public CreatureWorld {
protected:
    void SetUp() override {
        SetUpCreature(SKELETON_TYPE_ANT, SOUND_BANK_PARK);
        gCurrentLevel = LEVEL_NUM_PARK;
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level10_Park.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        PutPlayer({3000, Ground(3000, 3000), 3000});
    }
};

// A hit drops the load whatever its number: it becomes an ant load the
// player can pick up and kick, posed in his hand by its number, and falls to
// the ground, where it lies. The ant reels for 1.5 s, gets up and chases.
TEST_F(Ant, AHitDropsTheLoadAsACarryable) {
    struct Case {
        int load;
        Vector3D holdOffset, holdRot;
    };
    const Case cases[] = {
        {0, {-14, -30, -10}, {0.9f, 0, 0}},
        {1, {-14, -15, -30}, {-0.5f, 0, 0}},
        {2, {-14, 45, 0}, {-1.8f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "load " << c.load);
        ObjNode* ant = MakeAnt(3000, 4500, ANT_ANIM_STAND_CARRY, c.load);
        ObjNode* load = ant->ChainChild;
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->Type, c.load + 1);
        EXPECT_EQ(load->CType, 0u);

        EXPECT_FALSE(ant->HurtCallback(ant, 0.3f));
        EXPECT_EQ(ant->ChainChild, nullptr);
        EXPECT_EQ(load->ChainParent, nullptr);
        EXPECT_EQ(load->Kind, CARRY_KIND_ANT_LOAD);
        EXPECT_EQ(load->CType, CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC);
        EXPECT_EQ(load->DropCallback, DropCarryable);
        EXPECT_EQ(load->KickCallback, KickCarryable);
        EXPECT_FLOAT_EQ(load->HoldOffset.x, c.holdOffset.x);
        EXPECT_FLOAT_EQ(load->HoldOffset.y, c.holdOffset.y);
        EXPECT_FLOAT_EQ(load->HoldOffset.z, c.holdOffset.z);
        EXPECT_FLOAT_EQ(load->HoldRot.x, c.holdRot.x);
        EXPECT_EQ(ant->Skeleton->animNum, ANT_ANIM_HIT);
        EXPECT_NEAR(ant->Health, 0.8f, 1e-5f);

        for (int f = 0; f < 120; f++) load->MoveCall(load);
        EXPECT_TRUE(load->StatusBits & STATUS_BIT_ON_GROUND);
        const Point3D rest = load->Coord;
        for (int f = 0; f < 30; f++) load->MoveCall(load);
        EXPECT_NEAR(load->Coord.y, rest.y, 0.5f);
        EXPECT_NEAR(load->Coord.x, rest.x, 0.5f);

        // Dropped, the ant is a plain ant: hit once more it does not drop again.
        ant->Skeleton->isMorphing = false;
        int frames = 0;
        while (ant->Skeleton->animNum == ANT_ANIM_HIT && frames++ < 200) MoveAnt(ant);
        EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f);
        EXPECT_EQ(ant->Skeleton->animNum, ANT_ANIM_GET_UP);
        ant->Skeleton->stopped = 1;
        MoveAnt(ant);
        EXPECT_EQ(ant->Skeleton->animNum, ANT_ANIM_CHASE);
        DeleteObject(ant);
        DeleteObject(load);
    }
}

// A kick turns the ant to face the kicker, throws it, costs it 0.3 and
// drops its load.
TEST_F(Ant, AKickTurnsTheAntToTheKicker) {
    ObjNode* ant = MakeAnt(3000, 3200, ANT_ANIM_STAND_CARRY, 0);
    player_->Rot.y = 0.7f;
    ASSERT_NE(ant->KickCallback, nullptr);
    ant->KickCallback(player_, ant);
    EXPECT_FLOAT_EQ(ant->Rot.y, 0.7f + PI);
    EXPECT_NEAR(ant->Health, 1.1f - 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(ant->Delta.y, 600);
    EXPECT_NEAR(ant->Delta.x, -std::sin(0.7f) * 800, 0.01f);
    EXPECT_EQ(ant->ChainChild, nullptr);
}

// The load sits on the ant's mouth joint as the ant moves; an ant whose load
// is deleted under it stops carrying and stands.
TEST_F(Ant, TheLoadRidesOnTheMouthJoint) {
    ObjNode* ant = MakeAnt(3000, 4500, ANT_ANIM_STAND_CARRY, 2);
    ant->Skeleton->isMorphing = false;
    ObjNode* load = ant->ChainChild;
    MoveAnt(ant);
    Point3D mouth;
    FindCoordOfJoint(ant, 13, &mouth);
    const float dx = load->Coord.x - mouth.x, dy = load->Coord.y - mouth.y, dz = load->Coord.z - mouth.z;
    // Within the pose's offset, scaled to the ant's joint space.
    EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 60 * 1.1f * 1.5f);

    DeleteObject(load);
    MoveAnt(ant);
    EXPECT_EQ(ant->ChainChild, nullptr);
    EXPECT_EQ(ant->Skeleton->animNum, ANT_ANIM_STAND);
}

// A load number past the table (it comes from the terrain file) makes an ant
// with nothing in its mouth, counted like any other.
TEST_F(Ant, ALoadNumberPastTheTableCarriesNothing) {
    for (const uint8_t load : {uint8_t(3), uint8_t(255)}) {
        SCOPED_TRACE(int(load));
        TerrainItem item = {3000, 4500, TERRAIN_ITEM_ANT, {load, 0, 0, 0}, 0};
        ASSERT_TRUE(AddAnt(&item, 3000, 4500));
        ObjNode* ant = nullptr;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->MoveCall == MoveAnt && n->TerrainItemLink == &item) ant = n;
        ASSERT_NE(ant, nullptr);
        EXPECT_EQ(ant->ChainChild, nullptr);
        ant->Skeleton->isMorphing = false;
        MoveAnt(ant);
        EXPECT_FALSE(ant->HurtCallback(ant, 0.3f));
        DeleteEnemy(ant);
    }
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_ANT], 0);
}

// On its spline an ant marches with its load, uncounted, however near the
// player comes; a weapon's hit takes it off, counted, and drops the load.
TEST_F(Ant, AnAntOnItsSplineMarchesUntilAHit) {
    MakeSplines(1, 400, [](int32_t, int32_t i) { return SplinePoint{3000 + float(i) * 3, 3100}; });
    SplineItem item = {0.1f, TERRAIN_ITEM_ANT, {1, 0, 0, 0}, 0};
    ASSERT_TRUE(PrimeAnt(0, &item));
    ObjNode* ant = gSplineObjectList[0];
    ASSERT_NE(ant, nullptr);
    ASSERT_NE(ant->ChainChild, nullptr);
    const float start = ant->SplinePlacement;
    for (int f = 0; f < 60; f++) MoveSplineObjects();
    EXPECT_GT(ant->SplinePlacement, start);
    EXPECT_TRUE(ant->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gNumEnemies, 0);
    EXPECT_EQ(ant->ChainChild->Coord.x, ant->ChainChild->BaseTransformMatrix.value[12]);

    EXPECT_FALSE(ant->HurtCallback(ant, 0.3f));
    EXPECT_FALSE(ant->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(ant->MoveCall, MoveAnt);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_ANT], 1);
    EXPECT_EQ(ant->ChainChild, nullptr);
}

}  // namespace
