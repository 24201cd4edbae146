// .qv3d model files: a big-endian tagged stream of materials (with texture
// maps), nested groups and indexed triangle geometry.
//
// Qv3dStream writes records one by one, in any order, for hand-made and
// malformed files; Qv3dModel describes a whole well-formed file, and the box
// and triangle helpers build its geometry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// GL values a model file stores.
constexpr int32_t kQv3dGL_RGB = 0x1907;
constexpr int32_t kQv3dGL_RGBA = 0x1908;
constexpr int32_t kQv3dGL_RGB5_A1 = 0x8057;
constexpr int32_t kQv3dGL_1_5_5_5_REV = 0x8366;  // 16-bit pixels, stored big-endian

// Material flag bits.
constexpr uint32_t kQv3dTextured = 0x01;
constexpr uint32_t kQv3dAlwaysBlend = 0x02;
constexpr uint32_t kQv3dClampU = 0x04;
constexpr uint32_t kQv3dClampV = 0x08;

class Qv3dStream {
public:
    Qv3dStream();  // writes the 20-byte header
    Qv3dStream& material(uint32_t flags);
    Qv3dStream& diffuse(float r, float g, float b, float a);
    // pixels are written as given; bufferSize defaults to their size.
    Qv3dStream& textureMap(uint32_t width, uint32_t height, int32_t srcFormat, int32_t destFormat,
                           const std::vector<uint8_t>& pixels, int64_t bufferSize = -1);
    Qv3dStream& groupStart();
    Qv3dStream& groupEnd();
    Qv3dStream& geometry(uint32_t numPoints, uint32_t numTriangles, const std::vector<uint32_t>& layerMaterials,
                         uint32_t type = 0);
    Qv3dStream& points(const std::vector<float>& xyz);
    Qv3dStream& normals(const std::vector<float>& xyz);
    Qv3dStream& uvs(const std::vector<float>& uv);
    Qv3dStream& colors(const std::vector<uint8_t>& rgba);
    Qv3dStream& triangles(const std::vector<uint32_t>& indices);
    Qv3dStream& boundingBox(const float minMax[6], uint8_t isEmpty);
    Qv3dStream& tag(uint32_t value);  // any raw tag word
    Qv3dStream& end();

    std::vector<uint8_t> bytes;
};

struct Qv3dTexture {
    uint32_t width = 0, height = 0;
    int32_t srcFormat = kQv3dGL_RGBA, destFormat = kQv3dGL_RGBA;
    // As stored: RGB or RGBA bytes, or 16-bit 1-5-5-5 words already big-endian.
    std::vector<uint8_t> pixels;
};

struct Qv3dMaterial {
    uint32_t flags = 0;
    float rgba[4] = {1, 1, 1, 1};
    std::vector<Qv3dTexture> maps;
};

struct Qv3dGeometry {
    std::vector<uint32_t> layerMaterials;  // material indices, at most 2
    std::vector<float> points;             // x, y, z per point
    std::vector<float> normals;            // empty or one per point
    std::vector<float> uvs;                // empty or u, v per point
    std::vector<uint8_t> colors;           // empty or r, g, b, a per point
    std::vector<uint32_t> triangles;       // three indices per triangle
    bool writeBox = true;                  // the box record from the points
};

// A top-level model or a member of a group: a geometry, or a group of nodes.
struct Qv3dNode {
    bool isGroup = false;
    Qv3dGeometry geometry;
    std::vector<Qv3dNode> children;
};

struct Qv3dModel {
    std::vector<Qv3dMaterial> materials;
    std::vector<Qv3dNode> models;  // the file's top level
};

std::vector<uint8_t> EncodeQv3d(const Qv3dModel& model);
bool WriteQv3d(const std::string& path, const Qv3dModel& model);

// An axis-aligned box of 12 outward-facing triangles (counter-clockwise seen
// from outside) with normals and per-face UVs, one material layer when
// material >= 0, and a vertex colour on every point when rgba is given.
Qv3dGeometry Qv3dBox(const float min[3], const float max[3], int material, const uint8_t* rgba = nullptr);
// One triangle, counter-clockwise as given, its normal from the winding.
Qv3dGeometry Qv3dTriangle(const float a[3], const float b[3], const float c[3], int material,
                          const uint8_t* rgba = nullptr);
Qv3dNode Qv3dGeometryNode(const Qv3dGeometry& g);
Qv3dNode Qv3dGroupNode(const std::vector<Qv3dNode>& children);

}  // namespace fw
