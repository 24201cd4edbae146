/*
 * Defines the shared terrain tables in their empty state, zero counts and null pointers, which is
 * what the reader demands of its grids and lists before it fills them.
 */
#include "world/terrain_data.h"

int32_t gTerrainTileWidth = 0, gTerrainTileDepth = 0;
int32_t gTerrainUnitWidth = 0, gTerrainUnitDepth = 0;
int32_t gNumSuperTilesWide = 0, gNumSuperTilesDeep = 0;

int16_t** gSuperTileTextureGrid = nullptr;
float** gMapYCoords = nullptr;
float** gMapYCoordsOriginal = nullptr;

TerrainItem* gMasterItemList = nullptr;
int32_t gNumTerrainItems = 0;

Spline* gSplineList = nullptr;
int32_t gNumSplines = 0;

WaterPatch* gWaterList = nullptr;
int32_t gNumWaterPatches = 0;

LineMarker gLineMarkerList[MAX_LINEMARKERS];
int32_t gNumLineMarkers = 0;

int32_t gNumUniqueSuperTiles = 0;
