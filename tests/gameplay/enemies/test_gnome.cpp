// The gnome against the player on the player test world: the punch that
// knocks him down and throws him sideways, the give-up time, the kick's stun,
// no harm from weapons, and the held-back setting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/gnome.h"
#include "gameplay/player/player.h"
#include "support/enemy_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class Gnome : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_GNOME}, SOUND_BANK_GARDEN);
    }

    // The player object and his recorded position moved together, off the ground if asked.
    void PutPlayer(const Point3D& at) {
        player_->Coord = at;
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = at;
    }

    // A gnome in the animation with no morph left, as the dispatcher finds it.
    static ObjNode* MakeInAnim(int anim, float x = 3000, float z = 3000) {
        ObjNode* gnome = MakeGnome(x, z, anim);
        gnome->Skeleton->isMorphing = false;
        return gnome;
    }
};

TEST_F(Gnome, MadeStandingUnharmableAndKickable) {
    ObjNode* gnome = MakeGnome(3000, 3000, GNOME_ANIM_STAND);
    ASSERT_NE(gnome, nullptr);
    EXPECT_EQ(gnome->Kind, ENEMY_KIND_GNOME);
    EXPECT_EQ(gnome->CType, ENEMY_CTYPE);
    EXPECT_FLOAT_EQ(gnome->Scale.x, 5.5f);
    EXPECT_FLOAT_EQ(gnome->Damage, 0.1f);
    EXPECT_FLOAT_EQ(gnome->Skeleton->animTime, 0);
    EXPECT_EQ(gnome->HurtCallback, nullptr);
    EXPECT_EQ(gnome->KickCallback, KickGnome);
}

// Either fist, on either side: the player is knocked down, loses the gnome's
// damage and flies 900 sideways and 900 up, with his top speed lifted to 900.
TEST_F(Gnome, PunchKnocksThePlayerDownAndThrowsHimSideways) {
    // The placeholder's fists may lie together; each case puts the player on one.
    struct Case {
        int joint;
        uint8_t flag0;
        float rotY;
        float side;  // added to the heading
    };
    const Case cases[] = {
        {17, 1, 0, -PI_HALF},
        {17, 0, 0, PI_HALF},
        {14, 1, 1.2f, -PI_HALF},
        {14, 0, -2.0f, PI_HALF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "joint " << c.joint << " flag " << int(c.flag0));
        DeleteAllObjects();
        player_ = Make(3000, 3600, 0);
        gPlayerStatus.health = 1;
        gPlayerStatus.invincibilityTimer = 0;
        ObjNode* gnome = MakeInAnim(GNOME_ANIM_PUNCH);
        gnome->Rot.y = c.rotY;
        gnome->Timer = 1;
        gnome->AnimEventFlags[0] = c.flag0;
        // The pose the move will find after this frame's animation step.
        UpdateSkeletonAnimation(gnome);
        const Point3D offset = {0, -10, 0};
        Point3D fist;
        FindCoordOnJoint(gnome, c.joint, &offset, &fist);
        PutPlayer(fist);
        ASSERT_LE(CalcQuickDistance(gnome->Coord.x, gnome->Coord.z, fist.x, fist.z), 200);

        MoveGnome(gnome);

        EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_KNOCKED_DOWN);
        EXPECT_NEAR(gPlayerStatus.health, 0.9f, 1e-5f);
        EXPECT_GT(gPlayerStatus.invincibilityTimer, 0);
        const float angle = c.rotY + c.side;
        EXPECT_NEAR(player_->Delta.x, -std::sin(angle) * 900, 0.01f);
        EXPECT_FLOAT_EQ(player_->Delta.y, 900);
        EXPECT_NEAR(player_->Delta.z, -std::cos(angle) * 900, 0.01f);
        EXPECT_FLOAT_EQ(gPlayerStatus.maxSpeed, 900);
        EXPECT_TRUE(EffectPlaying(EFFECT_SMACK));
        EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_PUNCH);
    }
}

// Out of reach the punch counts down its second and gives up; while the
// player is invincible it neither strikes nor counts. Held back, the gnome
// that gave up stays standing.
TEST_F(Gnome, PunchGivesUpOnlyWhileThePlayerCanBeHurt) {
    gPrefs.holdBackEnemies = 1;
    struct Case {
        float invincible;
        bool givesUp;
    };
    for (const Case c : {Case{0, true}, Case{5, false}}) {
        SCOPED_TRACE(testing::Message() << "invincible " << c.invincible);
        ObjNode* gnome = MakeInAnim(GNOME_ANIM_PUNCH);
        gnome->Timer = 1;
        PutPlayer({3000, GetTerrainHeightAt(3000, 3400), 3400});
        gPlayerStatus.invincibilityTimer = c.invincible;
        for (int f = 0; f < 55; f++) MoveGnome(gnome);
        EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_PUNCH);
        for (int f = 0; f < 10; f++) MoveGnome(gnome);
        EXPECT_EQ(gnome->Skeleton->animNum, c.givesUp ? GNOME_ANIM_STAND : GNOME_ANIM_PUNCH);
        EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
        DeleteObject(gnome);
    }
}

// The stand, walk and punch transitions by the player's distance, and the
// held-back setting that keeps a standing gnome still and stops a walking one.
TEST_F(Gnome, ChaseTransitionsByDistanceAndHoldBack) {
    struct Case {
        int from;
        float playerDz;
        bool heldBack;
        int to;
    };
    const Case cases[] = {
        {GNOME_ANIM_STAND, 1300, false, GNOME_ANIM_WALK},
        {GNOME_ANIM_STAND, 1500, false, GNOME_ANIM_STAND},
        {GNOME_ANIM_STAND, 1300, true, GNOME_ANIM_STAND},
        {GNOME_ANIM_WALK, 1500, false, GNOME_ANIM_STAND},
        {GNOME_ANIM_WALK, 1000, true, GNOME_ANIM_STAND},
        {GNOME_ANIM_WALK, 1000, false, GNOME_ANIM_WALK},
        {GNOME_ANIM_WALK, 150, false, GNOME_ANIM_PUNCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.from << " at " << c.playerDz << " held " << c.heldBack);
        gPrefs.holdBackEnemies = c.heldBack;
        ObjNode* gnome = MakeInAnim(c.from);
        gnome->Timer = 0;
        const float z = 3000 + c.playerDz;
        PutPlayer({3000, GetTerrainHeightAt(3000, z), z});
        MoveGnome(gnome);
        EXPECT_EQ(gnome->Skeleton->animNum, c.to);
        if (c.to == GNOME_ANIM_PUNCH) {
            EXPECT_FLOAT_EQ(gnome->Timer, 1);
        }
        if (c.from == GNOME_ANIM_WALK && c.to == GNOME_ANIM_WALK) {
            EXPECT_FLOAT_EQ(gnome->Skeleton->animSpeed, 0.65f);
        }
        DeleteObject(gnome);
    }
}

// A walking gnome closes in on the player at its walking speed.
TEST_F(Gnome, WalksTowardThePlayer) {
    ObjNode* gnome = MakeInAnim(GNOME_ANIM_WALK);
    gnome->Rot.y = PI;  // facing +z, toward the player
    PutPlayer({3000, GetTerrainHeightAt(3000, 4000), 4000});
    const float before = CalcPlayerDistance(&gnome->Coord);
    for (int f = 0; f < 120; f++) MoveGnome(gnome);
    const float after = CalcPlayerDistance(&gnome->Coord);
    EXPECT_LT(after, before - 150);
    EXPECT_GT(after, before - 270);
}

// Weapons pass over a gnome: no health lost, no state change.
TEST_F(Gnome, WeaponsDoNoHarm) {
    gPrefs.holdBackEnemies = 1;
    ObjNode* gnome = MakeInAnim(GNOME_ANIM_STAND);
    NewObjectDefinition def = {};
    def.genre = CUSTOM_GENRE;
    def.coord = gnome->Coord;
    def.slot = 100;
    def.scale = 1;
    ObjNode* weapon = MakeNewObject(&def);
    weapon->CType = CTYPE_WEAPON;
    weapon->CBits = CBITS_TOUCHABLE;  // recorded while overlapping
    weapon->Damage = 5;
    SetCollisionBoxOffsets(weapon, 500, -500, -500, 500, 500, -500);
    for (int f = 0; f < 10; f++) MoveGnome(gnome);
    EXPECT_FLOAT_EQ(gnome->Health, 1);
    EXPECT_EQ(gnome->CType, ENEMY_CTYPE);
    EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_STAND);
}

// A kick takes a gnome off its spline and counts it, gives it no speed and no
// damage, and stuns it for four seconds.
TEST_F(Gnome, KickOnTheSplineStunsForFourSeconds) {
    ASSERT_TRUE(PrimeGnome(0, LaySpline(TERRAIN_ITEM_GNOME, 0.5f)));
    ObjNode* gnome = gSplineObjectList[0];
    ASSERT_NE(gnome, nullptr);
    EXPECT_TRUE(gnome->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_WALK);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 0);

    ObjNode kicker = {};
    kicker.Rot.y = 0.3f;
    gnome->KickCallback(&kicker, gnome);
    EXPECT_FALSE(gnome->StatusBits & STATUS_BIT_ON_SPLINE);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 1);
    EXPECT_EQ(gNumEnemies, 1);
    EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_STUNNED);
    EXPECT_FLOAT_EQ(gnome->Delta.x, 0);
    EXPECT_FLOAT_EQ(gnome->Delta.z, 0);
    EXPECT_FLOAT_EQ(gnome->Health, 1);
    EXPECT_TRUE(EffectPlaying(EFFECT_GNOMEGOTKICKED));

    gPrefs.holdBackEnemies = 1;
    for (int f = 0; f < 235; f++) MoveGnome(gnome);
    EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_STUNNED);
    for (int f = 0; f < 10; f++) MoveGnome(gnome);
    EXPECT_EQ(gnome->Skeleton->animNum, GNOME_ANIM_STAND);
}

// The add routine obeys the gnome's cap of six.
TEST_F(Gnome, AddRefusedOverTheCap) {
    TerrainItem item = {3000, 3000, TERRAIN_ITEM_GNOME, {0, 0, 0, 0}, 0};
    for (int i = 0; i < 7; i++) EXPECT_TRUE(AddGnome(&item, 3000, 3000 + float(i) * 100)) << i;
    EXPECT_FALSE(AddGnome(&item, 3000, 2900));
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_GNOME], 7);
}

}  // namespace
