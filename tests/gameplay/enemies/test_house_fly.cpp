// The house fly on the player test world: any hit lays it down yet keeps it
// a target, water ahead stops its runs, and the bite's reach, aim and throw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/house_fly.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

class HouseFly : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_HOUSEFLY}, SOUND_BANK_GARDEN);
    }
    void TearDown() override {
        gNumWaterPatches = 0;
        EnemyWorld::TearDown();
    }

    static ObjNode* MakeInAnim(int anim, float x = kMiddle, float z = kMiddle) {
        ObjNode* fly = MakeHouseFly(x, z, anim);
        fly->Skeleton->isMorphing = false;
        return fly;
    }
};

// A weapon, a kick, and a second blow on the downed body: each leaves the fly
// in anim 3 with its health, its enemy CType, both callbacks and its item.
TEST_F(HouseFly, AnyHitLaysItDownAndKeepsItATarget) {
    TerrainItem item = {int32_t(kMiddle), int32_t(kMiddle), TERRAIN_ITEM_HOUSE_FLY, {}, 0};
    ASSERT_TRUE(AddHouseFly(&item, kMiddle, kMiddle));
    ObjNode* fly = gFirstNodePtr;
    while (fly && fly->Kind != ENEMY_KIND_HOUSE_FLY) fly = fly->NextNode;
    ASSERT_NE(fly, nullptr);
    gPrefs.holdBackEnemies = 1;

    enum How { WEAPON, KICK };
    for (How how : {WEAPON, KICK, WEAPON, KICK}) {
        SCOPED_TRACE(how == WEAPON ? "weapon" : "kick");
        if (how == WEAPON) {
            ObjNode* weapon = MakeWeapon(fly->Coord, 5);
            MoveHouseFly(fly);
            DeleteObject(weapon);
        } else {
            ObjNode kicker = {};
            kicker.Rot.y = 0.4f;
            fly->KickCallback(&kicker, fly);
            EXPECT_NEAR(fly->Delta.x, -std::sin(0.4f) * 800, 0.01f);
            EXPECT_FLOAT_EQ(fly->Delta.y, 600);
            EXPECT_TRUE(EffectPlaying(EFFECT_FLYGOTKICKED));
        }
        EXPECT_EQ(fly->Skeleton->animNum, HOUSE_FLY_ANIM_DEAD);
        EXPECT_FLOAT_EQ(fly->Health, 1);
        EXPECT_EQ(fly->CType, ENEMY_CTYPE);
        EXPECT_EQ(fly->HurtCallback, HurtHouseFly);
        EXPECT_NE(fly->KickCallback, nullptr);
        EXPECT_EQ(fly->TerrainItemLink, &item);
    }
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_HOUSE_FLY], 1);
}

// A standing fly runs at a player between 20 and 2000 away once its timer is
// out, unless water lies 30 ahead; water also ends a run at once.
TEST_F(HouseFly, WaterAheadStopsItsRuns) {
    struct Case {
        int from;
        bool water;
        float playerDz;
        int to;
    };
    const Case cases[] = {
        {HOUSE_FLY_ANIM_STAND, false, 1500, HOUSE_FLY_ANIM_WALK},
        {HOUSE_FLY_ANIM_STAND, true, 1500, HOUSE_FLY_ANIM_STAND},
        {HOUSE_FLY_ANIM_STAND, false, 2100, HOUSE_FLY_ANIM_STAND},
        {HOUSE_FLY_ANIM_STAND, false, 15, HOUSE_FLY_ANIM_BITE},  // too near to run at: it bites
        {HOUSE_FLY_ANIM_WALK, false, 1500, HOUSE_FLY_ANIM_WALK},
        {HOUSE_FLY_ANIM_WALK, true, 1500, HOUSE_FLY_ANIM_STAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.from << " water " << c.water << " at " << c.playerDz);
        PutPlayer(kMiddle, kMiddle + c.playerDz);
        ObjNode* fly = MakeInAnim(c.from);
        fly->Rot.y = PI;  // facing +z, toward the player
        fly->Timer = c.from == HOUSE_FLY_ANIM_STAND ? 0 : 1;
        gNumWaterPatches = c.water ? 1 : 0;
        // A pond just ahead of the fly, not under it.
        gWaterBBoxes[0] = {{kMiddle - 100, -1000, kMiddle + 5}, {kMiddle + 100, 1000, kMiddle + 200}, 0};
        MoveHouseFly(fly);
        EXPECT_EQ(fly->Skeleton->animNum, c.to);
        if (c.to == HOUSE_FLY_ANIM_BITE) {
            EXPECT_FLOAT_EQ(fly->Timer, 2);
        }
        if (c.from == HOUSE_FLY_ANIM_WALK && c.to == HOUSE_FLY_ANIM_STAND) {
            EXPECT_FLOAT_EQ(fly->Delta.x, 0);
            EXPECT_FLOAT_EQ(fly->Delta.z, 0);
            EXPECT_GE(fly->Timer, 0.5f);
        }
        DeleteObject(fly);
    }
}

// The bite lands while flag 0 is set, the player can be hurt, the fly has
// less than pi/3 left to turn after this frame's turn (20 rad/s) and he is
// within 100 in 3D; he loses 0.2 and is thrown to the side of the swing.
TEST_F(HouseFly, TheBiteNeedsItsFlagAimAndReach) {
    struct Case {
        float offset;  // of the player from the fly's heading
        float dist;
        bool flag;
        float invincible;
        bool reversing;
        bool bites;
    };
    const Case cases[] = {
        {0, 60, true, 0, false, true},
        {0, 60, true, 0, true, true},
        {0, 140, true, 0, false, false},
        {1.30f, 60, true, 0, false, true},   // 0.97 left after the turn
        {1.45f, 60, true, 0, false, false},  // 1.12 left
        {0, 60, false, 0, false, false},
        {0, 60, true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " dist " << c.dist << " flag " << c.flag
                                        << " invincible " << c.invincible << " reversing " << c.reversing);
        DeleteAllObjects();
        player_ = Make(kMiddle, kMiddle + 600, 0);
        gPlayerStatus.health = 1;
        PutPlayer(kMiddle - std::sin(c.offset) * c.dist, kMiddle - std::cos(c.offset) * c.dist);
        gPlayerStatus.invincibilityTimer = c.invincible;
        ObjNode* fly = MakeInAnim(HOUSE_FLY_ANIM_BITE);
        fly->Rot.y = 0;
        fly->Timer = 2;
        fly->AnimEventFlags[0] = c.flag;
        fly->Skeleton->reversing = c.reversing;
        MoveHouseFly(fly);
        if (!c.bites) {
            EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
            continue;
        }
        EXPECT_NEAR(gPlayerStatus.health, 0.8f, 1e-5f);
        EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_KNOCKED_DOWN);
        const float side = fly->Rot.y + (c.reversing ? PI_HALF : -PI_HALF);
        EXPECT_NEAR(player_->Delta.x, -std::sin(side) * 600, 0.01f);
        EXPECT_FLOAT_EQ(player_->Delta.y, 600);
        EXPECT_NEAR(player_->Delta.z, -std::cos(side) * 600, 0.01f);
        EXPECT_TRUE(EffectPlaying(EFFECT_SMACK));
        EXPECT_EQ(fly->AnimEventFlags[0], 1);  // the bite leaves the flag to the animation
    }
}

// A fly on its spline leaves it, and is counted, once the player is within 400.
TEST_F(HouseFly, LeavesItsSplineWithin400) {
    SplineItem* item = LaySpline(TERRAIN_ITEM_HOUSE_FLY, 0.5f);
    ASSERT_TRUE(PrimeHouseFly(0, item));
    ObjNode* fly = gSplineObjectList[0];
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->Skeleton->animNum, HOUSE_FLY_ANIM_WALK);
    EXPECT_FLOAT_EQ(fly->Skeleton->animSpeed, 2.5f);
    PutPlayer(fly->Coord.x, fly->Coord.z + 1000);
    MoveSplineObjects();
    EXPECT_TRUE(fly->StatusBits & STATUS_BIT_ON_SPLINE);
    PutPlayer(fly->Coord.x, fly->Coord.z + 300);
    MoveSplineObjects();
    EXPECT_FALSE(fly->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_HOUSE_FLY], 1);
    EXPECT_EQ(fly->MoveCall, MoveHouseFly);
}

}  // namespace
