// The per-level counters that items raise and the quests, the HUD and the
// bonus screen read. They live for one level and are never saved.
#pragma once
#include <cstdint>

constexpr int MAX_RECEPTACLE_LOADS = 6;

struct QuestCounters {
    int32_t antHillsDestroyed, numAntHills;
    int32_t numTrappedMice, numFloodMice, floodMiceFreed;
    int32_t numRedClovers, redCloversCollected;
    int32_t puzzlePiecesFitted;
    int32_t numReceptacleLoads;
    uint8_t receptacleLoads[MAX_RECEPTACLE_LOADS];
    uint8_t hudShowRedClovers, hudShowReceptacle, hudShowFish;
    int32_t berriesSquished, numBerries;
    int32_t pinsKnocked;
    int32_t fishFed;
    uint8_t scarecrowDone;
    uint8_t chipPlugged;
    uint8_t sodaCanOpen;
    uint8_t bottleKeyFound;
    uint8_t hiveLit;
    int32_t numKindlingAtHive, numBeesOut;
    int32_t fleasKilled, numFleas, ticksKilled, numTicks;
};

extern QuestCounters gQuestCounters;

// Items of a type in the level's item list.
int32_t CountTerrainItemsOfType(uint16_t type);
void CountAntHillItems();
void CountMouseTrapItems();
// The sidewalk's berries, none squished yet.
void CountBerryItems();
