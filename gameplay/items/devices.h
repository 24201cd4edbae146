// The open levels' hazards and devices: the firecracker, mouse traps, the
// sprinkler and its shared spray cycle, the bounce pad, the rotating bar and
// the vacuum cleaner.
#pragma once
#include <cstdint>

struct ObjNode;
struct SplineItem;
struct TerrainItem;

enum SprinklerState {
    SPRINKLER_IDLE = 0,
    SPRINKLER_RISING = 1,
    SPRINKLER_SPRAYING = 2,
    SPRINKLER_SINKING = 3,
};

// One spray cycle shared by every sprinkler of the level.
struct SprinklerCycle {
    SprinklerState state;
    float sprayTimer;
    float waterHeight;  // how far the heads are raised, 0-240
};

extern SprinklerCycle gSprinkler;
// The vacuum that has caught the player.
extern ObjNode* gVacuumObject;

void InitSprinklerState();
// The garden's per-frame hook: the cycle never advances elsewhere.
void UpdateSprinkler();
bool AddSprinkler(TerrainItem* item, float x, float z);
void MoveSprinkler(ObjNode* sprinkler);

bool AddFirecracker(TerrainItem* item, float x, float z);
void MoveFirecracker(ObjNode* firecracker);

bool AddMouseTrap(TerrainItem* item, float x, float z);
bool DoMouseTrapTrigger(ObjNode* trap, ObjNode* mover, uint16_t sides);
void KickMouseTrap(ObjNode* kicker, ObjNode* trap);
void MoveMouseTrap(ObjNode* trap);
// The player's grab that found nothing to pick up: frees the mouse of the
// first sprung trap his reach crosses.
void FreeTrappedMouse(ObjNode* player);
void MoveFreedMouse(ObjNode* mouse);

bool AddBouncePad(TerrainItem* item, float x, float z);
bool DoBouncePadTrigger(ObjNode* top, ObjNode* mover, uint16_t sides);
void MoveBouncePad(ObjNode* base);

bool AddRotatingBar(TerrainItem* item, float x, float z);
void MoveRotatingBar(ObjNode* base);
// Throws the player (when given) and the creature (when given) away from the bar.
void RotatingBarHitObject(ObjNode* bar, ObjNode* player, ObjNode* creature);

bool PrimeVacuum(int32_t splineNum, SplineItem* item);
void MoveVacuumOnSpline(ObjNode* vacuum);

// Fills the devices' entries of the terrain-item and spline-item tables.
void RegisterDeviceItems();
