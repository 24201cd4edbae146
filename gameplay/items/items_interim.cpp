/*
 * Both routines have empty bodies, so calling them changes nothing.
 */
#include "gameplay/items/items_interim.h"

void Interim_ResetRideItem() {}
void Interim_LightHiveKindling() {}
