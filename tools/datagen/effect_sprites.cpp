#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

// A flier's or a frog's shadow from above: a body with four limbs or wings
// splayed from it.
void SprawlLayer(Canvas& c, float in, const Rgba& colour) {
    Ellipse(c, 50, 50, 20 - in * 0.5f, 30 - in, 0, colour);
    for (int i = 0; i < 4; i++) {
        const float a = kSpritePi / 4 + kSpritePi / 2 * float(i);
        Ellipse(c, 50 + 24 * std::cos(a), 50 + 24 * std::sin(a), 22 - in, 10 - in * 0.5f, a, colour);
    }
}

// A round canister with the broad head of its hose ahead of it.
void CanisterLayer(Canvas& c, float in, const Rgba& colour) {
    c.Circle(50, 58, 36 - in, colour);
    c.Box(22 + in, 4 + in, 78 - in, 22 - in, 6, colour);
    c.Box(44 + in * 0.3f, 14, 56 - in * 0.3f, 30, 3, colour);
}

}  // namespace

void PaintSprawlShadow(Canvas& c) { ShadowLayers(c, 6, 0.16f, SprawlLayer); }

void PaintCanisterShadow(Canvas& c) { ShadowLayers(c, 6, 0.16f, CanisterLayer); }

// Falling rain seen against the screen: a thin pale streak, faint at its
// tail and brightest at the drop's head.
void PaintRainStreak(Canvas& c) {
    FadingBand(c, 38, 62, 4, 90, 0.05f, 0.55f, {0.8f, 0.88f, 1, 1});
    Ellipse(c, 50, 91, 14, 4, 0, {0.9f, 0.95f, 1, 0.75f});
}

// A ring spreading on the water, drawn additively: bright crest, softer
// inner wave.
void PaintRippleRing(Canvas& c) {
    c.Ring(50, 50, 42, 7, {1, 1, 1, 0.35f});
    c.Ring(50, 50, 42, 3, {1, 1, 1, 0.8f});
    c.Ring(50, 50, 30, 2, {1, 1, 1, 0.35f});
}

}  // namespace datagen
