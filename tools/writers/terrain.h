// Terrain (.ter) files: the resource fork (header, supertile grid, heights,
// items, splines, fences, water, line markers) and the data fork of LZSS
// supertile textures, written from the byte layouts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct TerItem {
    uint32_t x, z;  // map units, 16 to a tile
    uint16_t type;
    uint8_t parm[4];
    uint16_t flags;
};

struct TerSplineItem {
    float placement;
    uint16_t type;
    uint8_t parm[4];
    uint16_t flags;
};

struct TerSpline {
    std::vector<float> points;  // x, z pairs in map units
    std::vector<TerSplineItem> items;
};

struct TerFence {
    uint16_t type;
    std::vector<int32_t> nubs;  // x, z pairs in map units
};

struct TerWater {
    uint16_t type;
    uint32_t flags;
    int32_t height;
    std::vector<float> nubs;  // x, z pairs in map units, at most 100 pairs
    float hotSpotX, hotSpotZ;
};

struct TerLineMarker {
    float x1, x2, z1, z2;
};

struct TerrainFile {
    int32_t width = 0, depth = 0;  // tiles, multiples of 8
    float tileSize = 150;          // the unit of the heights
    std::vector<int16_t> textureGrid;           // (depth / 8) rows of (width / 8)
    std::vector<float> heights;                 // (depth + 1) rows of (width + 1)
    std::vector<TerItem> items;
    std::vector<TerSpline> splines;             // 'Spln' written only when hasSplines
    std::vector<TerFence> fences;               // 'Fenc' only when hasFences
    std::vector<TerWater> water;                // 'Liqd' only when hasWater
    std::vector<TerLineMarker> lineMarkers;     // 'CkPt' only when non-empty
    bool hasSplines = false, hasFences = false, hasWater = false;
    std::vector<std::vector<uint16_t>> textures;  // 128 x 128 texels each, row 0 at low z
};

struct TerrainResource {
    std::string type;  // four characters
    int16_t id;
    std::vector<uint8_t> data;
};

std::vector<TerrainResource> TerrainResources(const TerrainFile& terrain);
std::vector<uint8_t> TerrainDataFork(const TerrainFile& terrain);

// Header fields by byte offset, for files that lie about their contents.
enum TerrainHeaderField : size_t {
    TER_HEADER_NUM_ITEMS = 4,
    TER_HEADER_WIDTH = 8,
    TER_HEADER_DEPTH = 12,
    TER_HEADER_TILE_SIZE = 16,
    TER_HEADER_NUM_SPLINES = 28,
    TER_HEADER_NUM_FENCES = 32,
    TER_HEADER_NUM_TEXTURES = 36,
    TER_HEADER_NUM_WATER = 40,
    TER_HEADER_NUM_LINE_MARKERS = 44,
};
void SetTerrainHeaderField(std::vector<TerrainResource>& resources, TerrainHeaderField field, uint32_t value);
TerrainResource* FindTerrainResource(std::vector<TerrainResource>& resources, const std::string& type, int16_t id);

}  // namespace fw

namespace fw {

// The data fork at path and the resource fork in its ".rsrc" side file.
bool WriteTerrainFile(const std::string& path, const std::vector<TerrainResource>& resources,
                      const std::vector<uint8_t>& dataFork);
bool WriteTerrainFile(const std::string& path, const TerrainFile& terrain);

}  // namespace fw
