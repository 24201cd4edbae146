/*
 * Turns one tile edge length into the world scales the rest of the terrain code reads, and fills
 * the index table for both ways of splitting a tile. Sizes and their reciprocals are set together,
 * so a new tile size must go through SetTerrainTileSize.
 */
#include "world/terrain.h"
#include "world/terrain_internal.h"

float gTerrainPolygonSize, gOneOver_TerrainPolygonSize;
float gTerrainSuperTileUnitSize, gOneOver_TerrainSuperTileUnitSize;
float gMapToUnitValue, gOneOver_MapToUnitValue;
int32_t gSuperTileActiveRange = 4;
bool gExtraDetail = true;

uint32_t gSuperTileTriangleTable[2][SUPERTILE_SIZE][SUPERTILE_SIZE][6];

void SetTerrainTileSize(float tileEdge) {
    gTerrainPolygonSize = tileEdge;
    gOneOver_TerrainPolygonSize = 1.0f / tileEdge;
    gTerrainSuperTileUnitSize = tileEdge * SUPERTILE_SIZE;
    gOneOver_TerrainSuperTileUnitSize = 1.0f / gTerrainSuperTileUnitSize;
    // A tile edge is 16 map units: at 150 world units per tile, one map unit is 9.375.
    gMapToUnitValue = tileEdge * 0.0625f;
    gOneOver_MapToUnitValue = 1.0f / gMapToUnitValue;
    gSuperTileActiveRange = 4;
}

void InitTerrainConstants() {
    SetTerrainTileSize(150.0f);

    // Each split's two triangles, wound so (P - R) x (Q - R) points up.
    for (uint32_t i = 0; i < SUPERTILE_SIZE; i++) {
        for (uint32_t j = 0; j < SUPERTILE_SIZE; j++) {
            const uint32_t b = (SUPERTILE_SIZE + 1) * i + j;
            // Split 0 cuts from b to b + 10, split 1 from b + 1 to b + 9.
            const uint32_t split0[6] = {b + 9, b + 10, b, b + 10, b + 1, b};
            const uint32_t split1[6] = {b + 1, b, b + 9, b + 10, b + 1, b + 9};
            for (int k = 0; k < 6; k++) {
                gSuperTileTriangleTable[0][i][j][k] = split0[k];
                gSuperTileTriangleTable[1][i][j][k] = split1[k];
            }
        }
    }
}
