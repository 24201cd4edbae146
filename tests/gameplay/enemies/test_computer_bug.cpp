// The computer bug and its mines: the shock from either side of the contact,
// the mine laid by the drop animation, a mine that bursts into three, the cap
// of 30 and the count on every way a mine goes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/data_file.h"
#include "framework/objects/collision.h"
#include "gameplay/enemies/computer_bug.h"
#include "gameplay/items/carryables.h"
#include "support/creature_world.h"
#include "toolbox/files.h"
#include "world/terrain_items.h"

namespace {

class ComputerBug : public CreatureWorld {
protected:
    void SetUp() override {
        SetUpCreature(SKELETON_TYPE_COMPUTERBUG, SOUND_BANK_CLOSET);
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level6_Closet.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        PutPlayer({3000, Ground(3000, 3000), 3000});
    }
    static ObjNode* MakeInAnim(int anim, float x, float z) {
        ObjNode* bug = MakeComputerBug(x, z, anim);
        bug->Skeleton->isMorphing = false;
        return bug;
    }
    static int CountMines() {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->MoveCall == MoveComputerBugMine && node->CType != INVALID_NODE_FLAG) n++;
        return n;
    }
    // A mine lying on the ground at (x, z).
    static ObjNode* GroundedMine(float x, float z) {
        const Point3D at = {x, Ground(x, z) + 50, z};
        const Vector3D still = {0, 0, 0};
        ObjNode* mine = MakeComputerBugMine(&at, &still, 1.8f);
        for (int f = 0; f < 60 && mine && !(mine->StatusBits & STATUS_BIT_ON_GROUND); f++) MoveComputerBugMine(mine);
        return mine;
    }
};

// The player is thrown 1000 away from the bug and 800 up, hurt and made
// invincible for 3 s, whether the bug ran into him (his own delta changes)
// or he ran into the bug (the working delta of his move changes and the
// collision keeps it). While invincible nothing happens.
TEST_F(ComputerBug, TheShockThrowsThePlayerAwayFromEitherSide) {
    struct Case {
        const char* name;
        bool bugMoves;
        float invincible;
        float dx, dz;  // player from the bug
    };
    const Case cases[] = {
        {"bug moves", true, 0, 60, 80},
        {"player moves", false, 0, -30, 40},
        {"on top of each other", true, 0, 0, 0},
        {"invincible", false, 1, 60, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayerStatus.health = 1;
        gPlayerStatus.invincibilityTimer = c.invincible;
        player_->Delta = gMoveDelta = {0, 0, 0};
        gTouchKeepsMoverDelta = 0;
        ObjNode* bug = MakeInAnim(COMPUTER_BUG_ANIM_STAND, 3000, 3000);
        PutPlayer({3000 + c.dx, Ground(3000, 3000), 3000 + c.dz});
        const Vector3D* thrown;
        if (c.bugMoves) {
            gCurrentNode = bug;
            gMoveCoord = bug->Coord;
            ComputerBugZapPlayer(bug, player_);
            thrown = &player_->Delta;
        } else {
            gCurrentNode = player_;
            gMoveCoord = player_->Coord;
            EXPECT_TRUE(DoComputerBugTrigger(bug, player_, SIDE_BITS_FRONT));
            thrown = &gMoveDelta;
        }
        if (c.invincible > 0) {
            EXPECT_FLOAT_EQ(gPlayerStatus.health, 1);
            EXPECT_FLOAT_EQ(thrown->y, 0);
        } else {
            const float len = std::sqrt(c.dx * c.dx + c.dz * c.dz);
            const float ux = len > 0 ? c.dx / len : 0, uz = len > 0 ? c.dz / len : 0;
            EXPECT_NEAR(thrown->x, ux * 1000, 0.01f);
            EXPECT_FLOAT_EQ(thrown->y, 800);
            EXPECT_NEAR(thrown->z, uz * 1000, 0.01f);
            EXPECT_NEAR(gPlayerStatus.health, 0.8f, 1e-5f);
            EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 3);
            EXPECT_EQ(gTouchKeepsMoverDelta, 1);
        }
        gCurrentNode = nullptr;
        DeleteObject(bug);
        SetAnim(player_, PLAYER_ANIM_STAND);
    }
}

// A bug that walks into the player shocks him through its own collision
// step (the mines are at their cap, so it keeps walking).
TEST_F(ComputerBug, WalkingIntoThePlayerShocksHim) {
    gNumComputerBugMines = MAX_COMPUTER_BUG_MINES;
    ObjNode* bug = MakeInAnim(COMPUTER_BUG_ANIM_WALK, 3000, 3150);
    gCurrentNode = bug;
    for (int f = 0; f < 60 && gPlayerStatus.invincibilityTimer <= 0; f++) {
        SaveOldCollisionBoxes(bug);
        MoveComputerBug(bug);
    }
    gCurrentNode = nullptr;
    EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 3);
    EXPECT_FLOAT_EQ(player_->Delta.y, 800);
    EXPECT_LT(player_->Delta.z, -900);
}

// Walking within 2500 the bug counts its mine timer down into the drop
// animation; the animation's flag lays one mine on the ground under it.
TEST_F(ComputerBug, TheDropAnimationLaysAMine) {
    PutPlayer({3000, Ground(3000, 5000), 5000});
    ObjNode* bug = MakeInAnim(COMPUTER_BUG_ANIM_WALK, 3000, 3000);
    MoveComputerBug(bug);
    EXPECT_EQ(bug->Skeleton->animNum, COMPUTER_BUG_ANIM_DROP_MINE);
    EXPECT_EQ(CountMines(), 0);
    bug->AnimEventFlags[0] = 1;
    MoveComputerBug(bug);
    ASSERT_EQ(CountMines(), 1);
    EXPECT_EQ(gNumComputerBugMines, 1);
    EXPECT_EQ(bug->AnimEventFlags[0], 0);
}

// A mine in the air is only solid; one on the ground hurts the player and
// bursts into three flying mines, as long as fewer than 30 exist.
TEST_F(ComputerBug, AGroundedMineBurstsIntoThreeUpToTheCap) {
    const Point3D high = {3500, Ground(3500, 3500) + 400, 3500};
    const Vector3D still = {0, 0, 0};
    ObjNode* flying = MakeComputerBugMine(&high, &still, 1.8f);
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(DoComputerBugMineTrigger(flying, player_, SIDE_BITS_FRONT));
    EXPECT_NE(flying->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumComputerBugMines, 1);

    ObjNode* mine = GroundedMine(3600, 3600);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->StatusBits & STATUS_BIT_ON_GROUND);
    EXPECT_TRUE(DoComputerBugMineTrigger(mine, player_, SIDE_BITS_FRONT));
    EXPECT_EQ(mine->CType, INVALID_NODE_FLAG);
    EXPECT_NEAR(gPlayerStatus.health, 0.8f, 1e-5f);
    EXPECT_EQ(gNumComputerBugMines, 4);
    EXPECT_EQ(CountMines(), 4);
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->MoveCall == MoveComputerBugMine && n != flying) {
            EXPECT_GE(n->Delta.y, 500);
        }

    // Filled up to 29: a burst makes only what fits under 30.
    while (gNumComputerBugMines < 28) ASSERT_NE(MakeComputerBugMine(&high, &still, 1.8f), nullptr);
    ObjNode* last = GroundedMine(3700, 3700);
    ASSERT_EQ(gNumComputerBugMines, 29);
    gPlayerStatus.invincibilityTimer = 0;
    DoComputerBugMineTrigger(last, player_, SIDE_BITS_FRONT);
    EXPECT_EQ(gNumComputerBugMines, 30);
    EXPECT_EQ(CountMines(), 30);
    EXPECT_EQ(MakeComputerBugMine(&high, &still, 1.8f), nullptr);
    EXPECT_EQ(gNumComputerBugMines, 30);
}

// The count follows every way a mine goes: leaving the active area, spent
// and culled, deleted with everything; a spent mine still on screen stays.
TEST_F(ComputerBug, TheMineCountFollowsEveryDeletion) {
    const Vector3D still = {0, 0, 0};
    const Point3D at = {3500, Ground(3500, 3500), 3500};
    ObjNode* spent = MakeComputerBugMine(&at, &still, 1.8f);
    ObjNode* gone = MakeComputerBugMine(&at, &still, 1.8f);
    MakeComputerBugMine(&at, &still, 1.8f);
    ASSERT_EQ(gNumComputerBugMines, 3);

    spent->Health = 0.001f;
    MoveComputerBugMine(spent);
    EXPECT_NE(spent->CType, INVALID_NODE_FLAG);
    spent->StatusBits |= STATUS_BIT_CULLED;
    MoveComputerBugMine(spent);
    EXPECT_EQ(spent->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumComputerBugMines, 2);

    for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
        for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = false;
    MoveComputerBugMine(gone);
    EXPECT_EQ(gone->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(gNumComputerBugMines, 1);

    DeleteAllObjects();
    EXPECT_EQ(gNumComputerBugMines, 0);
    player_ = Make(3000, 3000, 0);
}

// A kick throws the bug like a carryable; nothing hurts it.
TEST_F(ComputerBug, MadeUnhurtableAndKickedLikeACarryable) {
    ObjNode* bug = MakeComputerBug(3000, 3000, COMPUTER_BUG_ANIM_STAND);
    EXPECT_EQ(bug->HurtCallback, nullptr);
    EXPECT_EQ(bug->KickCallback, KickCarryable);
    EXPECT_EQ(bug->TouchCallback, DoComputerBugTrigger);
    EXPECT_EQ(bug->CType & 0x400010u, 0x400010u);
}

}  // namespace
