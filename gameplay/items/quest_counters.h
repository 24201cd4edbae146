// The per-level counts and flags of the levels' goals and quests; reset for
// every level and never saved.
#pragma once
#include <cstdint>

constexpr int MAX_RECEPTACLE_LOADS = 6;

struct QuestCounters {
    int32_t antHillsDestroyed;
    int32_t numAntHills;
    int32_t numTrappedMice;
    int32_t numFloodMice;
    int32_t floodMiceFreed;
    int32_t numRedClovers;
    int32_t redCloversCollected;
    int32_t puzzlePiecesFitted;
    int32_t numReceptacleLoads;
    uint8_t receptacleLoads[MAX_RECEPTACLE_LOADS];  // model index - 1 of each delivered load
    uint8_t hudShowRedClovers;
    uint8_t hudShowReceptacle;
    uint8_t hudShowFish;
    int32_t berriesSquished;
    int32_t numBerries;
    int32_t pinsKnocked;
    int32_t fishFed;
    uint8_t scarecrowDone;
    uint8_t chipPlugged;
    uint8_t sodaCanOpen;
    uint8_t bottleKeyFound;
    uint8_t hiveLit;
    int32_t numKindlingAtHive;
    int32_t numBeesOut;
    int32_t fleasKilled;
    int32_t numFleas;
    int32_t ticksKilled;
    int32_t numTicks;
};

extern QuestCounters gQuestCounters;
