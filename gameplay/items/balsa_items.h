// The balsa level's terrain items: the ant hills the plane bombs and the
// clouds high over the ground.
#pragma once

struct ObjNode;
struct TerrainItem;

bool AddAntHill(TerrainItem* item, float x, float z);
void MoveDestroyedAntHill(ObjNode* hill);
bool AddCloud(TerrainItem* item, float x, float z);

// Fills the balsa items' entries of the terrain-item table.
void RegisterBalsaItems();
