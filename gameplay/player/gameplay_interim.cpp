/*
 * Defines a set-up step with an empty body; calling it changes nothing.
 */
#include "gameplay/player/gameplay_interim.h"

void Interim_CountBerryItems() {}
