// The snail and its quests on the player test world: the quest table as
// data (help, goal, near or far, success and reward), the reward given once,
// the shell brought back, the scarecrow's piece, the marble and the pins,
// and the berries the ride squishes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "frontend/overlay/help_messages_internal.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_items.h"
#include "gameplay/items/snail.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// The player's spot. Positions in the tests are offsets from it, so a distance can be read off the
// call: an item at kX + 300 starts 300 from the player.
constexpr float kX = 3000, kZ = 3000;

// Puts a level's models and sounds on top of the player world and gives the tests their tools:
// make items through the game's own add routines, run single objects frame by frame, and look
// through the object list for what came of it. The derived fixtures differ in the model file and
// sound bank they pass in.
class QuestWorld : public PlayerWorld {
protected:
    // Keeps the pointer, not a copy of the path, and SetUp reads it later. The text must outlive
    // the fixture, as a string literal does.
    QuestWorld(const char* levelModels, int soundBank) : levelModels_(levelModels), soundBank_(soundBank) {}

    void SetUp() override {
        PlayerWorld::SetUp();
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, levelModels_, &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        LoadASkeleton(SKELETON_TYPE_SNAIL);
        LoadSoundBank(soundBank_);
        InitEffects();
        RegisterGameplayRoutines();
        InitHelpMessages();
        gFadeLevel = 1;
        // The counters are globals, so what one test leaves would meet the goals of the next. The
        // freed mice are kept in the player status instead, which this reset doesn't touch, and
        // are zeroed separately below.
        gQuestCounters = {};
        // With every supertile active, an item may be placed anywhere on the map without the test
        // having to move the player there first.
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = Make(kX, kZ, 0);
        SetAnim(player_, PLAYER_ANIM_STAND);
        gPlayerStatus.miceFreed = 0;
    }
    // The ridden and held pointers are cleared before the objects go, so that neither is left
    // pointing at a deleted node. The rest is undone in the reverse order of SetUp, the base last.
    void TearDown() override {
        gPlayerStatus.ridingObj = nullptr;
        gPlayerStatus.heldObj = nullptr;
        DeleteAllObjects();
        DisposeEffects();
        PlayerWorld::TearDown();
    }

    // Takes the next slot of items_ and marks it in use, with any extra flags such as
    // ITEM_FLAG_DONE. Slots aren't given back by DeleteAllObjects, so a loop of cases uses one or
    // more per round. Past the last slot the index wraps rather than writing outside the array,
    // and the expectation fails the test. Coordinates are cut to whole units.
    TerrainItem* Item(uint16_t type, std::array<uint8_t, 4> parm, float x, float z, uint16_t flags = 0) {
        EXPECT_LT(numItems_, kMaxItems);
        TerrainItem& item = items_[numItems_++ % kMaxItems];
        item = {int32_t(x), int32_t(z), type, {parm[0], parm[1], parm[2], parm[3]}, uint16_t(ITEM_FLAG_IN_USE | flags)};
        return &item;
    }
    // The objects an add routine linked to its item.
    std::vector<ObjNode*> Add(TerrainItem* item) {
        // The routine has to return true even where it chooses to make nothing, as for an unknown
        // quest; the empty list is what tells the two apart. An object still alive from an earlier
        // call for the same item would be listed too, so tests delete it before adding again.
        EXPECT_TRUE(gTerrainItemAddRoutines[item->type](item, float(item->x), float(item->z)));
        std::vector<ObjNode*> made;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->TerrainItemLink == item && n->CType != INVALID_NODE_FLAG) made.push_back(n);
        return made;
    }
    // Null means that no live object is linked to the item. That is also the answer for the
    // bowling pins, which carry no link, so those tests drop the result and use Pins().
    ObjNode* AddOne(uint16_t type, std::array<uint8_t, 4> parm, float x, float z, uint16_t flags = 0) {
        const std::vector<ObjNode*> made = Add(Item(type, parm, x, z, flags));
        return made.empty() ? nullptr : made.front();
    }
    // Moves this one object and leaves the others still, so a test controls who acts in a frame.
    // The move routine is read afresh each time: if it swaps itself for another, the new one runs
    // next, and if it is cleared or the object deleted, the run ends early. The old collision
    // boxes are saved before each move, so that the move can compare where the object was with
    // where it is.
    static void Run(ObjNode* node, int frames) {
        for (int i = 0; i < frames && node->CType != INVALID_NODE_FLAG && node->MoveCall; i++) {
            SaveOldCollisionBoxes(node);
            node->MoveCall(node);
        }
    }
    // Finds the rewards by their move routine and reads the kind from Special[0]. The rewards are
    // never run by these tests, so one that was made stays in the list to be counted.
    static std::vector<int> POWKindsMade() {
        std::vector<int> kinds;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && n->MoveCall == MovePOW) kinds.push_back(n->Special[0]);
        return kinds;
    }
    static std::vector<ObjNode*> WithMove(ObjNodeCall move) {
        std::vector<ObjNode*> found;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && n->MoveCall == move) found.push_back(n);
        return found;
    }

    const char* levelModels_;
    int soundBank_;
    ObjNode* player_ = nullptr;
    static constexpr int kMaxItems = 64;
    // Objects keep pointers to their items, so the items must not move in memory. A fixed array
    // gives that, where a growing vector would not.
    TerrainItem items_[kMaxItems] = {};
    int numItems_ = 0;
};

class Snails : public QuestWorld {
protected:
    Snails() : QuestWorld(":Models:Level1_Garden.qv3d", SOUND_BANK_GARDEN) {}
    // A snail of the quest beside the player (near) or well away (far).
    ObjNode* Snail(int kind, int reward, bool near) {
        // Parameter 0 picks the quest and parameter 2 the reward. Near is 200 from the player
        // along x, far is 900.
        return AddOne(TERRAIN_ITEM_SNAIL, {uint8_t(kind), 0, uint8_t(reward), 0}, kX + (near ? 200 : 900), kZ);
    }
};

// Every quest with a goal: its help while pending (near only), the counter
// that meets the goal, whether the goal counts from afar, the success message
// and what finishing does to the item.
TEST_F(Snails, QuestTableGivesEachQuestItsHelpGoalMessageAndReward) {
    // One quest's row. The function in meet sets just the counter the goal looks at, and
    // anyDistance says whether a far snail notices it as well.
    struct Case {
        int kind;
        int help, helpPriority;
        void (*meet)();
        bool anyDistance;
        int success, successPriority;
        // ITEM_DONE marks the terrain item as done, UNLINK cuts the snail loose from it. Each row
        // has one of the two, and the test checks that the other effect stays away.
        uint8_t finish;
    };
    const Case cases[] = {
        {1, 3, 1, [] { gQuestCounters.scarecrowDone = 1; }, true, 5, 0, SNAIL_FINISH_ITEM_DONE},
        {2, 6, 1, [] { gQuestCounters.pinsKnocked = 10; }, true, 8, 0, SNAIL_FINISH_ITEM_DONE},
        {5, 16, 1, [] { gQuestCounters.berriesSquished = 6; }, false, 17, 1, SNAIL_FINISH_ITEM_DONE},
        {8, 25, 1, [] { gPlayerStatus.miceFreed = 4; }, false, 27, 1, SNAIL_FINISH_ITEM_DONE},
        {9, 30, 1, [] { gQuestCounters.puzzlePiecesFitted = 3; }, false, 31, 1, SNAIL_FINISH_ITEM_DONE},
        {12, 37, 1, [] { gQuestCounters.redCloversCollected = 5; }, false, 38, 1, SNAIL_FINISH_ITEM_DONE},
        {13, 39, 2, [] { gQuestCounters.fishFed = 4; }, false, 41, 0, SNAIL_FINISH_UNLINK},
        {14, 42, 1, [] { gQuestCounters.numReceptacleLoads = 6; }, false, 44, 0, SNAIL_FINISH_UNLINK},
        {16, 50, 1, [] { gQuestCounters.floodMiceFreed = 2; }, false, 51, 0, SNAIL_FINISH_UNLINK},
    };
    for (const Case& c : cases) {
        // Near and far each start from an empty world and zeroed counters, because the near round
        // ends with the goal met and the reward made.
        for (bool near : {true, false}) {
            SCOPED_TRACE("quest " + std::to_string(c.kind) + (near ? " near" : " far"));
            DeleteAllObjects();
            InitHelpMessages();
            gQuestCounters = {};
            // The level's totals, which the table's goals reach exactly: 6 berries squished for
            // quest 5, 5 red clovers for quest 12, 2 flood mice for quest 16.
            gQuestCounters.numBerries = 6;
            gQuestCounters.numRedClovers = 5;
            gQuestCounters.numFloodMice = 2;
            gPlayerStatus.miceFreed = 0;
            ObjNode* snail = Snail(c.kind, 0, near);
            ASSERT_NE(snail, nullptr);
            // Held here because a quest that finishes by unlinking clears the snail's own pointer,
            // and the item's flags are still checked afterwards.
            TerrainItem* item = snail->TerrainItemLink;

            // First frame, goal not yet met: a near snail asks for help, a far one says nothing,
            // and neither gives a reward.
            Run(snail, 1);
            EXPECT_EQ(gShownHelpMessage.message, near ? c.help : 0);
            if (near) {
                EXPECT_EQ(gShownHelpMessage.priority, c.helpPriority);
            }
            EXPECT_TRUE(POWKindsMade().empty());

            // Wipes the help just shown, so that a message seen after the next frame can only come
            // from that frame.
            InitHelpMessages();
            c.meet();
            Run(snail, 1);
            // Quest 1 far away is met, so it shows message 5 and drops the reward. Quest 5 far
            // away has its 6 berries but isn't met: no message, no reward, and the item stays
            // linked and not done.
            const bool met = near || c.anyDistance;
            EXPECT_EQ(gShownHelpMessage.message, met ? c.success : 0);
            if (met) {
                EXPECT_EQ(gShownHelpMessage.priority, c.successPriority);
            }
            EXPECT_EQ(POWKindsMade(), met ? std::vector<int>{SNAIL_REWARD_BASE_KIND} : std::vector<int>{});
            EXPECT_EQ((item->flags & ITEM_FLAG_DONE) != 0, met && (c.finish & SNAIL_FINISH_ITEM_DONE));
            EXPECT_EQ(snail->TerrainItemLink == nullptr, met && (c.finish & SNAIL_FINISH_UNLINK));
        }
    }
}

// The mice quest counts mice the player really frees from their traps: the
// third leaves the snail asking, the fourth finishes the quest.
TEST_F(Snails, TheMiceQuestTakesFourFreedMice) {
    // SetUp loads the snail's skeleton; the traps and their mice need these two before they can be
    // made.
    LoadASkeleton(SKELETON_TYPE_MOUSETRAP);
    LoadASkeleton(SKELETON_TYPE_MOUSE);
    ObjNode* snail = Snail(8, 0, true);
    ASSERT_NE(snail, nullptr);
    TerrainItem* quest = snail->TerrainItemLink;
    std::vector<ObjNode*> traps;
    // The traps stand at x 1500, 2500, 3500 and 4500, all at z 1000. The gaps of 1000 keep the
    // player, standing 250 from one trap, well away from the others.
    for (int i = 0; i < 4; i++)
        traps.push_back(AddOne(TERRAIN_ITEM_MOUSE_TRAP, {0, 0, 0, 0}, kX - 1500 + 1000 * float(i), kZ - 2000));
    // Moves the player in both places where the position is kept, the object and the status. The
    // snail measures from the status, so setting the object alone would leave it judging the old
    // spot.
    auto stand = [this](float x, float z) {
        player_->Coord = {x, GetTerrainHeightAt(x, z) + 60, z};
        player_->Rot.y = 0;
        player_->StatusBits |= STATUS_BIT_ON_GROUND;
        gPlayerStatus.coord = player_->Coord;
    };
    for (int freed = 1; freed <= 4; freed++) {
        SCOPED_TRACE(std::to_string(freed) + " freed");
        ObjNode* trap = traps[size_t(freed - 1)];
        ASSERT_NE(trap, nullptr);
        ASSERT_NE(trap->ChainChild, nullptr);
        // Behind the trap, reaching across its back edge.
        stand(trap->Coord.x, trap->Coord.z + 250);
        RebuildObjectMatrix(trap);
        FreeTrappedMouse(player_);
        ASSERT_EQ(gPlayerStatus.miceFreed, freed);

        // This quest is heard and finished only near the snail, so the player has to come back
        // from the traps before the snail is run.
        stand(kX, kZ);
        InitHelpMessages();
        Run(snail, 1);
        const bool done = freed == 4;
        // One mouse freed still gives the first plea, 25; two or three give 26; the fourth gives
        // the success message, 27.
        EXPECT_EQ(gShownHelpMessage.message, done ? 27 : freed < 2 ? 25 : 26);
        EXPECT_EQ(POWKindsMade(), done ? std::vector<int>{SNAIL_REWARD_BASE_KIND} : std::vector<int>{});
        EXPECT_EQ((quest->flags & ITEM_FLAG_DONE) != 0, done);
    }
}

// The hints speak near and never reward; some fall silent once done, and
// others change with the counters.
TEST_F(Snails, HintsSpeakNearAndChangeWithTheirCounters) {
    // The state is set before the snail is made. Message 0 stands for a silent snail, and its
    // priority is then not looked at.
    struct Case {
        int kind;
        void (*state)();
        int message, priority;
    };
    // Quests that appear more than once show how a counter changes the words. Quest 15 goes from
    // 45 with no kindling to 46 at 2 pieces, 47 at 5, and 48 once the hive is lit and 50 bees are
    // out. Quests 11 and 19 go silent when their counter is set. Quest 7 has nothing to say at
    // all.
    const Case cases[] = {
        {3, [] {}, 14, 3},
        {4, [] {}, 15, 1},
        {6, [] {}, 18, 1},
        {7, [] {}, 0, 0},
        {10, [] {}, 35, 1},
        {11, [] {}, 36, 1},
        {11, [] { gQuestCounters.chipPlugged = 1; }, 0, 0},
        {17, [] {}, 52, 1},
        {18, [] {}, 53, 1},
        {19, [] {}, 49, 1},
        {19, [] { gQuestCounters.bottleKeyFound = 1; }, 0, 0},
        {8, [] { gPlayerStatus.miceFreed = 2; }, 26, 1},
        {13, [] { gQuestCounters.fishFed = 1; }, 40, 1},
        {14, [] { gQuestCounters.numReceptacleLoads = 1; }, 43, 1},
        {2, [] { gQuestCounters.pinsKnocked = 1; }, 0, 0},
        {15, [] {}, 45, 3},
        {15, [] { gQuestCounters.numKindlingAtHive = 2; }, 46, 2},
        {15, [] { gQuestCounters.numKindlingAtHive = 5; }, 47, 1},
        {15, [] { gQuestCounters.numKindlingAtHive = 5; gQuestCounters.hiveLit = 1; gQuestCounters.numBeesOut = 50; },
         48, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.kind) + " message " + std::to_string(c.message));
        DeleteAllObjects();
        InitHelpMessages();
        gQuestCounters = {};
        gPlayerStatus.miceFreed = 0;
        c.state();
        ObjNode* snail = Snail(c.kind, 0, true);
        ASSERT_NE(snail, nullptr);
        Run(snail, 2);
        EXPECT_EQ(gShownHelpMessage.message, c.message);
        if (c.message) {
            EXPECT_EQ(gShownHelpMessage.priority, c.priority);
        }
        EXPECT_TRUE(POWKindsMade().empty());
    }
}

// Two quests whose snail reacts to more than its goal: quest 1 says 4 instead of 3 while the piece
// is in the player's hands, and quest 12 turns the clover count on and off.
TEST_F(Snails, HelpWhileCarryingTheQuestObjectAndTheRedCloverCount) {
    ObjNode* snail = Snail(1, 0, true);
    ObjNode* piece = AddOne(TERRAIN_ITEM_SCARECROW, {1, 0, 0, 0}, kX - 300, kZ);
    ASSERT_NE(piece, nullptr);
    gPlayerStatus.heldObj = piece;
    Run(snail, 1);
    EXPECT_EQ(gShownHelpMessage.message, 4);

    DeleteAllObjects();
    // The piece went with the other objects, so the held pointer must be cleared before anything
    // runs again.
    gPlayerStatus.heldObj = nullptr;
    InitHelpMessages();
    gQuestCounters.numRedClovers = 3;
    snail = Snail(12, 0, false);
    Run(snail, 1);
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 0) << "the count shows only once the snail has asked";
    // Moves the snail, not the player, from 900 away to 200. The same snail now comes near without
    // being made anew.
    snail->Coord.x = kX + 200;
    Run(snail, 1);
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 1);
    // All 3 of 3 collected: the quest finishes on the next frame and takes the count off the
    // screen.
    gQuestCounters.redCloversCollected = 3;
    Run(snail, 1);
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 0);
}

// The height limit works one way only. A snail 301 above the player is out of reach, while one
// 1000 below still counts as near.
TEST_F(Snails, ASnailHighAboveThePlayerIsNotNear) {
    ObjNode* snail = Snail(4, 0, true);
    EXPECT_TRUE(IsPlayerNearSnail(snail));
    snail->Coord.y = gPlayerStatus.coord.y + 301;
    EXPECT_FALSE(IsPlayerNearSnail(snail));
    snail->Coord.y = gPlayerStatus.coord.y - 1000;
    EXPECT_TRUE(IsPlayerNearSnail(snail));
}

// Reward r is POW kind r + 6; past the last kind nothing is made, but the
// snail still counts as rewarded and crawls off. A second reward is never given.
TEST_F(Snails, TheRewardIsGivenOnceAndAnOutOfRangeOneMakesNothing) {
    // The POW kinds expected after two calls, so a reward given twice would show as a second
    // entry. Reward 255 is the largest the item's byte can hold: 255 + 6 is 261, which would wrap
    // to 5 if the sum were kept in a byte.
    struct Case {
        int reward;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {0, {POW_KIND_KEY1}}, {1, {POW_KIND_KEY2}},     {2, {POW_KIND_KEY3}}, {3, {POW_KIND_CLOVER}},
        {6, {POW_KIND_SHIELD}}, {7, {}}, {255, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reward " + std::to_string(c.reward));
        DeleteAllObjects();
        // Quest 3 is only a hint and gives nothing by itself, so whatever is found was made by the
        // direct calls below.
        ObjNode* snail = Snail(3, c.reward, true);
        ASSERT_NE(snail, nullptr);
        GiveSnailReward(snail);
        GiveSnailReward(snail);
        EXPECT_EQ(POWKindsMade(), c.kinds);
        // The crawl timer is set for rewards 7 and 255 as well, where no POW was made.
        EXPECT_FLOAT_EQ(snail->Timer, SNAIL_CRAWL_SECONDS);
    }
}

TEST_F(Snails, ARewardedSnailCrawlsThreeSecondsAlongItsHeadingThenIsDone) {
    // The goal is met before the snail is made, so its first frame gives the reward and the crawl
    // starts at once.
    gQuestCounters.scarecrowDone = 1;
    ObjNode* snail = Snail(1, 0, true);
    const Point3D start = snail->Coord;
    const float r = snail->Rot.y;
    // Rounded, because the division of two floats may come out just under a whole number and a
    // plain cast would then lose a frame. At 60 frames a second the 3 seconds are 180 frames.
    const int frames = int(std::lround(SNAIL_CRAWL_SECONDS / gSecondsPerFrame));
    // Two frames short of the end the snail still has its quest; four more frames take it two past
    // the end. The margin allows for the timer's rounding.
    Run(snail, frames - 2);
    EXPECT_EQ(snail->Kind, 1);
    Run(snail, 4);
    EXPECT_EQ(snail->Kind, SNAIL_QUEST_FINISHED);
    const float moved = std::hypot(snail->Coord.x - start.x, snail->Coord.z - start.z);
    // 90 units a second for 3 seconds is 270. The slack of 6 covers the few frames by which the
    // crawl may end early or late.
    EXPECT_NEAR(moved, 90 * SNAIL_CRAWL_SECONDS, 6);
    // A heading of r moves the snail by minus sin r along x, so it crawls the way it faces.
    EXPECT_NEAR(snail->Coord.x - start.x, -std::sin(r) * moved, 1);
    // Once finished, the snail stays where it is and gives nothing more, even though its goal is
    // still met.
    Run(snail, 60);
    EXPECT_EQ(POWKindsMade().size(), 1u);
    EXPECT_NEAR(std::hypot(snail->Coord.x - start.x, snail->Coord.z - start.z), moved, 0.01f);
}

TEST_F(Snails, NoSnailForAnUnknownQuestOrAnOpenSodaCan) {
    EXPECT_EQ(AddOne(TERRAIN_ITEM_SNAIL, {20, 0, 0, 0}, kX, kZ), nullptr);
    // Quest 18 has no snail while the can is open. The same item makes one again when the counter
    // is back at 0, which shows that the counter alone held it back.
    gQuestCounters.sodaCanOpen = 1;
    EXPECT_EQ(AddOne(TERRAIN_ITEM_SNAIL, {18, 0, 0, 0}, kX, kZ), nullptr);
    gQuestCounters.sodaCanOpen = 0;
    EXPECT_NE(AddOne(TERRAIN_ITEM_SNAIL, {18, 0, 0, 0}, kX, kZ), nullptr);
}

TEST_F(Snails, EveryQuestButThePendingShellComesWithAShell) {
    // Quest 0 is the one that waits for a shell, so its snail has a bare back and is a trigger the
    // player can touch.
    ObjNode* shellLess = Snail(0, 0, true);
    EXPECT_EQ(shellLess->ChainChild, nullptr);
    EXPECT_TRUE(shellLess->CType & CTYPE_TRIGGER);
    EXPECT_EQ(shellLess->TouchCallback, DoSnailTrigger);

    // The same quest with its item already done: the snail comes wearing the shell and is no
    // longer a trigger.
    ObjNode* done = AddOne(TERRAIN_ITEM_SNAIL, {0, 0, 0, 0}, kX - 600, kZ, ITEM_FLAG_DONE);
    ASSERT_NE(done->ChainChild, nullptr);
    EXPECT_FALSE(done->CType & CTYPE_TRIGGER);

    ObjNode* other = Snail(4, 0, false);
    ObjNode* shell = other->ChainChild;
    ASSERT_NE(shell, nullptr);
    // Seated 45 above joint 0 and 5 behind, in the snail's space.
    Point3D joint;
    FindCoordOfJoint(other, 0, &joint);
    // The 45 is measured in the snail's own space, so it is scaled by the snail's size before the
    // world heights are compared.
    EXPECT_NEAR(shell->Coord.y, joint.y + 45 * other->Scale.y, 1);
    EXPECT_EQ(shell->ChainParent, other);
}

// Touched by the player carrying the shell: the shell goes on the snail's
// back for good, the item is done and the reward drops; a second touch or one
// without the shell does nothing.
TEST_F(Snails, TheShellBroughtBackFinishesTheQuestOnce) {
    // Reward 2 is POW kind 8, the third key that is checked for below.
    ObjNode* snail = Snail(0, 2, true);
    ObjNode* shell = AddOne(TERRAIN_ITEM_SHELL, {}, kX - 100, kZ);
    ASSERT_NE(shell, nullptr);
    // Kept before the touch, which clears the shell's link to its item.
    TerrainItem* shellItem = shell->TerrainItemLink;

    Run(snail, 1);
    EXPECT_EQ(gShownHelpMessage.message, 1);
    EXPECT_TRUE(DoSnailTrigger(snail, player_, 0));
    EXPECT_TRUE(POWKindsMade().empty()) << "without the shell nothing happens";

    InitHelpMessages();
    gPlayerStatus.heldObj = shell;
    EXPECT_TRUE(DoSnailTrigger(snail, player_, 0));
    EXPECT_EQ(gPlayerStatus.heldObj, nullptr);
    EXPECT_EQ(snail->ChainChild, shell);
    EXPECT_TRUE(snail->TerrainItemLink->flags & ITEM_FLAG_DONE);
    // No longer a trigger, so the player can't set it off by touching it again.
    EXPECT_EQ(snail->CType, uint32_t(CTYPE_MISC));
    // The shell loses its move routine, collision type, item link and shadow. From here on it is a
    // passive part that the snail carries.
    EXPECT_EQ(shell->MoveCall, nullptr);
    EXPECT_EQ(shell->CType, 0u);
    EXPECT_EQ(shell->TerrainItemLink, nullptr);
    EXPECT_EQ(shell->ShadowNode, nullptr);
    EXPECT_TRUE(shellItem->flags & ITEM_FLAG_IN_USE) << "no second shell is made";
    EXPECT_EQ(gShownHelpMessage.message, 2);
    EXPECT_EQ(POWKindsMade(), std::vector<int>{POW_KIND_KEY3});
    EXPECT_EQ(gPlayerStatus.objNode->Skeleton->animNum, PLAYER_ANIM_THROW);

    // The second touch comes with empty hands and the quest done; together with 30 frames of
    // crawling it must leave just the one reward.
    gPlayerStatus.heldObj = nullptr;
    EXPECT_TRUE(DoSnailTrigger(snail, player_, 0));
    Run(snail, 30);
    EXPECT_EQ(POWKindsMade().size(), 1u);
    // The shell rides along as the snail crawls.
    EXPECT_NEAR(shell->Coord.x, snail->Coord.x, 30);
    EXPECT_NEAR(shell->Coord.z, snail->Coord.z, 30);
}

// The piece lands on the scarecrow: the quest is done however far the player
// is, the piece sits on the head for good and comes back there.
TEST_F(Snails, ThePieceLandingOnTheScarecrowFinishesItsQuest) {
    // Parameter 0 chooses the part: 0 makes the body with the head chained to it, 1 the loose
    // piece. Both stand 2000 from the player.
    std::vector<ObjNode*> made = Add(Item(TERRAIN_ITEM_SCARECROW, {0, 0, 0, 0}, kX + 2000, kZ));
    ASSERT_EQ(made.size(), 1u);
    ObjNode* body = made[0];
    ObjNode* head = body->ChainChild;
    ASSERT_NE(head, nullptr);
    ObjNode* piece = AddOne(TERRAIN_ITEM_SCARECROW, {1, 0, 0, 0}, kX + 2000, kZ + 600);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Category, CATEGORY_SCARECROW_PIECE);

    // Lets the piece fall from 60 above the body, starting at rest. The coordinates are set by
    // hand, so the collision box has to be brought along before the first frame. Landing clears
    // the move routine, which ends the run before its 60 frames are up.
    piece->Coord = {body->Coord.x, body->CollisionBoxes[0].top + 60, body->Coord.z};
    piece->Delta = {0, 0, 0};
    UpdateCollisionBoxFromCoord(piece);
    Run(piece, 60);
    EXPECT_EQ(gQuestCounters.scarecrowDone, 1);
    EXPECT_TRUE(body->TerrainItemLink->flags & ITEM_FLAG_DONE);
    EXPECT_EQ(head->ChainChild, piece);
    EXPECT_EQ(piece->MoveCall, nullptr);
    EXPECT_EQ(piece->TerrainItemLink, nullptr);
    EXPECT_NEAR(piece->Coord.y, body->CollisionBoxes[0].top, 0.01f);

    // A snail 900 away still sees the quest done in its first frame, since this goal counts at any
    // distance.
    ObjNode* snail = Snail(1, 0, false);
    Run(snail, 1);
    EXPECT_EQ(POWKindsMade(), std::vector<int>{SNAIL_REWARD_BASE_KIND});

    // The scarecrow made again over its done item wears the piece.
    TerrainItem* item = body->TerrainItemLink;
    // The old body must go before the item is added again, or Add would list both. The item itself
    // is taken first, while the body can still be asked for it.
    DeleteObject(body);
    made = Add(item);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_NE(made[0]->ChainChild, nullptr);
    // The chain is body, head, piece, so the piece is the child of the child.
    EXPECT_NE(made[0]->ChainChild->ChainChild, nullptr);
}

// Dropped while gliding, the piece flies at a scarecrow within 300 of the
// glider; farther off it falls with the glider's own speed.
TEST_F(Snails, APieceDroppedWhileGlidingAimsAtANearScarecrow) {
    for (float away : {250.0f, 450.0f}) {
        SCOPED_TRACE(away);
        DeleteAllObjects();
        // DeleteAllObjects took the player as well, so each round makes a new one before it is
        // used.
        player_ = Make(kX, kZ, 0);
        ObjNode* body = Add(Item(TERRAIN_ITEM_SCARECROW, {0, 0, 0, 0}, kX + away, kZ))[0];
        ObjNode* piece = AddOne(TERRAIN_ITEM_SCARECROW, {1, 0, 0, 0}, kX, kZ - 500);
        SetAnim(player_, PLAYER_ANIM_GLIDE);
        // The piece is put 30 from the glider along z, and the glider's speed goes into the global
        // move delta, which the drop reads.
        piece->Coord = {kX, player_->Coord.y, kZ - 30};
        gMoveDelta = {0, 0, -400};
        DropScarecrowPiece(player_, piece);
        if (away < 300) {
            // The aim is twice the distance still to go. With the scarecrow 250 away along x the
            // speed is 500 a second, which gets the piece there in half a second.
            EXPECT_FLOAT_EQ(piece->Delta.x, 2 * (body->Coord.x - piece->Coord.x));
            EXPECT_FLOAT_EQ(piece->Delta.y, -200);
        } else {
            // At 450 the scarecrow is ignored: the piece keeps the glider's 0 along x and -400
            // along z, and falls at 300 a second.
            EXPECT_FLOAT_EQ(piece->Delta.x, 0);
            EXPECT_FLOAT_EQ(piece->Delta.z, -400);
            EXPECT_FLOAT_EQ(piece->Delta.y, -300);
        }
    }
}

class Bowling : public QuestWorld {
protected:
    Bowling() : QuestWorld(":Models:Level5_Playroom.qv3d", SOUND_BANK_PLAYROOM) {}
    // The pins have no item link to be found by, so they are picked out by their genre and slot.
    // They come in list order, and the tests count on that being the order of gBowlingPinTable and
    // of the chain.
    static std::vector<ObjNode*> Pins() {
        std::vector<ObjNode*> pins;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->CType != INVALID_NODE_FLAG && n->Genre == DISPLAY_GROUP_GENRE && n->Slot == 64) pins.push_back(n);
        return pins;
    }
};

TEST_F(Bowling, TenPinsStandInFourRowsTurnedByTheItem) {
    for (uint8_t turn : {0, 2}) {
        SCOPED_TRACE(int(turn));
        DeleteAllObjects();
        AddOne(TERRAIN_ITEM_BOWLING_PINS, {turn, 0, 0, 0}, kX + 1000, kZ);
        const std::vector<ObjNode*> pins = Pins();
        ASSERT_EQ(pins.size(), size_t(NUM_BOWLING_PINS));
        for (size_t i = 0; i < pins.size(); i++) {
            // Item value 2 is one quarter turn: a table offset of (x, y) lands at (y, -x) from the
            // item. Value 0 places it as it stands in the table.
            const Vector2D& o = gBowlingPinTable[i];
            const float dx = pins[i]->Coord.x - (kX + 1000), dz = pins[i]->Coord.z - kZ;
            // A quarter turn takes the row's depth along x.
            EXPECT_NEAR(dx, turn ? o.y : o.x, 0.01f);
            EXPECT_NEAR(dz, turn ? -o.x : o.y, 0.01f);
            EXPECT_EQ(pins[i]->Mode, BOWLING_PIN_STANDING);
            EXPECT_EQ(pins[i]->TerrainItemLink, nullptr);
            if (i > 0) {
                // Each pin is chained to the next in table order.
                EXPECT_EQ(pins[i - 1]->ChainChild, pins[i]);
            }
        }
    }
}

// A rolling marble knocks the front pin; every pin is counted once however
// often it is hit, and knocked pins knock those they fall into.
TEST_F(Bowling, PinsAreCountedOnceAndKnockEachOther) {
    AddOne(TERRAIN_ITEM_BOWLING_PINS, {0, 0, 0, 0}, kX + 1000, kZ);
    std::vector<ObjNode*> pins = Pins();
    ObjNode* marble = AddOne(TERRAIN_ITEM_MARBLE, {}, kX + 1000, kZ - 150);
    ASSERT_NE(marble, nullptr);
    // The byte that a kick sets. Setting it here makes the marble roll without a player to kick
    // it, starting 150 before the item's spot and heading for it at 900 a second.
    marble->AnimEventFlags[CARRY_FLAG_BYTE] = 1;
    marble->Delta = {0, 0, 900};
    int firstHitFrame = -1;
    for (int f = 0; f < 120; f++) {
        // One frame for the marble and for the pins already knocked; standing pins have nothing to
        // run. The routine is looked at when the loop reaches the node, so a pin knocked earlier
        // in the same frame may move in it too.
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
            if (n->CType == INVALID_NODE_FLAG) continue;
            if (n->MoveCall == MoveMarble || n->MoveCall == MoveKnockedPin) Run(n, 1);
        }
        if (firstHitFrame < 0 && gQuestCounters.pinsKnocked > 0) firstHitFrame = f;
    }
    ASSERT_GE(firstHitFrame, 0);
    EXPECT_EQ(pins[0]->Mode, BOWLING_PIN_KNOCKED);
    EXPECT_EQ(pins[0]->CType, 0u);
    // A knocked pin gets a low box: its top offset is brought down to its half width.
    EXPECT_EQ(pins[0]->BoxOffsets[BOX_TOP], pins[0]->BoxOffsets[BOX_RIGHT]);
    int knocked = 0;
    for (ObjNode* pin : pins) knocked += pin->Mode == BOWLING_PIN_KNOCKED;
    // The counter must equal the number of pins down, so a pin counted on a second hit would show
    // as a surplus.
    EXPECT_EQ(gQuestCounters.pinsKnocked, knocked);
    EXPECT_LT(marble->Delta.z, 900) << "the marble bounces back off the pins";

    // A knocked pin falling into a standing one knocks it, counted once. (A
    // pin never strikes the next of the chain, so the first flies at the third.)
    DeleteAllObjects();
    gQuestCounters.pinsKnocked = 0;
    AddOne(TERRAIN_ITEM_BOWLING_PINS, {0, 0, 0, 0}, kX + 1000, kZ);
    pins = Pins();
    ObjNode* flying = pins[0];
    // Puts the pin in the state a knock leaves, but by hand, so the counter stays at 0.
    flying->Mode = BOWLING_PIN_KNOCKED;
    flying->CType = 0;
    flying->MoveCall = MoveKnockedPin;
    // Only the test's list is swapped; the chain stays as it was. pins[1] is now the third pin
    // made, one that the flying pin is able to strike.
    std::swap(pins[1], pins[2]);
    // Clear of the pin it flies at, level with it.
    const float depth = pins[1]->BoxOffsets[BOX_FRONT] - pins[1]->BoxOffsets[BOX_BACK];
    // The centres are one box depth plus 10 apart, which leaves a gap of 10 between two boxes of
    // the same size.
    flying->Coord = {pins[1]->Coord.x, pins[1]->Coord.y + 5, pins[1]->Coord.z - depth - 10};
    UpdateCollisionBoxFromCoord(flying);
    flying->Delta = {0, 100, 900};
    // Stops in the frame of the hit, so that the struck pin's new state is checked before it has
    // moved on.
    for (int f = 0; f < 30 && pins[1]->Mode == BOWLING_PIN_STANDING; f++) Run(flying, 1);
    EXPECT_EQ(pins[1]->Mode, BOWLING_PIN_KNOCKED);
    EXPECT_EQ(pins[1]->MoveCall, MoveKnockedPin);
    const int32_t counted = gQuestCounters.pinsKnocked;
    EXPECT_GE(counted, 1);
    for (int f = 0; f < 60; f++) {
        Run(flying, 1);
        Run(pins[1], 1);
    }
    int down = 0;
    for (ObjNode* pin : pins) down += pin->Mode == BOWLING_PIN_KNOCKED;
    EXPECT_EQ(gQuestCounters.pinsKnocked, down - 1) << "the pin set flying by hand was never counted";
}

// A marble dead on a pin's centre has no direction: the pin flies straight up.
// Another thing showing the pin's model (a bounce pad's top) is no pin.
TEST_F(Bowling, AMarbleOnAPinsCentreThrowsItStraightUp) {
    AddOne(TERRAIN_ITEM_BOWLING_PINS, {0, 0, 0, 0}, kX + 1000, kZ);
    ObjNode* pin = Pins()[0];
    ObjNode* marble = AddOne(TERRAIN_ITEM_MARBLE, {}, kX - 500, kZ);
    // Made with the pin's model, at the pin's own place, but in another slot, so a check of the
    // model alone would take it for a pin.
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = 8;
    def.coord = pin->Coord;
    def.slot = 2999;
    def.scale = 1;
    ObjNode* padTop = MakeNewDisplayGroupObject(&def);
    // The marble isn't run here. Its position, speed and collisions go straight into the globals
    // that MarbleHitsPins works on, with the pad listed first, so that stopping at it would miss
    // the pin.
    gMoveCoord = pin->Coord;
    gMoveDelta = {0, 0, 0};
    gNumCollisions = 2;
    gCollisionList[0] = {0, 0, SIDE_BITS_FRONT, padTop};
    gCollisionList[1] = {0, 0, SIDE_BITS_FRONT, pin};
    MarbleHitsPins(marble);
    EXPECT_EQ(padTop->Mode, BOWLING_PIN_STANDING);
    EXPECT_EQ(padTop->MoveCall, nullptr);
    EXPECT_EQ(gQuestCounters.pinsKnocked, 1);
    EXPECT_EQ(pin->Mode, BOWLING_PIN_KNOCKED);
    EXPECT_FLOAT_EQ(pin->Delta.x, 0);
    EXPECT_FLOAT_EQ(pin->Delta.z, 0);
    EXPECT_GE(pin->Delta.y, 300);
    // Scaling a direction of length zero to length one divides by zero, and the result would
    // spread into the marble's speed.
    EXPECT_FALSE(std::isnan(gMoveDelta.x));
}

// A kicked marble starts rolling with its own sound.
TEST_F(Bowling, AKickedMarbleRollsWithItsOwnSound) {
    ObjNode* marble = AddOne(TERRAIN_ITEM_MARBLE, {}, kX + 100, kZ);
    ASSERT_NE(marble, nullptr);
    EXPECT_EQ(marble->AnimEventFlags[CARRY_FLAG_BYTE], 0);
    KickMarble(player_, marble);
    EXPECT_EQ(marble->AnimEventFlags[CARRY_FLAG_BYTE], 1);
    EXPECT_FLOAT_EQ(marble->Delta.y, 600);
    EXPECT_TRUE(EffectPlaying(EFFECT_KICKMARBLE));
    EXPECT_FALSE(EffectPlaying(EFFECT_ACORNKICKED));
}

// A knocked pin comes to lie on its side.
TEST_F(Bowling, AKnockedPinFallsFlat) {
    AddOne(TERRAIN_ITEM_BOWLING_PINS, {0, 0, 0, 0}, kX + 1000, kZ);
    ObjNode* pin = Pins()[0];
    pin->Mode = BOWLING_PIN_KNOCKED;
    pin->CType = 0;
    pin->MoveCall = MoveKnockedPin;
    // Tips it over at 3 radians a second with a slight turn. It may end up on either side, so the
    // sizes of the angles are compared: a quarter turn for the fall and at most a full turn for
    // the heading.
    pin->DeltaRot = {3, 1, 0};
    Run(pin, 120);
    EXPECT_NEAR(std::fabs(pin->Rot.x), PI / 2, 0.01f);
    EXPECT_LE(std::fabs(pin->Rot.y), PI2);
}

class Berries : public QuestWorld {
protected:
    Berries() : QuestWorld(":Models:Level2_Sidewalk.qv3d", SOUND_BANK_GARDEN) {}
};

// The creature the player rides squishes a berry within 120; the berry stays
// squished when its item comes back.
TEST_F(Berries, TheRideSquishesABerryForGood) {
    // Model type 25 is the whole berry and 26 the squished one, and the change is followed through
    // both.
    ObjNode* berry = AddOne(TERRAIN_ITEM_BERRY, {}, kX + 300, kZ);
    ASSERT_NE(berry, nullptr);
    EXPECT_EQ(berry->Type, 25);
    EXPECT_EQ(berry->CType, uint32_t(CTYPE_PICKUP | CTYPE_KICKABLE));
    TerrainItem* item = berry->TerrainItemLink;

    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = 25;
    def.coord = {kX + 300 + 200, GetTerrainHeightAt(kX + 500, kZ), kZ};
    def.slot = 100;
    def.scale = 1;
    // A plain object serves as the ride, because the berry only has to find something at ridingObj
    // and measure how far off it is.
    ObjNode* ride = MakeNewDisplayGroupObject(&def);
    gPlayerStatus.ridingObj = ride;
    Run(berry, 5);
    EXPECT_EQ(berry->MoveCall, MoveBerry) << "a ride 200 away misses it";
    EXPECT_EQ(gQuestCounters.berriesSquished, 0);

    // From 200 away to 100, inside the reach of 120, so a single frame is enough.
    ride->Coord.x = kX + 300 + 100;
    Run(berry, 1);
    EXPECT_EQ(berry->MoveCall, MoveSquishedBerry);
    EXPECT_EQ(berry->Type, 26);
    // With no collision type and no drop callback, a squished berry can't be picked up or kicked
    // any more.
    EXPECT_EQ(berry->CType, 0u);
    EXPECT_EQ(berry->DropCallback, nullptr);
    EXPECT_EQ(berry->ShadowNode, nullptr);
    EXPECT_TRUE(item->flags & ITEM_FLAG_DONE);
    EXPECT_EQ(gQuestCounters.berriesSquished, 1);
    // The ride is still on the spot, yet the berry is not counted again, as its new move routine
    // has taken over.
    Run(berry, 5);
    EXPECT_EQ(gQuestCounters.berriesSquished, 1);

    // Deleted first, so that the front of the list is the new berry. The done flag on the item is
    // what makes it come back squished.
    DeleteObject(berry);
    ObjNode* again = Add(item).front();
    EXPECT_EQ(again->Type, 26);
    EXPECT_EQ(again->MoveCall, MoveSquishedBerry);
}

TEST_F(Berries, CountBerryItemsCountsTheLevelsBerries) {
    std::vector<TerrainItem> list = {{0, 0, TERRAIN_ITEM_BERRY, {}, 0},
                                     {0, 0, TERRAIN_ITEM_SNAIL, {}, 0},
                                     {0, 0, TERRAIN_ITEM_BERRY, {}, 0}};
    // The level's item list is swapped for a short local one. It is put back straight after the
    // call, before the checks, so nothing later can reach into the vector once it is gone.
    TerrainItem* saved = gMasterItemList;
    const int32_t savedCount = gNumTerrainItems;
    gMasterItemList = list.data();
    gNumTerrainItems = int32_t(list.size());
    // Left over on purpose: the count must also start the squished berries from 0. Of the three
    // items two are berries, so the total is 2.
    gQuestCounters.berriesSquished = 4;
    CountBerryItems();
    gMasterItemList = saved;
    gNumTerrainItems = savedCount;
    EXPECT_EQ(gQuestCounters.numBerries, 2);
    EXPECT_EQ(gQuestCounters.berriesSquished, 0);
}

}  // namespace
