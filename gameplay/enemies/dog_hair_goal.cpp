// Counting the dog-hair level's fleas and ticks, and finishing the level when
// the last of both dies.
#include "gameplay/enemies/dog_hair_goal.h"

#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/items/quest_counters.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

// Keeps the kill counts for fleas and ticks and ends the dog-hair level once both totals are
// reached. The two counting routines must run at set-up, before a kill is noted, since each also
// zeroes its kill count. The two note routines mirror each other: whichever kind dies out first
// gets a message, and the second one starts the completion.
constexpr int kFleasGoneMessage = 19;
constexpr int kTicksGoneMessage = 20;
constexpr int kAllGoneMessage = 21;
constexpr float kCompletionDelay = 4;

bool OnDogHair() { return gCurrentLevel == LEVEL_NUM_DOGHAIR; }

}  // namespace

int32_t CountEnemyItemsOfType(uint16_t type) {
    int32_t n = CountTerrainItemsOfType(type);
    for (int32_t s = 0; s < gNumSplines; s++)
        for (int32_t i = 0; i < gSplineList[s].numItems; i++)
            if (gSplineList[s].items[i].type == type) n++;
    return n;
}

void CountFleaItems() {
    gQuestCounters.numFleas = CountEnemyItemsOfType(TERRAIN_ITEM_FLEA);
    gQuestCounters.fleasKilled = 0;
}

void CountTickItems() {
    gQuestCounters.ticksKilled = 0;
    gQuestCounters.numTicks = CountEnemyItemsOfType(TERRAIN_ITEM_TICK);
}

void NoteFleaKilled() {
    QuestCounters& q = gQuestCounters;
    q.fleasKilled++;
    // Kills count on every level, but the goal is tested on the dog-hair level alone. With 10
    // fleas and 4 ticks, the tenth flea shows message 19 after three ticks and finishes the level
    // after four.
    if (!OnDogHair() || q.fleasKilled < q.numFleas) return;
    if (q.ticksKilled < q.numTicks) {
        DisplayHelpMessage(kFleasGoneMessage, 1, 8, nullptr);
    } else {
        StartLevelCompletion(kCompletionDelay);
        DisplayHelpMessage(kAllGoneMessage, 1, 4, nullptr);
    }
}

void NoteTickKilled(const ObjNode* tick) {
    QuestCounters& q = gQuestCounters;
    q.ticksKilled++;
    if (!OnDogHair()) return;
    if (q.ticksKilled >= q.numTicks) {
        if (q.fleasKilled >= q.numFleas) {
            StartLevelCompletion(kCompletionDelay);
            DisplayHelpMessage(kAllGoneMessage, 1, 3, nullptr);
        } else {
            DisplayHelpMessage(kTicksGoneMessage, 1, 8, nullptr);
        }
    }
    // Reached for each tick killed on the dog-hair level, the last included.
    PlayEffect3D(EFFECT_TICKDIE, &tick->Coord);
}
