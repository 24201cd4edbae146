// The enemy kinds: limits, stock values and the routines the shared code
// calls. A new enemy fills its row's routines from its own file. Values that
// differ by level (the dragonfly's scale on the balsa level, the park's frog)
// are set by the enemy's own maker.
#include "framework/objects/skeleton.h"
#include "framework/core/level_state.h"
#include "gameplay/enemies/enemy.h"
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
#include "gameplay/enemies/soldier.h"
#include "gameplay/enemies/tick.h"
#include "gameplay/enemies/tobble_toy.h"

const EnemyKindDef gEnemyKinds[NUM_ENEMY_KINDS] = {
    // name, skeleton, cap, obeys total, free on level, scale, health, damage,
    // spline speed, detach within, kick damage, hit anim, hit morph, hit time,
    // dead anim, dead morph, then the routines
    {"Gnome", SKELETON_TYPE_GNOME, 6, true, -1, 5.5f, 1.0f, 0.1f, 70, 700, 0, -1, 0, 0, -1, 0,
     MoveGnome, MoveEnemyOnSpline, nullptr, nullptr},
    {"HouseFly", SKELETON_TYPE_HOUSEFLY, 7, true, -1, 0.8f, 1.0f, 0.2f, 110, 400, 0, 3, 4, 0, 3, 4,
     MoveHouseFly, MoveEnemyOnSpline, nullptr, nullptr},
    {"EvilPlant", SKELETON_TYPE_EVILPLANT, 1, true, -1, 2.0f, 1.0f, 0.3f, 0, 0, 0.4f, 3, 9, 3, 4, 5,
     MoveEvilPlant, nullptr, nullptr, nullptr},
    {"Flea", SKELETON_TYPE_FLEA, 7, true, LEVEL_NUM_DOGHAIR, 1.8f, 1.1f, 0.2f, 110, 400, 0.3f, 6, 10, 2.5f, 3, 4,
     MoveFlea, MoveEnemyOnSpline, UpdateFleaOnSpline, nullptr},
    {"Tick", SKELETON_TYPE_TICK, ENEMY_NO_CAP, false, -1, 1.8f, 1.1f, 0.2f, 110, 400, 0.5f, -1, 0, 0, 4, 4,
     MoveTick, MoveEnemyOnSpline, UpdateTickOnSpline, nullptr},
    {"Soldier", SKELETON_TYPE_SOLDIER, 7, true, -1, 1.5f, 1.0f, 0.2f, 80, 400, 0.5f, 4, 10, 2.5f, 2, 4,
     MoveSoldier, MoveEnemyOnSpline, UpdateSoldierGrenade, nullptr},
    {"TobbleToy", SKELETON_TYPE_TOBBLETOY, 3, true, -1, 3.5f, 2.0f, 0.2f, 80, 800, 0.5f, 3, 10, 2.5f, 4, 4,
     MoveTobbleToy, MoveTobbleToyOnSpline, TobbleToySplineExtras, nullptr},
    {"DragonFly", SKELETON_TYPE_DRAGONFLY, 6, true, -1, 0.45f, 1.0f, 0.2f, 130, 0, 0.5f, 1, 10, 2.5f, 2, 10,
     MoveDragonFly, MoveFlyingEnemyOnSpline, UpdateDragonFlySplineBuzz, nullptr},
    // The kick, hit and death are the park frog's; the frog is kicked like a carryable.
    {"Frog", SKELETON_TYPE_FROG, 7, true, -1, 2.0f, 1.1f, 0.2f, 0, 0, 0.5f, 6, 0, 2.5f, 8, 0,
     MoveFrog, nullptr, nullptr, nullptr},
    {"Moth", SKELETON_TYPE_MOTH, ENEMY_NO_CAP, false, -1, 0.7f, 0, 0, 250, 0, 0, -1, 0, 0, -1, 0,
     MoveMoth, nullptr, nullptr, nullptr},
    {"ComputerBug", SKELETON_TYPE_COMPUTERBUG, 3, true, -1, 1.8f, 1.0f, 0.2f, 100, 400, 0, -1, 0, 0, -1, 0,
     MoveComputerBug, MoveEnemyOnSpline, UpdateComputerBugSparkles, ComputerBugZapPlayer},
    {"Roach", SKELETON_TYPE_ROACH, 6, true, -1, 1.7f, 1.1f, 0.2f, 180, 500, 0.3f, 4, 10, 2.5f, 5, 4,
     MoveRoach, MoveEnemyOnSpline, UpdateRoachHeldObject, nullptr},
    {"Ant", SKELETON_TYPE_ANT, 6, true, -1, 1.1f, 1.1f, 0.2f, 80, 0, 0.3f, 3, 10, 1.5f, 4, 0,
     MoveAnt, MoveEnemyOnSpline, UpdateAntHeldObject, nullptr},
    {"Fish", SKELETON_TYPE_FISH, 8, false, -1, 4.0f, 0, 0.4f, 0, 0, 0, -1, 0, 0, -1, 0,
     MoveFish, nullptr, nullptr, nullptr},
};
