/*
 * Serialises 3D models into a tagged big-endian stream. Qv3dStream appends to one byte vector,
 * each call writing a tag number and its payload and returning the stream for chaining; it does
 * not check the order of calls. EncodeQv3d supplies that order: materials with their textures,
 * then the node trees through WriteNode, then the end tag. The helpers at the bottom build simple
 * geometry and nodes to feed it.
 */
#include "writers/qv3d.h"

#include <algorithm>
#include <cmath>

#include "writers/bytes.h"

namespace fw {

namespace {

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutFloat(std::vector<uint8_t>& out, float f) {
    Bytes b;
    b.befloat(f);
    out.insert(out.end(), b.data.begin(), b.data.end());
}

void PutFloats(std::vector<uint8_t>& out, const std::vector<float>& v) {
    for (float f : v) PutFloat(out, f);
}

}  // namespace

// The header is 20 bytes: the four letters and 16 zero bytes. The first tag follows directly.
Qv3dStream::Qv3dStream() {
    bytes = {'Q', 'V', '3', 'D'};
    bytes.resize(20, 0);
}

Qv3dStream& Qv3dStream::tag(uint32_t value) {
    PutBE32(bytes, value);
    return *this;
}

Qv3dStream& Qv3dStream::material(uint32_t flags) {
    tag(0);
    PutBE32(bytes, flags);
    return *this;
}

Qv3dStream& Qv3dStream::diffuse(float r, float g, float b, float a) {
    tag(1);
    PutFloats(bytes, {r, g, b, a});
    return *this;
}

Qv3dStream& Qv3dStream::textureMap(uint32_t width, uint32_t height, int32_t srcFormat, int32_t destFormat,
                                   const std::vector<uint8_t>& pixels, int64_t bufferSize) {
    tag(2);
    PutBE32(bytes, width);
    PutBE32(bytes, height);
    PutBE32(bytes, uint32_t(srcFormat));
    PutBE32(bytes, uint32_t(destFormat));
    // A negative bufferSize means "use the real pixel count in bytes". Any other value is written
    // as given while the pixels still go out in full, so the two can be made to disagree on
    // purpose.
    PutBE32(bytes, uint32_t(bufferSize < 0 ? int64_t(pixels.size()) : bufferSize));
    bytes.resize(bytes.size() + 16, 0);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return *this;
}

Qv3dStream& Qv3dStream::groupStart() { return tag(3); }
Qv3dStream& Qv3dStream::groupEnd() { return tag(4); }

// Writes a fixed 52 bytes after the tag. The point and triangle counts are taken from the caller,
// not measured, and the array calls that follow write no lengths of their own, so the counts here
// must match them.
Qv3dStream& Qv3dStream::geometry(uint32_t numPoints, uint32_t numTriangles,
                                 const std::vector<uint32_t>& layerMaterials, uint32_t type) {
    tag(5);
    PutBE32(bytes, type);
    PutBE32(bytes, uint32_t(layerMaterials.size()));
    // Four material slots are written however many layers there are; unused ones hold 0.
    for (int i = 0; i < 4; i++) PutBE32(bytes, i < int(layerMaterials.size()) ? layerMaterials[i] : 0);
    PutBE32(bytes, 0);  // flags
    PutBE32(bytes, numPoints);
    PutBE32(bytes, numTriangles);
    bytes.resize(bytes.size() + 16, 0);
    return *this;
}

Qv3dStream& Qv3dStream::points(const std::vector<float>& xyz) {
    tag(6);
    PutFloats(bytes, xyz);
    return *this;
}

Qv3dStream& Qv3dStream::normals(const std::vector<float>& xyz) {
    tag(7);
    PutFloats(bytes, xyz);
    return *this;
}

Qv3dStream& Qv3dStream::uvs(const std::vector<float>& uv) {
    tag(8);
    PutFloats(bytes, uv);
    return *this;
}

Qv3dStream& Qv3dStream::colors(const std::vector<uint8_t>& rgba) {
    tag(9);
    bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return *this;
}

Qv3dStream& Qv3dStream::triangles(const std::vector<uint32_t>& indices) {
    tag(10);
    // Indices go out as 32-bit values, three to a triangle.
    for (uint32_t i : indices) PutBE32(bytes, i);
    return *this;
}

Qv3dStream& Qv3dStream::boundingBox(const float minMax[6], uint8_t isEmpty) {
    tag(12);
    for (int i = 0; i < 6; i++) PutFloat(bytes, minMax[i]);
    bytes.push_back(isEmpty);
    // Pads the one-byte flag to four bytes, making the payload 28 bytes.
    bytes.resize(bytes.size() + 3, 0);
    return *this;
}

Qv3dStream& Qv3dStream::end() { return tag(11); }

namespace {

// Writes a node depth first. A group becomes a start tag, its children in order and an end tag,
// and its own geometry is ignored; a leaf writes the geometry header before its arrays, since the
// header carries their counts. Empty arrays are skipped along with their tags.
void WriteNode(Qv3dStream& s, const Qv3dNode& node) {
    if (node.isGroup) {
        s.groupStart();
        for (const Qv3dNode& child : node.children) WriteNode(s, child);
        s.groupEnd();
        return;
    }
    const Qv3dGeometry& g = node.geometry;
    uint32_t numPoints = uint32_t(g.points.size() / 3);
    s.geometry(numPoints, uint32_t(g.triangles.size() / 3), g.layerMaterials);
    if (!g.points.empty()) s.points(g.points);
    if (!g.normals.empty()) s.normals(g.normals);
    if (!g.uvs.empty()) s.uvs(g.uvs);
    if (!g.colors.empty()) s.colors(g.colors);
    if (!g.triangles.empty()) s.triangles(g.triangles);
    if (g.writeBox) {
        // Starts inside out so that the first point replaces both ends. With no points it stays
        // that way and is written with isEmpty set to 1.
        float box[6] = {1e8f, 1e8f, 1e8f, -1e8f, -1e8f, -1e8f};
        for (uint32_t i = 0; i < numPoints; i++)
            for (int k = 0; k < 3; k++) {
                box[k] = std::min(box[k], g.points[i * 3 + k]);
                box[3 + k] = std::max(box[3 + k], g.points[i * 3 + k]);
            }
        s.boundingBox(box, numPoints == 0 ? 1 : 0);
    }
}

}  // namespace

std::vector<uint8_t> EncodeQv3d(const Qv3dModel& model) {
    Qv3dStream s;
    for (const Qv3dMaterial& m : model.materials) {
        s.material(m.flags);
        s.diffuse(m.rgba[0], m.rgba[1], m.rgba[2], m.rgba[3]);
        // A texture record names no material, so its place right after the material is what ties
        // them together.
        for (const Qv3dTexture& t : m.maps) s.textureMap(t.width, t.height, t.srcFormat, t.destFormat, t.pixels);
    }
    for (const Qv3dNode& n : model.models) WriteNode(s, n);
    s.end();
    return s.bytes;
}

bool WriteQv3d(const std::string& path, const Qv3dModel& model) { return WriteFile(path, EncodeQv3d(model)); }

// Builds a box of 24 points and 12 triangles. Corners are repeated for each face because each face
// needs its own normal and texture coordinates. A negative material leaves the layer list empty,
// and a null rgba leaves out the colours; otherwise rgba must point to four bytes, used for every
// corner.
Qv3dGeometry Qv3dBox(const float mn[3], const float mx[3], int material, const uint8_t* rgba) {
    Qv3dGeometry g;
    if (material >= 0) g.layerMaterials.push_back(uint32_t(material));
    // Each face: its outward normal and four corners counter-clockwise seen from outside.
    struct Face {
        float n[3];
        int corner[4][3];  // 0 = min, 1 = max on each axis
    };
    static const Face faces[6] = {
        {{1, 0, 0}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
        {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
        {{0, 1, 0}, {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
        {{0, 0, -1}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
    };
    static const float faceUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Face& f : faces) {
        uint32_t base = uint32_t(g.points.size() / 3);
        for (int k = 0; k < 4; k++) {
            // Each corner flag picks the max or min on its axis: {1, 0, 1} becomes (mx[0], mn[1],
            // mx[2]).
            for (int a = 0; a < 3; a++) g.points.push_back(f.corner[k][a] ? mx[a] : mn[a]);
            g.normals.insert(g.normals.end(), f.n, f.n + 3);
            g.uvs.insert(g.uvs.end(), faceUV[k], faceUV[k] + 2);
            if (rgba) g.colors.insert(g.colors.end(), rgba, rgba + 4);
        }
        // Splits the face along the diagonal between its first and third corners, keeping the
        // winding. For the second face base is 4, which gives 4, 5, 6 and 6, 7, 4.
        g.triangles.insert(g.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    return g;
}

// Builds one flat triangle, with material and rgba treated as in Qv3dBox.
Qv3dGeometry Qv3dTriangle(const float a[3], const float b[3], const float c[3], int material, const uint8_t* rgba) {
    Qv3dGeometry g;
    if (material >= 0) g.layerMaterials.push_back(uint32_t(material));
    float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of the edges from a, so the normal faces the side from which a, b, c run
    // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Swapping two corners flips it.
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Corners on one line give a zero-length product; the normal then stays zero instead of being
    // divided by zero.
    if (len > 0)
        for (float& x : n) x /= len;
    const float* corners[3] = {a, b, c};
    static const float uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int k = 0; k < 3; k++) {
        g.points.insert(g.points.end(), corners[k], corners[k] + 3);
        g.normals.insert(g.normals.end(), n, n + 3);
        g.uvs.insert(g.uvs.end(), uv[k], uv[k] + 2);
        if (rgba) g.colors.insert(g.colors.end(), rgba, rgba + 4);
    }
    g.triangles = {0, 1, 2};
    return g;
}

Qv3dNode Qv3dGeometryNode(const Qv3dGeometry& g) {
    Qv3dNode n;
    n.geometry = g;
    return n;
}

// Copies the children, so changing the originals afterwards does not affect the group. Groups can
// be nested, as WriteNode recurses.
Qv3dNode Qv3dGroupNode(const std::vector<Qv3dNode>& children) {
    Qv3dNode n;
    n.isGroup = true;
    n.children = children;
    return n;
}

}  // namespace fw
