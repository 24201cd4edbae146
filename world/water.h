// Water: flat translucent patches at a fixed height, with the questions every
// mover asks (over water? how high? in it?).
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/render/metaobjects.h"

constexpr int MAX_WATER = 60;
constexpr int MAX_NUBS_IN_WATER = 80;
constexpr int NUM_WATER_TYPES = 3;
constexpr uint32_t WATER_FLAG_FIXED_HEIGHT = 1;
constexpr float WATER_RISE_LIMIT = 270;

// Mesh storage of one patch: the nubs at the surface height, then the centre.
struct WaterMesh {
    int32_t numPoints, numTriangles;
    Point3D points[MAX_NUBS_IN_WATER + 1];
    TexCoord uvs[2][MAX_NUBS_IN_WATER + 1];
    uint32_t triangles[MAX_NUBS_IN_WATER * 3];
};

struct WaterTypeInfo {
    int16_t spriteNum;  // in the global sprite group
    float alpha;
    bool additive;
    float scroll[2][2];  // per layer, u and v per second
};
extern const WaterTypeInfo kWaterTypes[NUM_WATER_TYPES];

extern float gWaterBaseHeights[MAX_WATER];
extern BoundingBox gWaterBBoxes[MAX_WATER];  // max.y is the current surface
extern WaterMesh gWaterMeshStorage[MAX_WATER];

// Called each frame a point of rising water is held at its cap; gameplay
// sends the carrier dragonfly from here while the flood quest is unfinished.
extern void (*gWaterHeldAtCapCallback)();

// Converts the patches read from the terrain file into surfaces and meshes.
void PrimeWaterPatches();
void MakeWaterGeometry();

bool GetWaterHeightAt(float x, float z, float* y);
bool IsPointOverWater(float x, float z);
// The first patch whose rectangle holds (x, z) with its surface at or above y, or -1.
int32_t FindWaterPatchUnder(float x, float y, float z);

void RaiseWaterLevel();
void ResetWaterLevel();

struct ObjNode;
extern MOVertexArrayData gWaterMeshes[MAX_WATER];
// Patches drawn in the last draw pass.
extern int32_t gNumWaterDrawn;

// Makes the ripple and rain effects, primes the patches and makes the water
// object, which it returns.
ObjNode* PrimeTerrainWater();
void DrawWaterPatches(ObjNode* theNode);
bool CheckObjectInWater(ObjNode* theNode, float x, float y, float z, int32_t* outPatch);
void FreeWaterData();
