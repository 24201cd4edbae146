// The tobble toy on the player test world with the playroom's models: its
// two hits' worth of health, the standing toy that never turns, the shooting
// cone and range, the spinner on its back and the bolts it fires.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/listener.h"
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/sparkles.h"
#include "framework/core/data_file.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/tobble_toy.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"

namespace {

class TobbleToy : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_TOBBLETOY);
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level5_Playroom.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        LoadSoundBank(SOUND_BANK_PLAYROOM);
        InitEffects();
        gSuperTileActiveRange = 3;
        UpdateActiveSuperTiles(3000, 3000);
        InitEnemyManager();
        gPrefs.holdBackEnemies = 0;
        player_ = Make(3000, 5000, 0);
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

    // A toy at the centre facing +z.
    static ObjNode* MakeFacing(int anim) {
        ObjNode* toy = MakeTobbleToy(3000, 3000, anim);
        toy->Skeleton->isMorphing = false;
        toy->Rot.y = PI;
        return toy;
    }

    static int CountBolts() {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == MoveTobbleToyBolt && node->CType != INVALID_NODE_FLAG) n++;
        return n;
    }
    static ObjNode* FirstBolt() {
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == MoveTobbleToyBolt && node->CType != INVALID_NODE_FLAG) return node;
        return nullptr;
    }

    ObjNode* player_ = nullptr;
};

TEST_F(TobbleToy, MadeWithHealthTwoASpinnerAndAGlow) {
    ObjNode* toy = MakeTobbleToy(3000, 3000, TOBBLE_ANIM_STAND);
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->Kind, ENEMY_KIND_TOBBLE_TOY);
    EXPECT_FLOAT_EQ(toy->Health, 2.0f);
    EXPECT_FLOAT_EQ(toy->Scale.x, 3.5f);
    ObjNode* spinner = toy->ChainChild;
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->ChainParent, toy);
    ASSERT_GE(toy->Sparkles[0], 0);
    EXPECT_FLOAT_EQ(gSparkles[toy->Sparkles[0]].scale, 130);

    // The spinner turns 6 rad a second on joint 3 and the motor runs.
    const float before = spinner->Rot.z;
    PutPlayer(3000, 4400);
    gListenerCoord = toy->Coord;  // heard from beside the toy
    MoveTobbleToy(toy);
    EXPECT_NEAR(spinner->Rot.z - before, 6.0f / 60, 1e-4f);
    EXPECT_GE(toy->EffectChannel, 0);
    EXPECT_TRUE(EffectPlaying(EFFECT_TOBBLEMOTOR));
}

// With health 2 and kick damage 0.5 three kicks leave it alive (each a hit:
// animation 3 for 2.5 s) and the fourth kills it.
TEST_F(TobbleToy, ThreeKicksLeaveItAliveTheFourthKills) {
    ObjNode* toy = MakeTobbleToy(3000, 3000, TOBBLE_ANIM_STAND);
    for (int kick = 1; kick <= 3; kick++) {
        ASSERT_NE(toy->KickCallback, nullptr);
        toy->KickCallback(player_, toy);
        EXPECT_NEAR(toy->Health, 2.0f - 0.5f * float(kick), 1e-5f);
        EXPECT_EQ(toy->Skeleton->animNum, TOBBLE_ANIM_HIT);
        EXPECT_FLOAT_EQ(EnemyHitTimer(toy), 2.5f);
        EXPECT_EQ(toy->CType, ENEMY_CTYPE);
    }
    toy->KickCallback(player_, toy);
    EXPECT_LE(toy->Health, 0);
    EXPECT_EQ(toy->CType, DEAD_ENEMY_CTYPE);
    EXPECT_EQ(toy->Skeleton->animNum, TOBBLE_ANIM_DEAD);
    EXPECT_EQ(toy->KickCallback, nullptr);

    // A dead toy's motor is stopped.
    toy->Skeleton->isMorphing = false;
    MoveTobbleToy(toy);
    EXPECT_EQ(toy->EffectChannel, -1);
}

// A standing toy measures the angle without turning; it shoots only when the
// player is inside pi/8 and nearer than 800, and otherwise rolls at him when
// he is within 1300.
TEST_F(TobbleToy, StandingToyNeverTurnsAndShootsOnlyInItsCone) {
    struct Case {
        float angle;  // of the player off the toy's heading
        float dist;
        int to;
    };
    const Case cases[] = {
        {0, 700, TOBBLE_ANIM_SHOOT},    {0.38f, 700, TOBBLE_ANIM_SHOOT}, {0.41f, 700, TOBBLE_ANIM_WALK},
        {0, 799, TOBBLE_ANIM_SHOOT},    {0, 800, TOBBLE_ANIM_WALK},      {1.5f, 1200, TOBBLE_ANIM_WALK},
        {0, 1300, TOBBLE_ANIM_STAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " at " << c.dist);
        ObjNode* toy = MakeFacing(TOBBLE_ANIM_STAND);
        // Heading pi faces +z; the player c.angle to its side, c.dist away along the quick distance.
        const float dx = std::sin(c.angle), dz = std::cos(c.angle);
        const float quick = std::max(std::fabs(dx), dz) + 0.375f * std::min(std::fabs(dx), dz);
        PutPlayer(3000 + dx * c.dist / quick, 3000 + dz * c.dist / quick);
        MoveTobbleToy(toy);
        EXPECT_FLOAT_EQ(toy->Rot.y, PI) << "a standing toy does not turn";
        EXPECT_EQ(toy->Skeleton->animNum, c.to);
        DeleteAllObjects();
        player_ = Make(3000, 5000, 0);
    }
}

// At the shoot animation's flag event a bolt leaves the muzzle at 2000 a
// second with a muzzle flash; a bolt that meets nothing is gone after its
// 2 s without sparks, and one that hits the player hurts him by 0.1.
TEST_F(TobbleToy, BoltsFlyTwoSecondsAndHurtThePlayerTheyHit) {
    ObjNode* toy = MakeFacing(TOBBLE_ANIM_SHOOT);
    PutPlayer(3000, 3700);
    toy->AnimEventFlags[0] = 1;
    MoveTobbleToy(toy);
    EXPECT_EQ(toy->AnimEventFlags[0], 0);
    ASSERT_EQ(CountBolts(), 1);
    EXPECT_GE(toy->Sparkles[1], 0) << "the muzzle flash";
    EXPECT_TRUE(EffectPlaying(EFFECT_TOBBLESHOOT));
    ObjNode* bolt = FirstBolt();
    EXPECT_NEAR(VectorLength3D(&bolt->Delta), 2000, 1);
    EXPECT_FLOAT_EQ(bolt->Damage, 0.1f);

    // Sent off into the empty sky: it lives its 2 s and vanishes quietly.
    bolt->Coord = bolt->OldCoord = {3000, 3000, 3000};
    bolt->Delta = {0, 0, 10};
    int frames = 0;
    while (CountBolts() && frames < 200) {
        MoveTobbleToyBolt(FirstBolt());
        frames++;
    }
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_FALSE(EffectPlaying(EFFECT_LASERBOOM));

    // Aimed straight at the player: he loses the bolt's damage.
    gPlayerStatus.health = 1;
    gPlayerStatus.invincibilityTimer = 0;
    toy->AnimEventFlags[0] = 1;
    MoveTobbleToy(toy);
    bolt = FirstBolt();
    ASSERT_NE(bolt, nullptr);
    const Point3D aimAt = {player_->Coord.x, player_->Coord.y + 20, player_->Coord.z};
    bolt->Coord = bolt->OldCoord = {aimAt.x, aimAt.y, aimAt.z - 100};
    bolt->Delta = {0, 0, 2000};
    for (int f = 0; f < 10 && CountBolts(); f++) MoveTobbleToyBolt(FirstBolt());
    EXPECT_EQ(CountBolts(), 0);
    EXPECT_NEAR(gPlayerStatus.health, 0.9f, 1e-5f);
    EXPECT_TRUE(EffectPlaying(EFFECT_LASERBOOM));
}

}  // namespace
