#include "datagen/terrain_looks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen {

namespace {

// The fence type that stands tall, blocks and draws from the global sprites,
// so every level has it.
constexpr uint16_t kBoundaryFenceType = 0;
constexpr int kNubSpacingTiles = 2;

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    return h;
}

float Lattice(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

uint16_t Texel(float r, float g, float b) {
    auto c = [](float v) { return uint16_t(std::clamp(v, 0.0f, 1.0f) * 31.0f + 0.5f); };
    return uint16_t(0x8000 | c(r) << 10 | c(g) << 5 | c(b));
}

uint16_t Shaded(const TerrainSpec& spec, float s) {
    return Texel(spec.groundColour[0] * s, spec.groundColour[1] * s, spec.groundColour[2] * s);
}

// Grass with blades, and bare soil where the slow noise dips.
uint16_t PaintGrass(const TerrainSpec& spec, int u, int v) {
    const float patch = Fbm(float(u) / 90.0f, float(v) / 90.0f, 3, spec.seed);
    const float blades = ValueNoise(float(u) / 1.5f, float(v) / 5.0f, spec.seed + 7);
    const float s = 0.75f + 0.35f * Fbm(float(u) / 24.0f, float(v) / 24.0f, 2, spec.seed + 3) + 0.2f * (blades - 0.5f);
    const float soil = std::clamp((0.33f - patch) * 12.0f, 0.0f, 1.0f);
    const float g = spec.groundColour[1] * s;
    const float grain = 0.8f + 0.3f * ValueNoise(float(u) / 2.0f, float(v) / 2.0f, spec.seed + 11);
    return Texel(spec.groundColour[0] * s * (1 - soil) + 0.42f * grain * soil, g * (1 - soil) + 0.3f * grain * soil,
                 spec.groundColour[2] * s * (1 - soil) + 0.18f * grain * soil);
}

// Concrete slabs in offset rows with speckles and a few cracks.
uint16_t PaintPavement(const TerrainSpec& spec, int u, int v) {
    constexpr int kSlab = 160;
    const int row = v / kSlab;
    const int uu = u + (row % 2) * kSlab / 2;
    const bool joint = uu % kSlab < 3 || v % kSlab < 3;
    const float crack = std::fabs(Fbm(float(u) / 40.0f, float(v) / 40.0f, 3, spec.seed + 5) - 0.5f);
    float s = 0.85f + 0.2f * Fbm(float(u) / 30.0f, float(v) / 30.0f, 3, spec.seed) +
              0.12f * (ValueNoise(float(u), float(v), spec.seed + 9) - 0.5f);
    if (joint) s *= 0.6f;
    if (crack < 0.006f) s *= 0.7f;
    return Shaded(spec, s);
}

// Short fibres of carpet or fur, mottled.
uint16_t PaintCarpet(const TerrainSpec& spec, int u, int v) {
    const float fibre = ValueNoise(float(u) / 1.2f, float(v) / 1.2f, spec.seed + 2);
    const float s = 0.8f + 0.25f * Fbm(float(u) / 50.0f, float(v) / 50.0f, 3, spec.seed) + 0.25f * (fibre - 0.5f);
    return Shaded(spec, s);
}

// A dog's coat: long strands lying one way and bending slowly, pale cream
// with dark brown between them, and darker tufts. The level's light comes in
// low, so only a coat of strong lights and darks reads as ground under its
// dark fog, from the high camera too.
uint16_t PaintFur(const TerrainSpec& spec, int u, int v) {
    constexpr float kPi = 3.14159265f;
    constexpr float kStrandTexels = 14;
    const float bend = 40.0f * Fbm(float(u) / 160.0f, float(v) / 160.0f, 2, spec.seed + 4);
    const float across = (float(u) * 0.9f + float(v) * 0.45f + bend) * 2 * kPi / kStrandTexels;
    const float wave = std::sin(across + 3.0f * ValueNoise(float(u) / 6.0f, float(v) / 30.0f, spec.seed + 2));
    // Half pale, half dark, the dark also in the tufts.
    const float strand = std::clamp(0.5f + 2.5f * wave, 0.0f, 1.0f);
    const float tuft = std::clamp((Fbm(float(u) / 45.0f, float(v) / 45.0f, 3, spec.seed) - 0.3f) * 3.0f, 0.0f, 1.0f);
    const float t = std::clamp(0.05f + 0.95f * strand * (0.75f + 0.25f * tuft), 0.0f, 1.0f);
    constexpr float kDark[3] = {0.16f, 0.08f, 0.05f};
    float c[3];
    for (int i = 0; i < 3; i++) c[i] = kDark[i] + (spec.groundColour[size_t(i)] - kDark[i]) * t;
    return Texel(c[0], c[1], c[2]);
}

// Boards along x with a wavy grain and dark gaps between them.
uint16_t PaintWood(const TerrainSpec& spec, int u, int v) {
    constexpr int kBoard = 48;
    const int board = v / kBoard;
    const float warp = 6.0f * Fbm(float(u) / 80.0f, float(v) / 20.0f, 2, spec.seed + uint32_t(board));
    const float grain = 0.5f + 0.5f * std::sin((float(v % kBoard) + warp) * 0.7f);
    float s = 0.8f + 0.15f * grain + 0.1f * Lattice(board, (u + board * 97) / 300, spec.seed);
    if (v % kBoard < 2 || (u + board * 131) % 300 < 2) s *= 0.55f;
    return Shaded(spec, s);
}

// Packed dirt with dark stains and pale litter.
uint16_t PaintDirt(const TerrainSpec& spec, int u, int v) {
    const float stain = Fbm(float(u) / 60.0f, float(v) / 60.0f, 4, spec.seed);
    float s = 0.7f + 0.5f * stain + 0.15f * (ValueNoise(float(u) / 1.5f, float(v) / 1.5f, spec.seed + 4) - 0.5f);
    if (stain < 0.3f) s *= 0.65f;
    if (ValueNoise(float(u) / 6.0f, float(v) / 6.0f, spec.seed + 8) > 0.93f) s *= 1.3f;
    return Shaded(spec, s);
}

struct ThemeRow {
    const char* path;
    GroundPainter painter;
};

// The theme of each level's ground; a terrain not named here is grass.
const ThemeRow kThemes[] = {
    {":Terrain:Level2_SideWalk.ter", PaintPavement}, {":Terrain:Level3_DogHair.ter", PaintFur},
    {":Terrain:Level5_Playroom.ter", PaintWood},     {":Terrain:Level6_Closet.ter", PaintCarpet},
    {":Terrain:Level8_Garbage.ter", PaintDirt},      {":Terrain:Level9_Balsa.ter", PaintWood},
};

}  // namespace

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; i++) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

GroundPainter GroundPainterFor(const TerrainSpec& spec) {
    for (const ThemeRow& row : kThemes)
        if (std::strcmp(row.path, spec.path) == 0) return row.painter;
    return PaintGrass;
}

float RimRise(const TerrainSpec& spec, float x, float z, float width, float depth) {
    const float edge = std::min(std::min(x, width - x), std::min(z, depth - z));
    const float t = std::clamp((1.5f - edge) / 1.5f, 0.0f, 1.0f);
    return t * t * std::max(200.0f, spec.hillHeight);
}

std::vector<fw::TerFence> BoundaryFences(int w, int d, int unitsPerTile) {
    const int lo = 1, hiX = w - 1, hiZ = d - 1;
    auto side = [&](int x0, int z0, int x1, int z1) {
        fw::TerFence fence{kBoundaryFenceType, {}};
        const int steps = std::max(std::abs(x1 - x0), std::abs(z1 - z0)) / kNubSpacingTiles;
        for (int i = 0; i <= steps; i++) {
            fence.nubs.push_back(int32_t((x0 + (x1 - x0) * i / steps) * unitsPerTile));
            fence.nubs.push_back(int32_t((z0 + (z1 - z0) * i / steps) * unitsPerTile));
        }
        return fence;
    };
    return {side(lo, lo, hiX, lo), side(hiX, lo, hiX, hiZ), side(hiX, hiZ, lo, hiZ), side(lo, hiZ, lo, lo)};
}

}  // namespace datagen
