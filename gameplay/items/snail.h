// The snail, the quest-giver of the open levels: its quest table, the shell
// a shell-less snail wants back, and the reward it drops.
#pragma once
#include <cstdint>

#include "gameplay/items/quest_counters.h"

struct ObjNode;
struct TerrainItem;

constexpr int NUM_SNAIL_QUESTS = 20;
// A snail's Kind once it has given its reward and crawled away.
constexpr int32_t SNAIL_QUEST_FINISHED = -1;
// The reward is POW kind reward parameter + this.
constexpr int SNAIL_REWARD_BASE_KIND = 6;
constexpr float SNAIL_CRAWL_SECONDS = 3;

struct SnailHelp {
    int16_t message;  // 0 none
    int16_t priority;
    float seconds;
};

// What finishing a quest does besides the reward.
enum : uint8_t {
    SNAIL_FINISH_ITEM_DONE = 1,  // the item is marked done
    SNAIL_FINISH_UNLINK = 2,     // the snail lets go of its item: it never returns
};

// One quest kind. The help shows near the snail while the goal is not met;
// `otherHelp` replaces it when `wantsOther` holds, and `helpShown`, when
// given, must hold too. The success message is asked for every frame the
// goal holds; a kind with no goal is a hint only. `special`, when given,
// replaces all of that (the shell and the hive).
struct SnailQuest {
    SnailHelp help;
    SnailHelp otherHelp;
    bool (*wantsOther)();
    bool (*helpShown)();
    bool (*goal)();
    bool goalAnyDistance;
    SnailHelp success;
    uint8_t finish;
    // Set while the help shows, cleared on success (0 none).
    uint8_t QuestCounters::*hudFlagSetByHelp;
    // Cleared on success (0 none).
    uint8_t QuestCounters::*hudFlagCleared;
    void (*special)(ObjNode* snail, bool near);
};

extern const SnailQuest gSnailQuests[NUM_SNAIL_QUESTS];

bool AddSnail(TerrainItem* item, float x, float z);
ObjNode* MakeSnail(int16_t slot, float x, float z, int questKind, int rewardParm, int headingStep, bool hasShell);
void AttachShellToSnail(ObjNode* snail, ObjNode* shell);
void GiveSnailReward(ObjNode* snail);
bool DoSnailTrigger(ObjNode* snail, ObjNode* mover, uint16_t sides);
void MoveSnail(ObjNode* snail);
// Whether the player is close enough for the snail to speak: flat distance
// below 400 and the snail at most 300 above him.
bool IsPlayerNearSnail(const ObjNode* snail);
// The shell quest's and the hive's own steps.
void DoShellQuest(ObjNode* snail, bool near);
void DoHiveQuest(ObjNode* snail, bool near);

// The shell lying about (terrain item 7).
bool AddShell(TerrainItem* item, float x, float z);

// Fills the entries of the snail and its quest objects in the terrain-item table.
void RegisterSnailItems();
