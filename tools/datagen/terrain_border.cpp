/*
 * Enlarges a terrain in place once its contents are laid out. BorderSuperTiles finds the border by
 * the terrain's path; AddBorder then stretches the heights, rebuilds the textures and shifts
 * whatever was placed, so that it keeps its spot on the old ground.
 */
#include "datagen/terrain_border.h"

#include <algorithm>
#include <cstring>

namespace datagen {

namespace {

constexpr int kSuperTile = 8;       // tiles per supertile
constexpr int kTileMapUnits = 16;   // map units per tile

struct BorderRow {
    const char* path;
    int superTiles;
};

// The plane flies 1900 above the floor with the camera higher still and
// looking ahead, so it sees some 3500 past the fence; three supertiles of
// 240-unit tiles cover that and the active area round the camera.
const BorderRow kBorders[] = {
    {":Terrain:Level9_Balsa.ter", 3},
};

}  // namespace

int BorderSuperTiles(const TerrainSpec& spec) {
    for (const BorderRow& row : kBorders)
        if (std::strcmp(row.path, spec.path) == 0) return row.superTiles;
    // With 0, AddBorder returns without touching the file.
    return 0;
}

void AddBorder(fw::TerrainFile& file, int border,
               const std::function<std::vector<uint16_t>(int cellX, int cellZ)>& paint) {
    if (border <= 0) return;
    const int shiftTiles = border * kSuperTile, width = file.width + 2 * shiftTiles, depth = file.depth + 2 * shiftTiles;
    // Filled apart from file.heights, which the loop still reads at its old row length; the file's
    // sizes may change only afterwards.
    std::vector<float> heights;
    heights.reserve(size_t(width + 1) * size_t(depth + 1));
    for (int z = 0; z <= depth; z++)
        for (int x = 0; x <= width; x++) {
            // With a shift of 24 and an old width of 80, x = 10 clamps to 0, x = 50 reads 26 and x
            // = 110 clamps to 80.
            const int ox = std::clamp(x - shiftTiles, 0, file.width), oz = std::clamp(z - shiftTiles, 0, file.depth);
            heights.push_back(file.heights[size_t(oz) * size_t(file.width + 1) + size_t(ox)]);
        }
    file.heights = std::move(heights);
    file.width = width;
    file.depth = depth;
    file.textureGrid.clear();
    file.textures.clear();
    for (int z = 0; z < depth / kSuperTile; z++)
        for (int x = 0; x < width / kSuperTile; x++) {
            // The index is taken before the push, so the cell points at the texture added next.
            file.textureGrid.push_back(int16_t(file.textures.size()));
            file.textures.push_back(paint(x, z));
        }

    // Positions are in map units, not tiles: 3 supertiles shift them by 3 * 8 * 16 = 384.
    const uint32_t shift = uint32_t(shiftTiles * kTileMapUnits);
    for (fw::TerItem& item : file.items) {
        item.x += shift;
        item.z += shift;
    }
    for (fw::TerSpline& spline : file.splines)
        for (float& v : spline.points) v += float(shift);
    for (fw::TerFence& fence : file.fences)
        for (int32_t& v : fence.nubs) v += int32_t(shift);
    for (fw::TerWater& water : file.water) {
        for (float& v : water.nubs) v += float(shift);
        water.hotSpotX += float(shift);
        water.hotSpotZ += float(shift);
    }
    for (fw::TerLineMarker& m : file.lineMarkers) {
        m.x1 += float(shift);
        m.x2 += float(shift);
        m.z1 += float(shift);
        m.z2 += float(shift);
    }
}

}  // namespace datagen
