// The playroom's slot-car race: the hero's car and the snail's car run three
// laps on their own tracks after a spoken countdown; the hero steers only his
// speed, and each car's body trails its guide point so that it drifts.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "framework/objects.h"

struct SplineItem;

enum SlotCarRaceState : int32_t {
    SLOT_CAR_RACE_IDLE = 0,
    SLOT_CAR_RACE_COUNTDOWN = 1,
    SLOT_CAR_RACE_RACING = 2,
    SLOT_CAR_RACE_WON = 3,
};

constexpr int NUM_SLOT_CARS = 2;
constexpr int32_t SLOT_CAR_RACE_LAPS = 3;

// Where a car's body trails its guide point.
struct SlotCarDrift {
    Vector2D tailDir;
    Point2D tailPoint;  // x and z
    float driftAmount;
};

struct SlotCarRace {
    SlotCarRaceState state;
    float countdown;  // seconds left before the start
    int32_t laps[NUM_SLOT_CARS];  // car 0 is the player's
    uint8_t aiFinishedFirst;
    uint8_t playerWon;
    // Set with playerWon; the chipmunk reads it and clears it when it rewards the win.
    uint8_t raceWon;
    SlotCarDrift drift[NUM_SLOT_CARS];
};

extern SlotCarRace gSlotCarRace;

// The car's number and its speed in spline points a second.
inline int32_t& SlotCarNumber(ObjNode* car) { return car->Special[0]; }
inline float& SlotCarSpeed(ObjNode* car) { return car->SpecialF[0]; }

bool PrimeSlotCar(int32_t splineNum, SplineItem* item);
void ResetSlotCarRace();
// The playroom's per-frame hook: the countdown's cues and the start.
void UpdateSlotCarCountdown();
bool DoSlotCarTrigger(ObjNode* car, ObjNode* mover, uint16_t sides);
void MoveSlotCarOnSpline(ObjNode* car);
void DriveSlotCar(ObjNode* car);
void UpdateSlotCarWheels(ObjNode* car);
void AddSlotCarLights(ObjNode* car);
void RemoveSlotCarLights(ObjNode* car);
void MoveSlotCarDriver(ObjNode* driver);

// The race's rows of the spline-item table.
void RegisterSlotCarItems();
