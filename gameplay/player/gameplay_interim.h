// Stand-ins for the gameplay routines the level loop calls before the player,
// the enemies, the items and the quests exist. Each is named for the routine
// that replaces it; the level loop switches over when that exists and the
// stand-in goes.
#pragma once

// The per-level set-up step CountBerryItems (sidewalk).
void Interim_CountBerryItems();
