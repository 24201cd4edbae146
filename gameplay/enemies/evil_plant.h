// The evil plant of the garden: grows out of the lawn while the sprinkler
// sprays, walks toward the player and spits fans of seeds at him.
#pragma once

struct ObjNode;
struct TerrainItem;

enum {
    EVIL_PLANT_ANIM_GROW = 0,
    EVIL_PLANT_ANIM_WALK = 1,
    EVIL_PLANT_ANIM_SHOOT = 2,
    EVIL_PLANT_ANIM_HIT = 3,
    EVIL_PLANT_ANIM_DEAD = 4
};

// At most this many plants are alive at once.
constexpr int EVIL_PLANT_MAX_ALIVE = 2;

bool AddEvilPlantSpawner(TerrainItem* item, float x, float z);
void MoveEvilPlantSpawner(ObjNode* spawner);
ObjNode* MakeEvilPlant(float x, float z, int anim);
void MoveEvilPlant(ObjNode* plant);
bool HurtEvilPlant(ObjNode* plant, float damage);
void KickEvilPlant(ObjNode* kicker, ObjNode* plant);
// A fan of six seeds from the muzzle on joint 5 or 8.
void ShootEvilPlantSeeds(ObjNode* plant, int joint);
void MoveEvilPlantSeed(ObjNode* seed);
void RegisterEvilPlantItems();
