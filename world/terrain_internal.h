// Shared between the terrain's own source files only.
#pragma once
#include <cstdint>

#include "world/terrain.h"

// [split][tile row][tile col][two triangles of three indices]
extern uint32_t gSuperTileTriangleTable[2][SUPERTILE_SIZE][SUPERTILE_SIZE][6];

// Supertile cell of a world position, or false off the map.
bool SuperTileCellAt(float x, float z, int32_t* row, int32_t* col);

void FreeSuperTileMemoryList();
