/*
 * Gathers the registration of the item and enemy families behind one call, so the caller needs no
 * knowledge of the separate families. Each family fills its own entries through its Register
 * function, and this file keeps no state of its own.
 */
#include "gameplay/player/gameplay_routines.h"

#include "gameplay/enemies/ant.h"
#include "gameplay/enemies/computer_bug.h"
#include "gameplay/enemies/dragonfly.h"
#include "gameplay/enemies/evil_plant.h"
#include "gameplay/enemies/fish.h"
#include "gameplay/enemies/flea.h"
#include "gameplay/enemies/frog.h"
#include "gameplay/enemies/gnome.h"
#include "gameplay/enemies/house_fly.h"
#include "gameplay/enemies/moth.h"
#include "gameplay/enemies/roach.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/enemies/soldier.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/enemies/tobble_toy.h"
#include "gameplay/items/bee_hive.h"
#include "gameplay/items/balsa_items.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/chipmunk.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/items/ride_item.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/items/snail.h"
#include "gameplay/items/terrain_items.h"

// Runs each family's registration once, in a fixed order. It has to run before a level looks its
// items up in the table, since the entries are filled by these calls at run time. A new family
// needs both its header above and its call here.
void RegisterGameplayRoutines() {
    RegisterCarryableItems();
    RegisterTerrainItems();
    RegisterPOWItems();
    RegisterDeviceItems();
    RegisterGnomeItems();
    RegisterHouseFlyItems();
    RegisterFleaItems();
    RegisterTickItems();
    RegisterRoachItems();
    RegisterEvilPlantItems();
    RegisterSnailItems();
    RegisterSnakeItems();
    RegisterSoldierItems();
    RegisterTobbleToyItems();
    RegisterQuestObjectItems();
    RegisterGarbageItems();
    RegisterMoreItems();
    RegisterFishItems();
    RegisterBeeHiveItems();
    RegisterChipmunkItems();
    RegisterRideItems();
    RegisterSlotCarItems();
    RegisterBalsaItems();
    RegisterMothItems();
    RegisterComputerBugItems();
    RegisterDragonFlyItems();
    RegisterFrogItems();
    RegisterAntItems();
}
