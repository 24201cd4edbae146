/*
 * Places objects on the terrain and answers position questions about them. The move routines first
 * ask whether the object has left the active area and delete it if so; otherwise they refresh what
 * depends on its position. Slope alignment leans on the normal that a terrain height query leaves
 * in gRecentTerrainNormal, so the order of those queries matters.
 */
#include "world/terrain_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

void AlignObjectToTerrain(ObjNode* theNode, float heightOffset, const Vector3D* up) {
    float x = theNode->Coord.x, z = theNode->Coord.z;
    theNode->Coord.y = GetTerrainHeightAt(x, z) + heightOffset;
    // Copied by value before the second height query below, which would replace
    // gRecentTerrainNormal with the normal at the point ahead.
    Vector3D normal = up ? *up : gRecentTerrainNormal;

    // A point 30 ahead along the heading gives the direction on the slope.
    float r = theNode->Rot.y;
    // A rotation of 0 looks toward negative z, and a quarter turn toward negative x.
    Point3D ahead = {x - std::sin(r) * 30, 0, z - std::cos(r) * 30};
    ahead.y = GetTerrainHeightAt(ahead.x, ahead.z) + heightOffset;

    Matrix4x4 align, scale;
    SetAlignmentMatrix(&align, &normal, &theNode->Coord, &ahead);
    // Elements 12 to 14 hold the translation.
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

// Tests where the object belongs rather than where it is now, so one that has wandered can be
// judged by its home position.
bool IsObjectHomeOutOfActiveArea(const ObjNode* theNode) {
    if (theNode->StatusBits & STATUS_BIT_ALWAYS_ACTIVE) return false;
    return IsPointOutOfActiveArea(theNode->HomeCoord.x, theNode->HomeCoord.z);
}

ObjNode* MakeTerrainDrawObject() {
    ObjNode* terrain = MakeCustomDrawObject(1, DrawTerrainSuperTiles, nullptr);
    terrain->StatusBits |= STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_CULL | STATUS_BIT_NO_LIGHTING;
    ResetSuperTileActiveArea();
    return terrain;
}

// The lowest list index wins, even if another marker is crossed earlier along the path. gMoveCoord
// must hold this object's new position at the time of the call.
bool FindCrossedLineMarker(const ObjNode* theNode, int32_t* outIndex) {
    for (int32_t i = 0; i < gNumLineMarkers; i++) {
        const LineMarker& m = gLineMarkerList[i];
        float ix, iz;
        if (IntersectLineSegments2D(theNode->OldCoord.x, theNode->OldCoord.z, gMoveCoord.x, gMoveCoord.z, m.x1, m.z1,
                                    m.x2, m.z2, &ix, &iz)) {
            *outIndex = i;
            return true;
        }
    }
    *outIndex = -1;
    return false;
}

// Takes the lowest of five samples, the centre and the corners of the scaled bounding box. The box
// is not rotated, and dips between the samples go unnoticed. A corner off the map contributes a
// height of 0.
float GetMinTerrainHeightUnderModel(float x, float z, int16_t group, int16_t type, float scale) {
    GAME_ASSERT(group >= 0 && group < MAX_QV3D_GROUPS && type >= 0 && type < MAX_OBJECTS_IN_QV3D_GROUP);
    const BoundingBox& b = gQV3DModelBBoxList[group][type];
    float y = GetTerrainHeightAt(x, z);
    y = std::min(y, GetTerrainHeightAt(x + b.min.x * scale, z + b.min.z * scale));
    y = std::min(y, GetTerrainHeightAt(x + b.max.x * scale, z + b.min.z * scale));
    y = std::min(y, GetTerrainHeightAt(x + b.min.x * scale, z + b.max.z * scale));
    y = std::min(y, GetTerrainHeightAt(x + b.max.x * scale, z + b.max.z * scale));
    return y;
}

void MoveStationaryObject(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        // The node has been deleted, so nothing below may touch it.
        return;
    }
    PlaceObjectShadow(theNode);
}

void MoveStationaryObjectOnTerrain(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    // Comes first because it rewrites Coord.y, which the later steps should see.
    AlignObjectToTerrain(theNode, 0, nullptr);
    SetObjectTransformMatrix(theNode);
    UpdateCollisionBoxFromCoord(theNode);
    PlaceObjectShadow(theNode);
}
