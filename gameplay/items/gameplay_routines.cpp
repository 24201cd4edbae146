/*
 * Fills gameplay's item entries by handing the whole job to RegisterCarryableItems.
 */
#include "gameplay/items/gameplay_routines.h"

#include "gameplay/items/carryables.h"

void RegisterGameplayRoutines() { RegisterCarryableItems(); }
