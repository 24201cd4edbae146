#include "gameplay/player/gameplay_routines.h"

#include "gameplay/enemies/evil_plant.h"
#include "gameplay/enemies/gnome.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/terrain_items.h"

void RegisterGameplayRoutines() {
    RegisterCarryableItems();
    RegisterTerrainItems();
    RegisterPOWItems();
    RegisterDeviceItems();
    RegisterGnomeItems();
    RegisterEvilPlantItems();
}
