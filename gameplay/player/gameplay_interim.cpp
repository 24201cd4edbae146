#include "gameplay/player/gameplay_interim.h"

void Interim_CountBerryItems() {}
void Interim_CountTickItems() {}
void Interim_CountFleaItems() {}
