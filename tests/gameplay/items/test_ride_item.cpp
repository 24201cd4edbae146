// The rideable creature on the player test world: who may mount it, its
// speeds under the rider on the sidewalk, the throw on other levels, deep
// water, the jump off, and its return home after a lost life.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/ride_item.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/water.h"

namespace {

constexpr float kDt = 1.0f / 60;

class RideItem : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        gCurrentLevel = LEVEL_NUM_SIDEWALK;
        LoadLevelModels(":Models:Level2_Sidewalk.qv3d");
        InitEffects();
        RegisterGameplayRoutines();
        InitItemsManager();
        gFadeLevel = 1;
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = Make(6000, 6000, 0);
        SetAnim(player_, PLAYER_ANIM_FALL);
        gPlayerStatus.coord = player_->Coord;
        gPlayerStatus.health = 1;
        gPlayerStatus.lives = 3;
        gPlayerStatus.restartX = 6000;
        gPlayerStatus.restartZ = 6000;
        creature_ = Add({2, 0, 0, 0}, 3000, 3000);
        ASSERT_NE(creature_, nullptr);
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }
    static void LoadLevelModels(const char* path) {
        DisposeQV3DContainer(MODELGROUP_LEVEL);
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
    }
    ObjNode* Add(std::array<uint8_t, 4> parm, float x, float z) {
        items_[numItems_] = {int32_t(x), int32_t(z), TERRAIN_ITEM_RIDE, {parm[0], parm[1], parm[2], parm[3]},
                             ITEM_FLAG_IN_USE};
        TerrainItem* item = &items_[numItems_++];
        EXPECT_TRUE(gTerrainItemAddRoutines[TERRAIN_ITEM_RIDE](item, x, z));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    // The player dropping onto the creature's back until the landing counts.
    void LandOn(int anim) {
        SetAnim(player_, anim);
        player_->Coord = {creature_->Coord.x, creature_->CollisionBoxes[0].top - player_->BoxOffsets[BOX_BOTTOM] + 30,
                          creature_->Coord.z};
        player_->OldCoord = player_->Coord;
        player_->Delta = {0, -600, 0};
        UpdateCollisionBoxFromCoord(player_);
        for (int i = 0; i < 10 && gPlayerStatus.ridingObj != creature_; i++) {
            SaveOldCollisionBoxes(player_);
            FetchObjectCoordAndDelta(player_);
            gMoveDelta.y -= 4500 * kDt;
            gMoveCoord.y += gMoveDelta.y * kDt;
            DoPlayerCollision(player_);
            StoreObjectCoordAndDelta(player_);
        }
    }
    void Mount() {
        LandOn(PLAYER_ANIM_FALL);
        ASSERT_EQ(gPlayerStatus.ridingObj, creature_);
    }
    // One frame of both, the creature first.
    void Frame() {
        SaveOldCollisionBoxes(creature_);
        MoveRideItem(creature_);
        MovePlayer(player_);
    }
    // Kept in the middle of the map, so a long ride never reaches its edge.
    float SpeedAfter(float seconds, float steerX, float steerZ) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); i++) {
            creature_->Coord.x = creature_->OldCoord.x = 4800;
            creature_->Coord.z = creature_->OldCoord.z = 4800;
            UpdateCollisionBoxFromCoord(creature_);
            Steer(steerX, steerZ);
            Frame();
        }
        return creature_->SpeedXZ;
    }

    ObjNode* player_ = nullptr;
    ObjNode* creature_ = nullptr;
    TerrainItem items_[8] = {};
    int numItems_ = 0;
};

TEST_F(RideItem, MadeOnTheTerrainFacingItsPlacedHeading) {
    EXPECT_EQ(creature_->Type, RIDE_ITEM_MODEL);
    EXPECT_FLOAT_EQ(creature_->Scale.x, 40);
    EXPECT_NEAR(creature_->Rot.y, PI / 2, 1e-5f);
    EXPECT_EQ(creature_->Category, CATEGORY_RIDE_ITEM);
    EXPECT_EQ(creature_->CType, 0x80090u);
    EXPECT_FLOAT_EQ(creature_->Radius, creature_->BoxOffsets[BOX_RIGHT]);
    EXPECT_NEAR(creature_->Coord.y + creature_->BBox.min.y * 40, GetTerrainHeightAt(3000, 3000), 0.5f);

    // The playroom's creature is its own model.
    gCurrentLevel = LEVEL_NUM_PLAYROOM;
    LoadLevelModels(":Models:Level5_Playroom.qv3d");
    ObjNode* other = Add({0, 0, 0, 0}, 5000, 3000);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Type, RIDE_ITEM_PLAYROOM_MODEL);
}

TEST_F(RideItem, LandingOnItsBackMountsItUnlessKnockedDownGettingUpOrHit) {
    // A real fall onto its back.
    LandOn(PLAYER_ANIM_FALL);
    EXPECT_EQ(gPlayerStatus.ridingObj, creature_);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_RIDE);

    struct Case {
        int anim;
        uint16_t sides;
        bool mounts;
    };
    const Case cases[] = {
        {PLAYER_ANIM_JUMP, SIDE_BITS_BOTTOM, true},
        {PLAYER_ANIM_KNOCKED_DOWN, SIDE_BITS_BOTTOM, false},
        {PLAYER_ANIM_GET_UP, SIDE_BITS_BOTTOM, false},
        {PLAYER_ANIM_HIT, SIDE_BITS_BOTTOM, false},
        {PLAYER_ANIM_FALL, SIDE_BITS_FRONT, false},  // walking into its side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " sides " << c.sides);
        gPlayerStatus.ridingObj = nullptr;
        SetAnim(player_, c.anim);
        EXPECT_TRUE(DoRideItemTrigger(creature_, player_, c.sides));
        EXPECT_EQ(gPlayerStatus.ridingObj == creature_, c.mounts);
        EXPECT_EQ(player_->Skeleton->animNum == PLAYER_ANIM_RIDE, c.mounts);
    }
}

// On the sidewalk: the stick speeds it up by 200 a second to 1000 (half a
// stick: 500), centred it slows by 400 a second but keeps walking at 230; no
// longer ridden it comes to rest by 500 a second.
TEST_F(RideItem, OnTheSidewalkTheRiderSetsItsSpeed) {
    Mount();
    EXPECT_NEAR(SpeedAfter(1, 0, 0), 230, 0.01f);  // from rest, at once
    EXPECT_NEAR(SpeedAfter(2, 0, -1), 230 + 400, 1);
    EXPECT_NEAR(SpeedAfter(10, 0, -1), 1000, 0.01f);
    EXPECT_NEAR(SpeedAfter(1, 0, 0), 600, 1);
    EXPECT_NEAR(SpeedAfter(3, 0, 0), 230, 0.01f);
    EXPECT_NEAR(SpeedAfter(3, 0, -0.5f), 500, 0.01f);
    // By mouse, any length gives the full top speed.
    gPlayerStatus.steeringByMouse = 1;
    EXPECT_NEAR(SpeedAfter(3, 0, -0.5f), 1000, 0.01f);
    gPlayerStatus.steeringByMouse = 0;

    // The rider sits on its back and moves with it.
    EXPECT_FLOAT_EQ(player_->Coord.x, creature_->Coord.x);
    EXPECT_FLOAT_EQ(player_->Coord.z, creature_->Coord.z);
    EXPECT_NEAR(player_->Coord.y + player_->BBox.min.y, RideItemSeatHeight(creature_), 0.01f);
    EXPECT_FLOAT_EQ(gPlayerStatus.coord.y, player_->Coord.y - 100);
    EXPECT_FLOAT_EQ(player_->Rot.y, creature_->Rot.y);
    EXPECT_NEAR(player_->Skeleton->animSpeed, creature_->SpeedXZ * 0.004f, 1e-4f);

    // The jump need: up and off.
    Press(SDL_SCANCODE_SPACE);
    MovePlayer(player_);
    EXPECT_EQ(gPlayerStatus.ridingObj, nullptr);
    EXPECT_FLOAT_EQ(player_->Delta.y, 1600);
    EXPECT_TRUE(IsPlayerJumping(player_));
    InputFrame();
    const float speed = creature_->SpeedXZ;
    MoveRideItem(creature_);
    EXPECT_NEAR(creature_->SpeedXZ, speed - 500 * kDt, 0.01f);
    for (int i = 0; i < 200; i++) MoveRideItem(creature_);
    EXPECT_FLOAT_EQ(creature_->SpeedXZ, 0);
}

TEST_F(RideItem, ItSteersCameraRelativeAndRollsAsItGoes) {
    Mount();
    gCameraAngle = 0.7f;
    SpeedAfter(3, 1, 0);
    Matrix3x3 m;
    SetMatrix3x3Rotate(&m, gCameraAngle);
    const Vector2D stick = {1, 0};
    Vector2D want;
    TransformVector2D(&stick, &m, &want);
    const float heading = std::atan2(-want.x, -want.y);
    EXPECT_NEAR(std::remainder(creature_->Rot.y - heading, 2 * PI), 0, 0.05f);
    EXPECT_LT(creature_->Rot.x, 0);
}

TEST_F(RideItem, OnOtherLevelsItThrowsTheRiderOffAtOnce) {
    gCurrentLevel = LEVEL_NUM_PARK;
    Mount();
    MoveRideItem(creature_);
    EXPECT_EQ(gPlayerStatus.ridingObj, nullptr);
    EXPECT_FLOAT_EQ(player_->Delta.y, 1600);
    EXPECT_NEAR(std::hypot(player_->Delta.x, player_->Delta.z), 700, 0.01f);
    EXPECT_TRUE(IsPlayerJumping(player_));
    EXPECT_EQ(gPlayerStatus.glideRequested, 0);
}

// Into a pond: it slows by 1500 a second, stops, and throws the rider
// forward along its heading and up.
TEST_F(RideItem, DeepWaterStopsItAndThrowsTheRiderForward) {
    gNumWaterPatches = 1;
    gWaterList = static_cast<WaterPatch*>(AllocPtrClear(int32_t(sizeof(WaterPatch))));
    WaterPatch& w = gWaterList[0];
    w.flags = WATER_FLAG_FIXED_HEIGHT;
    w.height = 0;
    w.numNubs = 4;
    w.nubs[0] = {160, 400};
    w.nubs[1] = {480, 400};
    w.nubs[2] = {480, 600};
    w.nubs[3] = {160, 600};
    PrimeWaterPatches();
    float surface;
    ASSERT_TRUE(GetWaterHeightAt(3000, 4500, &surface));
    ASSERT_GT(surface, GetTerrainHeightAt(3000, 4500) + 50);

    creature_->Rot.y = PI;  // toward +z, into the pond
    Mount();
    int frames = 0;
    while (frames < 600) {
        Steer(0, 1);
        SaveOldCollisionBoxes(creature_);
        MoveRideItem(creature_);
        frames++;
        if (gPlayerStatus.ridingObj != creature_) break;
        MovePlayer(player_);
    }
    EXPECT_EQ(gPlayerStatus.ridingObj, nullptr);
    EXPECT_FLOAT_EQ(creature_->SpeedXZ, 0);
    EXPECT_TRUE(creature_->StatusBits & STATUS_BIT_IN_WATER);
    EXPECT_NEAR(player_->Delta.x, -std::sin(creature_->Rot.y) * 700, 0.01f);
    EXPECT_NEAR(player_->Delta.z, -std::cos(creature_->Rot.y) * 700, 0.01f);
    EXPECT_FLOAT_EQ(player_->Delta.y, 1600);
    EXPECT_GT(creature_->Coord.z, 3750);
}

// A lost life sends it home, facing its placed heading, at rest; the flag is
// answered once. A level start clears a flag left over.
TEST_F(RideItem, ALostLifeSendsItHome) {
    Mount();
    SpeedAfter(3, 0, -1);
    ASSERT_GT(std::hypot(creature_->Coord.x - 3000, creature_->Coord.z - 3000), 500);
    ASSERT_GT(std::fabs(creature_->Rot.y - PI / 2), 0.5f);
    gPlayerStatus.ridingObj = nullptr;
    creature_->StatusBits |= STATUS_BIT_IN_WATER;
    PlayerLoseLife();
    EXPECT_EQ(gRideItemReset, 1);
    MoveRideItem(creature_);
    EXPECT_EQ(gRideItemReset, 0);
    EXPECT_FLOAT_EQ(creature_->Coord.x, creature_->HomeCoord.x);
    EXPECT_FLOAT_EQ(creature_->Coord.z, creature_->HomeCoord.z);
    EXPECT_NEAR(creature_->Rot.y, PI / 2, 1e-5f);
    EXPECT_FLOAT_EQ(creature_->SpeedXZ, 0);
    EXPECT_FALSE(creature_->StatusBits & STATUS_BIT_IN_WATER);

    gRideItemReset = 1;
    InitItemsManager();
    EXPECT_EQ(gRideItemReset, 0);
    // Deleted, it is no longer ridden.
    gPlayerStatus.ridingObj = creature_;
    DeleteObject(creature_);
    EXPECT_EQ(gPlayerStatus.ridingObj, nullptr);
}

}  // namespace
