// The toy soldier on the player test world: the grenade in its hand, the
// throw at the flag event, the rest after it, the walk and stand ranges, and
// a thrown grenade's fuse and blast.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/particles.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/soldier.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "world/terrain.h"

namespace {

class Soldier : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_SOLDIER);
        InitEffects();
        gSuperTileActiveRange = 3;
        UpdateActiveSuperTiles(3000, 3000);
        InitEnemyManager();
        gPrefs.holdBackEnemies = 0;
        player_ = Make(3000, 4000, 0);
        gPlayerStatus.health = 1;
        gPlayerStatus.lives = 3;
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    void PutPlayer(float x, float z) {
        player_->Coord = {x, GetTerrainHeightAt(x, z), z};
        player_->OldCoord = player_->Coord;
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = player_->Coord;
    }

    // A soldier at the centre facing +z (toward a player placed further along z).
    static ObjNode* MakeFacing(int anim) {
        ObjNode* soldier = MakeSoldier(3000, 3000, anim);
        soldier->Skeleton->isMorphing = false;
        soldier->Rot.y = PI;
        return soldier;
    }

    // A thrown grenade lying at x, z with the given fuse left.
    static ObjNode* LooseGrenade(ObjNode* soldier, float x, float z, float fuse) {
        ThrowSoldierGrenade(soldier);
        ObjNode* grenade = nullptr;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->MoveCall == MoveSoldierGrenade && n->CType != INVALID_NODE_FLAG) grenade = n;
        if (!grenade) return nullptr;
        grenade->Coord = grenade->OldCoord = {x, GetTerrainHeightAt(x, z) + 5, z};
        grenade->Delta = {0, 0, 0};
        grenade->Timer = fuse;
        return grenade;
    }

    ObjNode* player_ = nullptr;
};

TEST_F(Soldier, MadeWithAGrenadeInItsRightHand) {
    ObjNode* soldier = MakeSoldier(3000, 3000, SOLDIER_ANIM_STAND);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->Kind, ENEMY_KIND_SOLDIER);
    EXPECT_EQ(soldier->Category, SOLDIER_CATEGORY);
    EXPECT_FLOAT_EQ(soldier->Health, 1.0f);
    EXPECT_FLOAT_EQ(soldier->Damage, 0.2f);
    EXPECT_GT(soldier->BBox.max.y - soldier->BBox.min.y, 40) << "a soldier tall enough to be seen";
    ObjNode* grenade = soldier->ChainChild;
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(IsSoldierHoldingGrenade(soldier));
    EXPECT_EQ(grenade->ChainParent, soldier);
    EXPECT_FLOAT_EQ(grenade->Damage, 0.3f);
    EXPECT_EQ(grenade->MoveCall, nullptr);
    Point3D hand;
    const Point3D offset = {-1, -5, 1};
    FindCoordOnJoint(soldier, 15, &offset, &hand);
    EXPECT_NEAR(grenade->Coord.x, hand.x, 0.01f);
    EXPECT_NEAR(grenade->Coord.y, hand.y, 0.01f);
    EXPECT_NEAR(grenade->Coord.z, hand.z, 0.01f);
    // A second grenade is never given while one is held.
    GiveSoldierGrenade(soldier);
    EXPECT_EQ(soldier->ChainChild, grenade);
}

// Standing: the throw needs the grenade, the aim, the range and a clear line;
// otherwise between 500 and 1400 it walks; a resting soldier does neither.
TEST_F(Soldier, StandThrowsOrWalksByRangeAndAim) {
    struct Case {
        float playerDz;
        bool facing;
        bool holding;
        bool resting;
        int to;
    };
    const Case cases[] = {
        {550, true, true, false, SOLDIER_ANIM_THROW},   {599, true, true, false, SOLDIER_ANIM_THROW},
        {650, true, true, false, SOLDIER_ANIM_WALK},    {450, true, false, false, SOLDIER_ANIM_STAND},
        {550, false, true, false, SOLDIER_ANIM_WALK},   {500, false, true, false, SOLDIER_ANIM_STAND},
        {1399, true, true, false, SOLDIER_ANIM_WALK},   {1400, true, true, false, SOLDIER_ANIM_STAND},
        {550, true, true, true, SOLDIER_ANIM_STAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.playerDz << " facing " << c.facing << " holding " << c.holding
                                        << " resting " << c.resting);
        ObjNode* soldier = MakeFacing(SOLDIER_ANIM_STAND);
        if (!c.facing) soldier->Rot.y = 0;
        if (!c.holding) ThrowSoldierGrenade(soldier);
        soldier->Mode = c.resting ? 1 : 0;
        soldier->Timer = 2;
        const float rotBefore = soldier->Rot.y;
        PutPlayer(3000, 3000 + c.playerDz);
        MoveSoldier(soldier);
        EXPECT_EQ(soldier->Skeleton->animNum, c.to);
        if (c.resting) {
            EXPECT_FLOAT_EQ(soldier->Rot.y, rotBefore) << "no turning while it rests";
        }
        DeleteAllObjects();
        player_ = Make(3000, 4000, 0);
    }
}

// At the throw's flag event a soldier facing the player lets go: the grenade
// flies along its heading with a 1.5-2.5 s fuse and the soldier rests 1-4 s.
// One that is not facing him keeps it, and the reload then adds none.
TEST_F(Soldier, ThrowsOnlyWhenFacingThePlayer) {
    for (bool facing : {true, false}) {
        SCOPED_TRACE(facing ? "facing" : "turned away");
        ObjNode* soldier = MakeFacing(SOLDIER_ANIM_THROW);
        if (!facing) soldier->Rot.y = 0;
        PutPlayer(3000, 3500);
        ObjNode* grenade = soldier->ChainChild;
        ASSERT_NE(grenade, nullptr);
        soldier->AnimEventFlags[0] = 1;
        MoveSoldier(soldier);
        EXPECT_EQ(soldier->AnimEventFlags[0], 0);
        if (facing) {
            EXPECT_EQ(soldier->ChainChild, nullptr);
            EXPECT_FALSE(IsSoldierHoldingGrenade(soldier));
            EXPECT_EQ(grenade->ChainParent, nullptr);
            EXPECT_EQ(grenade->MoveCall, MoveSoldierGrenade);
            EXPECT_NEAR(grenade->Delta.z, 400, 1);  // heading pi: along +z
            EXPECT_NEAR(grenade->Delta.y, 266.67f, 0.01f);
            EXPECT_GE(grenade->Timer, 1.5f);
            EXPECT_LE(grenade->Timer, 2.5f);
            EXPECT_EQ(soldier->Mode, 1);
            EXPECT_GE(soldier->Timer, 1);
            EXPECT_LE(soldier->Timer, 4);
            EXPECT_TRUE(EffectPlaying(EFFECT_GRENADETHROW));
        } else {
            EXPECT_EQ(soldier->ChainChild, grenade);
            EXPECT_TRUE(IsSoldierHoldingGrenade(soldier));
            // The reload's flag gives nothing while the old one is held.
            SetSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_RELOAD);
            soldier->Skeleton->isMorphing = false;
            soldier->AnimEventFlags[0] = 1;
            MoveSoldier(soldier);
            EXPECT_EQ(soldier->ChainChild, grenade);
        }
        DeleteAllObjects();
        player_ = Make(3000, 4000, 0);
    }
}

// The fuse burns down and the blast reaches less than 300: inside it the
// player is hurt by 0.3 and thrown 700 away and up; at 300 and beyond nothing.
TEST_F(Soldier, GrenadeBlastHurtsAndThrowsOnlyWithin300) {
    struct Case {
        float dx;
        bool hurt;
    };
    for (const Case c : {Case{100, true}, Case{299, true}, Case{300, false}, Case{600, false}}) {
        SCOPED_TRACE(testing::Message() << "player " << c.dx << " away");
        ObjNode* soldier = MakeFacing(SOLDIER_ANIM_STAND);
        PutPlayer(3000 + c.dx, 3800);
        gPlayerStatus.health = 1;
        gPlayerStatus.invincibilityTimer = 0;
        gPlayerStatus.maxSpeed = 0;
        player_->Delta = {0, 0, 0};
        ObjNode* grenade = LooseGrenade(soldier, 3000, 3800, 0.5f);
        ASSERT_NE(grenade, nullptr);

        MoveSoldierGrenade(grenade);  // the fuse still burns
        EXPECT_NE(grenade->CType, INVALID_NODE_FLAG);
        grenade->Timer = 0.01f;
        MoveSoldierGrenade(grenade);
        EXPECT_EQ(grenade->CType, INVALID_NODE_FLAG) << "it blew up";
        if (c.hurt) {
            EXPECT_NEAR(gPlayerStatus.health, 0.7f, 1e-5f);
            EXPECT_NEAR(player_->Delta.x, 700, 0.5f);
            EXPECT_NEAR(player_->Delta.z, 0, 0.5f);
            EXPECT_FLOAT_EQ(player_->Delta.y, 700);
            EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 700);
            EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_HIT);
        } else {
            EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
            EXPECT_FLOAT_EQ(player_->Delta.x, 0);
            EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 0);
        }
        EXPECT_TRUE(EffectPlaying(EFFECT_GRENADEBOOM));
        DeleteAllObjects();
        player_ = Make(3000, 4000, 0);
    }
}

// A grenade falls, rolls to rest on the ground and then lies as a solid thing.
TEST_F(Soldier, GrenadeRollsToRestAndTurnsSolid) {
    ObjNode* soldier = MakeFacing(SOLDIER_ANIM_STAND);
    PutPlayer(5000, 5000);
    ObjNode* grenade = LooseGrenade(soldier, 3000, 3200, 100);
    ASSERT_NE(grenade, nullptr);
    grenade->Coord.y += 100;
    grenade->Delta = {0, 0, 300};
    for (int f = 0; f < 240 && grenade->CType != INVALID_NODE_FLAG; f++) MoveSoldierGrenade(grenade);
    ASSERT_NE(grenade->CType, INVALID_NODE_FLAG);
    EXPECT_LT(grenade->SpeedXZ, 10);
    EXPECT_EQ(grenade->CType, CTYPE_MISC);
    EXPECT_GT(grenade->Coord.z, 3200) << "it rolled on";
    EXPECT_GE(grenade->Coord.y, GetTerrainHeightAt(grenade->Coord.x, grenade->Coord.z) - 1);
}

// Walking closes in at 300 a second and stops inside 500 or when held back.
TEST_F(Soldier, WalksIntoRangeAndStops) {
    ObjNode* soldier = MakeFacing(SOLDIER_ANIM_WALK);
    PutPlayer(3000, 4000);
    const float before = CalcPlayerDistance(&soldier->Coord);
    for (int f = 0; f < 60; f++) MoveSoldier(soldier);
    EXPECT_NEAR(before - CalcPlayerDistance(&soldier->Coord), 300, 30);
    for (int f = 0; f < 120 && soldier->Skeleton->animNum == SOLDIER_ANIM_WALK; f++) MoveSoldier(soldier);
    EXPECT_EQ(soldier->Skeleton->animNum, SOLDIER_ANIM_STAND);
    EXPECT_LT(CalcPlayerDistance(&soldier->Coord), 510);

    ObjNode* other = MakeFacing(SOLDIER_ANIM_WALK);
    gPrefs.holdBackEnemies = 1;
    MoveSoldier(other);
    EXPECT_EQ(other->Skeleton->animNum, SOLDIER_ANIM_STAND);
}

}  // namespace
