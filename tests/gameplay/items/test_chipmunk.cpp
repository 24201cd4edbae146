// The chipmunk on the player test world: the kinds its item gives and the
// chipmunks not made, what each holds, the acorn trade and what suppresses
// it, the checkpoint handed over, the hints, and the key after a won race.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "frontend/overlay/help_messages_internal.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/chipmunk.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Puts chipmunks of each kind on the sidewalk level and checks what they hold, when they trade,
// when they speak and when they hand over what they have. A chipmunk is made from an item, its
// held object hangs on ChainChild, and a trade starts in the trigger but ends in later moves, when
// an animation event opens the paw and the animation stops. Tests often set that event or the stop
// themselves instead of playing the animation. The player's status, the shown help message and the
// slot car race are globals, so each is set up before the call that reads it.
class Chipmunk : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        gCurrentLevel = LEVEL_NUM_SIDEWALK;
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level2_Sidewalk.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        LoadASkeleton(SKELETON_TYPE_CHIPMUNK);
        LoadASkeleton(SKELETON_TYPE_CHECKPOINT);
        InitEffects();
        InitHelpMessages();
        RegisterGameplayRoutines();
        // The race is a global that outlives a test, and a win left over from one would make the
        // key chipmunk give at once.
        gSlotCarRace = {};
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = Make(3000, 3400, 0);
        SetAnim(player_, PLAYER_ANIM_STAND_CARRY);
        // The player's position is held both in the node and in the status, so tests that move the
        // player write both.
        gPlayerStatus.coord = player_->Coord;
        gPlayerStatus.health = 1;
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // Items all lie at (3000, 3000), 400 from where SetUp puts the player. They count as in use
    // unless a test passes other flags.
    TerrainItem* Item(std::array<uint8_t, 4> parm, uint16_t flags = ITEM_FLAG_IN_USE) {
        items_[numItems_] = {3000, 3000, TERRAIN_ITEM_CHIPMUNK, {parm[0], parm[1], parm[2], parm[3]}, flags};
        return &items_[numItems_++];
    }
    ObjNode* Add(TerrainItem* item) {
        // The add must return true even for a chipmunk that is refused; a null result from the
        // search below is what shows the refusal.
        EXPECT_TRUE(AddChipmunk(item, float(item->x), float(item->z)));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    ObjNode* Add(std::array<uint8_t, 4> parm) { return Add(Item(parm)); }
    // An acorn in the player's hand.
    ObjNode* GiveAcorn() {
        items_[numItems_] = {5000, 5000, TERRAIN_ITEM_ACORN, {0, 0, 0, 0}, ITEM_FLAG_IN_USE};
        TerrainItem* item = &items_[numItems_++];
        AddAcorn(item, 5000, 5000);
        // Goes straight into the player's status, without a pickup and without being moved to the
        // hand, since the trade tests only look at what is held.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item) gPlayerStatus.heldObj = n;
        return gPlayerStatus.heldObj;
    }
    // A deleted node is known by its CType until the queue is flushed, so ask this of an old
    // pointer before a flush and not after.
    static bool Alive(const ObjNode* n) { return n && n->CType != INVALID_NODE_FLAG; }
    static void Frames(ObjNode* chipmunk, int n) {
        // The animation goes first, so the move works from this frame's pose. The loop ends early
        // if the chipmunk is deleted.
        for (int i = 0; i < n && Alive(chipmunk); i++) {
            UpdateSkeletonAnimation(chipmunk);
            MoveChipmunk(chipmunk);
        }
    }

    ObjNode* player_ = nullptr;
    TerrainItem items_[16] = {};
    int numItems_ = 0;
};

// parm[1] picks the kind; a done item comes back as kind 5, a kind past the
// table acts as kind 2. Each holds its thing in the start animation of its row.
TEST_F(Chipmunk, TheItemGivesItsKindStartAnimationAndHeldObject) {
    struct Case {
        uint8_t parm1;
        uint16_t flags;
        int32_t kind;
        int anim;
        int heldCategory;  // -1 none
        int heldPOW;       // -1 not a POW
    };
    // The last two rows show that the done flag outweighs the parm: a parm of 4 would give the key
    // chipmunk, but with the flag it gives kind 5 with empty paws.
    const Case cases[] = {
        {0, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_CHECKPOINT, CHIPMUNK_ANIM_HOLD, CATEGORY_CHECKPOINT, -1},
        {1, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_MAP, CHIPMUNK_ANIM_HOLD, 0, POW_KIND_MAP},
        {2, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_EMPTY, CHIPMUNK_ANIM_HOLD, -1, -1},
        {3, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_MOUSE, CHIPMUNK_ANIM_POINT, -1, -1},
        {4, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_KEY, CHIPMUNK_ANIM_HOLD_RIGHT, 0, POW_KIND_KEY1},
        {5, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_DONE, CHIPMUNK_ANIM_HOLD, -1, -1},
        {6, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_EMPTY, CHIPMUNK_ANIM_HOLD, -1, -1},
        {255, ITEM_FLAG_IN_USE, CHIPMUNK_KIND_EMPTY, CHIPMUNK_ANIM_HOLD, -1, -1},
        {0, ITEM_FLAG_IN_USE | ITEM_FLAG_DONE, CHIPMUNK_KIND_DONE, CHIPMUNK_ANIM_HOLD, -1, -1},
        {4, ITEM_FLAG_IN_USE | ITEM_FLAG_DONE, CHIPMUNK_KIND_DONE, CHIPMUNK_ANIM_HOLD, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parm " << int(c.parm1) << " flags " << c.flags);
        ObjNode* chipmunk = Add(Item({2, c.parm1, 3, 0}, c.flags));
        ASSERT_NE(chipmunk, nullptr);
        EXPECT_EQ(chipmunk->Kind, c.kind);
        EXPECT_EQ(chipmunk->Skeleton->animNum, c.anim);
        // Comes from the 2 in parm[0], which makes a quarter turn.
        EXPECT_NEAR(chipmunk->Rot.y, PI / 2, 1e-5f);
        EXPECT_FLOAT_EQ(chipmunk->Scale.x, 3.0f);
        EXPECT_EQ(chipmunk->CType, 0x480050u);
        ObjNode* held = chipmunk->ChainChild;
        if (c.heldCategory < 0) {
            EXPECT_EQ(held, nullptr);
        } else {
            ASSERT_NE(held, nullptr);
            EXPECT_TRUE(held->StatusBits & STATUS_BIT_NO_MOVE);
            // A POW is told by its kind in Special[0]. The checkpoint is told by its category.
            if (c.heldPOW >= 0) {
                EXPECT_EQ(held->Special[0], c.heldPOW);
            } else {
                EXPECT_EQ(held->Category, c.heldCategory);
            }
        }
        if (c.kind == CHIPMUNK_KIND_KEY) {
            EXPECT_EQ(held->CType, 0u);
            EXPECT_EQ(chipmunk->AnimEventFlags[1], 1);
        }
        // Deleting the chipmunk has to take the held object along. The pointer was saved above,
        // and without a flush in between it can still be read.
        DeleteObject(chipmunk);
        if (held) {
            EXPECT_FALSE(Alive(held));
        }
    }
}

TEST_F(Chipmunk, TheMapAndMouseChipmunksAreNotMadeOnceTheirRewardIsHad) {
    gPlayerStatus.hasMap = 1;
    EXPECT_EQ(Add({0, 1, 0, 0}), nullptr);
    gPlayerStatus.miceFreed = 1;
    EXPECT_EQ(Add({0, 3, 0, 0}), nullptr);
    // Both rewards are had at this point, yet the checkpoint chipmunk is still made.
    EXPECT_NE(Add({0, 0, 0, 0}), nullptr);
    // Only the map is given back while the mouse stays freed, so this shows that the map chipmunk
    // looks at its own reward alone.
    gPlayerStatus.hasMap = 0;
    EXPECT_NE(Add({0, 1, 0, 0}), nullptr);
}

// The held object follows the paw: the right one for the key, else the left.
TEST_F(Chipmunk, TheHeldObjectFollowsItsPaw) {
    // Far off, so it does not turn between the frames.
    gPlayerStatus.coord = player_->Coord = {3000, 0, 8000};
    for (uint8_t kind : {0, 4}) {
        ObjNode* chipmunk = Add({0, kind, 0, 0});
        ObjNode* held = chipmunk->ChainChild;
        Frames(chipmunk, 3);
        Matrix4x4 paw;
        // Joint 15 is the right paw, for the key, and 17 the left.
        FindJointFullMatrix(chipmunk, kind == 4 ? 15 : 17, &paw);
        Point3D expected;
        // The offset is read from the held object, so the test checks that it follows the paw,
        // whatever the offset of that kind.
        const Point3D offset = {held->HoldOffset.x, held->HoldOffset.y, held->HoldOffset.z};
        TransformPoint3D(&offset, &paw, &expected);
        EXPECT_NEAR(held->Coord.x, expected.x, 0.01f);
        EXPECT_NEAR(held->Coord.y, expected.y, 0.01f);
        EXPECT_NEAR(held->Coord.z, expected.z, 0.01f);
        DeleteObject(chipmunk);
    }
}

// An acorn buys the checkpoint: the item is done, the acorn gone, the
// chipmunk gives and trades no more; the checkpoint leaves its paw when the
// give animation opens it and becomes the restart point.
TEST_F(Chipmunk, AnAcornBuysTheCheckpointWhichBecomesTheRestartPoint) {
    TerrainItem* item = Item({0, 0, 7, 0});
    ObjNode* chipmunk = Add(item);
    // Saved before the trade, because ChainChild is null once the paw has opened.
    ObjNode* checkpoint = chipmunk->ChainChild;
    ObjNode* acorn = GiveAcorn();
    ASSERT_NE(acorn, nullptr);
    EXPECT_TRUE(DoChipmunkTrigger(chipmunk, player_, SIDE_BITS_FRONT));
    EXPECT_TRUE(item->flags & ITEM_FLAG_DONE);
    EXPECT_FALSE(Alive(acorn));
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    // The bits 0x400010 are gone from the 0x480050 it was made with.
    EXPECT_EQ(chipmunk->CType, 0x80040u);
    EXPECT_EQ(chipmunk->Skeleton->animNum, CHIPMUNK_ANIM_GIVE);
    EXPECT_TRUE(IsPlayerStanding(player_));
    EXPECT_EQ(gShownHelpMessage.message, 13);

    // While giving, a second acorn buys nothing.
    ObjNode* second = GiveAcorn();
    // Puts those bits back, so that the changed type cannot be why the second acorn is refused.
    chipmunk->CType = 0x480050;
    DoChipmunkTrigger(chipmunk, player_, SIDE_BITS_FRONT);
    EXPECT_TRUE(Alive(second));
    EXPECT_EQ(gPlayerStatus.heldObj, second);
    gPlayerStatus.heldObj = nullptr;

    chipmunk->AnimEventFlags[0] = 1;  // the paw opens
    MoveChipmunk(chipmunk);
    EXPECT_EQ(chipmunk->ChainChild, nullptr);
    // Held objects have this bit set. With it cleared, the checkpoint's own move routine can run
    // again.
    EXPECT_FALSE(checkpoint->StatusBits & STATUS_BIT_NO_MOVE);
    EXPECT_FLOAT_EQ(gPlayerStatus.restartX, checkpoint->Coord.x);
    EXPECT_FLOAT_EQ(gPlayerStatus.restartZ, checkpoint->Coord.z);
    // The chipmunk lets go of its item, but the item stays marked as in use.
    EXPECT_EQ(chipmunk->TerrainItemLink, nullptr);
    EXPECT_TRUE(item->flags & ITEM_FLAG_IN_USE);

    // Stands for the end of the give animation. The kind changes only now, not when the acorn is
    // taken.
    chipmunk->Skeleton->stopped = 1;
    MoveChipmunk(chipmunk);
    EXPECT_EQ(chipmunk->Kind, CHIPMUNK_KIND_DONE);
    EXPECT_EQ(chipmunk->Skeleton->animNum, CHIPMUNK_ANIM_STAND);
}

// What stops a trade: the key chipmunk, one already giving, a hand without an
// acorn; an empty or done chipmunk takes the acorn and gives nothing back.
TEST_F(Chipmunk, OnlyAnAcornTradesAndTheKeyChipmunkIgnoresIt) {
    struct Case {
        const char* name;
        uint8_t kind;
        bool acorn;
        bool giving;
        bool takes;
        bool gives;
    };
    // Taking and giving are separate: the empty and the done chipmunk use up the acorn and mark
    // the item done, but their animation does not change.
    const Case cases[] = {
        {"map for an acorn", 1, true, false, true, true},
        {"key chipmunk", 4, true, false, false, false},
        {"already giving", 0, true, true, false, false},
        {"no acorn in hand", 0, false, false, false, false},
        {"empty chipmunk", 2, true, false, true, false},
        {"done chipmunk", 5, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainItem* item = Item({0, c.kind, 0, 0});
        ObjNode* chipmunk = Add(item);
        ASSERT_NE(chipmunk, nullptr);
        if (c.giving) SetSkeletonAnim(chipmunk->Skeleton, CHIPMUNK_ANIM_GIVE);
        ObjNode* held = nullptr;
        if (c.acorn) {
            held = GiveAcorn();
        } else {
            // The hand is not empty in this case: it holds a health POW, so the refusal rests on
            // what is held.
            held = MakePOW(POW_KIND_HEALTH, &chipmunk->Coord);
            gPlayerStatus.heldObj = held;
        }
        // Read after the give animation may have been set above, so in the giving case the trigger
        // is expected to leave it running.
        const int anim = chipmunk->Skeleton->animNum;
        // True in every case, refused or not, so the result does not tell whether a trade took
        // place.
        EXPECT_TRUE(DoChipmunkTrigger(chipmunk, player_, SIDE_BITS_FRONT));
        EXPECT_EQ(!Alive(held), c.takes);
        EXPECT_EQ((item->flags & ITEM_FLAG_DONE) != 0, c.takes);
        EXPECT_EQ(chipmunk->CType, c.takes ? 0x80040u : 0x480050u);
        EXPECT_EQ(chipmunk->Skeleton->animNum, c.gives ? CHIPMUNK_ANIM_GIVE : anim);
        gPlayerStatus.heldObj = nullptr;
        // An acorn that was taken is already deleted, so only a refused object is left to remove
        // here.
        if (Alive(held)) DeleteObject(held);
        DeleteObject(chipmunk);
    }
}

TEST_F(Chipmunk, HintsShowWithinTheirRangeAndTheMouseHintOnlyBeforeAMouseIsFreed) {
    struct Case {
        const char* name;
        uint8_t kind;
        float distance;
        int16_t miceFreed;
        int32_t message;  // 0: none
    };
    // 440 and 460 close in on the checkpoint's range from both sides. The mouse chipmunk still
    // speaks at 660, so its range is longer.
    const Case cases[] = {
        {"checkpoint near", 0, 440, 0, 10},
        {"checkpoint far", 0, 460, 0, 0},
        {"map near", 1, 300, 0, 9},
        {"mouse near", 3, 660, 0, 11},
        {"mouse after a freed mouse", 3, 300, 1, 0},
        {"key before the race", 4, 440, 0, 24},
        {"empty", 2, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitHelpMessages();
        // A mouse chipmunk is not made once a mouse is freed, so the count is zero while it is
        // added and takes the case's value afterwards.
        gPlayerStatus.miceFreed = 0;
        ObjNode* chipmunk = Add({0, c.kind, 0, 0});
        ASSERT_NE(chipmunk, nullptr);
        gPlayerStatus.miceFreed = c.miceFreed;
        // At the chipmunk's own height and straight along z, so the distance is exactly the case's
        // number: 440 puts the player at z 3440.
        gPlayerStatus.coord = {3000, chipmunk->Coord.y, 3000 + c.distance};
        player_->Coord = gPlayerStatus.coord;
        Frames(chipmunk, 1);
        EXPECT_EQ(gShownHelpMessage.message, c.message);
        DeleteObject(chipmunk);
    }
}

// The key chipmunk gives its key once the race has been won, and only once.
TEST_F(Chipmunk, TheKeyIsGivenAfterTheRaceIsWon) {
    ObjNode* chipmunk = Add({0, 4, 0, 0});
    ObjNode* key = chipmunk->ChainChild;
    gSlotCarRace.state = SLOT_CAR_RACE_RACING;
    Frames(chipmunk, 5);
    EXPECT_NE(chipmunk->Skeleton->animNum, CHIPMUNK_ANIM_GIVE);
    gSlotCarRace.state = SLOT_CAR_RACE_WON;
    gSlotCarRace.raceWon = 1;
    // One move is enough to see the win. It clears raceWon as it starts the give, so the same win
    // cannot start another.
    MoveChipmunk(chipmunk);
    EXPECT_EQ(chipmunk->Skeleton->animNum, CHIPMUNK_ANIM_GIVE);
    EXPECT_EQ(gSlotCarRace.raceWon, 0);
    EXPECT_EQ(gShownHelpMessage.message, 28);
    // Opens the paw by hand, as in the checkpoint trade; the key then leaves the chain and may
    // move by itself.
    chipmunk->AnimEventFlags[0] = 1;
    MoveChipmunk(chipmunk);
    EXPECT_EQ(chipmunk->ChainChild, nullptr);
    EXPECT_FALSE(key->StatusBits & STATUS_BIT_NO_MOVE);
}

}  // namespace
