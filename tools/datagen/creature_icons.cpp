#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

const Rgba kInk{0.06f, 0.05f, 0.04f, 1};
const Rgba kWhite{1, 1, 1, 1};

void Legs(Canvas& c, float cx, float cy, int pairs, float reach, float width, const Rgba& colour) {
    for (int i = 0; i < pairs; i++) {
        const float t = pairs > 1 ? float(i) / float(pairs - 1) - 0.5f : 0;
        for (float side : {-1.0f, 1.0f}) {
            const float kx = cx + side * reach * 0.6f, ky = cy + t * reach * 0.9f - 4;
            c.Line(cx, cy + t * 10, kx, ky, width, colour);
            c.Line(kx, ky, kx + side * reach * 0.4f, ky + reach * 0.35f, width, colour);
        }
    }
}

}  // namespace

// The flea: a tall brown body from the side, its big hind leg folded to jump.
void PaintFlea(Canvas& c) {
    const Rgba body{0.55f, 0.3f, 0.12f, 1}, dark{0.3f, 0.15f, 0.05f, 1};
    c.Line(58, 60, 86, 40, 7, dark);
    c.Line(86, 40, 90, 88, 5, dark);
    c.Line(40, 66, 30, 90, 4, dark);
    c.Line(50, 68, 50, 92, 4, dark);
    OutlinedEllipse(c, 54, 50, 30, 24, -0.3f, body);
    Ellipse(c, 46, 42, 12, 7, -0.3f, {0.8f, 0.55f, 0.3f, 0.8f});
    OutlinedCircle(c, 22, 44, 11, body, 2.5f);
    c.Circle(18, 41, 3.5f, {0.9f, 0.1f, 0.1f, 1});
    c.Line(14, 50, 6, 60, 2.5f, dark);
}

// The tick: a round grey body on eight legs, a small dark head.
void PaintTick(Canvas& c) {
    Legs(c, 50, 56, 4, 44, 3.5f, kInk);
    OutlinedEllipse(c, 50, 58, 28, 32, 0, {0.55f, 0.5f, 0.45f, 1});
    Ellipse(c, 50, 52, 16, 18, 0, {0.72f, 0.66f, 0.6f, 1});
    OutlinedCircle(c, 50, 22, 9, {0.3f, 0.15f, 0.1f, 1}, 2);
    c.Line(46, 14, 42, 6, 2, kInk);
    c.Line(54, 14, 58, 6, 2, kInk);
}

// The closet's moth: broad dusty wings spread round a furry body.
void PaintMoth(Canvas& c) {
    const Rgba wing{0.78f, 0.72f, 0.58f, 1}, spot{0.45f, 0.38f, 0.28f, 1};
    for (float side : {-1.0f, 1.0f}) {
        OutlinedEllipse(c, 50 + side * 24, 38, 26, 20, side * 0.4f, wing, 2.5f);
        OutlinedEllipse(c, 50 + side * 20, 66, 18, 14, -side * 0.4f, wing, 2.5f);
        c.Circle(50 + side * 28, 36, 6, spot);
        c.Ring(50 + side * 28, 36, 9, 1.5f, spot);
    }
    OutlinedEllipse(c, 50, 52, 7, 26, 0, {0.5f, 0.42f, 0.3f, 1}, 2);
    c.Line(47, 28, 38, 8, 2, kInk);
    c.Line(53, 28, 62, 8, 2, kInk);
}

// The park's fish: an orange body with a forked tail and a big eye.
void PaintFish(Canvas& c) {
    const Rgba orange{0.95f, 0.5f, 0.12f, 1};
    OutlinedPolygon(c, {{70, 50}, {96, 26}, {90, 50}, {96, 74}}, Mix(orange, kInk, 0.2f));
    OutlinedEllipse(c, 44, 50, 36, 22, 0, orange);
    c.Polygon({{34, 30}, {58, 20}, {56, 32}}, Mix(orange, kInk, 0.25f));
    Ellipse(c, 44, 58, 26, 9, 0, {1, 0.8f, 0.5f, 1});
    c.Circle(22, 44, 7, kWhite);
    c.Circle(20, 44, 3.5f, kInk);
    c.Line(34, 36, 38, 64, 2, Mix(orange, kInk, 0.35f));
}

// A buddy bug: a small beetle whose tail glows like a flame.
void PaintGlowBug(Canvas& c) {
    c.Circle(50, 70, 26, {1, 0.75f, 0.2f, 0.35f});
    c.Circle(50, 70, 16, {1, 0.9f, 0.4f, 0.9f});
    Legs(c, 50, 46, 3, 34, 3, kInk);
    OutlinedEllipse(c, 50, 46, 18, 22, 0, {0.25f, 0.4f, 0.8f, 1});
    c.Line(50, 26, 50, 66, 1.5f, kInk);
    OutlinedCircle(c, 50, 20, 9, {0.15f, 0.2f, 0.4f, 1}, 2);
    c.Circle(46, 18, 2.5f, kWhite);
    c.Circle(54, 18, 2.5f, kWhite);
}

}  // namespace datagen
