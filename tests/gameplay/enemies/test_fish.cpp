// The park's fish in a test pond: the depth it holds, the shore it stops at,
// the swallow of an airborne player and his held death, the bite of a sinking
// platform, its count limit, and the links cleared when the fish goes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/fish.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/sinking_platform.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "support/park_world.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The pond covers x 1500..7500 and z 1500..4500; the ground rises with x and
// comes out of the water at about x 6375.
class Fish : public ParkWorld {
protected:
    void SetUp() override {
        ParkWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_FISH);
        InitRipples();
        InitEnemyManager();

        gNumWaterPatches = 1;
        gWaterList = static_cast<WaterPatch*>(AllocPtrClear(int32_t(sizeof(WaterPatch))));
        WaterPatch& w = gWaterList[0];
        w.hotSpotX = w.hotSpotZ = 160;
        w.numNubs = 4;
        w.nubs[0] = {160, 160};
        w.nubs[1] = {800, 160};
        w.nubs[2] = {800, 480};
        w.nubs[3] = {160, 480};
        PrimeWaterPatches();
        ASSERT_TRUE(GetWaterHeightAt(3000, 3000, &surface_));

        player_ = MakeStandingPlayer(9000, 9000);
        gPlayerStatus.lives = 3;
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeRipples();
        ParkWorld::TearDown();
    }

    // A resting fish that will not leap on its own.
    static ObjNode* MakeCalmFish(float x, float z) {
        ObjNode* fish = MakeFish(x, z, FISH_ANIM_SWIM);
        fish->SpecialF[0] = 1000;
        fish->Skeleton->isMorphing = false;
        return fish;
    }
    void PutPlayer(const Point3D& at) {
        player_->Coord = player_->OldCoord = at;
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = at;
    }
    static void Run(ObjNode* fish, int frames) {
        for (int i = 0; i < frames && fish->CType != INVALID_NODE_FLAG; i++) {
            SaveOldCollisionBoxes(fish);
            UpdateSkeletonAnimation(fish);
            MoveFish(fish);
        }
    }

    ObjNode* player_ = nullptr;
    float surface_ = 0;
};

TEST_F(Fish, SinksAtTwoHundredASecondThenHoldsItsDepth) {
    ObjNode* fish = MakeCalmFish(3000, 3000);
    EXPECT_EQ(fish->Slot, 8);
    EXPECT_FLOAT_EQ(fish->Scale.x, 4.0f);
    EXPECT_EQ(fish->HurtCallback, nullptr);
    EXPECT_EQ(fish->KickCallback, nullptr);
    fish->Coord.y = surface_ + 100;
    Run(fish, 30);
    EXPECT_NEAR(fish->Coord.y, surface_ + 100 - 200 * 30 * kDt, 0.5f);
    Run(fish, 60);
    EXPECT_FLOAT_EQ(fish->Coord.y, surface_ - 150);
    Run(fish, 60);
    EXPECT_FLOAT_EQ(fish->Coord.y, surface_ - 150);

    // One made below its depth comes straight up to it.
    ObjNode* deep = MakeCalmFish(2500, 2500);
    deep->Coord.y = surface_ - 400;
    Run(deep, 1);
    EXPECT_FLOAT_EQ(deep->Coord.y, surface_ - 150);
}

// A chase toward a player swimming out of reach of the pond ends at the
// shore: where the ground rises out of the water, and at the pond's edge.
TEST_F(Fish, ChasingASwimmerItStopsAtTheShore) {
    struct Case {
        const char* name;
        Point3D fishAt, playerAt;
        bool alongX;
        float shore;
    };
    const Case cases[] = {
        {"ground above the surface", {5000, 0, 3000}, {6900, 0, 3000}, true, 6375},
        {"edge of the pond", {2500, 0, 4000}, {2500, 0, 5800}, false, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjNode* fish = MakeCalmFish(c.fishAt.x, c.fishAt.z);
        fish->Rot.y = std::atan2(c.fishAt.x - c.playerAt.x, c.fishAt.z - c.playerAt.z);
        PutPlayer({c.playerAt.x, GetTerrainHeightAt(c.playerAt.x, c.playerAt.z), c.playerAt.z});
        SetAnim(player_, PLAYER_ANIM_SWIM);
        Run(fish, 1);
        EXPECT_EQ(fish->Mode, FISH_MODE_CHASE);
        Run(fish, 600);
        EXPECT_EQ(fish->Mode, FISH_MODE_CHASE);
        const float reached = c.alongX ? fish->Coord.x : fish->Coord.z;
        EXPECT_LT(reached, c.shore);
        EXPECT_GT(reached, c.shore - 20);
        float w;
        EXPECT_TRUE(GetWaterHeightAt(fish->Coord.x, fish->Coord.z, &w));
        EXPECT_LT(GetTerrainHeightAt(fish->Coord.x, fish->Coord.z), w);
        // Standing still against the shore.
        const Point3D before = fish->Coord;
        Run(fish, 10);
        EXPECT_FLOAT_EQ(fish->Coord.x, before.x);
        EXPECT_FLOAT_EQ(fish->Coord.z, before.z);
        DeleteObject(fish);
        SetAnim(player_, PLAYER_ANIM_STAND);
    }
}

// Caught in the air by the leaping fish's mouth, the player is swallowed,
// held in its mouth for 3 s and then killed; one standing on the ground is
// not taken.
TEST_F(Fish, AnAirbornePlayerIsSwallowedHeldThreeSecondsAndKilled) {
    for (bool onGround : {true, false}) {
        SCOPED_TRACE(onGround ? "on the ground" : "in the air");
        ObjNode* fish = MakeCalmFish(3000, 3000);
        SetSkeletonAnim(fish->Skeleton, FISH_ANIM_LEAP);
        fish->AnimEventFlags[1] = 1;  // in the air
        fish->Coord.y = surface_ + 300;
        fish->Delta = {0, 800, 0};
        RebuildObjectMatrix(fish);
        Point3D mouth;
        FindFishMouth(fish, &mouth);
        PutPlayer(mouth);
        SetAnim(player_, PLAYER_ANIM_JUMP);
        if (onGround) player_->StatusBits |= STATUS_BIT_ON_GROUND;
        else player_->StatusBits &= ~STATUS_BIT_ON_GROUND;

        MoveFish(fish);
        if (onGround) {
            EXPECT_EQ(gFishHoldingPlayer, nullptr);
            EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_JUMP);
            EXPECT_EQ(player_->CType, uint32_t(CTYPE_PLAYER));
            DeleteObject(fish);
            continue;
        }
        EXPECT_EQ(gFishHoldingPlayer, fish);
        EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_EATEN);
        EXPECT_EQ(player_->CType, 0u);
        EXPECT_EQ(fish->AnimEventFlags[2], 1);

        // Held at the mouth, facing the fish's way, for three seconds.
        int frames = 1;
        while (!gPlayerStatus.isDead && frames < 400) {
            UpdateSkeletonAnimation(fish);
            MoveFish(fish);
            MovePlayer(player_);
            frames++;
            FindFishMouth(fish, &mouth);
            ASSERT_NEAR(player_->Coord.x, mouth.x, 0.01f);
            ASSERT_NEAR(player_->Coord.y, mouth.y, 0.01f);
            ASSERT_NEAR(player_->Coord.z, mouth.z, 0.01f);
            ASSERT_FLOAT_EQ(player_->Rot.y, fish->Rot.y);
        }
        EXPECT_NEAR(frames * kDt, 3.0f, 2 * kDt);
        EXPECT_TRUE(gPlayerStatus.isDead);
        EXPECT_EQ(fish->AnimEventFlags[2], 0);
        // The death counts down twice as fast: the loop and the eaten routine.
        const float timer = gPlayerStatus.deathTimer;
        MovePlayer(player_);
        EXPECT_NEAR(gPlayerStatus.deathTimer, timer - kDt, 1e-5f);
        // The fish that goes lets go.
        DeleteObject(fish);
        EXPECT_EQ(gFishHoldingPlayer, nullptr);
    }
}

TEST_F(Fish, LeapsFromTheSurfaceAndFallsBackIn) {
    ObjNode* fish = MakeCalmFish(3000, 3000);
    fish->Coord.y = surface_ - 150;
    SetSkeletonAnim(fish->Skeleton, FISH_ANIM_LEAP);
    fish->AnimEventFlags[0] = 1;  // the leap animation leaves the water
    MoveFish(fish);
    EXPECT_EQ(fish->AnimEventFlags[0], 0);
    EXPECT_EQ(fish->AnimEventFlags[1], 1);
    EXPECT_FLOAT_EQ(fish->Delta.y, 1700);
    float top = fish->Coord.y;
    int frames = 1;
    while (fish->AnimEventFlags[1] && frames < 200) {
        MoveFish(fish);
        top = std::max(top, fish->Coord.y);
        frames++;
    }
    // Up and down again at 3400 a second squared, above the surface for most of it.
    EXPECT_NEAR(frames * kDt, 2 * 1700.0f / 3400, 0.1f);
    EXPECT_GT(top, surface_ + 250);
    EXPECT_EQ(fish->Skeleton->animNum, FISH_ANIM_SWIM);
    EXPECT_GE(fish->SpecialF[1], 2.0f - kDt);  // the chase-leap cooldown
}

// A platform just pushed under (its rise cap above 0) draws the fish, which
// bites it and is carried up with it; both go once culled.
TEST_F(Fish, BitesASinkingPlatformAndIsLiftedOutWithIt) {
    ObjNode* platform = MakeItemModel(MODELGROUP_LEVEL, SINKING_PLATFORM_MODEL, 3600, surface_, 3000, 1.7f, 0,
                                      SINKING_PLATFORM_SLOT, 0, nullptr);
    ASSERT_NE(platform, nullptr);
    platform->CType = 0x200090;
    SinkingPlatformSpeedCap(platform) = 0;
    ObjNode* fish = MakeCalmFish(3000, 3000);
    gNumEnemies = 1;
    gNumEnemyOfKind[ENEMY_KIND_FISH] = 1;

    // At rest it is not a sinking platform.
    Run(fish, 5);
    EXPECT_EQ(fish->Mode, FISH_MODE_IDLE);

    SinkingPlatformSpeedCap(platform) = 240;
    Run(fish, 1);
    EXPECT_EQ(fish->Mode, FISH_MODE_PLATFORM);
    EXPECT_EQ(fish->PartnerNode, platform);
    int frames = 0;
    while (fish->Skeleton->animNum != FISH_ANIM_LIFTED && frames < 600) {
        Run(fish, 1);
        frames++;
    }
    ASSERT_EQ(fish->Skeleton->animNum, FISH_ANIM_LIFTED);
    EXPECT_EQ(gQuestCounters.fishFed, 1);
    EXPECT_EQ(platform->CType, 0u);
    EXPECT_EQ(platform->MoveCall, nullptr);
    EXPECT_EQ(fish->ChainChild, platform);
    EXPECT_TRUE(EffectPlaying(EFFECT_FISHFLOP));

    const float y0 = platform->Coord.y;
    Run(fish, 30);
    EXPECT_GT(platform->Coord.y, y0 + 100 * 0.5f);
    Point3D mouth;
    FindFishMouth(fish, &mouth);
    EXPECT_NEAR(mouth.y, platform->Coord.y - 170, 5);
    EXPECT_NEAR(mouth.x, platform->Coord.x, 1);

    fish->StatusBits |= STATUS_BIT_CULLED;
    Run(fish, 1);
    EXPECT_NE(fish->CType, INVALID_NODE_FLAG);
    platform->StatusBits |= STATUS_BIT_CULLED;
    Run(fish, 1);
    EXPECT_EQ(fish->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(platform->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_FISH], 0);
}

TEST_F(Fish, APlatformThatGoesIsForgottenByTheFishSwimmingForIt) {
    ObjNode* platform = MakeItemModel(MODELGROUP_LEVEL, SINKING_PLATFORM_MODEL, 4500, surface_, 3000, 1.7f, 0,
                                      SINKING_PLATFORM_SLOT, 0, nullptr);
    ASSERT_NE(platform, nullptr);
    platform->CType = 0x200090;
    SinkingPlatformSpeedCap(platform) = 240;
    ObjNode* fish = MakeCalmFish(3000, 3000);
    Run(fish, 2);
    ASSERT_EQ(fish->PartnerNode, platform);
    DeleteObject(platform);
    EXPECT_EQ(fish->PartnerNode, nullptr);
    FlushObjectDeleteQueue();
    Run(fish, 1);
    EXPECT_EQ(fish->Mode, FISH_MODE_IDLE);
}

// The park's pond fish are counted on their own: nine are let in even with
// the total limit reached, the tenth is refused.
TEST_F(Fish, NineFishAreCountedWhateverTheTotal) {
    gTerrainItemAddRoutines[TERRAIN_ITEM_FISH] = AddFish;
    gNumEnemies = gMaxEnemies;
    TerrainItem items[10] = {};
    for (int i = 0; i < 10; i++) {
        // The cap-lifting bit of the other enemies' items changes nothing here.
        items[i] = {2000 + 300 * i, 3000, TERRAIN_ITEM_FISH, {0, 0, 0, 1}, ITEM_FLAG_IN_USE};
        const bool added = AddFish(&items[i], float(items[i].x), float(items[i].z));
        EXPECT_EQ(added, i < 9) << i;
    }
    EXPECT_EQ(gNumEnemyOfKind[ENEMY_KIND_FISH], 9);
}

TEST_F(Fish, TheSwallowingFishIsForgottenAtEachLevelStart) {
    gFishHoldingPlayer = MakeCalmFish(3000, 3000);
    InitEnemyManager();
    EXPECT_EQ(gFishHoldingPlayer, nullptr);
}

// A swallowed player whose fish goes before it kills him dies at once
// instead of staying swallowed.
TEST_F(Fish, APlayerSwallowedByAFishThatGoesStillDies) {
    ObjNode* fish = MakeCalmFish(3000, 3000);
    gFishHoldingPlayer = fish;
    SetAnim(player_, PLAYER_ANIM_EATEN);
    player_->CType = 0;
    DeleteObject(fish);
    ASSERT_EQ(gFishHoldingPlayer, nullptr);
    MovePlayer(player_);
    EXPECT_TRUE(gPlayerStatus.isDead);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_EATEN);
}

}  // namespace
