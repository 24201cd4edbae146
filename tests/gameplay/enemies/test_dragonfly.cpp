// The dragonfly: its speed bands off the balsa level, the hit that keeps its
// own height there, the crash, and the carrier that comes down on the player.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/view/camera.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/dragonfly.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player_plane.h"
#include "support/creature_world.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

constexpr float kDt = 1.0f / 60;

class DragonFly : public CreatureWorld {
protected:
    void SetUp() override {
        SetUpCreature(SKELETON_TYPE_DRAGONFLY, SOUND_BANK_GARBAGE);
        gCurrentLevel = LEVEL_NUM_GARBAGE;
        gCameraFreezeY = 0;
        PutPlayer({3000, Ground(3000, 3000), 3000});
    }
    void TearDown() override {
        gCameraFreezeY = 0;
        gPlaneAltitude = 0;
        CreatureWorld::TearDown();
    }
    static ObjNode* MakeInAnim(int anim, float x, float z) {
        ObjNode* fly = MakeDragonFly(x, z, anim);
        fly->Skeleton->isMorphing = false;
        return fly;
    }
};

TEST_F(DragonFly, OffBalsaItHoversAndStingsOnContact) {
    ObjNode* fly = MakeDragonFly(3000, 4000, DRAGONFLY_ANIM_FLY);
    EXPECT_NEAR(fly->Coord.y, Ground(3000, 4000) - fly->BBox.min.y + 350, 0.01f);
    EXPECT_FLOAT_EQ(fly->Scale.x, 0.45f);
    EXPECT_TRUE(fly->CType & CTYPE_HURTME);
    EXPECT_EQ(fly->CBits, 0u);
}

// Far off it drifts on with its last velocity while its speed drains; in the
// middle band it turns toward the player and speeds up to 200; close up it
// no longer turns and speeds up to 700.
TEST_F(DragonFly, TheSpeedBandsByDistance) {
    struct Case {
        const char* name;
        float dz;           // player from the fly, along -z (its heading 0)
        float speed;        // SpeedXZ before
        float heading;      // the fly's heading before
        float speedAfter;
        bool turns;
        bool velocityFromHeading;
    };
    const Case cases[] = {
        {"far", -1500, 100, 1.0f, 100 - 400 * kDt, false, false},
        {"far, drained", -1500, 2, 1.0f, 0, false, false},
        {"middle", -800, 100, 1.0f, 100 + 200 * kDt, true, true},
        {"middle, capped", -800, 200, 1.0f, 200, true, true},
        {"close", -300, 650, 1.0f, 650 + 200 * kDt, false, true},
        {"close, capped", -300, 700, 1.0f, 700, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjNode* fly = MakeInAnim(DRAGONFLY_ANIM_FLY, 3000, 3000 - c.dz);
        fly->TargetOffset = {0, 0, 0};
        fly->SpeedXZ = c.speed;
        fly->Rot.y = c.heading;
        fly->Delta = {12, 0, 34};
        MoveDragonFly(fly);
        EXPECT_NEAR(fly->SpeedXZ, c.speedAfter, 1e-3f);
        if (c.turns) {
            EXPECT_LT(fly->Rot.y, c.heading);
        } else {
            EXPECT_FLOAT_EQ(fly->Rot.y, c.heading);
        }
        if (c.velocityFromHeading) {
            EXPECT_NEAR(fly->Delta.x, -std::sin(fly->Rot.y) * fly->SpeedXZ, 1e-2f);
            EXPECT_NEAR(fly->Delta.z, -std::cos(fly->Rot.y) * fly->SpeedXZ, 1e-2f);
        } else {
            EXPECT_FLOAT_EQ(fly->Delta.x, 12);
            EXPECT_FLOAT_EQ(fly->Delta.z, 34);
        }
        DeleteObject(fly);
    }
}

// A hit fly hunts the player; on the balsa level at the plane's height, off
// it at the height it had (the plane's height is stale there).
TEST_F(DragonFly, AHitFlyKeepsItsOwnHeightOffBalsa) {
    gPlaneAltitude = 0;
    ObjNode* fly = MakeInAnim(DRAGONFLY_ANIM_FLY, 3000, 4000);
    const float hover = fly->Coord.y;
    EXPECT_FALSE(HurtDragonFly(fly, 0.3f));
    fly->Skeleton->isMorphing = false;
    ASSERT_EQ(fly->Skeleton->animNum, DRAGONFLY_ANIM_HIT);
    for (int f = 0; f < 30; f++) MoveDragonFly(fly);
    EXPECT_NEAR(fly->Coord.y, hover, 0.01f);
    for (int f = 0; f < 150; f++) MoveDragonFly(fly);
    EXPECT_EQ(fly->Skeleton->animNum, DRAGONFLY_ANIM_FLY);

    gCurrentLevel = LEVEL_NUM_BALSA;
    LoadSoundBank(SOUND_BANK_BALSA);
    gPlaneAltitude = 2500;
    ObjNode* balsaFly = MakeInAnim(DRAGONFLY_ANIM_FLY, 3000, 4500);
    EXPECT_FLOAT_EQ(balsaFly->Scale.x, 0.9f);
    EXPECT_FALSE(HurtDragonFly(balsaFly, 0.3f));
    balsaFly->Skeleton->isMorphing = false;
    MoveDragonFly(balsaFly);
    EXPECT_FLOAT_EQ(balsaFly->Coord.y, 2500);
}

// The killing hit leaves a harmless fly that noses down, crashes on the
// ground and is gone, its item free to make a new one.
TEST_F(DragonFly, AKilledFlyCrashesHarmlessly) {
    TerrainItem item = {3000, 4000, TERRAIN_ITEM_DRAGON_FLY, {0, 0, 0, 0}, 0};
    ASSERT_TRUE(AddDragonFly(&item, 3000, 4000));
    ObjNode* fly = nullptr;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->MoveCall == MoveDragonFly) fly = n;
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(HurtDragonFly(fly, 1.0f));
    EXPECT_EQ(fly->CType, 0u);
    EXPECT_EQ(fly->HurtCallback, nullptr);
    EXPECT_EQ(fly->KickCallback, nullptr);
    EXPECT_EQ(fly->TerrainItemLink, &item);
    fly->Skeleton->isMorphing = false;
    int frames = 0;
    float pitch = 0;
    while (fly->CType != INVALID_NODE_FLAG && frames++ < 600) {
        pitch = fly->Rot.x;
        MoveDragonFly(fly);
    }
    EXPECT_EQ(fly->CType, INVALID_NODE_FLAG);
    EXPECT_LT(pitch, 0);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_DRAGON_FLY], 0);
    EXPECT_EQ(gNumEnemies, 0);
}

// The held flood sends one carrier at a time while the mice are trapped; it
// comes down on the player at 250 a second, takes him 100 above his feet,
// which kills him, and carries him up and away.
TEST_F(DragonFly, TheFloodsCarrierComesDownAndCarriesThePlayerOff) {
    gQuestCounters.numFloodMice = 2;
    gQuestCounters.floodMiceFreed = 2;
    RegisterDragonFlyItems();
    ASSERT_NE(gWaterHeldAtCapCallback, nullptr);
    gWaterHeldAtCapCallback();
    EXPECT_EQ(gCarrierDragonFly, nullptr);
    gQuestCounters.floodMiceFreed = 1;
    gWaterHeldAtCapCallback();
    ObjNode* carrier = gCarrierDragonFly;
    ASSERT_NE(carrier, nullptr);
    gWaterHeldAtCapCallback();
    EXPECT_EQ(gCarrierDragonFly, carrier);
    EXPECT_EQ(gNumEnemies, 0);

    const float feet = gPlayerStatus.coord.y;
    EXPECT_FLOAT_EQ(carrier->Coord.y, feet + 700);
    MoveCarrierDragonFly(carrier);
    EXPECT_NEAR(carrier->Coord.y, feet + 700 - 250 * kDt, 1e-3f);
    int frames = 1;
    while (carrier->Mode == CARRIER_MODE_DESCEND && frames++ < 300) MoveCarrierDragonFly(carrier);
    EXPECT_NEAR(frames, 600 / (250 * kDt), 2);
    EXPECT_TRUE(gPlayerStatus.isDead);
    EXPECT_EQ(gPlayerCarrier, carrier);
    EXPECT_EQ(gCameraFreezeY, 1);

    const Point3D before = carrier->Coord;
    MoveCarrierDragonFly(carrier);
    EXPECT_NEAR(carrier->Coord.y - before.y, 250 * kDt, 1e-3f);
    const float dx = carrier->Coord.x - before.x, dz = carrier->Coord.z - before.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 190 * kDt, 1e-3f);

    DeleteObject(carrier);
    EXPECT_EQ(gPlayerCarrier, nullptr);
    EXPECT_EQ(gCarrierDragonFly, nullptr);
    gWaterHeldAtCapCallback = nullptr;
}

}  // namespace
