/*
 * Paints a top-down picture of a terrain into a float raster and saves it as a TGA sprite, for the
 * terrains listed in a fixed table. WriteLevelMap finds the terrain's row, turns its placement
 * into a pixel Frame and runs the painters back to front on one Raster: card, ground, lines,
 * marks. The painters take tiles or map units to pixels through the Frame, and Raster::Over blends
 * what they paint. IsLevelMapSprite reads the same table, so both agree on which sprites are maps.
 */
#include "datagen/level_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "datagen/datagen.h"
#include "writers/tga.h"

namespace datagen {

namespace {

// Where the HUD lays the terrain on each map: the picture is drawn 150 wide,
// and the terrain's x runs over scaleX from offsetX, its z over scaleZ from
// offsetZ, in the same units.
struct MapPlace {
    const char* terrain;
    const char* folder;
    // Number of the file inside the folder: 1 becomes 001.tga.
    int sprite;
    float scaleX, offsetX, scaleZ, offsetZ;
};

constexpr MapPlace kMaps[] = {
    {":Terrain:Level1_Garden.ter", "Level1_Garden", 0, 75, 38, 75, 0},
    {":Terrain:Level5_Playroom.ter", "Level5_Playroom", 0, 98.25f, 24, 64.5f, 5},
    {":Terrain:Level6_Closet.ter", "Level6_Closet", 0, 82.5f, 34, 66, 1},
    {":Terrain:Level10_Park.ter", "Level10_Park", 1, 97.5f, 25, 72.75f, 1},
};

// Every map's rectangle ends within 75 of its top, so the picture is twice as
// wide as tall and the HUD draws it 150 x 75.
constexpr int kWidth = 256, kHeight = 128;
constexpr float kDrawnWidth = 150;
// 256 / 150 is about 1.707 and 128 / 75 is the same number, so this one factor serves x and z
// alike.
constexpr float kPixelsPerUnit = float(kWidth) / kDrawnWidth;
constexpr int kTilesPerSuperTile = 8, kTexels = 128, kMapUnitsPerTile = 16;

constexpr int kLevelExit = 27, kSnail = 1, kBeeHive = 78;

using Colour = std::array<float, 4>;

// The picture as it is painted: straight RGBA floats, row 0 at the top.
struct Raster {
    std::vector<float> px = std::vector<float>(size_t(kWidth) * kHeight * 4, 0.0f);

    // Source-over blending with straight alpha: colours are weighted by alpha, then divided by the
    // combined alpha. Opaque red at half coverage on an empty pixel gives a = 0.5 and outA = 0.5,
    // so the pixel holds full red at half alpha, not a darkened red.
    void Over(int x, int y, const Colour& c, float coverage) {
        const float a = std::clamp(coverage, 0.0f, 1.0f) * c[3];
        // Leaving at a <= 0 also keeps outA above zero for the division below.
        if (a <= 0 || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        float* p = &px[(size_t(y) * kWidth + size_t(x)) * 4];
        const float outA = a + p[3] * (1 - a);
        for (int k = 0; k < 3; k++) p[k] = (c[size_t(k)] * a + p[k] * p[3] * (1 - a)) / outA;
        p[3] = outA;
    }

    // Paints by the signed distance in pixels (negative inside), over the
    // pixels within `reach` of (cx, cy).
    template <typename D>
    void Shape(float cx, float cy, float reach, const Colour& c, D distance) {
        // Coverage is 0.5 minus the distance at the pixel's centre, an edge one pixel wide: a
        // centre on the outline is half covered, one half a pixel inside is fully covered. The
        // loops are cut to the picture, so shapes may hang over its sides.
        for (int y = std::max(0, int(cy - reach)); y <= std::min(kHeight - 1, int(cy + reach)); y++)
            for (int x = std::max(0, int(cx - reach)); x <= std::min(kWidth - 1, int(cx + reach)); x++)
                Over(x, y, c, 0.5f - distance(float(x) + 0.5f, float(y) + 0.5f));
    }

    void Disc(float cx, float cy, float r, const Colour& c) {
        Shape(cx, cy, r + 2, c, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
    }

    void Segment(float x0, float y0, float x1, float y1, float width, const Colour& c) {
        // The floor on the squared length makes a segment with coinciding ends a dot instead of
        // dividing 0 by 0.
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        const float reach = std::hypot(dx, dy) / 2 + width + 2;
        Shape((x0 + x1) / 2, (y0 + y1) / 2, reach, c, [=](float x, float y) {
            // The nearest point along the segment, held to its ends, which gives round caps
            // reaching width / 2 past them.
            const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
            return std::hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2;
        });
    }
};

// The terrain's rectangle on the picture, in pixels.
struct Frame {
    float x0, y0, x1, y1;
    int widthTiles, depthTiles;
    float X(float tiles) const { return x0 + tiles / float(widthTiles) * (x1 - x0); }
    float Y(float tiles) const { return y0 + tiles / float(depthTiles) * (y1 - y0); }
    float XOfUnits(float mapUnits) const { return X(mapUnits / kMapUnitsPerTile); }
    float YOfUnits(float mapUnits) const { return Y(mapUnits / kMapUnitsPerTile); }
};

// Five bits each for red, green and blue from the high end down, with bit 15 ignored: 0x7C00 gives
// pure red.
Colour TexelColour(uint16_t t) {
    return {float((t >> 10) & 31) / 31.0f, float((t >> 5) & 31) / 31.0f, float(t & 31) / 31.0f, 1};
}

// The ground's own painted look at (x, z) in tiles, averaged over the patch
// of texels one map pixel covers.
Colour GroundAt(const fw::TerrainFile& t, float x, float z, float tilesPerPixel) {
    // This is the row stride of the texture grid, so the width has to be a multiple of 8.
    const int superWide = t.width / kTilesPerSuperTile;
    const float texelsPerTile = float(kTexels) / kTilesPerSuperTile;
    Colour sum{0, 0, 0, 0};
    constexpr int kTaps = 3;
    for (int j = 0; j < kTaps; j++)
        for (int i = 0; i < kTaps; i++) {
            // The three taps fall at -1/3, 0 and +1/3 of a map pixel from the centre.
            const float sx = x + (float(i) + 0.5f - kTaps / 2.0f) / kTaps * tilesPerPixel;
            const float sz = z + (float(j) + 0.5f - kTaps / 2.0f) / kTaps * tilesPerPixel;
            const int u = std::clamp(int(sx * texelsPerTile), 0, t.width * int(texelsPerTile) - 1);
            const int v = std::clamp(int(sz * texelsPerTile), 0, t.depth * int(texelsPerTile) - 1);
            // Supertile first, then the texel within it: u = 300 lies in column 2 at texel 44.
            const int cell = t.textureGrid[size_t(v / kTexels) * size_t(superWide) + size_t(u / kTexels)];
            const Colour c = TexelColour(t.textures[size_t(cell)][size_t(v % kTexels) * kTexels + size_t(u % kTexels)]);
            for (int k = 0; k < 3; k++) sum[size_t(k)] += c[size_t(k)] / (kTaps * kTaps);
        }
    sum[3] = 1;
    return sum;
}

float HeightAt(const fw::TerrainFile& t, float x, float z) {
    x = std::clamp(x, 0.0f, float(t.width));
    z = std::clamp(z, 0.0f, float(t.depth));
    // At x = width the cell stays at width - 1 and fx becomes 1, so the last corner is read and
    // nothing beyond it.
    const int ix = std::min(int(x), t.width - 1), iz = std::min(int(z), t.depth - 1);
    const float fx = x - float(ix), fz = z - float(iz);
    const auto h = [&](int a, int b) { return t.heights[size_t(b) * size_t(t.width + 1) + size_t(a)]; };
    return (h(ix, iz) * (1 - fx) + h(ix + 1, iz) * fx) * (1 - fz) + (h(ix, iz + 1) * (1 - fx) + h(ix + 1, iz + 1) * fx) * fz;
}

// Even-odd test: each edge crossed on the way from the point toward +x flips the answer. The nubs
// are x, z pairs, the last joined back to the first; an empty list contains nothing.
bool InsidePolygon(const std::vector<float>& nubs, float x, float z) {
    bool inside = false;
    const size_t n = nubs.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = nubs[2 * i], zi = nubs[2 * i + 1], xj = nubs[2 * j], zj = nubs[2 * j + 1];
        // The first test passes only edges whose ends lie on opposite sides of z, so zj - zi is
        // not zero in the division.
        if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) inside = !inside;
    }
    return inside;
}

// The fourth number is the weight of the water over the ground, not a transparency of the picture.
Colour WaterColour(int type) {
    if (type == 1) return {0.3f, 0.42f, 0.2f, 0.9f};
    if (type == 2) return {0.3f, 0.8f, 0.95f, 0.9f};
    return {0.2f, 0.45f, 0.9f, 0.9f};
}

// The ground seen from above: its painted look, lit from the upper left by
// its slopes and paler the higher it stands; the ponds over it.
void PaintGround(Raster& r, const Frame& f, const fw::TerrainFile& t, float hillHeight) {
    float low = 1e9f, high = -1e9f;
    for (float h : t.heights) {
        low = std::min(low, h);
        high = std::max(high, h);
    }
    const float tilesPerPixel = float(t.width) / (f.x1 - f.x0);
    for (int y = std::max(0, int(f.y0)); y < std::min(kHeight, int(std::ceil(f.y1))); y++)
        for (int x = std::max(0, int(f.x0)); x < std::min(kWidth, int(std::ceil(f.x1))); x++) {
            // Pixels cut by the rectangle's edge are painted whole, so their centres can lie just
            // outside the terrain; GroundAt and HeightAt clamp for that.
            const float tx = (float(x) + 0.5f - f.x0) / (f.x1 - f.x0) * float(t.width);
            const float tz = (float(y) + 0.5f - f.y0) / (f.y1 - f.y0) * float(t.depth);
            Colour c = GroundAt(t, tx, tz, tilesPerPixel);
            const float slope = (HeightAt(t, tx - 0.7f, tz - 0.7f) - HeightAt(t, tx + 0.7f, tz + 0.7f)) /
                                std::max(hillHeight, 1.0f);
            // Ground of one height has no range to divide by and takes the middle, which makes the
            // height factor below exactly 1.
            const float lift = high > low ? (HeightAt(t, tx, tz) - low) / (high - low) : 0.5f;
            const float light = std::clamp(1 + 3 * slope, 0.5f, 1.5f) * (0.75f + 0.5f * lift);
            for (int k = 0; k < 3; k++) c[size_t(k)] = std::clamp(c[size_t(k)] * light, 0.0f, 1.0f);
            const float mx = tx * kMapUnitsPerTile, mz = tz * kMapUnitsPerTile;
            for (const fw::TerWater& w : t.water)
                if (InsidePolygon(w.nubs, mx, mz)) {
                    const Colour water = WaterColour(w.type);
                    // Mixed in after the light, so only the tenth of the ground that shows through
                    // a pond carries relief.
                    for (int k = 0; k < 3; k++) c[size_t(k)] += (water[size_t(k)] - c[size_t(k)]) * water[3];
                }
            r.Over(x, y, c, 1);
        }
}

// Fences as dark walls, the finish lines as chequered bands.
void PaintLines(Raster& r, const Frame& f, const fw::TerrainFile& t) {
    // Nubs are a flat list of x, z pairs and i stands on the far end of each piece. A fence with a
    // single nub draws nothing, and the last nub is not joined to the first.
    for (const fw::TerFence& fence : t.fences)
        for (size_t i = 2; i + 1 < fence.nubs.size(); i += 2)
            r.Segment(f.XOfUnits(float(fence.nubs[i - 2])), f.YOfUnits(float(fence.nubs[i - 1])),
                      f.XOfUnits(float(fence.nubs[i])), f.YOfUnits(float(fence.nubs[i + 1])), 2.2f,
                      {0.2f, 0.12f, 0.06f, 1});
    for (const fw::TerLineMarker& m : t.lineMarkers) {
        const float x0 = f.XOfUnits(m.x1), x1 = f.XOfUnits(m.x2), y0 = f.YOfUnits(m.z1), y1 = f.YOfUnits(m.z2);
        r.Segment(x0, y0, x1, y1, 5, {0.05f, 0.05f, 0.05f, 1});
        constexpr int kChecks = 12;
        // White goes on every second twelfth of the line, six pieces in all; at 3.5 wide over 5
        // they leave a dark border along both sides.
        for (int i = 0; i < kChecks; i += 2) {
            const float a = float(i) / kChecks, b = float(i + 1) / kChecks;
            r.Segment(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, 3.5f,
                      {1, 1, 1, 1});
        }
    }
}

// The places that matter: the exit a red target, the hive an amber dot,
// the snails who give the quests white dots (the arrow is yellow).
void PaintMarks(Raster& r, const Frame& f, const fw::TerrainFile& t) {
    // Within a mark the discs go from largest to smallest, each leaving a ring of the one before.
    // Items of other types get no mark.
    for (const fw::TerItem& item : t.items) {
        const float x = f.XOfUnits(float(item.x)), y = f.YOfUnits(float(item.z));
        if (item.type == kSnail) {
            r.Disc(x, y, 3.6f, {0.1f, 0.08f, 0.02f, 1});
            r.Disc(x, y, 2.4f, {1, 1, 1, 1});
        } else if (item.type == kBeeHive) {
            r.Disc(x, y, 5.5f, {0.15f, 0.08f, 0, 1});
            r.Disc(x, y, 4.2f, {1, 0.6f, 0.05f, 1});
            r.Disc(x, y, 1.6f, {0.15f, 0.08f, 0, 1});
        } else if (item.type == kLevelExit) {
            r.Disc(x, y, 6.5f, {1, 1, 1, 1});
            r.Disc(x, y, 5, {0.9f, 0.08f, 0.08f, 1});
            r.Disc(x, y, 3, {1, 1, 1, 1});
            r.Disc(x, y, 1.6f, {0.9f, 0.08f, 0.08f, 1});
        }
    }
}

// The card the map is drawn on, and a thin frame round the terrain.
void PaintCard(Raster& r, const Frame& f) {
    // Makes the signed distance to a rounded rectangle: the distance to the box shrunk by
    // `corner`, less `corner`. The inner lambda copies its values because it outlives this call.
    const auto box = [](float x0, float y0, float x1, float y1, float corner) {
        return [=](float x, float y) {
            const float qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - corner);
            const float qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - corner);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
        };
    };
    const float cx = (f.x0 + f.x1) / 2, cy = (f.y0 + f.y1) / 2;
    // Both shapes are filled, not outlined. The opaque ground painted later covers their middle
    // and leaves the 2.5 pixel frame, so the card has to come first.
    r.Shape(cx, cy, float(kWidth), {0.1f, 0.08f, 0.05f, 0.75f}, box(f.x0 - 6, f.y0 - 6, f.x1 + 6, f.y1 + 6, 6));
    r.Shape(cx, cy, float(kWidth), {0.85f, 0.75f, 0.5f, 1}, box(f.x0 - 2.5f, f.y0 - 2.5f, f.x1 + 2.5f, f.y1 + 2.5f, 2));
}

const MapPlace* MapOf(const char* terrain) {
    for (const MapPlace& m : kMaps)
        if (std::strcmp(m.terrain, terrain) == 0) return &m;
    return nullptr;
}

}  // namespace

bool IsLevelMapSprite(const char* folder, int index) {
    for (const MapPlace& m : kMaps)
        if (m.sprite == index && std::strcmp(m.folder, folder) == 0) return true;
    return false;
}

void WriteLevelMap(const std::string& root, const TerrainSpec& spec, const fw::TerrainFile& terrain) {
    const MapPlace* map = MapOf(spec.path);
    if (!map) return;
    // For the garden, x runs from 38 * 1.707 = 64.9 to 113 * 1.707 = 192.9 pixels, and z fills the
    // full 128.
    const Frame frame{map->offsetX * kPixelsPerUnit, map->offsetZ * kPixelsPerUnit,
                      (map->offsetX + map->scaleX) * kPixelsPerUnit, (map->offsetZ + map->scaleZ) * kPixelsPerUnit,
                      terrain.width, terrain.depth};
    Raster r;
    PaintCard(r, frame);
    PaintGround(r, frame, terrain, spec.hillHeight);
    PaintLines(r, frame, terrain);
    PaintMarks(r, frame, terrain);

    fw::TgaImage image{kWidth, kHeight, std::vector<uint8_t>(r.px.size())};
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    for (size_t i = 0; i < r.px.size(); i++) image.rgba[i] = uint8_t(std::clamp(r.px[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    fw::TgaOptions options;
    // Type 2 is uncompressed true colour; 32 bits keep the alpha of the card and its soft edges.
    options.imageType = 2;
    options.bpp = 32;
    char path[96];
    std::snprintf(path, sizeof(path), ":Sprites:%s:%03d.tga", map->folder, map->sprite);
    WriteDataFile(root, path, fw::EncodeTga(image, options));
}

}  // namespace datagen
