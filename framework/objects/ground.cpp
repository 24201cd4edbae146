/*
 * Holds the ground routine pointers, null until installed, so a caller has to test a pointer
 * before calling through it.
 */
#include "framework/objects/ground.h"

float (*gTerrainHeightRoutine)(float x, float z) = nullptr;
void (*gAlignToTerrainRoutine)(ObjNode* theNode, float heightOffset, const Vector3D* up) = nullptr;
bool (*gWaterHeightRoutine)(float x, float z, float* y) = nullptr;
bool (*gObjectInWaterRoutine)(ObjNode* theNode, float x, float y, float z, int32_t* outPatch) = nullptr;
bool (*gPushOutOfFencesRoutine)(ObjNode* theNode) = nullptr;
bool (*gSegmentHitsFenceRoutine)(const Point3D* from, const Point3D* to, Point3D* outPoint, bool* outOverTop,
                                 float* outTopHeight) = nullptr;
