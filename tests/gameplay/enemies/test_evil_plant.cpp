// The evil plant on the player test world: spawners that grow a plant only
// while the sprinkler sprays and while fewer than two live, the hurt, kick and
// death of a plant, and its seeds, which shatter on the player or on their
// second bounce.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/particles.h"
#include "engine/view/sparkles.h"
#include "framework/core/prefs.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/evil_plant.h"
#include "gameplay/items/devices.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class EvilPlant : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_EVILPLANT);
        LoadSoundBank(SOUND_BANK_GARDEN);
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level1_Garden.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        InitEffects();
        gSuperTileActiveRange = 3;
        UpdateActiveSuperTiles(3000, 3000);
        InitEnemyManager();
        gSprinkler = {};
        gPrefs.holdBackEnemies = 0;
        player_ = Make(3000, 3800, 0);
        gPlayerStatus.health = 1;
        gPlayerStatus.lives = 3;
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        gSprinkler = {};
        PlayerWorld::TearDown();
    }

    static int CountObjects(ObjNodeCall moveCall) {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == moveCall) n++;
        return n;
    }

    ObjNode* player_ = nullptr;
};

// The longest spawner wait is 3 seconds: after it, a plant exists only when
// the sprinkler sprays and fewer than two plants and fewer than the total are
// alive. A spawner whose wait ran out is used up either way and frees its item.
TEST_F(EvilPlant, SpawnerGrowsAPlantOnlyWhileSprayingAndUnderTheLimits) {
    struct Case {
        SprinklerState state;
        int alive;
        bool totalFull;
        bool grows;
    };
    const Case cases[] = {
        {SPRINKLER_IDLE, 0, false, false},     {SPRINKLER_RISING, 0, false, false},
        {SPRINKLER_SINKING, 0, false, false},  {SPRINKLER_SPRAYING, 0, false, true},
        {SPRINKLER_SPRAYING, 1, false, true},  {SPRINKLER_SPRAYING, 2, false, false},
        {SPRINKLER_SPRAYING, 0, true, false},
    };
    // Outlives every spawner that still links to it.
    TerrainItem item = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprinkler " << c.state << " alive " << c.alive << " full "
                                        << c.totalFull);
        DeleteAllObjects();
        player_ = Make(3000, 3800, 0);
        gSprinkler.state = c.state;
        const bool spraying = c.state == SPRINKLER_SPRAYING;
        gNumEnemyOfKind[ENEMY_KIND_EVIL_PLANT] = c.alive;
        gNumEnemies = c.totalFull ? gMaxEnemies : c.alive;
        item = {3000, 3000, TERRAIN_ITEM_EVIL_PLANT, {}, ITEM_FLAG_IN_USE};
        ASSERT_TRUE(AddEvilPlantSpawner(&item, 3000, 3000));
        for (int f = 0; f < 200; f++) {
            for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
                if (node->MoveCall == MoveEvilPlantSpawner) {
                    MoveEvilPlantSpawner(node);
                    break;
                }
        }
        EXPECT_EQ(CountObjects(MoveEvilPlantSpawner), spraying ? 0 : 1);
        EXPECT_EQ(CountObjects(MoveEvilPlant), c.grows ? 1 : 0);
        EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_EVIL_PLANT], c.alive + (c.grows ? 1 : 0));
        EXPECT_EQ(bool(item.flags & ITEM_FLAG_IN_USE), !spraying);
        gNumEnemyOfKind[ENEMY_KIND_EVIL_PLANT] = 0;
        gNumEnemies = 0;
    }
    DeleteAllObjects();
}

TEST_F(EvilPlant, PlantIsMadeGrowingWithTwoEyes) {
    ObjNode* plant = MakeEvilPlant(3000, 3000, EVIL_PLANT_ANIM_GROW);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->Kind, ENEMY_KIND_EVIL_PLANT);
    EXPECT_FLOAT_EQ(plant->Damage, 0.3f);
    EXPECT_EQ(plant->HurtCallback, HurtEvilPlant);
    EXPECT_EQ(plant->KickCallback, KickEvilPlant);
    EXPECT_EQ(plant->TerrainItemLink, nullptr);
    for (int i = 0; i < 2; i++) {
        ASSERT_NE(plant->Sparkles[i], -1);
        EXPECT_FLOAT_EQ(gSparkles[plant->Sparkles[i]].scale, 70);
    }
    // The grow animation stops; the plant then walks.
    for (int f = 0; f < 600 && plant->Skeleton->animNum == EVIL_PLANT_ANIM_GROW; f++) {
        MoveEvilPlant(plant);
        UpdateSkeletonAnimation(plant);
    }
    EXPECT_EQ(plant->Skeleton->animNum, EVIL_PLANT_ANIM_WALK);
}

// The kick pushes 200 along the kicker's heading and 600 up and does 0.4; a
// hit on a reeling plant does not start its reel over; the killing hit lays
// it down with no collision type, no callbacks and no eyes.
TEST_F(EvilPlant, KickHurtAndDeath) {
    ObjNode* plant = MakeEvilPlant(3000, 3000, EVIL_PLANT_ANIM_WALK);
    ObjNode kicker = {};
    kicker.Rot.y = 0.3f;
    plant->KickCallback(&kicker, plant);
    EXPECT_NEAR(plant->Delta.x, -std::sin(0.3f) * 200, 0.01f);
    EXPECT_FLOAT_EQ(plant->Delta.y, 600);
    EXPECT_NEAR(plant->Delta.z, -std::cos(0.3f) * 200, 0.01f);
    EXPECT_FLOAT_EQ(plant->Health, 0.6f);
    EXPECT_EQ(plant->Skeleton->animNum, EVIL_PLANT_ANIM_HIT);
    EXPECT_FLOAT_EQ(EnemyHitTimer(plant), 3);

    EnemyHitTimer(plant) = 1;
    EXPECT_FALSE(HurtEvilPlant(plant, 0.4f));
    EXPECT_NEAR(plant->Health, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(EnemyHitTimer(plant), 1);

    EXPECT_TRUE(HurtEvilPlant(plant, 0.4f));
    EXPECT_EQ(plant->Skeleton->animNum, EVIL_PLANT_ANIM_DEAD);
    EXPECT_EQ(plant->CType, 0u);
    EXPECT_EQ(plant->HurtCallback, nullptr);
    EXPECT_EQ(plant->KickCallback, nullptr);
    EXPECT_EQ(plant->Sparkles[0], -1);
    EXPECT_EQ(plant->Sparkles[1], -1);
}

// A walking plant whose shot timer ran out shoots once the player is within 500.
TEST_F(EvilPlant, WalkTurnsToShootWithinRange) {
    struct Case {
        float playerDz;
        bool heldBack;
        int to;
    };
    for (const Case c : {Case{400, false, EVIL_PLANT_ANIM_SHOOT}, Case{700, false, EVIL_PLANT_ANIM_WALK},
                         Case{400, true, EVIL_PLANT_ANIM_WALK}}) {
        SCOPED_TRACE(testing::Message() << c.playerDz << " held " << c.heldBack);
        gPrefs.holdBackEnemies = c.heldBack;
        ObjNode* plant = MakeEvilPlant(3000, 3000, EVIL_PLANT_ANIM_WALK);
        plant->Skeleton->isMorphing = false;
        plant->Timer = 0;
        player_->Coord = {3000, GetTerrainHeightAt(3000, 3000 + c.playerDz), 3000 + c.playerDz};
        gPlayerStatus.coord = player_->Coord;
        MoveEvilPlant(plant);
        EXPECT_EQ(plant->Skeleton->animNum, c.to);
        if (c.to == EVIL_PLANT_ANIM_SHOOT) {
            EXPECT_FLOAT_EQ(plant->Timer, 3.5f);
        }
        DeleteObject(plant);
    }
}

// Six seeds leave the muzzle at 400 to 500; each shatters on its second bounce.
TEST_F(EvilPlant, SeedsFanOutAndShatterOnTheSecondBounce) {
    ObjNode* plant = MakeEvilPlant(3000, 3000, EVIL_PLANT_ANIM_SHOOT);
    ShootEvilPlantSeeds(plant, 5);
    std::vector<ObjNode*> seeds;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->MoveCall == MoveEvilPlantSeed) seeds.push_back(node);
    ASSERT_EQ(seeds.size(), 6u);
    for (ObjNode* seed : seeds) {
        const float speed = VectorLength3D(&seed->Delta);
        EXPECT_GE(speed, 399.9f);
        EXPECT_LE(speed, 500.1f);
        EXPECT_FLOAT_EQ(seed->Damage, 0.15f);
        EXPECT_EQ(seed->CType, 0u);
    }
    EXPECT_TRUE(PlayerWorld::EffectPlaying(EFFECT_EVILPLANTSHOOT));

    // One seed dropped straight onto the ground, far from the player.
    DeleteObject(plant);
    for (size_t i = 1; i < seeds.size(); i++) DeleteObject(seeds[i]);
    ObjNode* seed = seeds[0];
    seed->Coord = {2500, GetTerrainHeightAt(2500, 2500) + 40, 2500};
    seed->Delta = {0, -300, 0};
    const float scale = seed->Scale.x;
    bool shrank = false;
    for (int f = 0; f < 600; f++) {
        MoveEvilPlantSeed(seed);
        if (CountObjects(MoveEvilPlantSeed) == 0) break;
        if (seed->Special[0] == 1) {
            shrank = shrank || std::fabs(seed->Scale.x - scale * 0.6f) < 1e-4f;
            // A second contact: drop it back onto the ground.
            seed->Delta.y = -300;
        }
    }
    EXPECT_TRUE(shrank);
    EXPECT_EQ(CountObjects(MoveEvilPlantSeed), 0);
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
}

// A seed that meets the player hurts him by 0.15, pushes him along its own
// course and 300 up, and shatters at once.
TEST_F(EvilPlant, SeedOnThePlayerHurtsPushesAndShatters) {
    ObjNode* plant = MakeEvilPlant(3000, 3000, EVIL_PLANT_ANIM_SHOOT);
    ShootEvilPlantSeeds(plant, 8);
    ObjNode* seed = nullptr;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->MoveCall == MoveEvilPlantSeed) seed = node;
    ASSERT_NE(seed, nullptr);
    DeleteObject(plant);
    UpdateCollisionBoxFromCoord(player_);
    const CollisionBox& box = player_->CollisionBoxes[0];
    seed->Coord = {player_->Coord.x, (box.top + box.bottom) / 2, player_->Coord.z};
    seed->Delta = {120, 0, -340};
    MoveEvilPlantSeed(seed);
    EXPECT_EQ(CountObjects(MoveEvilPlantSeed), 5);
    EXPECT_NEAR(gPlayerStatus.health, 0.85f, 1e-5f);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_HIT);
    EXPECT_FLOAT_EQ(player_->Delta.x, 120);
    EXPECT_FLOAT_EQ(player_->Delta.y, 300);
    EXPECT_FLOAT_EQ(player_->Delta.z, -340);
}

}  // namespace
