/*
 * Serialises a tunnel into one big-endian buffer: a header of counts, a skipped block and table,
 * two textures, items, spline points and sections. Texture and Mesh check their input and append
 * to the shared buffer, so the call order is the layout. A failed check throws and the partial
 * buffer is discarded.
 */
#include "writers/tunnel.h"

#include <algorithm>
#include <stdexcept>

#include "writers/bytes.h"

namespace fw {

namespace {

void Texture(Bytes& b, const TunnelTexture& t) {
    // Negative sizes are refused first, as the casts would turn them into huge values. A 2 x 2
    // texture needs 16 bytes.
    if (t.width < 0 || t.height < 0 || t.rgba.size() != size_t(t.width) * size_t(t.height) * 4)
        throw std::invalid_argument("TunnelFileBytes: texture size does not match its texels");
    b.be32(uint32_t(t.width)).be32(uint32_t(t.height)).raw(t.rgba);
}

void Mesh(Bytes& b, const TunnelMesh& m, bool withNormals) {
    if (m.uvs.size() != m.points.size() || (withNormals && m.normals.size() != m.points.size()))
        throw std::invalid_argument("TunnelFileBytes: mesh arrays do not match its points");
    // The box starts inside out, so the first point within that range replaces both corners.
    std::array<float, 3> lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const auto& p : m.points)
        for (int i = 0; i < 3; i++) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    // Without points the inside-out box would remain; a zero box is stored instead, and the flag
    // byte below is set to 1.
    if (m.points.empty()) lo = hi = {0, 0, 0};
    for (float f : lo) b.befloat(f);
    for (float f : hi) b.befloat(f);
    b.u8(m.points.empty() ? 1 : 0).zeros(3);
    b.be32(uint32_t(m.points.size())).be32(uint32_t(m.triangles.size()));
    for (const auto& p : m.points) b.befloat(p[0]).befloat(p[1]).befloat(p[2]);
    if (withNormals)
        for (const auto& n : m.normals) b.befloat(n[0]).befloat(n[1]).befloat(n[2]);
    for (const auto& uv : m.uvs) b.befloat(uv[0]).befloat(uv[1]);
    for (const auto& t : m.triangles) {
        // An index must be below the point count: with 4 points, 3 is the highest accepted.
        for (uint32_t i : t)
            if (i >= m.points.size()) throw std::invalid_argument("TunnelFileBytes: triangle index out of range");
        b.be32(t[0]).be32(t[1]).be32(t[2]);
    }
}

}  // namespace

std::vector<uint8_t> TunnelFileBytes(const TunnelFile& file) {
    Bytes b;
    b.fourcc("TUNL").zeros(4);
    b.be32(uint32_t(file.skippedTable.size()));
    b.be32(uint32_t(file.splinePoints.size()));
    b.be32(uint32_t(file.sections.size()));
    b.be32(uint32_t(file.items.size()));
    b.zeros(64);

    // The block has its byte size in front, while the table relies on its row count in the header.
    b.be32(uint32_t(file.skippedBlock.size())).raw(file.skippedBlock);
    for (const auto& row : file.skippedTable) b.raw(row.data(), row.size());

    Texture(b, file.texture);
    Texture(b, file.secondTexture);

    for (const TunnelItem& it : file.items) {
        b.be32(uint32_t(it.type)).be32(uint32_t(it.splineIndex)).be32(uint32_t(it.spare)).befloat(it.scale);
        for (float f : it.rotation) b.befloat(f);
        for (float f : it.offset) b.befloat(f);
        for (uint32_t p : it.parms) b.be32(p);
    }
    for (const TunnelSplinePoint& p : file.splinePoints) {
        for (float f : p.point) b.befloat(f);
        for (float f : p.vector) b.befloat(f);
    }
    for (const TunnelSection& s : file.sections) {
        Mesh(b, s.wall, true);
        // Water meshes store no normals, and any they hold are ignored unchecked.
        Mesh(b, s.water, false);
    }
    return b.data;
}

}  // namespace fw
