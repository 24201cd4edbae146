/*
 * Gives each loaded section wall a reversed twin, so it needs LoadTunnel to have filled
 * gTunnelSectionObjects first; disposing frees just the arrays the twin allocated and empties its
 * record.
 */
#include "engine/render/tunnel_file.h"

#include "framework/core/guarded_alloc.h"

MOVertexArrayData gGutterBackWalls[MAX_TUNNEL_SECTIONS] = {};

void MakeGutterBackWalls() {
    for (int32_t s = 0; s < gNumTunnelSections && s < MAX_TUNNEL_SECTIONS; s++) {
        if (!gTunnelSectionObjects[s]) continue;
        const MOVertexArrayData& wall = gTunnelSectionObjects[s]->objectData;
        MOVertexArrayData& back = gGutterBackWalls[s];
        // The struct copy borrows the wall's pointers; triangles and normals are replaced below,
        // since DisposeGutterBackWalls frees those two and must not touch the wall's.
        back = wall;
        back.triangles = static_cast<MOTriangleIndices*>(AllocPtrClear(int32_t(sizeof(MOTriangleIndices)) * wall.numTriangles));
        ReverseTriangleWinding(wall.triangles, back.triangles, wall.numTriangles);
        back.normals = nullptr;
        if (wall.normals) {
            back.normals = static_cast<Vector3D*>(AllocPtrClear(int32_t(sizeof(Vector3D)) * wall.numPoints));
            for (int32_t i = 0; i < wall.numPoints; i++)
                back.normals[i] = {-wall.normals[i].x, -wall.normals[i].y, -wall.normals[i].z};
        }
    }
}

void DisposeGutterBackWalls() {
    for (MOVertexArrayData& back : gGutterBackWalls) {
        if (back.triangles) SafeDisposePtr(back.triangles);
        if (back.normals) SafeDisposePtr(back.normals);
        back = {};
    }
}
