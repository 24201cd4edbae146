#include "gameplay/items/item_routines.h"

#include "world/splines.h"
#include "world/terrain_items.h"

void InstallItemRoutines() {
    // No gameplay item or creature is placed from the terrain or a spline
    // yet; the effects register the bubble vents themselves (InitEffects).
}
