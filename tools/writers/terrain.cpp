/*
 * Converts a terrain description into a list of resources and a separate data fork of compressed
 * textures, then writes both. The resource list stays open to change between building and writing:
 * FindTerrainResource and SetTerrainHeaderField edit it in place, and the first WriteTerrainFile
 * overload accepts the edited list. The second overload runs the whole path in one call.
 */
#include "writers/terrain.h"

#include <cstring>

#include "writers/bytes.h"
#include "writers/lzss.h"
#include "writers/resource_fork.h"

namespace fw {

namespace {

// Gives the float's bit pattern, not its rounded value, so a float and a zero filler can both go
// through be32. Copying the bytes avoids an aliasing violation.
uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

std::vector<TerrainResource> TerrainResources(const TerrainFile& t) {
    std::vector<TerrainResource> out;

    Bytes hedr;
    // Twelve 4-byte fields, 48 bytes in all. Their order must match the offsets in
    // TerrainHeaderField: tileSize is the fifth field, hence offset 16. The counts come from the
    // vectors whatever the has flags say, so a header can announce splines that have no 'Spln'
    // resource.
    hedr.be32(0)
        .be32(uint32_t(t.items.size()))
        .be32(uint32_t(t.width))
        .be32(uint32_t(t.depth))
        .befloat(t.tileSize)
        .befloat(0)
        .befloat(0)
        .be32(uint32_t(t.splines.size()))
        .be32(uint32_t(t.fences.size()))
        .be32(uint32_t(t.textures.size()))
        .be32(uint32_t(t.water.size()))
        .be32(uint32_t(t.lineMarkers.size()));
    out.push_back({"Hedr", 1000, hedr.data});

    Bytes grid;
    for (int16_t v : t.textureGrid) grid.be16(uint16_t(v));
    out.push_back({"STgd", 1000, grid.data});

    Bytes heights;
    for (float h : t.heights) heights.befloat(h);
    out.push_back({"YCrd", 1000, heights.data});

    Bytes items;
    for (const TerItem& it : t.items) {
        // Each item takes 16 bytes; parm goes out as four single bytes, with no byte order to
        // apply.
        items.be32(it.x).be32(it.z).be16(it.type).raw(it.parm, 4).be16(it.flags);
    }
    out.push_back({"Itms", 1000, items.data});

    if (t.hasSplines) {
        Bytes spln;
        for (const TerSpline& s : t.splines) {
            // points holds two floats per point, so six values count as 3 points.
            const uint32_t numPoints = uint32_t(s.points.size() / 2);
            spln.be16(numPoints).zeros(2).be32(0).be32(numPoints).be32(0);
            spln.be16(uint32_t(s.items.size())).zeros(2).be32(0).zeros(8);
        }
        out.push_back({"Spln", 1000, spln.data});
        for (size_t i = 0; i < t.splines.size(); i++) {
            Bytes pts, its;
            for (float v : t.splines[i].points) pts.befloat(v);
            for (const TerSplineItem& it : t.splines[i].items) {
                its.befloat(it.placement).be16(it.type).raw(it.parm, 4).be16(it.flags);
            }
            // The id carries the spline's index: spline 2 has its points and items under id 1002.
            // Both resources are added even when empty.
            out.push_back({"SpPt", int16_t(1000 + i), pts.data});
            out.push_back({"SpIt", int16_t(1000 + i), its.data});
        }
    }

    if (t.hasFences) {
        Bytes fenc;
        for (const TerFence& f : t.fences) fenc.be16(f.type).be16(uint32_t(f.nubs.size() / 2)).zeros(12);
        out.push_back({"Fenc", 1000, fenc.data});
        for (size_t i = 0; i < t.fences.size(); i++) {
            Bytes nubs;
            for (int32_t v : t.fences[i].nubs) nubs.be32(uint32_t(v));
            out.push_back({"FnNb", int16_t(1000 + i), nubs.data});
        }
    }

    if (t.hasWater) {
        Bytes liqd;
        for (const TerWater& w : t.water) {
            liqd.be16(w.type).zeros(2).be32(w.flags).be32(uint32_t(w.height));
            liqd.be16(uint32_t(w.nubs.size() / 2)).zeros(6);
            // The record has 200 fixed slots, so a body with 4 pairs fills 8 and leaves 192 zero.
            // That keeps every water record at 836 bytes; the caller must stay within 100 pairs.
            for (size_t k = 0; k < 200; k++) liqd.be32(k < w.nubs.size() ? FloatBits(w.nubs[k]) : 0);
            liqd.befloat(w.hotSpotX).befloat(w.hotSpotZ).zeros(8);
        }
        out.push_back({"Liqd", 1000, liqd.data});
    }

    if (!t.lineMarkers.empty()) {
        Bytes ckpt;
        for (const TerLineMarker& m : t.lineMarkers) {
            ckpt.be16(0).be16(0).befloat(m.x1).befloat(m.x2).befloat(m.z1).befloat(m.z2);
        }
        out.push_back({"CkPt", 1000, ckpt.data});
    }
    return out;
}

std::vector<uint8_t> TerrainDataFork(const TerrainFile& t) {
    Bytes fork;
    for (const std::vector<uint16_t>& texels : t.textures) {
        std::vector<uint8_t> raw;
        raw.reserve(texels.size() * 2);
        // Texels are made big-endian before packing, so the unpacked bytes come out in that order:
        // 0x1234 becomes 12 34.
        for (uint16_t v : texels) {
            raw.push_back(uint8_t(v >> 8));
            raw.push_back(uint8_t(v));
        }
        const std::vector<uint8_t> packed = LzssCompress(raw);
        // Each texture is packed on its own, with its packed size in front, so a reader can step
        // from one to the next.
        fork.be32(uint32_t(packed.size())).raw(packed);
    }
    return fork.data;
}

// Returns the first match, or null. The pointer leads into the vector and stops being valid if the
// vector reallocates.
TerrainResource* FindTerrainResource(std::vector<TerrainResource>& resources, const std::string& type, int16_t id) {
    for (TerrainResource& r : resources) {
        if (r.type == type && r.id == id) return &r;
    }
    return nullptr;
}

void SetTerrainHeaderField(std::vector<TerrainResource>& resources, TerrainHeaderField field, uint32_t value) {
    TerrainResource* hedr = FindTerrainResource(resources, "Hedr", 1000);
    // Does nothing when the header is absent or too short to hold all four bytes of the field.
    if (!hedr || hedr->data.size() < field + 4) return;
    hedr->data[field] = uint8_t(value >> 24);
    hedr->data[field + 1] = uint8_t(value >> 16);
    hedr->data[field + 2] = uint8_t(value >> 8);
    hedr->data[field + 3] = uint8_t(value);
}

}  // namespace fw

namespace fw {

bool WriteTerrainFile(const std::string& path, const std::vector<TerrainResource>& resources,
                      const std::vector<uint8_t>& dataFork) {
    ResourceForkWriter fork;
    for (const TerrainResource& r : resources) fork.add(r.type, r.id, r.data);
    // The side file is attempted only after the data fork was written; if the side file then
    // fails, the data fork stays on disk.
    return WriteFile(path, dataFork) && WriteResourceFile(path, fork.build());
}

bool WriteTerrainFile(const std::string& path, const TerrainFile& terrain) {
    return WriteTerrainFile(path, TerrainResources(terrain), TerrainDataFork(terrain));
}

}  // namespace fw
