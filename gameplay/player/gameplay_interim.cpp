#include "gameplay/player/gameplay_interim.h"

void Interim_CountBerryItems() {}
void Interim_ResetSlotCarRace() {}
void Interim_UpdateSlotCarCountdown() {}
