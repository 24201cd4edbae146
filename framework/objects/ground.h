// The ground under the objects: the world installs its terrain, water and
// fences here when the game starts (InstallWorldRoutines), so collision and
// shadows can meet them without knowing the world. Where a routine is not
// installed there is no such surface.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

extern float (*gTerrainHeightRoutine)(float x, float z);
extern void (*gAlignToTerrainRoutine)(ObjNode* theNode, float heightOffset, const Vector3D* up);
extern bool (*gWaterHeightRoutine)(float x, float z, float* y);
extern bool (*gObjectInWaterRoutine)(ObjNode* theNode, float x, float y, float z, int32_t* outPatch);
extern bool (*gPushOutOfFencesRoutine)(ObjNode* theNode);
extern bool (*gSegmentHitsFenceRoutine)(const Point3D* from, const Point3D* to, Point3D* outPoint,
                                        bool* outOverTop, float* outTopHeight);
