#include "gameplay/player/gameplay_interim.h"


void Interim_GivePlayerCheats() {}

void Interim_InitEnemyManager() {}
void Interim_InitItemsManager() {}
void Interim_InitSnakes() {}
void Interim_CountBerryItems() {}
void Interim_CountTickItems() {}
void Interim_CountFleaItems() {}
void Interim_ResetSlotCarRace() {}
void Interim_ResetFloodQuest() {}
void Interim_ResetParkQuests() {}
void Interim_UpdateSprinkler() {}
void Interim_UpdateSlotCarCountdown() {}
