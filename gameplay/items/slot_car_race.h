// The playroom's slot-car race record, which the key chipmunk reads for its
// reward after a won race.
#pragma once
#include <cstdint>

#include "engine/engine.h"

enum SlotCarRaceState : int32_t {
    SLOT_CAR_RACE_IDLE = 0,
    SLOT_CAR_RACE_COUNTDOWN = 1,
    SLOT_CAR_RACE_RACING = 2,
    SLOT_CAR_RACE_WON = 3,
};

constexpr int NUM_SLOT_CARS = 2;

struct SlotCarRace {
    SlotCarRaceState state;
    float countdown;
    int32_t laps[NUM_SLOT_CARS];
    uint8_t aiFinishedFirst;
    uint8_t playerWon;
    // Set with playerWon; the chipmunk clears it when it gives its reward.
    uint8_t raceWon;
    Vector2D tailDir[NUM_SLOT_CARS];
    Point2D tailPoint[NUM_SLOT_CARS];
    float driftAmount[NUM_SLOT_CARS];
};

extern SlotCarRace gSlotCarRace;
