// The garbage level's items: half-buried junk, the soda can whose pull tab
// opens a geyser that launches the hero, and the glider assembled from its
// three parts, which finishes the level.
#pragma once
#include <cstdint>

struct ObjNode;
struct TerrainItem;

// The parts fitted into the glider's two wing slots and its tail slot.
constexpr int NUM_GLIDER_SLOTS = 3;
extern ObjNode* gGliderParts[NUM_GLIDER_SLOTS];
// Level start: no part is fitted yet.
void ResetGliderParts();

bool AddGarbageScenery80(TerrainItem* item, float x, float z);
bool AddGarbageScenery81(TerrainItem* item, float x, float z);
bool AddGarbageScenery82(TerrainItem* item, float x, float z);
bool AddGarbageScenery83(TerrainItem* item, float x, float z);
bool AddGarbageScenery84(TerrainItem* item, float x, float z);

bool AddSodaCan(TerrainItem* item, float x, float z);
// The player's grab on the can's tab.
void OpenSodaCan(ObjNode* tab);
void MoveSodaCan(ObjNode* can);
void SpraySoda(ObjNode* can);

// parm[0] 0 makes the body, 1 a wing and 2 the tail.
bool AddGlider(TerrainItem* item, float x, float z);
void MoveGlider(ObjNode* body);

// Fills the garbage items' entries of the terrain-item table.
void RegisterGarbageItems();
