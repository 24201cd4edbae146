// The tables a terrain file fills: its size, the supertile texture grid, the
// height grid, the terrain items, splines, water patches and line markers.
// Positions are world units once primed (see the readers and primers).
#pragma once
#include <cstdint>

#include "engine/engine.h"

constexpr int MAX_SUPERTILE_TEXTURES = 2500;
constexpr int MAX_LINEMARKERS = 20;
constexpr int MAX_WATER_NUBS_IN_FILE = 100;

constexpr uint16_t ITEM_FLAG_IN_USE = 1;
constexpr uint16_t ITEM_FLAG_DONE = 2;

struct TerrainItem {
    int32_t x, z;
    uint16_t type;
    uint8_t parm[4];
    uint16_t flags;
};

struct SplineItem {
    float placement;  // 0..1 along the spline
    uint16_t type;
    uint8_t parm[4];
    uint16_t flags;
};

struct SplinePoint {
    float x, z;
};

struct Spline {
    int32_t numPoints;
    int32_t numItems;
    SplinePoint* points;
    SplineItem* items;
    int16_t bBox[4];
};

struct LineMarker {
    float x1, x2, z1, z2;
};

struct WaterPatch {
    uint16_t type;
    uint32_t flags;
    int32_t height;
    int16_t numNubs;
    Point2D nubs[MAX_WATER_NUBS_IN_FILE];  // x, z
    float hotSpotX, hotSpotZ;
    int16_t bBox[4];
};

extern int32_t gTerrainTileWidth, gTerrainTileDepth;
extern int32_t gTerrainUnitWidth, gTerrainUnitDepth;
extern int32_t gNumSuperTilesWide, gNumSuperTilesDeep;

extern int16_t** gSuperTileTextureGrid;  // [deep][wide], -1 = no terrain
extern float** gMapYCoords;              // [depth + 1][width + 1]
extern float** gMapYCoordsOriginal;

extern TerrainItem* gMasterItemList;
extern int32_t gNumTerrainItems;

extern Spline* gSplineList;
extern int32_t gNumSplines;

extern WaterPatch* gWaterList;
extern int32_t gNumWaterPatches;

extern LineMarker gLineMarkerList[MAX_LINEMARKERS];
extern int32_t gNumLineMarkers;

extern int32_t gNumUniqueSuperTiles;
