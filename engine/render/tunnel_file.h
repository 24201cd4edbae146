// The tunnel levels' data file (".tun"): the tube's sections, its texture,
// the centre line and the items placed along it.
#pragma once
#include <cstdint>

#include "engine/render/metaobjects.h"
#include "toolbox/types.h"

constexpr int32_t MAX_TUNNEL_SECTIONS = 140;

// Same layout as in the file (56 bytes).
struct TunnelItem {
    int32_t type;  // level model number
    int32_t splineIndex;
    int32_t spare;
    float scale;
    float rotX, rotY, rotZ;
    float offsetX, offsetY, offsetZ;  // from the spline point
    uint32_t parms[4];
};
static_assert(sizeof(TunnelItem) == 56);

// Same layout as in the file (24 bytes).
struct TunnelSplinePoint {
    Point3D point;
    Vector3D vector;
};
static_assert(sizeof(TunnelSplinePoint) == 24);

extern int32_t gNumTunnelSections;
extern int32_t gNumTunnelItems;
extern int32_t gNumTunnelSplinePoints;
extern MOMaterialObject* gTunnelTextureMaterial;
extern MOVertexArrayObject* gTunnelSectionObjects[MAX_TUNNEL_SECTIONS];
extern MOVertexArrayObject* gTunnelWaterObjects[MAX_TUNNEL_SECTIONS];
extern TunnelItem* gTunnelItemList;
extern TunnelSplinePoint* gTunnelSplinePoints;

// Reads the whole file into the globals above; a malformed file is fatal.
void LoadTunnel(const FSSpec* spec);
// Frees everything LoadTunnel made, also after a load that stopped part way;
// harmless when nothing is loaded.
void DisposeTunnel();

// The gutter's walls seen from outside: per section the wall's record with its
// own reversed triangles and negated normals (points, UVs and materials stay
// the wall's). DisposeTunnel frees them.
extern MOVertexArrayData gGutterBackWalls[MAX_TUNNEL_SECTIONS];
void MakeGutterBackWalls();
void DisposeGutterBackWalls();
