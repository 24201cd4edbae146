#include <algorithm>
#include <cmath>

#include "datagen/datagen.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Smooth noise that wraps at the texture's edges: random values on a
// `cells` x `cells` lattice, blended with a smoothstep.
class TiledNoise {
public:
    TiledNoise(uint32_t seed, int cells) : cells_(cells), values_(size_t(cells) * size_t(cells)) {
        Rng rng(seed);
        for (float& v : values_) v = rng.Unit();
    }
    // At (u, v) in 0..1.
    float At(float u, float v) const {
        const float x = u * float(cells_), y = v * float(cells_);
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
        const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const {
        const int w = cells_;
        return values_[size_t(((y % w) + w) % w) * size_t(w) + size_t(((x % w) + w) % w)];
    }
    int cells_;
    std::vector<float> values_;
};

// The shade (about 0.75 to 1) of each surface at (u, v).
float Shade(Surface surface, const TiledNoise& coarse, const TiledNoise& fine, float u, float v) {
    const float n = coarse.At(u, v), f = fine.At(u, v);
    switch (surface) {
        case Surface::Wood: {
            // Grain running along v, its lines warped by the coarse noise.
            const float grain = std::sin(kTwoPi * (6 * u + 0.8f * n));
            return 0.84f + 0.09f * grain * grain * grain + 0.05f * f;
        }
        case Surface::Metal: {
            // Brushed: fine streaks along u, a soft sheen across.
            const float streak = fine.At(u * 0.125f, v);
            return 0.86f + 0.1f * streak + 0.04f * std::cos(kTwoPi * v);
        }
        case Surface::Card:
            // Pressed fibre: speckle over a faint mottle.
            return 0.86f + 0.06f * n + 0.08f * f;
        case Surface::Cloth:
            // A soft knit: fine ridges along v.
            return 0.84f + 0.06f * std::sin(kTwoPi * 16 * u) * std::sin(kTwoPi * 16 * u) + 0.08f * f;
        case Surface::Stone:
            return 0.76f + 0.14f * n + 0.1f * f;
        case Surface::Plastic:
        default:
            // Moulded: nearly even, a faint mottle so it is not flat paint.
            return 0.93f + 0.05f * n + 0.02f * f;
    }
}

}  // namespace

Texture MakeSurfaceTexture(Surface surface, uint32_t seed, int size, const std::array<float, 4>& tint) {
    Texture t{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4, 255)};
    const TiledNoise coarse(seed * 2 + 1, 4), fine(seed * 2 + 2, 16);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            const float shade = std::clamp(Shade(surface, coarse, fine, u, v), 0.0f, 1.0f);
            uint8_t* px = &t.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int c = 0; c < 3; c++) px[c] = uint8_t(shade * std::clamp(tint[size_t(c)], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return t;
}

}  // namespace datagen
