// The dog-hair level's goal: fleas and ticks counted from the ground and the
// splines alike, the messages when one group is gone, and the 4 s completion
// once both are, whichever dies out first; elsewhere only the counts move.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages_internal.h"
#include "gameplay/enemies/dog_hair_goal.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/flea.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/items/quest_counters.h"
#include "support/enemy_fixture.h"
#include "world/splines.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

class DogHairGoal : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        SetUpEnemies({SKELETON_TYPE_FLEA, SKELETON_TYPE_TICK}, SOUND_BANK_FIDO);
        gCurrentLevel = LEVEL_NUM_DOGHAIR;
        gLevelCompleted = false;
        gLevelCompletionTimer = 0;
        InitHelpMessages();
        savedItems_ = gMasterItemList;
        savedCount_ = gNumTerrainItems;
    }
    void TearDown() override {
        gMasterItemList = savedItems_;
        gNumTerrainItems = savedCount_;
        gLevelCompleted = false;
        EnemyWorld::TearDown();
    }

    // A level with the ground items and one spline holding the spline items.
    void LayLevel(const std::vector<uint16_t>& ground, const std::vector<uint16_t>& spline) {
        items_.clear();
        for (uint16_t type : ground) items_.push_back({int32_t(kMiddle), int32_t(kMiddle), type, {}, 0});
        gMasterItemList = items_.data();
        gNumTerrainItems = int32_t(items_.size());
        LaySpline(TERRAIN_ITEM_FLEA, 0.5f);
        Spline& s = gSplineList[0];
        SafeDisposePtr(s.items);
        s.numItems = int32_t(spline.size());
        s.items = static_cast<SplineItem*>(AllocPtrClear(int32_t(spline.size() * sizeof(SplineItem))));
        for (size_t i = 0; i < spline.size(); i++) s.items[i] = {0.1f * float(i + 1), spline[i], {}, 0};
    }

    static void Kill(ObjNode* enemy) {
        ASSERT_NE(enemy->HurtCallback, nullptr);
        EXPECT_TRUE(enemy->HurtCallback(enemy, 5));
    }

    std::vector<TerrainItem> items_;
    TerrainItem* savedItems_ = nullptr;
    int32_t savedCount_ = 0;
};

TEST_F(DogHairGoal, CountsTheGroundAndTheSplinesAlike) {
    LayLevel({TERRAIN_ITEM_FLEA, TERRAIN_ITEM_TICK, TERRAIN_ITEM_FLEA, TERRAIN_ITEM_ACORN, TERRAIN_ITEM_FLEA},
             {TERRAIN_ITEM_TICK, TERRAIN_ITEM_FLEA, TERRAIN_ITEM_TICK, TERRAIN_ITEM_HOUSE_FLY});
    gQuestCounters.fleasKilled = gQuestCounters.ticksKilled = 9;
    CountFleaItems();
    CountTickItems();
    EXPECT_EQ(gQuestCounters.numFleas, 4);
    EXPECT_EQ(gQuestCounters.numTicks, 3);
    EXPECT_EQ(gQuestCounters.fleasKilled, 0);
    EXPECT_EQ(gQuestCounters.ticksKilled, 0);
}

// Two fleas and two ticks, one of each on the spline, killed group by group
// in both orders: no completion until the last dies, the first group's
// message when it is gone, then message 21 and the 4 s countdown.
TEST_F(DogHairGoal, TheLastFleaOrTickStartsTheCompletion) {
    struct Case {
        bool fleasFirst;
        int groupMessage;
        float finalHold;
    };
    for (const Case c : {Case{true, 19, 3}, Case{false, 20, 4}}) {
        SCOPED_TRACE(c.fleasFirst ? "fleas first" : "ticks first");
        DeleteAllObjects();
        FreeSplines();
        InitEnemyManager();
        InitHelpMessages();
        gLevelCompleted = false;
        player_ = Make(kMiddle, kMiddle + 3000, 0);
        LayLevel({TERRAIN_ITEM_FLEA, TERRAIN_ITEM_TICK}, {TERRAIN_ITEM_FLEA, TERRAIN_ITEM_TICK});
        CountFleaItems();
        CountTickItems();
        ASSERT_TRUE(AddFlea(&items_[0], kMiddle, kMiddle));
        ASSERT_TRUE(AddTick(&items_[1], kMiddle + 300, kMiddle));
        ASSERT_TRUE(PrimeFlea(0, &gSplineList[0].items[0]));
        ASSERT_TRUE(PrimeTick(0, &gSplineList[0].items[1]));
        std::vector<ObjNode*> fleas, ticks;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
            if (node->Kind == ENEMY_KIND_FLEA && node->Genre == SKELETON_GENRE) fleas.push_back(node);
            if (node->Kind == ENEMY_KIND_TICK && node->Genre == SKELETON_GENRE) ticks.push_back(node);
        }
        for (int i = 0; i < gNumSplineObjects; i++) {
            ObjNode* node = gSplineObjectList[i];
            if (node && node->Kind == ENEMY_KIND_FLEA) fleas.push_back(node);
            if (node && node->Kind == ENEMY_KIND_TICK) ticks.push_back(node);
        }
        ASSERT_EQ(fleas.size(), 2u);
        ASSERT_EQ(ticks.size(), 2u);

        const std::vector<ObjNode*>& first = c.fleasFirst ? fleas : ticks;
        const std::vector<ObjNode*>& second = c.fleasFirst ? ticks : fleas;
        Kill(first[0]);
        Kill(first[1]);
        EXPECT_FALSE(gLevelCompleted);
        EXPECT_EQ(gShownHelpMessage.message, c.groupMessage);
        Kill(second[0]);
        EXPECT_FALSE(gLevelCompleted);  // a spline-borne one still lives
        Kill(second[1]);
        EXPECT_TRUE(gLevelCompleted);
        EXPECT_FLOAT_EQ(gLevelCompletionTimer, 4);
        // Of the same priority as the group's message, it waits its turn.
        EXPECT_EQ(gShownHelpMessage.message, c.groupMessage);
        EXPECT_EQ(gQueuedHelpMessage.message, 21);
        EXPECT_FLOAT_EQ(gQueuedHelpMessage.holdTime, c.finalHold);
        EXPECT_EQ(gQuestCounters.fleasKilled, 2);
        EXPECT_EQ(gQuestCounters.ticksKilled, 2);
    }
}

// Elsewhere the kills are counted but nothing ends and no tick dies aloud.
TEST_F(DogHairGoal, OtherLevelsOnlyCount) {
    gCurrentLevel = LEVEL_NUM_GARBAGE;
    LayLevel({TERRAIN_ITEM_FLEA}, {TERRAIN_ITEM_TICK});
    CountFleaItems();
    CountTickItems();
    Kill(MakeFlea(kMiddle, kMiddle, FLEA_ANIM_STAND));
    Kill(MakeTick(kMiddle + 300, kMiddle, TICK_ANIM_WAIT));
    EXPECT_EQ(gQuestCounters.fleasKilled, 1);
    EXPECT_EQ(gQuestCounters.ticksKilled, 1);
    EXPECT_FALSE(gLevelCompleted);
    EXPECT_EQ(gShownHelpMessage.message, 0);
    EXPECT_FALSE(EffectPlaying(EFFECT_TICKDIE));
}

// On the dog hair a dying tick is heard where it dies; a hit it survives is
// silent.
TEST_F(DogHairGoal, ATickDiesAloudOnTheDogHair) {
    LayLevel({TERRAIN_ITEM_TICK, TERRAIN_ITEM_TICK}, {});
    CountTickItems();
    ObjNode* tick = MakeTick(kMiddle + 300, kMiddle, TICK_ANIM_WAIT);
    EXPECT_FALSE(tick->HurtCallback(tick, 0.5f));
    EXPECT_FALSE(EffectPlaying(EFFECT_TICKDIE));
    Kill(tick);
    EXPECT_TRUE(EffectPlaying(EFFECT_TICKDIE));
    EXPECT_FALSE(gLevelCompleted);
}

// On the dog hair a flea is never refused by the limits and stays however
// far it wanders; elsewhere it goes off the active area.
TEST_F(DogHairGoal, DogHairFleasAreNeverRefusedNorRemoved) {
    gNumEnemies = gMaxEnemies;
    gNumEnemyOfKind[ENEMY_KIND_FLEA] = 30;
    TerrainItem item = {int32_t(kMiddle), int32_t(kMiddle), TERRAIN_ITEM_FLEA, {}, 0};
    EXPECT_TRUE(AddFlea(&item, kMiddle, kMiddle));
    gCurrentLevel = LEVEL_NUM_GARBAGE;
    EXPECT_FALSE(AddFlea(&item, kMiddle, kMiddle));

    for (int level : {LEVEL_NUM_DOGHAIR, LEVEL_NUM_GARBAGE}) {
        SCOPED_TRACE(level);
        gCurrentLevel = level;
        ObjNode* flea = MakeFlea(9000, 9000, FLEA_ANIM_STAND);
        MoveFlea(flea);
        EXPECT_EQ(flea->CType == INVALID_NODE_FLAG, level != LEVEL_NUM_DOGHAIR);
    }
}

}  // namespace
