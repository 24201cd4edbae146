#include "world/terrain_objects.h"

#include <cmath>

#include "engine/math3d.h"
#include "framework/objects.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

void AlignObjectToTerrain(ObjNode* theNode, float heightOffset, const Vector3D* up) {
    float x = theNode->Coord.x, z = theNode->Coord.z;
    theNode->Coord.y = GetTerrainHeightAt(x, z) + heightOffset;
    Vector3D normal = up ? *up : gRecentTerrainNormal;

    // A point 30 ahead along the heading gives the direction on the slope.
    float r = theNode->Rot.y;
    Point3D ahead = {x - std::sin(r) * 30, 0, z - std::cos(r) * 30};
    ahead.y = GetTerrainHeightAt(ahead.x, ahead.z) + heightOffset;

    Matrix4x4 align, scale;
    SetAlignmentMatrix(&align, &normal, &theNode->Coord, &ahead);
    align.value[12] = theNode->Coord.x;
    align.value[13] = theNode->Coord.y;
    align.value[14] = theNode->Coord.z;
    SetMatrixScale(&scale, theNode->Scale.x, theNode->Scale.y, theNode->Scale.z);
    MatrixMultiply(&scale, &align, &theNode->BaseTransformMatrix);
}

bool IsObjectOutOfActiveArea(const ObjNode* theNode) {
    if (theNode->StatusBits & STATUS_BIT_ALWAYS_ACTIVE) return false;
    return IsPointOutOfActiveArea(theNode->Coord.x, theNode->Coord.z);
}

bool IsObjectHomeOutOfActiveArea(const ObjNode* theNode) {
    if (theNode->StatusBits & STATUS_BIT_ALWAYS_ACTIVE) return false;
    return IsPointOutOfActiveArea(theNode->HomeCoord.x, theNode->HomeCoord.z);
}
