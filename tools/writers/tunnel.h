// Tunnel files (".tun"): a data fork, all numbers big-endian: header, a skipped
// block and table, the tube texture, a second texture, the items along the
// centre line, the centre line's points and two meshes (wall and water) per
// section.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace fw {

struct TunnelItem {
    int32_t type;         // level model number
    int32_t splineIndex;
    int32_t spare;
    float scale;
    std::array<float, 3> rotation, offset;
    std::array<uint32_t, 4> parms;
};

struct TunnelSplinePoint {
    std::array<float, 3> point, vector;
};

struct TunnelMesh {
    std::vector<std::array<float, 3>> points;
    std::vector<std::array<float, 3>> normals;  // the wall mesh only; must match points
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<uint32_t, 3>> triangles;
};

struct TunnelSection {
    TunnelMesh wall, water;
};

struct TunnelTexture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4
};

struct TunnelFile {
    std::vector<uint8_t> skippedBlock;
    std::vector<std::array<uint8_t, 24>> skippedTable;
    TunnelTexture texture, secondTexture;
    std::vector<TunnelItem> items;
    std::vector<TunnelSplinePoint> splinePoints;
    std::vector<TunnelSection> sections;
};

// Throws std::invalid_argument for a texture whose size does not match its
// texels or a mesh whose arrays do not match its points.
std::vector<uint8_t> TunnelFileBytes(const TunnelFile& file);

}  // namespace fw
