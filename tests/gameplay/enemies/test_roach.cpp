// The roach on the player test world: its cap's speed from the distance, a
// landed cap that lies as a harmless solid, fetching it, and the roach whose
// cap is gone going back to its normal ways.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_caps.h"
#include "gameplay/enemies/roach.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"
#include "world/terrain.h"
#include "world/terrain_objects.h"

namespace {

class Roach : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_ROACH}, SOUND_BANK_CLOSET);
    }

    static ObjNode* MakeInAnim(int anim) {
        ObjNode* roach = MakeRoach(kMiddle, kMiddle, anim);
        roach->Skeleton->isMorphing = false;
        roach->Rot.y = 0;
        return roach;
    }

    // A roach whose cap left its hand this frame toward a player `dist` ahead.
    ObjNode* ThrowOne(float dist, ObjNode** capOut) {
        ObjNode* roach = MakeInAnim(ROACH_ANIM_THROW);
        PutPlayer(kMiddle, kMiddle - dist);
        roach->AnimEventFlags[0] = 1;
        MoveRoach(roach);
        *capOut = roach->PartnerNode;
        return roach;
    }

    static void LandCap(ObjNode* cap) {
        for (int f = 0; f < 300 && cap->MoveCall != MoveStationaryObject; f++) cap->MoveCall(cap);
    }
};

TEST_F(Roach, CapSpeedIsTwiceTheDistanceAndAtLeast100) {
    struct Case {
        float dist, speed;
    };
    for (const Case c : {Case{0, 100}, Case{40, 100}, Case{50, 100}, Case{51, 102}, Case{300, 600}}) {
        SCOPED_TRACE(c.dist);
        EXPECT_FLOAT_EQ(RoachCapSpeed(c.dist), c.speed);
    }
    for (float dist : {30.0f, 400.0f}) {
        SCOPED_TRACE(dist);
        ObjNode* cap = nullptr;
        ObjNode* roach = ThrowOne(dist, &cap);
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->MoveCall, MoveRoachThrownObject);
        EXPECT_EQ(roach->Mode, CAP_MODE_THROWN);
        const float expected = RoachCapSpeed(CalcPlayerDistance(&cap->Coord));
        EXPECT_NEAR(std::sqrt(cap->Delta.x * cap->Delta.x + cap->Delta.z * cap->Delta.z), expected, 0.01f);
        EXPECT_FLOAT_EQ(cap->Delta.y, 0);
        EXPECT_EQ(cap->CType, CTYPE_HURTME);
        DeleteObject(roach);
        DeleteObject(cap);
    }
}

// The throw needs less than 0.03 left to turn, the player within 500 and a cap.
TEST_F(Roach, ThrowTestAngleRangeAndCap) {
    struct Case {
        float angle, dist;
        bool holding, throws;
    };
    const Case cases[] = {{0.02f, 499, true, true}, {0.03f, 300, true, false}, {0.0f, 500, true, false},
                          {0.0f, 300, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.dist << " " << c.holding);
        ObjNode* roach = MakeInAnim(ROACH_ANIM_STAND);
        roach->AnimEventFlags[1] = c.holding;
        PutPlayer(kMiddle, kMiddle - c.dist);
        gMoveCoord = roach->Coord;
        EXPECT_EQ(CheckRoachThrow(roach, c.angle, c.dist), c.throws);
        EXPECT_EQ(roach->Skeleton->animNum, c.throws ? ROACH_ANIM_THROW : ROACH_ANIM_STAND);
        DeleteObject(roach);
    }
}

// A cap lies where it comes down: on the terrain, still, and a solid that
// no longer hurts.
TEST_F(Roach, ALandedCapIsAHarmlessSolid) {
    ObjNode* cap = nullptr;
    ObjNode* roach = ThrowOne(300, &cap);
    ASSERT_NE(cap, nullptr);
    LandCap(cap);
    EXPECT_EQ(cap->MoveCall, MoveStationaryObject);
    EXPECT_EQ(cap->CType, CTYPE_MISC);
    EXPECT_TRUE(cap->StatusBits & STATUS_BIT_ON_GROUND);
    EXPECT_FLOAT_EQ(cap->Coord.y, GetTerrainHeightAt(cap->Coord.x, cap->Coord.z));
    const Point3D at = cap->Coord;
    for (int f = 0; f < 30; f++) cap->MoveCall(cap);
    EXPECT_FLOAT_EQ(cap->Coord.x, at.x);
    EXPECT_FLOAT_EQ(cap->Coord.z, at.z);
    EXPECT_EQ(EnemyThrownCap(roach), cap);
}

// Once its cap lies on the ground the roach fetches it and picks it up.
TEST_F(Roach, FetchesItsLandedCap) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* cap = nullptr;
    ObjNode* roach = ThrowOne(300, &cap);
    ASSERT_NE(cap, nullptr);
    roach->Skeleton->animNum = ROACH_ANIM_STAND;
    MoveRoach(roach);
    EXPECT_EQ(roach->Mode, CAP_MODE_THROWN);  // still in the air
    LandCap(cap);
    MoveRoach(roach);
    EXPECT_EQ(roach->Mode, CAP_MODE_FETCH);
    ASSERT_EQ(roach->Skeleton->animNum, ROACH_ANIM_FETCH);
    int frames = 0;
    while (roach->Skeleton->animNum == ROACH_ANIM_FETCH && frames++ < 300) MoveRoach(roach);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_PICK_UP);
    EXPECT_EQ(roach->Mode, CAP_MODE_NORMAL);
    roach->AnimEventFlags[0] = 1;
    MoveRoach(roach);
    EXPECT_EQ(cap->CType, INVALID_NODE_FLAG);
    EXPECT_TRUE(EnemyHoldsCap(roach));
    EXPECT_NE(roach->ChainChild, nullptr);
}

// A fetching roach whose cap has gone stands again in its normal mode; a
// hit roach with no cap in hand goes fetching when it recovers, and without
// a cap to fetch it stands too.
TEST_F(Roach, WithItsCapGoneItGoesBackToItsNormalWays) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* cap = nullptr;
    ObjNode* roach = ThrowOne(300, &cap);
    ASSERT_NE(cap, nullptr);
    LandCap(cap);
    roach->Skeleton->animNum = ROACH_ANIM_FETCH;
    roach->Mode = CAP_MODE_FETCH;
    DeleteObject(cap);
    EXPECT_EQ(roach->PartnerNode, nullptr);
    FlushObjectDeleteQueue();
    MoveRoach(roach);
    EXPECT_EQ(roach->Mode, CAP_MODE_NORMAL);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_STAND);

    roach->Skeleton->isMorphing = false;
    EXPECT_FALSE(roach->HurtCallback(roach, 0.2f));
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_HIT);
    EXPECT_FLOAT_EQ(EnemyHitTimer(roach), 2.5f);
    for (int f = 0; f < 152 && roach->Skeleton->animNum == ROACH_ANIM_HIT; f++) MoveRoach(roach);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_FETCH);
    MoveRoach(roach);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_STAND);
    EXPECT_EQ(roach->Mode, CAP_MODE_NORMAL);
}

// A walking roach that comes within 300 stops, and may throw in that frame.
TEST_F(Roach, StopsWithin300AndMayThrowAtOnce) {
    ObjNode* roach = MakeInAnim(ROACH_ANIM_WALK);
    PutPlayer(kMiddle, kMiddle - 280);
    MoveRoach(roach);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_THROW);
    DeleteObject(roach->ChainChild);
    roach->AnimEventFlags[1] = 0;
    roach->Skeleton->animNum = ROACH_ANIM_WALK;
    MoveRoach(roach);
    EXPECT_EQ(roach->Skeleton->animNum, ROACH_ANIM_STAND);
}

}  // namespace
