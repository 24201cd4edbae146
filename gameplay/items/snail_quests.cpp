// The snails' quest table: per quest kind its help, its goal and what
// finishing it does.
#include "framework/objects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/snail.h"
#include "gameplay/player/player.h"

namespace {

const QuestCounters& Q() { return gQuestCounters; }

bool CarryingCategory(int32_t category) {
    const ObjNode* held = gPlayerStatus.heldObj;
    return held && held->Category == category;
}

bool CarryingScarecrowPiece() { return CarryingCategory(CATEGORY_SCARECROW_PIECE); }
bool CarryingMarble() { return CarryingCategory(CATEGORY_MARBLE); }
bool NoPinDown() { return Q().pinsKnocked == 0; }
bool TwoMiceFreed() { return gPlayerStatus.miceFreed >= 2; }
bool SomeFishFed() { return Q().fishFed != 0; }
bool ReceptacleLoaded() { return Q().numReceptacleLoads != 0; }
bool ChipDoorShut() { return !Q().chipPlugged; }
bool SodaCanShut() { return !Q().sodaCanOpen; }
bool BottleKeyMissing() { return !Q().bottleKeyFound; }

bool ScarecrowDone() { return Q().scarecrowDone != 0; }
bool AllPinsDown() { return Q().pinsKnocked >= 10; }
bool AllBerriesSquished() { return Q().berriesSquished >= Q().numBerries; }
bool MiceFreed() { return gPlayerStatus.miceFreed > 3; }
bool PuzzleFitted() { return Q().puzzlePiecesFitted >= 3; }
bool RedCloversCollected() { return Q().redCloversCollected >= Q().numRedClovers; }
bool FishFed() { return Q().fishFed > 3; }
bool ReceptacleFull() { return Q().numReceptacleLoads > 5; }
bool FloodMiceFreed() { return Q().floodMiceFreed >= Q().numFloodMice; }

constexpr SnailHelp kNone = {0, 0, 0};

// A hint the snail speaks near, and nothing more.
constexpr SnailQuest Hint(int16_t message, int16_t priority, bool (*shown)() = nullptr) {
    return {{message, priority, 4}, kNone, nullptr, shown, nullptr, false, kNone, 0, nullptr, nullptr, nullptr};
}

}  // namespace

const SnailQuest gSnailQuests[NUM_SNAIL_QUESTS] = {
    // 0: bring back the shell; the touch of a shell-less snail gives the reward.
    {{1, 1, 4}, kNone, nullptr, nullptr, nullptr, false, {2, 0, 6}, SNAIL_FINISH_ITEM_DONE, nullptr, nullptr,
     DoShellQuest},
    // 1: put the piece on the scarecrow.
    {{3, 1, 0.3f}, {4, 1, 0.3f}, CarryingScarecrowPiece, nullptr, ScarecrowDone, true, {5, 0, 3},
     SNAIL_FINISH_ITEM_DONE, nullptr, nullptr, nullptr},
    // 2: knock down the ten pins.
    {{6, 1, 0.3f}, {7, 1, 0.3f}, CarryingMarble, NoPinDown, AllPinsDown, true, {8, 0, 3}, SNAIL_FINISH_ITEM_DONE,
     nullptr, nullptr, nullptr},
    Hint(14, 3),
    Hint(15, 1),
    // 5: squish the berries.
    {{16, 1, 4}, kNone, nullptr, nullptr, AllBerriesSquished, false, {17, 1, 4}, SNAIL_FINISH_ITEM_DONE, nullptr,
     nullptr, nullptr},
    Hint(18, 1),
    // 7: says nothing.
    {kNone, kNone, nullptr, nullptr, nullptr, false, kNone, 0, nullptr, nullptr, nullptr},
    // 8: free the mice.
    {{25, 1, 4}, {26, 1, 4}, TwoMiceFreed, nullptr, MiceFreed, false, {27, 1, 4}, SNAIL_FINISH_ITEM_DONE, nullptr,
     nullptr, nullptr},
    // 9: fit the puzzle.
    {{30, 1, 4}, kNone, nullptr, nullptr, PuzzleFitted, false, {31, 1, 4}, SNAIL_FINISH_ITEM_DONE, nullptr, nullptr,
     nullptr},
    Hint(35, 1),
    Hint(36, 1, ChipDoorShut),
    // 12: collect the red clovers; the HUD counts them once the snail has asked.
    {{37, 1, 4}, kNone, nullptr, nullptr, RedCloversCollected, false, {38, 1, 4}, SNAIL_FINISH_ITEM_DONE,
     &QuestCounters::hudShowRedClovers, &QuestCounters::hudShowRedClovers, nullptr},
    // 13: feed the fish.
    {{39, 2, 4}, {40, 1, 4}, SomeFishFed, nullptr, FishFed, false, {41, 0, 4}, SNAIL_FINISH_UNLINK, nullptr,
     &QuestCounters::hudShowFish, nullptr},
    // 14: fill the receptacle.
    {{42, 1, 8}, {43, 1, 2}, ReceptacleLoaded, nullptr, ReceptacleFull, false, {44, 0, 3}, SNAIL_FINISH_UNLINK,
     nullptr, &QuestCounters::hudShowReceptacle, nullptr},
    // 15: light the bee hive.
    {{45, 3, 1}, kNone, nullptr, nullptr, nullptr, false, kNone, 0, nullptr, nullptr, DoHiveQuest},
    // 16: free the flood mice.
    {{50, 1, 4}, kNone, nullptr, nullptr, FloodMiceFreed, false, {51, 0, 4}, SNAIL_FINISH_UNLINK, nullptr, nullptr,
     nullptr},
    Hint(52, 1),
    Hint(53, 1, SodaCanShut),
    Hint(49, 1, BottleKeyMissing),
};
