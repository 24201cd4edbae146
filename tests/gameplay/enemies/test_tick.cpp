// The tick on the player test world: hits that leave it alive change
// nothing, its spitting period and shots, its waking and hopping, and that
// neither distance nor the active area ever removes it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class Tick : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_TICK}, SOUND_BANK_FIDO);
    }

    static ObjNode* MakeInAnim(int anim, float x = kMiddle, float z = kMiddle) {
        ObjNode* tick = MakeTick(x, z, anim);
        tick->Skeleton->isMorphing = false;
        tick->Rot.y = 0;
        return tick;
    }

    static int CountShots() {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == MoveTickSpit && node->CType != INVALID_NODE_FLAG) n++;
        return n;
    }
};

TEST_F(Tick, MadeWaitingWithItsExtraBitAndNeverRefused) {
    gNumEnemies = gMaxEnemies;
    gNumEnemyOfKind[ENEMY_KIND_TICK] = 50;
    TerrainItem item = {int32_t(kMiddle), int32_t(kMiddle), TERRAIN_ITEM_TICK, {}, 0};
    ASSERT_TRUE(AddTick(&item, kMiddle, kMiddle));
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_TICK], 51);
    EXPECT_EQ(gNumEnemies, gMaxEnemies + 1);
    ObjNode* tick = gFirstNodePtr;
    while (tick && tick->Kind != ENEMY_KIND_TICK) tick = tick->NextNode;
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->Skeleton->animNum, TICK_ANIM_WAIT);
    EXPECT_EQ(tick->CType, ENEMY_CTYPE | 0x400000);
    EXPECT_EQ(tick->TerrainItemLink, &item);
}

// A weapon that leaves health leaves the state and the body as they were;
// the killing one lays it down.
TEST_F(Tick, ASurvivedHitChangesNothing) {
    gPrefs.holdBackEnemies = 1;
    PutPlayer(kMiddle, kMiddle + 3000);
    ObjNode* tick = MakeInAnim(TICK_ANIM_WAIT);
    tick->Timer = 10;
    ObjNode* weapon = MakeWeapon(tick->Coord, 0.5f);
    MoveTick(tick);
    DeleteObject(weapon);
    EXPECT_NEAR(tick->Health, 0.6f, 1e-5f);
    EXPECT_EQ(tick->Skeleton->animNum, TICK_ANIM_WAIT);
    EXPECT_EQ(tick->CType, ENEMY_CTYPE | 0x400000);
    EXPECT_NE(tick->HurtCallback, nullptr);

    EXPECT_TRUE(tick->HurtCallback(tick, 0.6f));
    EXPECT_EQ(tick->Skeleton->animNum, TICK_ANIM_DEAD);
    EXPECT_EQ(tick->CType, DEAD_ENEMY_CTYPE);
}

// While the spit's flag is up a shot leaves the mouth every quarter second,
// the first at once, at 500 along the mouth's aim, hurting on touch.
TEST_F(Tick, SpitsEveryQuarterSecond) {
    PutPlayer(kMiddle, kMiddle - 150);
    ObjNode* tick = MakeInAnim(TICK_ANIM_SPIT);
    tick->AnimEventFlags[0] = 1;
    MoveTick(tick);
    EXPECT_EQ(CountShots(), 1);
    for (int f = 1; f < 60; f++) MoveTick(tick);
    EXPECT_EQ(CountShots(), 4);  // at 0, 0.25, 0.5 and 0.75 s
    MoveTick(tick);
    EXPECT_EQ(CountShots(), 5);

    ObjNode* shot = nullptr;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->MoveCall == MoveTickSpit) shot = node;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Slot, 502);
    EXPECT_EQ(shot->CType, CTYPE_HURTME);
    EXPECT_NEAR(VectorLength3D(&shot->Delta), 500, 0.5f);
    EXPECT_TRUE(EffectPlaying(EFFECT_TICKSPIT));

    // Flag down: no more shots.
    tick->AnimEventFlags[0] = 0;
    for (int f = 0; f < 60; f++) MoveTick(tick);
    EXPECT_EQ(CountShots(), 5);
}

// A shot falls under gravity 1000 in flight and bursts on the ground.
TEST_F(Tick, AShotFallsAndBurstsOnContact) {
    PutPlayer(kMiddle, kMiddle - 150);
    ObjNode* tick = MakeInAnim(TICK_ANIM_SPIT);
    tick->AnimEventFlags[0] = 1;
    MoveTick(tick);
    ObjNode* shot = nullptr;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->MoveCall == MoveTickSpit) shot = node;
    ASSERT_NE(shot, nullptr);
    shot->Coord.y += 500;
    shot->Delta = {0, 0, -500};
    MoveTickSpit(shot);
    EXPECT_NEAR(shot->Delta.y, -1000.0f / 60, 0.01f);
    EXPECT_NE(shot->CType, INVALID_NODE_FLAG);
    shot->Coord.y = GetTerrainHeightAt(shot->Coord.x, shot->Coord.z) - 20;
    MoveTickSpit(shot);
    EXPECT_EQ(shot->CType, INVALID_NODE_FLAG);
}

// Waiting counts down only while the player is within 1500, then it sucks;
// standing it hops at a player between 250 and 1500 and spits within 250.
TEST_F(Tick, WakesHopsAndSpitsByDistance) {
    struct Case {
        int from;
        float dist;
        int to;
    };
    const Case cases[] = {
        {TICK_ANIM_WAIT, 1400, TICK_ANIM_SUCK}, {TICK_ANIM_WAIT, 1600, TICK_ANIM_WAIT},
        {TICK_ANIM_STAND, 1400, TICK_ANIM_HOP}, {TICK_ANIM_STAND, 1600, TICK_ANIM_STAND},
        {TICK_ANIM_STAND, 150, TICK_ANIM_SPIT}, {TICK_ANIM_HOP, 150, TICK_ANIM_SPIT},
        {TICK_ANIM_HOP, 600, TICK_ANIM_HOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.from << " at " << c.dist);
        PutPlayer(kMiddle, kMiddle - c.dist);
        ObjNode* tick = MakeInAnim(c.from);
        tick->Timer = 0.001f;
        MoveTick(tick);
        EXPECT_EQ(tick->Skeleton->animNum, c.to);
        if (c.to == TICK_ANIM_SUCK) {
            EXPECT_GE(tick->EffectChannel, 0);
        }
        DeleteObject(tick);
    }
}

// Neither the active area nor distance removes a tick; off its spline it
// chases until it dies.
TEST_F(Tick, NeverRemovedAndChasesOnceOffItsSpline) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* far = MakeInAnim(TICK_ANIM_WAIT, 9000, 9000);
    for (int f = 0; f < 10; f++) MoveTick(far);
    EXPECT_NE(far->CType, INVALID_NODE_FLAG);

    SplineItem* item = LaySpline(TERRAIN_ITEM_TICK, 0.5f);
    ASSERT_TRUE(PrimeTick(0, item));
    ObjNode* tick = gSplineObjectList[0];
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->Skeleton->animNum, TICK_ANIM_CHASE);
    EXPECT_FLOAT_EQ(tick->Skeleton->animSpeed, 2.5f);
    PutPlayer(tick->Coord.x, tick->Coord.z + 300);
    MoveSplineObjects();
    EXPECT_FALSE(tick->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_TICK], 1);
    for (int f = 0; f < 120; f++) MoveTick(tick);
    EXPECT_EQ(tick->Skeleton->animNum, TICK_ANIM_CHASE);
}

}  // namespace
