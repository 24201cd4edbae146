// Power-ups, butterflies, the checkpoint object and buddy bugs, on the player
// test world with the garden's models as the level group.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "support/world_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Makes power-ups, butterflies, checkpoints and buddy bugs directly or through the terrain item
// add routines, steps them by their own MoveCall and compares the results with gPlayerStatus and
// the node's fields. SetUp gives the player known lives and health, so a gain shows as an exact
// number. Deleted nodes are recognised by INVALID_NODE_FLAG in CType, which the helpers check
// before they count, return or move a node. The status, current level and supertile grid are
// globals shared by the tests and the code they call.
class POWs : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level1_Garden.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        LoadASkeleton(SKELETON_TYPE_BUDDYBUG);
        LoadASkeleton(SKELETON_TYPE_CHECKPOINT);
        InitEffects();
        RegisterGameplayRoutines();
        gFadeLevel = 1;
        gQuestCounters = {};
        // Marks the whole terrain as active, because a butterfly deletes itself when its supertile
        // is not. One test switches a single supertile off again to see that happen.
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = Make(3000, 3000, 0.5f);
        SetAnim(player_, PLAYER_ANIM_STAND);
        gPlayerStatus.lives = 3;
        // Half health leaves room for a gain to be seen: one health power-up brings it to 0.65.
        gPlayerStatus.health = 0.5f;
    }
    // Undoes SetUp from the end: first the objects, then the effects that were set up before them,
    // and last the base world.
    void TearDown() override {
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // Makes a power-up 30 above the ground, the height its terrain item uses too. The default spot
    // is 500 units from the player, and the result is null for kinds that make no power-up node.
    static ObjNode* Pow(int kind, float x = 3500, float z = 3000) {
        const Point3D where = {x, GetTerrainHeightAt(x, z) + 30, z};
        return MakePOW(kind, &where);
    }
    // Hands out entries of a fixed array, so pointers that nodes keep to their items stay valid
    // for the whole test. A test can have at most 16. The item is marked in use before its add
    // routine runs.
    TerrainItem* Item(uint16_t type, std::array<uint8_t, 4> parm, float x, float z) {
        items_[numItems_] = {int32_t(x), int32_t(z), type, {parm[0], parm[1], parm[2], parm[3]}, ITEM_FLAG_IN_USE};
        return &items_[numItems_++];
    }
    // The object an add routine linked to its item, if any.
    ObjNode* Add(uint16_t type, std::array<uint8_t, 4> parm, float x, float z) {
        TerrainItem* item = Item(type, parm, x, z);
        EXPECT_TRUE(gTerrainItemAddRoutines[type](item, x, z));
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) return n;
        return nullptr;
    }
    // Steps the node until it is deleted or the frames run out, and returns the steps taken. A
    // result below the limit means that the node is gone; tests use this to tell a burst from a
    // timeout.
    static int Run(ObjNode* node, int frames) {
        int i = 0;
        for (; i < frames && node->CType != INVALID_NODE_FLAG; i++) node->MoveCall(node);
        return i;
    }
    // The buddy need pressed for one player frame, then let go.
    void Launch() {
        Press(SDL_SCANCODE_TAB);
        LaunchBuddyBug();
        InputFrame();
    }
    // Skips deleted nodes, which can still be met in the object list.
    static int CountSlot(int16_t slot) {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            if (node->Slot == slot && node->CType != INVALID_NODE_FLAG) n++;
        return n;
    }
    // A stand-in target for buddy bugs that counts its hurts.
    static ObjNode* MakeTarget(const Point3D& at) {
        NewObjectDefinition def = {};
        def.group = MODELGROUP_GLOBAL;
        def.type = 25;
        def.coord = at;
        def.slot = 100;
        def.scale = 1;
        ObjNode* node = MakeNewDisplayGroupObject(&def);
        node->CType = CTYPE_BUDDY_TARGET;
        node->CBits = CBITS_ALLSOLID;
        // The lambda captures nothing, so the count is kept in the node's Mode, where tests read
        // it as the number of hits. It also checks that a bug deals a damage of exactly 1.
        node->HurtCallback = [](ObjNode* n, float damage) {
            EXPECT_FLOAT_EQ(damage, 1.0f);
            n->Mode++;
            return false;
        };
        // A box reaching 60 to each side gives the bug something solid to hit, whatever the size
        // of the model.
        SetCollisionBoxOffsets(node, 60, -60, -60, 60, 60, -60);
        return node;
    }

    ObjNode* player_ = nullptr;
    TerrainItem items_[16] = {};
    int numItems_ = 0;
};

// The first half checks each kind as built, the second what collecting it does to the player. The
// buddy bug is left out of both, since it makes no power-up node.
TEST_F(POWs, EveryKindHasItsModelScaleDelayAndEffect) {
    struct Case {
        int kind;
        int model;
        float scale;
        bool twoSided;
        float delay;
    };
    const Case cases[] = {
        {POW_KIND_HEALTH, 13, 1.6f, false, 0.4f},         {POW_KIND_GLIDE, 14, 1, false, 0.4f},
        {POW_KIND_MAP, 15, 3, true, 0.4f},                {POW_KIND_FREE_LIFE, 16, 1, false, 0.4f},
        {POW_KIND_SPEED_RUN, 17, 1, false, 0.4f},         {POW_KIND_KEY1, 18, 1, false, 0.4f},
        {POW_KIND_KEY2, 19, 1, false, 0.4f},              {POW_KIND_KEY3, 20, 1, false, 0.4f},
        {POW_KIND_CLOVER, 21, 0.4f, true, 0.05f},         {POW_KIND_CLOVER_PIECE_A, 22, 0.4f, true, 0.05f},
        {POW_KIND_CLOVER_PIECE_B, 23, 0.4f, true, 0.05f}, {POW_KIND_SHIELD, 24, 1, false, 0.4f},
    };
    // Each power-up is deleted at the end of its round, so they don't pile up at the one spot they
    // share.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjNode* pow = Pow(c.kind);
        ASSERT_NE(pow, nullptr);
        EXPECT_EQ(gPOWModelTable[c.kind], c.model);
        EXPECT_EQ(pow->Group, MODELGROUP_GLOBAL);
        EXPECT_EQ(pow->Type, c.model);
        EXPECT_FLOAT_EQ(pow->Scale.x, c.scale);
        EXPECT_EQ((pow->StatusBits & STATUS_BIT_TWO_SIDED) != 0, c.twoSided);
        EXPECT_FLOAT_EQ(pow->Timer, c.delay);
        EXPECT_EQ(pow->Kind, CARRY_KIND_POW);
        EXPECT_EQ(pow->Slot, 87);
        EXPECT_EQ(pow->CType, 0x14040u);
        EXPECT_EQ(pow->CBits, 64u);
        ASSERT_NE(pow->TouchCallback, nullptr);
        EXPECT_NE(pow->ShadowNode, nullptr);
        DeleteObject(pow);
    }

    // The effects, near and at their caps.
    PlayerStatus& p = gPlayerStatus;
    // Health starts close enough to its cap that one power-up must stop at 1, while glide power
    // starts low enough to show its full gain of 0.2.
    p.health = 0.9f;
    p.glidePower = 0.5f;
    // Goes through the kinds by number and collects one of each, so every total below comes from a
    // single pass.
    for (int kind = 0; kind < NUM_POW_KINDS; kind++)
        if (kind != POW_KIND_BUDDY_BUG) CollectPOW(Pow(kind), player_);
    EXPECT_FLOAT_EQ(p.health, 1);
    EXPECT_FLOAT_EQ(p.glidePower, 0.7f);
    EXPECT_EQ(p.hasMap, 1);
    EXPECT_EQ(p.lives, 4);
    EXPECT_GT(p.speedRunTimer, 0);
    EXPECT_EQ(p.keys[0] + p.keys[1] + p.keys[2], 3);
    EXPECT_EQ(gQuestCounters.bottleKeyFound, 1);
    EXPECT_EQ(p.clovers, 1);
    EXPECT_EQ(p.cloverPiecesA, 1);
    EXPECT_EQ(p.cloverPiecesB, 1);
    EXPECT_FLOAT_EQ(p.shieldTimer, 15);
    // Again: the glide power stops at 1, a second key adds nothing.
    CollectPOW(Pow(POW_KIND_GLIDE), player_);
    CollectPOW(Pow(POW_KIND_GLIDE), player_);
    CollectPOW(Pow(POW_KIND_KEY1), player_);
    EXPECT_FLOAT_EQ(p.glidePower, 1);
    EXPECT_EQ(p.keys[0], 1);
}

// On this level the map comes from the level's own models instead of the global group, but keeps
// the scale of 3 and the two-sided drawing.
TEST_F(POWs, TheClosetsMapIsItsOwnModel) {
    gCurrentLevel = LEVEL_NUM_CLOSET;
    FSSpec models;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level6_Closet.qv3d", &models);
    // The garden's models from SetUp occupy the level group, so they are disposed of before the
    // closet's are read into it.
    DisposeQV3DContainer(MODELGROUP_LEVEL);
    ImportQV3D(&models, MODELGROUP_LEVEL);
    ObjNode* map = Pow(POW_KIND_MAP);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Group, MODELGROUP_LEVEL);
    EXPECT_EQ(map->Type, 27);
    EXPECT_FLOAT_EQ(map->Scale.x, 3);
    EXPECT_TRUE(map->StatusBits & STATUS_BIT_TWO_SIDED);
}

// Null is returned for a bad kind and for a buddy bug alike. The node count shows that the bad
// kinds made nothing, and the buddy count shows that the bug was made.
TEST_F(POWs, ABuddyBugKindMakesABugAndOtherKindsOutsideTheTableMakeNothing) {
    const int32_t before = gNumObjectNodes;
    for (int kind : {-1, 13, 200}) EXPECT_EQ(Pow(kind), nullptr);
    EXPECT_EQ(gNumObjectNodes, before);
    EXPECT_EQ(Pow(POW_KIND_BUDDY_BUG), nullptr);
    EXPECT_EQ(gPlayerStatus.numBuddies, 1);

    // As terrain items: true, nothing linked to the item.
    EXPECT_EQ(Add(TERRAIN_ITEM_POW, {5, 0, 0, 0}, 3500, 3000), nullptr);
    EXPECT_EQ(gPlayerStatus.numBuddies, 2);
    EXPECT_EQ(Add(TERRAIN_ITEM_POW, {13, 0, 0, 0}, 3500, 3000), nullptr);
    EXPECT_EQ(Add(TERRAIN_ITEM_POW, {255, 0, 0, 0}, 3500, 3000), nullptr);
    ObjNode* pow = Add(TERRAIN_ITEM_POW, {3, 0, 0, 0}, 3500, 3000);
    ASSERT_NE(pow, nullptr);
    EXPECT_NEAR(pow->Coord.y, GetTerrainHeightAt(3500, 3000) + 30, 0.01f);
}

// The frame counts are the delays at 60 frames a second: 0.05 s is 3 frames and 0.4 s is 24.
TEST_F(POWs, TouchingCollectsOnlyOnceTheDelayHasRunOutAndAShieldSpinsMeanwhile) {
    struct Case {
        int kind;
        int framesToTrigger;  // at 60 a second
    };
    for (const Case& c : {Case{POW_KIND_CLOVER, 3}, Case{POW_KIND_HEALTH, 24}, Case{POW_KIND_SHIELD, 24}}) {
        SCOPED_TRACE(c.kind);
        ObjNode* pow = Pow(c.kind);
        ASSERT_NE(pow, nullptr);
        const float rot = pow->Rot.y;
        // Stops one frame short of the delay, then runs two more to end one past it. The exact
        // frame is left unchecked, since summed frame times may round to either side of it.
        Run(pow, c.framesToTrigger - 1);
        EXPECT_FALSE(pow->CType & CTYPE_TRIGGER);
        Run(pow, 2);
        EXPECT_TRUE(pow->CType & CTYPE_TRIGGER);
        // The shield turns 7 radians a second from the start: 24 + 1 frames give 7 * 25 / 60,
        // about 2.92 radians. The other kinds tested here must not turn.
        if (c.kind == POW_KIND_SHIELD)
            EXPECT_NEAR(pow->Rot.y - rot, 7 * (c.framesToTrigger + 1) / 60.0f, 0.01f);
        else
            EXPECT_FLOAT_EQ(pow->Rot.y, rot);
        // The toucher collects it.
        EXPECT_TRUE(pow->TouchCallback(pow, player_, 0));
        // Collecting swaps the mover, so from here on the node plays its fade instead of waiting
        // to be touched.
        EXPECT_EQ(pow->MoveCall, MoveCollectedPOW);
    }
}

TEST_F(POWs, ACollectedPOWSpiralsUpFadesOutAndItsItemComesBack) {
    ObjNode* pow = Add(TERRAIN_ITEM_POW, {POW_KIND_FREE_LIFE, 0, 0, 0}, 3500, 3000);
    ASSERT_NE(pow, nullptr);
    // Taken now, because the item's flags are checked after the power-up has been deleted.
    TerrainItem* item = pow->TerrainItemLink;
    // On a floating pad: the pad forgets it.
    ObjNode* pad = Pow(POW_KIND_HEALTH, 3800, 3000);
    pad->ChainChild = pow;
    pow->ChainParent = pad;

    const Point3D start = pow->Coord;
    EXPECT_TRUE(CollectPOW(pow, player_));
    EXPECT_EQ(gPlayerStatus.lives, 4);
    // With no collision type left, the power-up can't be collected a second time while it fades.
    EXPECT_EQ(pow->CType, 0u);
    EXPECT_EQ(pow->MoveCall, MoveCollectedPOW);
    EXPECT_EQ(pad->ChainChild, nullptr);
    EXPECT_EQ(pow->ChainParent, nullptr);
    EXPECT_TRUE(EffectPlaying(EFFECT_GETPOW));

    Run(pow, 30);
    EXPECT_GT(pow->Coord.y, start.y + 10);
    // Half a second at 0.6 a second leaves an alpha of 0.7.
    EXPECT_NEAR(pow->ColorFilter.a, 1 - 0.6f * 0.5f, 0.01f);
    // 0.6 a second of alpha: gone after 1.67 s.
    const int frames = Run(pow, 200);
    EXPECT_EQ(pow->CType, INVALID_NODE_FLAG);
    // Alpha runs out after 1 / 0.6 s, which is 100 frames, counting the 30 already run. Two frames
    // are allowed for rounding.
    EXPECT_NEAR(30 + frames, 100, 2);
    // Its item is free again, so the life comes back with the supertile.
    EXPECT_FALSE(item->flags & ITEM_FLAG_IN_USE);
    EXPECT_FALSE(item->flags & ITEM_FLAG_DONE);
}

// A null collector is valid: the power-up is still used up and fades, but the speed run, which
// needs someone to run, is not given.
TEST_F(POWs, CollectingWithoutACollectorSkipsTheSpeedRun) {
    ObjNode* pow = Pow(POW_KIND_SPEED_RUN);
    ASSERT_NE(pow, nullptr);
    EXPECT_TRUE(CollectPOW(pow, nullptr));
    EXPECT_FLOAT_EQ(gPlayerStatus.speedRunTimer, 0);
    EXPECT_EQ(pow->MoveCall, MoveCollectedPOW);
}

// Covers a butterfly from creation to removal; kind 13 in the first parm byte must make none. The
// wings form a chain, body to left wing to right wing, and are followed through ChainChild.
TEST_F(POWs, AButterflyBobsInPlaceWithinItsRangeAndFlaps) {
    EXPECT_EQ(Add(TERRAIN_ITEM_BUTTERFLY, {13, 0, 0, 0}, 3500, 3000), nullptr);
    ObjNode* b = Add(TERRAIN_ITEM_BUTTERFLY, {0, 0, 0, 0}, 3500, 3000);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->CType, 0xD0u);
    EXPECT_EQ(b->Slot, 500);
    EXPECT_NEAR(b->HomeCoord.y, GetTerrainHeightAt(3500, 3000) + 150, 0.01f);
    ObjNode* left = b->ChainChild;
    ASSERT_NE(left, nullptr);
    ObjNode* right = left->ChainChild;
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Type, 11);
    EXPECT_EQ(right->Type, 12);
    EXPECT_FLOAT_EQ(left->ColorFilter.a, 0.9f);

    // The extremes start far outside any real height, so the first frame replaces both.
    float low = 1e9f, high = -1e9f, maxFlap = 0;
    // Twenty seconds give the bob time to cover most of its range and the flap time to reach its
    // widest angle.
    for (int i = 0; i < 60 * 20; i++) {
        MoveButterfly(b);
        const float dy = b->Coord.y - b->HomeCoord.y;
        low = std::min(low, dy);
        high = std::max(high, dy);
        maxFlap = std::max(maxFlap, left->Rot.z);
        EXPECT_FLOAT_EQ(b->Coord.x, 3500);
        EXPECT_FLOAT_EQ(b->Coord.z, 3000);
        // The wings mirror each other about the body, so watching the left one is enough to find
        // the widest flap.
        EXPECT_FLOAT_EQ(left->Rot.z, -right->Rot.z);
        EXPECT_FLOAT_EQ(left->Rot.y, b->Rot.y);
    }
    // Heights are relative to the home point, which is 150 above the ground, so the butterfly
    // stays between about 135 and 505 above it.
    EXPECT_GE(low, -15.01f);
    EXPECT_LE(high, 355.01f);
    EXPECT_GT(high - low, 200);
    EXPECT_NEAR(maxFlap, 0.85f, 0.02f);

    // Out of the active area: gone with its wings.
    gSuperTileStatusGrid[int(3000 / gTerrainSuperTileUnitSize)][int(3500 / gTerrainSuperTileUnitSize)].active = false;
    MoveButterfly(b);
    EXPECT_EQ(b->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(left->CType, INVALID_NODE_FLAG);
    EXPECT_EQ(right->CType, INVALID_NODE_FLAG);
}

// An item still marked in use is not placed again, so a cleared flag means that the butterfly
// comes back. A 1 in the fourth parm byte clears it; a buddy bug clears it even with that byte 0.
TEST_F(POWs, ATouchedButterflyReleasesItsPOWAndComesBackOnlyWhenFlaggedOrABuddyBug) {
    struct Case {
        uint8_t kind, parm3;
        bool comesBack;
    };
    for (const Case& c : {Case{POW_KIND_SHIELD, 0, false}, Case{POW_KIND_SHIELD, 1, true},
                          Case{POW_KIND_BUDDY_BUG, 0, true}}) {
        SCOPED_TRACE(int(c.kind) * 10 + c.parm3);
        ObjNode* b = Add(TERRAIN_ITEM_BUTTERFLY, {c.kind, 0, 0, c.parm3}, 3500, 3000);
        ASSERT_NE(b, nullptr);
        TerrainItem* item = b->TerrainItemLink;
        // Read before the touch, because bugs already owned stay in the count.
        const int buddies = gPlayerStatus.numBuddies;
        EXPECT_TRUE(DoButterflyTrigger(b, player_, 0));
        EXPECT_EQ(b->CType, INVALID_NODE_FLAG);
        EXPECT_EQ((item->flags & ITEM_FLAG_IN_USE) == 0, c.comesBack);
        if (c.kind == POW_KIND_BUDDY_BUG) {
            EXPECT_EQ(gPlayerStatus.numBuddies, buddies + 1);
            // A buddy bug joins the player at once, so there is no released power-up to look for.
            continue;
        }
        ObjNode* pow = nullptr;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->Slot == 87 && n->CType != INVALID_NODE_FLAG && n->MoveCall == MovePOW) pow = n;
        ASSERT_NE(pow, nullptr);
        EXPECT_EQ(pow->Special[0], POW_KIND_SHIELD);
        // The power-up is thrown up at a fixed speed, while its sideways speed may be anything up
        // to 200 along either axis.
        EXPECT_FLOAT_EQ(pow->Delta.y, 300);
        EXPECT_LE(std::fabs(pow->Delta.x), 200);
        EXPECT_LE(std::fabs(pow->Delta.z), 200);
        // Removed so that the next round's search can't find this one.
        DeleteObject(pow);
    }
}

TEST_F(POWs, OnTheBalsaLevelAButterflysPOWIsCollectedAtOnceWithNoCollector) {
    gCurrentLevel = LEVEL_NUM_BALSA;
    for (uint8_t kind : {uint8_t(POW_KIND_HEALTH), uint8_t(POW_KIND_SPEED_RUN), uint8_t(POW_KIND_BUDDY_BUG)}) {
        SCOPED_TRACE(int(kind));
        ObjNode* b = Add(TERRAIN_ITEM_BUTTERFLY, {kind, 0, 0, 0}, 3500, 3000);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(DoButterflyTrigger(b, player_, 0));
    }
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.65f);
    EXPECT_FLOAT_EQ(gPlayerStatus.speedRunTimer, 0);
    EXPECT_EQ(gPlayerStatus.numBuddies, 1);
    int flying = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
        if (n->CType != INVALID_NODE_FLAG && n->MoveCall == MoveCollectedPOW) flying++;
    // Only health and speed run leave a fading power-up behind; the buddy bug never was one.
    EXPECT_EQ(flying, 2);
}

// Drops the checkpoint from 300 above the ground and gives it ten seconds to settle, then uses it
// to set the restart point.
TEST_F(POWs, TheCheckpointFallsToRestAndSetsTheRestartPoint) {
    const Point3D at = {3500, GetTerrainHeightAt(3500, 3000) + 300, 3000};
    ObjNode* cp = MakeCheckpointObject(&at);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->Category, CATEGORY_CHECKPOINT);
    EXPECT_EQ(cp->CType, 0x40u);
    EXPECT_FLOAT_EQ(cp->Scale.x, 2.5f);
    Run(cp, 1);
    EXPECT_EQ(cp->Skeleton->animNum, 1);
    Run(cp, 600);
    // The box offset is relative to the node, so adding it to the height gives the underside,
    // which has to rest on the ground within 2 units.
    EXPECT_NEAR(cp->Coord.y + cp->BoxOffsets[BOX_BOTTOM], GetTerrainHeightAt(3500, 3000), 2);

    player_->Rot.y = 1.25f;
    SetPlayerRestartPoint(cp, player_);
    EXPECT_FLOAT_EQ(gPlayerStatus.restartX, cp->Coord.x);
    EXPECT_FLOAT_EQ(gPlayerStatus.restartZ, cp->Coord.z);
    // The restart position comes from the checkpoint, but the heading is the one the player had
    // when touching it.
    EXPECT_FLOAT_EQ(gPlayerStatus.restartRotY, 1.25f);
}

TEST_F(POWs, TheEleventhBuddyBugIsRefusedAndTheNewestIsLaunchedFirst) {
    for (int i = 0; i < 11; i++) Pow(POW_KIND_BUDDY_BUG, 3000 + 10 * float(i));
    PlayerStatus& p = gPlayerStatus;
    ASSERT_EQ(p.numBuddies, MAX_BUDDY_BUGS);
    // Counting the nodes as well shows that the refused eleventh bug leaves no object behind.
    EXPECT_EQ(CountSlot(201), MAX_BUDDY_BUGS);
    // The status list shrinks and shifts as bugs leave, so the pointers are copied first to keep
    // the order of making.
    ObjNode* made[MAX_BUDDY_BUGS];
    for (int i = 0; i < MAX_BUDDY_BUGS; i++) made[i] = p.buddies[i];

    // The need held down launches only on the frame it was pressed.
    keys_[SDL_SCANCODE_TAB] = 1;
    InputFrame();
    LaunchBuddyBug();
    InputFrame();
    LaunchBuddyBug();
    keys_[SDL_SCANCODE_TAB] = 0;
    InputFrame();
    EXPECT_EQ(p.numBuddies, 9);
    EXPECT_EQ(made[9]->Mode, BUDDY_MODE_ATTACK);
    EXPECT_EQ(made[8]->Mode, BUDDY_MODE_FOLLOW);
    Launch();
    EXPECT_EQ(made[8]->Mode, BUDDY_MODE_ATTACK);
    EXPECT_EQ(p.numBuddies, 8);

    // A following bug deleted leaves the list packed.
    DeleteObject(made[3]);
    EXPECT_EQ(p.numBuddies, 7);
    EXPECT_EQ(p.buddies[3], made[4]);
    EXPECT_EQ(p.buddies[6], made[7]);
    EXPECT_EQ(p.buddies[7], nullptr);

    // None left: the need does nothing.
    p.numBuddies = 0;
    Launch();
    EXPECT_EQ(p.numBuddies, 0);
}

// The bug starts over 1100 units away and has ten seconds to catch up. It must end within 140 of
// the hero on the flat, which is 70 + 60 and a margin of 10.
TEST_F(POWs, AFollowingBugHoversNearTheHeroAboveTheGround) {
    Pow(POW_KIND_BUDDY_BUG, 4000, 3500);
    ObjNode* bug = gPlayerStatus.buddies[0];
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->CType, 0u);
    EXPECT_FLOAT_EQ(bug->Scale.x, 0.6f);
    // The bug follows the position in the player status, not the player node, and no player frame
    // runs here to copy it over.
    gPlayerStatus.coord = player_->Coord;
    Run(bug, 600);
    const Point3D& hero = gPlayerStatus.coord;
    const float flat = std::hypot(bug->Coord.x - hero.x, bug->Coord.z - hero.z);
    EXPECT_LT(flat, 70 + 40 * 1.5f + 10);
    EXPECT_GT(bug->Coord.y, hero.y);
    // The bug keeps at least 50 above the ground under it; the missing 0.1 only allows for
    // rounding.
    EXPECT_GE(bug->Coord.y, GetTerrainHeightAt(bug->Coord.x, bug->Coord.z) + 49.9f);
}

// With heading 0 the bug faces -z. The near target is about 707 units away at 45 degrees to the
// side, the far one 1200 straight ahead, so a bug that simply flew on would hit the wrong one.
TEST_F(POWs, ALaunchedBugHitsTheNearestTargetInSight) {
    const float y = GetTerrainHeightAt(3000, 3000) + 100;
    // The far one straight ahead, the near one off to the side.
    ObjNode* nearTarget = MakeTarget({2500, y, 2500});
    ObjNode* farTarget = MakeTarget({3000, y, 1800});
    Pow(POW_KIND_BUDDY_BUG, 3000, 3000);
    ObjNode* bug = gPlayerStatus.buddies[0];
    // Bug and targets are put at the same height, so that the outcome depends only on distance and
    // direction.
    bug->Coord.y = y;
    bug->Rot.y = 0;
    Launch();
    const int frames = Run(bug, 300);
    // Stopping short of the limit shows that the bug burst within five seconds.
    EXPECT_LT(frames, 300);
    EXPECT_EQ(nearTarget->Mode, 1);
    EXPECT_EQ(farTarget->Mode, 0);
    EXPECT_TRUE(EffectPlaying(EFFECT_BUDDYBOOM));
}

TEST_F(POWs, ALaunchedBugWithNoTargetBurstsOnARiseOfTheGround) {
    Pow(POW_KIND_BUDDY_BUG, 3000, 3000);
    ObjNode* bug = gPlayerStatus.buddies[0];
    // Heading toward +x, where the test terrain climbs.
    bug->Rot.y = -1.5707963f;
    bug->Coord.y = GetTerrainHeightAt(3000, 3000) + 60;
    Launch();
    const int frames = Run(bug, 600);
    EXPECT_LT(frames, 600);
    EXPECT_EQ(bug->CType, INVALID_NODE_FLAG);
}

// The bottle stands 600 units ahead along -z and keeps its hits in Mode, so Mode equals the number
// of bugs spent so far. The fifth hit deletes it.
TEST_F(POWs, FiveBugsBreakABottle) {
    ObjNode* bottle = Add(TERRAIN_ITEM_BOTTLE, {0, 0, 0, 0}, 3000, 2400);
    ASSERT_NE(bottle, nullptr);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        // Fatal, because a bottle broken too early would leave the remaining bugs without their
        // target.
        ASSERT_NE(bottle->CType, INVALID_NODE_FLAG);
        EXPECT_EQ(bottle->Mode, i);
        Pow(POW_KIND_BUDDY_BUG, 3000, 3000);
        // The launched bug has left the list each time, so the new one is again at index 0.
        ObjNode* bug = gPlayerStatus.buddies[0];
        bug->Coord.y = bottle->Coord.y + 20;
        Launch();
        EXPECT_LT(Run(bug, 300), 300);
    }
    EXPECT_EQ(bottle->CType, INVALID_NODE_FLAG);
}

}  // namespace
