// Interim stand-ins for the world queries the object and collision code calls,
// until water, fences, splines and the level loop exist. Each gives the answer
// of a level with none of them.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

// The level being played (the level loop's).
extern int32_t gLevelNum;

bool GetWaterHeightAt(float x, float z, float* outY);
bool CheckObjectInWater(ObjNode* theNode, float x, float y, float z, int32_t* outPatch);

bool PushOutOfFences(ObjNode* theNode);
bool LineSegmentHitsFence(const Point3D* from, const Point3D* to, Point3D* outHit, bool* outOverTop,
                          float* outTopY);

bool RemoveFromSplineObjectList(ObjNode* theNode);
void ClearSplineObjectList();
