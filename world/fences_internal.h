// Fixed mesh storage of the fences, shared by the builder and the drawing.
#pragma once
#include "engine/render/metaobjects.h"
#include "world/fences.h"

constexpr int MAX_FENCE_POINTS = 2 * MAX_NUBS_IN_FENCE;

struct FenceMeshStorage {
    MOVertexArrayData front, back;
    Point3D points[MAX_FENCE_POINTS];
    TexCoord uvs[MAX_FENCE_POINTS];
    ColorRGBA8 colors[MAX_FENCE_POINTS];
    Vector3D normals[MAX_FENCE_POINTS];
    Vector3D backNormals[MAX_FENCE_POINTS];
    MOTriangleIndices triangles[MAX_FENCE_POINTS - 2];
    MOTriangleIndices backTriangles[MAX_FENCE_POINTS - 2];
};

extern FenceMeshStorage gFenceMeshes[MAX_FENCES];

// The fence draw object's routine, with the level's distance-fade range.
void DrawAllFencesFaded(float fadeStart, float fadeEnd);
