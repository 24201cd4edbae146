// The generated dog-hair level played to its end through the game's own
// routines rather than keys (a route by keys to every flea would break on
// each knock-back): every flea and tick is hurt one a frame while the level
// loop runs, and the level finishes 4 s after the last one, not before.
// (Those borne on splines count alike: the goal's own test lays them.)
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/level_fixture.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

int gFrame = 0;
int gLastKillFrame = -1;
int gKills = 0;
bool gCompletedEarly = false;
int gSweep = 0;

bool IsLiveGoalEnemy(const ObjNode* node) {
    return node && node->CType != INVALID_NODE_FLAG && node->Genre == SKELETON_GENRE && node->HurtCallback &&
           (node->Kind == ENEMY_KIND_FLEA || node->Kind == ENEMY_KIND_TICK);
}

ObjNode* FindLiveGoalEnemy() {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (IsLiveGoalEnemy(node)) return node;
    for (int i = 0; i < gNumSplineObjects; i++)
        if (IsLiveGoalEnemy(gSplineObjectList[i])) return gSplineObjectList[i];
    return nullptr;
}

// One kill a frame; with none in reach, the active area sweeps the map so
// every ground item gets its turn.
void KillOneGoalEnemy() {
    gFrame++;
    if (gFrame > 2000) gGameOver = true;  // a level that never ends fails below
    if (gLevelCompleted && gLastKillFrame < 0) gCompletedEarly = true;
    if (ObjNode* enemy = FindLiveGoalEnemy()) {
        const bool wasCompleted = gLevelCompleted;
        enemy->HurtCallback(enemy, 10);
        gKills++;
        if (!wasCompleted && gLevelCompleted) gLastKillFrame = gFrame;
        else if (gLevelCompleted) gCompletedEarly = true;
        return;
    }
    if (gLevelCompleted) return;
    const float unit = gTerrainSuperTileUnitSize;
    const int across = int(gTerrainUnitWidth / unit);
    const int cell = gSweep++ % (across * across);
    UpdateActiveSuperTiles((float(cell % across) + 0.5f) * unit, (float(cell / across) + 0.5f) * unit);
}

class DogHairLevel : public GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        RegisterGameplayRoutines();
    }
};

int CountItemsOfType(uint16_t type) {
    int n = 0;
    for (int32_t i = 0; i < gNumTerrainItems; i++)
        if (gMasterItemList[i].type == type) n++;
    for (int32_t s = 0; s < gNumSplines; s++)
        for (int32_t i = 0; i < gSplineList[s].numItems; i++)
            if (gSplineList[s].items[i].type == type) n++;
    return n;
}

TEST_F(DogHairLevel, KillingEveryFleaAndTickFinishesItFourSecondsLater) {
    LoadSoundBank(SOUND_BANK_FIDO);
    gCurrentLevel = LEVEL_NUM_DOGHAIR;
    InitLevel();
    const QuestCounters& q = gQuestCounters;
    EXPECT_EQ(q.numFleas, CountItemsOfType(TERRAIN_ITEM_FLEA));
    EXPECT_EQ(q.numTicks, CountItemsOfType(TERRAIN_ITEM_TICK));
    ASSERT_GT(q.numFleas, 0);
    ASSERT_GT(q.numTicks, 0);

    gFrame = gKills = gSweep = 0;
    gLastKillFrame = -1;
    gCompletedEarly = false;
    HookLevel(LEVEL_NUM_DOGHAIR, KillOneGoalEnemy);
    PlayLevel();

    EXPECT_TRUE(gLevelCompleted);
    EXPECT_FALSE(gCompletedEarly);
    EXPECT_EQ(q.fleasKilled, q.numFleas);
    EXPECT_EQ(q.ticksKilled, q.numTicks);
    EXPECT_EQ(gKills, q.numFleas + q.numTicks);
    ASSERT_GT(gLastKillFrame, 0);
    EXPECT_NEAR(gFrame - gLastKillFrame, 80, 2);  // 4 s at the fixture's 1/20 s a frame
    TearDownLevel();
}

}  // namespace
