// The ground of a terrain level: tile constants, the supertile pool that
// builds meshes around the camera, and the height queries every moving thing
// uses.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/render/metaobjects.h"
#include "world/terrain_data.h"

constexpr int SUPERTILE_SIZE = 8;  // tiles along each edge
constexpr int MAX_SUPERTILES = 648;
constexpr int SUPERTILE_POINTS = (SUPERTILE_SIZE + 1) * (SUPERTILE_SIZE + 1);
constexpr int SUPERTILE_TRIANGLES = SUPERTILE_SIZE * SUPERTILE_SIZE * 2;
constexpr float TERRAIN_NO_HEIGHT = -10000.0f;

extern float gTerrainPolygonSize, gOneOver_TerrainPolygonSize;
extern float gTerrainSuperTileUnitSize, gOneOver_TerrainSuperTileUnitSize;
extern float gMapToUnitValue, gOneOver_MapToUnitValue;
extern int32_t gSuperTileActiveRange;
extern bool gExtraDetail;

// Set by LoadPlayfield so supertiles built while the level is set up draw at
// once; the level frame loop clears it at the end of every frame.
extern bool gSuperTilesDrawAtOnce;

constexpr uint8_t SUPERTILE_BUILT = 1;
constexpr uint8_t SUPERTILE_DRAW = 2;

struct SuperTileStatus {
    int16_t superTileIndex;
    uint8_t flags;   // SUPERTILE_BUILT, SUPERTILE_DRAW
    uint8_t active;  // in the active area this frame
};

struct SuperTile {
    uint8_t drawDelay;
    uint8_t isUsed;
    MOVertexArrayData meshData;  // slices of the shared mesh blocks
    BoundingBox bBox;
};

extern SuperTile gSuperTileList[MAX_SUPERTILES];
extern int32_t gNumFreeSuperTiles;
extern SuperTileStatus** gSuperTileStatusGrid;  // [deep][wide]
extern uint8_t** gTileSplitGrid;                 // [depth][width]
extern float** gVertexShadingGrid;               // [depth + 1][width + 1]
extern Vector3D gRecentTerrainNormal;

extern MOMaterialObject* gSuperTileTextureObjects[MAX_SUPERTILE_TEXTURES];

void InitTerrainConstants();
void SetTerrainTileSize(float tileEdge);

void CreateSuperTileMemoryList();
void CalcTileSplitDiagonals();
void AllocSuperTileGrid();

// Forgets the previous active-area origin, so the next update counts as a jump.
void ResetSuperTileActiveArea();
void UpdateActiveSuperTiles(float x, float z);
int32_t BuildSuperTileMesh(int32_t tileCol, int32_t tileRow);
void CalcSuperTileNormals(MOVertexArrayData* mesh, int32_t tileRow, int32_t tileCol);
void CalcTileTriangleNormals(int32_t row, int32_t col, Vector3D* n1, Vector3D* n2);
// Supertiles drawn in the last draw pass.
extern int32_t gNumSuperTilesDrawn;

// Draw routine of the terrain object.
struct ObjNode;
void DrawTerrainSuperTiles(ObjNode* theNode);
// The draw pass's last step: hands back every built supertile that was not
// drawn this frame, then clears the draw flags unless told to keep them.
void ReleaseUndrawnSuperTiles(bool keepDrawFlags);

float GetTerrainHeightAt(float x, float z);

void DisposeTerrainData();
