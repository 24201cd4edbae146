// More terrain items of the later levels: their scenery, the push block the
// hero shoves along the axes, the glowing object, the closet's silicon door
// with its three chips, and the bumble bee that flies off with a bag.
#pragma once
#include <cstdint>

struct ObjNode;
struct SplineItem;
struct TerrainItem;

bool AddScenery64(TerrainItem* item, float x, float z);
bool AddStackedScenery55(TerrainItem* item, float x, float z);
bool AddStackedScenery66(TerrainItem* item, float x, float z);
bool AddScenery71(TerrainItem* item, float x, float z);
bool AddScenery59(TerrainItem* item, float x, float z);
bool AddScenery49(TerrainItem* item, float x, float z);
bool AddScenery67(TerrainItem* item, float x, float z);
bool AddScenery75(TerrainItem* item, float x, float z);
bool AddScenery73(TerrainItem* item, float x, float z);
bool AddScenery47(TerrainItem* item, float x, float z);
bool AddFloater70(TerrainItem* item, float x, float z);
void MoveFloater70(ObjNode* floater);
bool AddLongObject50(TerrainItem* item, float x, float z);

bool AddGlowObject(TerrainItem* item, float x, float z);
void MoveGlowObject(ObjNode* glow);

bool AddPushBlock(TerrainItem* item, float x, float z);
bool DoPushBlockTrigger(ObjNode* block, ObjNode* mover, uint16_t sides);
void MovePushBlock(ObjNode* block);

// Made by the key door's item on the closet.
bool AddSiliconDoor(TerrainItem* item, float x, float z);
bool DoSiliconDoorTrigger(ObjNode* door, ObjNode* mover, uint16_t sides);
void PlugChipIntoDoor(ObjNode* chip, ObjNode* door);
void MoveSiliconDoor(ObjNode* door);
// The chips plugged in so far, by kind 8, 9 and 10: bits 2, 4 and 8 of the
// door's own chip mask, kept apart from its item's flags.
int32_t& SiliconDoorChipMask(ObjNode* door);

bool PrimeBumbleBee(int32_t splineNum, SplineItem* item);
void MoveBumbleBeeOnSpline(ObjNode* bee);

// Fills these items' entries of the terrain-item and spline-item tables.
void RegisterMoreItems();
