// The hazards' and devices' rows of the terrain-item and spline-item tables.
#include "gameplay/items/devices.h"
#include "world/splines.h"
#include "world/terrain_items.h"

namespace {

constexpr uint16_t kVacuumSplineItem = 58;

}  // namespace

void RegisterDeviceItems() {
    TerrainItemAddRoutine* t = gTerrainItemAddRoutines;
    t[TERRAIN_ITEM_SPRINKLER] = AddSprinkler;
    t[TERRAIN_ITEM_FIRECRACKER] = AddFirecracker;
    t[TERRAIN_ITEM_MOUSE_TRAP] = AddMouseTrap;
    t[TERRAIN_ITEM_BOUNCE_PAD] = AddBouncePad;
    t[TERRAIN_ITEM_ROTATING_BAR] = AddRotatingBar;
    gSplineItemPrimeRoutines[kVacuumSplineItem] = PrimeVacuum;
}
