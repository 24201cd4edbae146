#include "gameplay/items/slot_car_race.h"

SlotCarRace gSlotCarRace = {};
