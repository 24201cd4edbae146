// The balsa level's model plane on the player test world: its making and
// flight, the bullets and bombs it may have alive (also across a remake),
// bombs on ant hills and the level's end, hits, and the crash.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/qv3d.h"
#include "engine/view/camera.h"
#include "engine/view/particles.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/overlay/help_messages_internal.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Fixture that loads the balsa level's models, sounds, effects and gameplay routines and then
// makes the player, which also makes his plane. Tests fly it through Fly and PressAndFly, or burst
// bombs directly with BombAt. The plane is owned by the game and plane_ is just a copy of
// gPlayerPlane, so it has to be read again after a remake and not used once the plane is gone.
class Plane : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // The level number, its models and the registered routines have to be in place before
        // Make, because the plane is created along with the player.
        gCurrentLevel = LEVEL_NUM_BALSA;
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level9_Balsa.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        LoadSoundBank(SOUND_BANK_BALSA);
        InitEffects();
        InitHelpMessages();
        RegisterGameplayRoutines();
        // Every supertile of the terrain is marked active, so the plane and the ant hills can be
        // placed anywhere without scrolling the terrain first.
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        gQuestCounters = {};
        gLevelCompleted = false;
        gCameraFreezeXZ = gCameraFreezeY = 0;
        // Plane state is global, so bullets and bombs counted by an earlier test are cleared
        // before the new plane is made.
        ResetPlayerPlaneState();
        gPlayerStatus.restartX = gPlayerStatus.restartZ = 3000;
        player_ = Make(3000, 3000, 0);
        gPlayerStatus.health = 1;
        plane_ = gPlayerPlane;
    }
    void TearDown() override {
        // Objects go before the effects and the world they were made with.
        DeleteAllObjects();
        DisposeEffects();
        gLevelCompleted = false;
        PlayerWorld::TearDown();
    }
    // Bullets and bombs are recognised by their move routine. Counting them in the object list
    // gives a figure independent of gNumPlaneBullets and gNumPlaneBombs, which the tests compare
    // with it.
    static int CountAlive(ObjNodeCall move) {
        int n = 0;
        for (ObjNode* o = gFirstNodePtr; o; o = o->NextNode)
            if (o->MoveCall == move) n++;
        return n;
    }
    // A need's key down for one frame and up for the next, the plane flying on.
    void PressAndFly(SDL_Scancode key) {
        keys_[key] = 1;
        Fly(1);
        keys_[key] = 0;
        Fly(1);
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; i++) {
            InputFrame();
            // The stick is set after the frame's input is read and before the objects move, so the
            // plane sees this value in the same frame.
            Steer(steerX_, 0);
            MoveObjects();
        }
    }
    // Adds a hill through the game's own table of item routines and finds the new object by its
    // link back to the item. That link points into items_, so the array must stay in place while
    // the hill lives; it has room for 8.
    ObjNode* AntHill(float x, float z) {
        items_[numItems_] = {int32_t(x), int32_t(z), TERRAIN_ITEM_ANT_HILL, {0, 0, 0, 0}, ITEM_FLAG_IN_USE};
        TerrainItem* item = &items_[numItems_++];
        EXPECT_TRUE(gTerrainItemAddRoutines[TERRAIN_ITEM_ANT_HILL](item, x, z));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item) return n;
        return nullptr;
    }
    // A bomb made and burst at once at (x, z) on the ground.
    void BombAt(float x, float z) {
        // Dropping and exploding a bomb work on the shared gMoveCoord and gMoveDelta, which
        // MoveObjects is not there to fill in here, so both are set by hand.
        gMoveCoord = plane_->Coord;
        gMoveDelta = {0, 0, 0};
        DropPlaneBomb(plane_);
        ObjNode* bomb = nullptr;
        for (ObjNode* o = gFirstNodePtr; o; o = o->NextNode)
            if (o->MoveCall == MoveBomb) bomb = o;
        ASSERT_NE(bomb, nullptr);
        // Moving the working position just before the burst decides where the bomb explodes, with
        // no need to let it fall.
        gMoveCoord = {x, GetTerrainHeightAt(x, z), z};
        ExplodeBomb(bomb);
    }

    ObjNode* player_ = nullptr;
    ObjNode* plane_ = nullptr;
    float steerX_ = 0;
    TerrainItem items_[8] = {};
    int numItems_ = 0;
};

// The plane is a chain of three objects of types 0, 1 and 2. The pilot's shadow is taken away and
// the plane has one instead, and after one frame the pilot sits at the plane's own position.
TEST_F(Plane, ThePlaneIsMadeHighOverTheStartWithThePilotSeated) {
    ASSERT_NE(plane_, nullptr);
    EXPECT_FLOAT_EQ(plane_->Coord.y, player_->Coord.y + 1900);
    EXPECT_FLOAT_EQ(gPlaneAltitude, plane_->Coord.y);
    EXPECT_EQ(plane_->Type, 0);
    EXPECT_EQ(plane_->Slot, 199);
    EXPECT_FLOAT_EQ(plane_->Scale.x, 0.8f);
    ASSERT_NE(plane_->ChainChild, nullptr);
    ASSERT_NE(plane_->ChainChild->ChainChild, nullptr);
    EXPECT_EQ(plane_->ChainChild->Type, 1);
    EXPECT_EQ(plane_->ChainChild->ChainChild->Type, 2);
    EXPECT_NE(plane_->ShadowNode, nullptr);
    EXPECT_EQ(player_->ShadowNode, nullptr);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_PILOT);
    EXPECT_EQ(player_->MoveCall, MovePilotInPlane);
    EXPECT_EQ(gNumPlaneBullets, 0);
    EXPECT_EQ(gNumPlaneBombs, 0);

    Fly(1);
    EXPECT_NEAR(player_->Coord.x, plane_->Coord.x, 0.01f);
    EXPECT_NEAR(player_->Coord.y, plane_->Coord.y, 0.01f);
    EXPECT_FLOAT_EQ(gPlayerStatus.coord.z, player_->Coord.z);
}

TEST_F(Plane, ItFliesLevelAtNineHundredTurnedByTheStickAndItsWobbleSettles) {
    const Point3D start = plane_->Coord;
    Fly(60);
    // Heading 0 flies toward -z.
    EXPECT_NEAR(plane_->Coord.z, start.z - 900, 2);
    EXPECT_NEAR(plane_->Coord.x, start.x, 0.5f);
    EXPECT_FLOAT_EQ(plane_->Coord.y, start.y);

    steerX_ = 1;
    const float heading = plane_->Rot.y;
    Fly(30);
    // Half a second of full stick turns the plane by 1.5 radians, a rate of 3 a second, and a
    // positive stick lowers the heading.
    EXPECT_NEAR(plane_->Rot.y, heading - 1.5f, 0.01f);

    // A hit's wobble of 2 dies down by 0.5 a second to 0.2.
    plane_->SpecialF[0] = 2;
    Fly(60);
    EXPECT_NEAR(plane_->SpecialF[0], 1.5f, 0.01f);
    // Four more seconds at 0.5 a second would take the wobble from 1.5 to -0.5, so the result
    // shows that it stops at 0.2. Roll swings by at most that amount and pitch by half of it.
    Fly(240);
    EXPECT_FLOAT_EQ(plane_->SpecialF[0], 0.2f);
    EXPECT_LE(std::fabs(plane_->Rot.z), 0.2f + 1e-4f);
    EXPECT_LE(std::fabs(plane_->Rot.x), 0.1f + 1e-4f);
}

// The limits are checked twice, by the counters and by the objects really in the list, since a
// counter that drifted would allow too many shots or block them for good.
TEST_F(Plane, AtMostFourBulletsAndFourBombsFlyAtOnceAlsoAcrossARemake) {
    const float h = plane_->Rot.y;
    PressAndFly(SDL_SCANCODE_LCTRL);
    ASSERT_EQ(gNumPlaneBullets, 1);
    ObjNode* first = nullptr;
    for (ObjNode* o = gFirstNodePtr; o; o = o->NextNode)
        if (o->MoveCall == MoveBullet) first = o;
    ASSERT_NE(first, nullptr);
    // Made 130 ahead of the plane's nose and 20 below, flying at 2000.
    EXPECT_NEAR(first->Delta.z, -std::cos(h) * 2000, 0.01f);
    EXPECT_FLOAT_EQ(first->Damage, 1);
    EXPECT_EQ(first->CType, 0x800u);
    EXPECT_NEAR(first->Coord.y, plane_->Coord.y - 20, 0.01f);

    // With the first shot this makes seven tries at a bullet and six at a bomb, and four of each
    // get through.
    for (int i = 0; i < 6; i++) {
        PressAndFly(SDL_SCANCODE_LCTRL);
        PressAndFly(SDL_SCANCODE_LALT);
    }
    EXPECT_EQ(gNumPlaneBullets, 4);
    EXPECT_EQ(CountAlive(MoveBullet), 4);
    EXPECT_EQ(gNumPlaneBombs, 4);
    EXPECT_EQ(CountAlive(MoveBomb), 4);

    // A bullet lives until it leaves the view; then there is room for another.
    first->StatusBits |= STATUS_BIT_CULLED;
    Fly(1);
    EXPECT_EQ(gNumPlaneBullets, 3);
    PressAndFly(SDL_SCANCODE_LCTRL);
    EXPECT_EQ(gNumPlaneBullets, 4);

    // A new plane after a lost life starts with none in the air, and the
    // count never runs below what lives.
    RemakePlayerPlane(player_);
    // The remake replaces the plane, so the old pointer must not be used any longer.
    plane_ = gPlayerPlane;
    EXPECT_EQ(CountAlive(MoveBullet), 0);
    EXPECT_EQ(CountAlive(MoveBomb), 0);
    EXPECT_EQ(gNumPlaneBullets, 0);
    for (int i = 0; i < 6; i++) PressAndFly(SDL_SCANCODE_LCTRL);
    EXPECT_EQ(CountAlive(MoveBullet), 4);
    EXPECT_EQ(gNumPlaneBullets, 4);
    // All four bullets go in the same frame, and the counter has to come down to exactly 0.
    for (ObjNode* o = gFirstNodePtr; o; o = o->NextNode)
        if (o->MoveCall == MoveBullet) o->StatusBits |= STATUS_BIT_CULLED;
    Fly(1);
    EXPECT_EQ(gNumPlaneBullets, 0);
}

TEST_F(Plane, ABombBlowsUpTheFirstHiddenHillWithinReachOnlyOnceAndTheLastEndsTheLevel) {
    CountAntHillItems();
    ObjNode* near = AntHill(5000, 5000);
    ObjNode* far = AntHill(5600, 5000);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Set by hand to match the two hills made here, so that the second one destroyed completes the
    // level.
    gQuestCounters.numAntHills = 2;
    EXPECT_TRUE(near->StatusBits & STATUS_BIT_HIDDEN);
    EXPECT_EQ(near->Category, CATEGORY_ANT_HILL);

    // Too far from both: nothing.
    BombAt(5300, 5000);
    EXPECT_EQ(gQuestCounters.antHillsDestroyed, 0);
    EXPECT_EQ(gNumPlaneBombs, 0);

    // About 112 from the near hill and 502 from the far one, so one hill is hit and the other
    // stays hidden.
    BombAt(5100, 5050);
    EXPECT_EQ(gQuestCounters.antHillsDestroyed, 1);
    EXPECT_FALSE(near->StatusBits & STATUS_BIT_HIDDEN);
    EXPECT_EQ(near->MoveCall, MoveDestroyedAntHill);
    // Losing its category takes the hill out of the bomb's search, which is why the direct hit
    // further down does not count it again.
    EXPECT_EQ(near->Category, -1);
    EXPECT_FLOAT_EQ(near->ColorFilter.a, 0);
    EXPECT_TRUE(far->StatusBits & STATUS_BIT_HIDDEN);
    EXPECT_FALSE(gLevelCompleted);

    // The same hill is not counted twice.
    BombAt(5000, 5000);
    EXPECT_EQ(gQuestCounters.antHillsDestroyed, 1);

    // It smoulders and shows itself.
    for (int i = 0; i < 30; i++) MoveDestroyedAntHill(near);
    EXPECT_FLOAT_EQ(near->ColorFilter.a, 1);

    BombAt(5600, 4900);
    EXPECT_EQ(gQuestCounters.antHillsDestroyed, 2);
    EXPECT_TRUE(gLevelCompleted);
    EXPECT_FLOAT_EQ(gLevelCompletionTimer, 5);
    EXPECT_EQ(gShownHelpMessage.message, 34);
}

TEST_F(Plane, ADroppedBombFallsAndBurstsOnTheGround) {
    PressAndFly(SDL_SCANCODE_LALT);
    ASSERT_EQ(gNumPlaneBombs, 1);
    int frames = 0;
    while (gNumPlaneBombs > 0 && frames < 600) {
        Fly(1);
        frames++;
    }
    EXPECT_EQ(gNumPlaneBombs, 0);
    EXPECT_EQ(CountAlive(MoveBomb), 0);
    // About a second to fall 1860 at g = 4000.
    EXPECT_NEAR(frames, 58, 6);
}

// Health goes from 0.3 to 0.1 with the first hit, stays there through the second and runs out with
// the third. The plane then crashes on its own while the pilot is thrown upwards with his shadow
// back and the camera frozen.
TEST_F(Plane, HitsShakeThePlaneAndTheLastOneShootsItDown) {
    gPlayerStatus.health = 0.3f;
    PlayerGotHurt(nullptr, 0.2f, 0);
    EXPECT_NEAR(gPlayerStatus.health, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 1.5f);
    EXPECT_FLOAT_EQ(plane_->SpecialF[0], 2);
    EXPECT_FALSE(gPlayerStatus.isDead);

    // Invincible for a moment: a second hit does nothing.
    PlayerGotHurt(nullptr, 0.2f, 0);
    EXPECT_NEAR(gPlayerStatus.health, 0.1f, 1e-5f);
    // One hundred frames are about 1.67 seconds, just past the 1.5 seconds of invincibility.
    Fly(100);
    EXPECT_LE(gPlayerStatus.invincibilityTimer, 0);

    PlayerGotHurt(nullptr, 0.2f, 0);
    EXPECT_TRUE(gPlayerStatus.isDead);
    EXPECT_EQ(plane_->MoveCall, MoveCrashingPlane);
    EXPECT_EQ(player_->MoveCall, MoveFallingPilot);
    EXPECT_NE(player_->ShadowNode, nullptr);
    EXPECT_TRUE(gCameraFreezeXZ);
    EXPECT_TRUE(gCameraFreezeY);
    EXPECT_FLOAT_EQ(player_->Delta.y, 1000);

    // The plane dives to the ground and is gone; the pilot lands and vanishes.
    const float startY = plane_->Coord.y;
    Fly(10);
    // Checked before plane_ is used, as the pointer is no good once the plane has been deleted.
    ASSERT_NE(gPlayerPlane, nullptr);
    EXPECT_LT(plane_->Coord.y, startY);
    // The loop watches gPlayerPlane, which becomes null when the wreck is gone, and the frame cap
    // stops a plane that never lands from hanging the test.
    for (int i = 0; i < 1200 && gPlayerPlane; i++) Fly(1);
    EXPECT_EQ(gPlayerPlane, nullptr);
    for (int i = 0; i < 1200 && !(player_->StatusBits & STATUS_BIT_NO_MOVE); i++) Fly(1);
    EXPECT_TRUE(player_->StatusBits & STATUS_BIT_HIDDEN);
    EXPECT_TRUE(player_->StatusBits & STATUS_BIT_NO_MOVE);

    // The next life flies a new plane with the pilot in it again.
    gPlayerStatus.lives = 3;
    PlayerLoseLife();
    ASSERT_NE(gPlayerPlane, nullptr);
    EXPECT_EQ(player_->MoveCall, MovePilotInPlane);
    EXPECT_EQ(player_->ShadowNode, nullptr);
    EXPECT_FALSE(gCameraFreezeXZ);
}

TEST_F(Plane, TouchingASolidObjectHurtsTheFlyingPlane) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = 3;
    // The block stands 700 ahead, as heading 0 flies toward -z. Ten frames cover 150 units and
    // leave the plane short of it, while forty cover 600 and bring it into the enlarged block.
    def.coord = {plane_->Coord.x, plane_->Coord.y - 40, plane_->Coord.z - 700};
    def.slot = 100;
    def.scale = 3;
    ObjNode* block = MakeNewDisplayGroupObject(&def);
    block->CType = 0x40;
    block->CBits = 0x3F;
    MakeCollisionBoxFromBBox(block, 1, 1);
    Fly(10);
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
    Fly(30);
    EXPECT_NEAR(gPlayerStatus.health, 0.8f, 1e-5f);
    // The timer is still running, so staying in contact costs a single hit of 0.2 and not one per
    // frame.
    EXPECT_GT(gPlayerStatus.invincibilityTimer, 1);
}

}  // namespace
