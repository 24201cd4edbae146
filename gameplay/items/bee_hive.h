// The park's bee hive and the kindling laid by it: enough kindling at the
// shut hive becomes a buddy-bug target; lit, it smokes the bees out, the door
// opens, 51 bees fly away and the hive's entrance ends the level.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct TerrainItem;

constexpr int BEE_HIVE_MODEL = 25;
constexpr int BEE_HIVE_DOOR_MODEL = 26;
constexpr int KINDLING_MODEL = 23;  // + piece 0 or 1
constexpr int NUM_KINDLING_PIECES = 2;
// Claimed kindling a buddy bug can set alight once this many lay there in the last frame.
constexpr int32_t KINDLING_TO_LIGHT = 5;
constexpr int32_t BEES_IN_HIVE = 51;

bool AddBeeHive(TerrainItem* item, float x, float z);
void MoveBeeHive(ObjNode* hive);
void MoveHiveBee(ObjNode* bee);
// The hive's points in the world: its entrance and where the bees come out.
void FindHiveEntrance(ObjNode* hive, Point3D* out);
// The door's opening angle, 0 shut to pi/2 open.
float& HiveDoorAngle(ObjNode* door);
// A buddy bug striking claimed kindling lights the hive.
void LightHiveKindling();

bool AddKindling(TerrainItem* item, float x, float z);
void MoveKindling(ObjNode* kindling);
void MoveBurningKindling(ObjNode* kindling);

void RegisterBeeHiveItems();
