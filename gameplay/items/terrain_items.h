// The plain terrain items of the open levels: the level-start reset of the
// item side of gameplay, the sky dome, swaying foliage, static scenery, wall
// pieces, things floating on water, key doors, the bottle and the level exit.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

// The key door's and the bottle's Mode values.
enum { KEY_DOOR_SHUT = 0, KEY_DOOR_OPENING = 1, KEY_DOOR_OPEN = 2 };
constexpr int32_t BOTTLE_BREAKING_STAGE = 5;
constexpr int NUM_KEYS = 3;

void InitItemsManager();
// Fills this family's entries of the terrain-item table.
void RegisterTerrainItems();

ObjNode* MakeSkyDome();
void DrawSkyDome(ObjNode* theNode);

// A display-group object of the model at (x, y, z), or null when the group
// has no such model; the common recipe of every scenery object.
ObjNode* MakeItemModel(int group, int type, float x, float y, float z, float scale, float rotY, int16_t slot,
                       uint32_t statusBits, void (*moveCall)(ObjNode*));

bool AddFoliage5(TerrainItem* item, float x, float z);
bool AddFoliage6(TerrainItem* item, float x, float z);
bool AddFoliage8(TerrainItem* item, float x, float z);
bool AddFoliage29(TerrainItem* item, float x, float z);
bool AddFoliage20(TerrainItem* item, float x, float z);
void MoveFoliage(ObjNode* theNode);

bool AddScenery17(TerrainItem* item, float x, float z);
bool AddScenery18(TerrainItem* item, float x, float z);
bool AddScenery21(TerrainItem* item, float x, float z);
bool AddScenery30(TerrainItem* item, float x, float z);
bool AddScenery34(TerrainItem* item, float x, float z);
bool AddScenery44(TerrainItem* item, float x, float z);
bool AddWallPiece(TerrainItem* item, float x, float z);
// The solid sides of a wall piece from its parm bytes.
uint32_t WallPieceCBits(uint8_t parm0, uint8_t parm3);

bool AddLevelExit(TerrainItem* item, float x, float z);
bool DoLevelExitTrigger(ObjNode* exitObj, ObjNode* mover, uint16_t sides);

bool AddKeyDoor(TerrainItem* item, float x, float z);
bool DoKeyDoorTrigger(ObjNode* door, ObjNode* mover, uint16_t sides);
void MoveKeyDoor(ObjNode* door);

bool AddBottle(TerrainItem* item, float x, float z);
bool HurtBottle(ObjNode* bottle, float damage);
void MoveBottle(ObjNode* bottle);

bool AddFloater31(TerrainItem* item, float x, float z);
bool AddFloater32(TerrainItem* item, float x, float z);
bool AddRaft(TerrainItem* item, float x, float z);
void MoveFloater31(ObjNode* theNode);
void MoveFloater32(ObjNode* theNode);
void MoveRaft(ObjNode* theNode);

bool AddFloatingPad(TerrainItem* item, float x, float z);
bool DoFloatingPadTrigger(ObjNode* pad, ObjNode* mover, uint16_t sides);
void MoveFloatingPad(ObjNode* pad);
