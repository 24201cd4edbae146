#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

// A lid drawn down over the eye: the skin all over, a curved lash line
// across the middle and a crease above it.
void ShutEye(Canvas& c, const Rgba& skin, const Rgba& lash) {
    c.Box(0, 0, 100, 100, 0, skin);
    c.Shade([](float, float y) { return 1.15f - 0.3f * y / 100; });
    for (int i = 0; i < 8; i++) {
        const float a0 = kSpritePi * (0.1f + 0.1f * float(i)), a1 = a0 + kSpritePi * 0.1f;
        c.Line(50 - 40 * std::cos(a0), 42 + 18 * std::sin(a0), 50 - 40 * std::cos(a1), 42 + 18 * std::sin(a1), 6, lash);
        c.Line(50 - 34 * std::cos(a0), 30 + 6 * std::sin(a0), 50 - 34 * std::cos(a1), 30 + 6 * std::sin(a1), 2,
               WithAlpha(lash, 0.4f));
    }
    for (int i = 0; i < 5; i++) {
        const float x = 26 + 12 * float(i);
        c.Line(x, 58, x - 3 + 1.5f * float(i), 70, 3, lash);
    }
}

}  // namespace

void PaintHeroEyesShut(Canvas& c) { ShutEye(c, {0.38f, 0.69f, 0.23f, 1}, {0.1f, 0.18f, 0.05f, 1}); }

// Knocked flat: a pale eye crossed out.
void PaintHeroEyesKnockedOut(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.92f, 0.9f, 0.78f, 1});
    c.Circle(50, 50, 30, {0.85f, 0.82f, 0.7f, 1});
    c.Line(24, 24, 76, 76, 12, {0.16f, 0.09f, 0.06f, 1});
    c.Line(76, 24, 24, 76, 12, {0.16f, 0.09f, 0.06f, 1});
}

// The fly's big faceted eye with its lid shut.
void PaintFlyEyesShut(Canvas& c) {
    ShutEye(c, {0.5f, 0.12f, 0.1f, 1}, {0.12f, 0.02f, 0.02f, 1});
    for (int row = 0; row < 6; row++)
        for (int col = 0; col < 6; col++)
            c.Ring(10 + 16 * float(col) + 8 * float(row % 2), 8 + 17 * float(row), 6, 1.2f, {0.7f, 0.25f, 0.2f, 0.5f});
}

}  // namespace datagen
