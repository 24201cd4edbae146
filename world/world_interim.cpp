/*
 * Answers the world queries as if a level had no water, fences or splines, clearing the matching
 * status bits where an object is passed in.
 */
#include "world/world_interim.h"

#include "framework/objects.h"

int32_t gLevelNum = 0;

bool GetWaterHeightAt(float, float, float* outY) {
    if (outY) *outY = 0;
    return false;
}

bool CheckObjectInWater(ObjNode* theNode, float, float, float, int32_t* outPatch) {
    theNode->StatusBits &= ~STATUS_BIT_IN_WATER;
    if (outPatch) *outPatch = 0;
    return false;
}

bool PushOutOfFences(ObjNode*) {
    return false;
}

bool LineSegmentHitsFence(const Point3D*, const Point3D*, Point3D*, bool*, float*) {
    return false;
}

// False reports that nothing was removed, though the bit is cleared.
bool RemoveFromSplineObjectList(ObjNode* theNode) {
    theNode->StatusBits &= ~STATUS_BIT_ON_SPLINE;
    return false;
}

void ClearSplineObjectList() {}
