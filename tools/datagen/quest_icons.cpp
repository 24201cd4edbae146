#include <algorithm>
#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

const Rgba kInk{0.06f, 0.05f, 0.04f, 1};
const Rgba kWhite{1, 1, 1, 1};

void Heart(Canvas& c, float cx, float cy, float s, const Rgba& colour) {
    c.Circle(cx - 0.5f * s, cy - 0.25f * s, 0.55f * s, colour);
    c.Circle(cx + 0.5f * s, cy - 0.25f * s, 0.55f * s, colour);
    c.Polygon({{cx - 1.02f * s, cy - 0.05f * s}, {cx + 1.02f * s, cy - 0.05f * s}, {cx, cy + 1.1f * s}}, colour);
}

// Water below the line y, its surface waving.
void Waves(Canvas& c, float y, const Rgba& colour) {
    c.Shape([y](float x, float py) { return (y + 3 * std::sin(x * 0.25f)) - py; }, colour);
}

}  // namespace

// What the chipmunks trade for: the acorn with its cap and stalk.
void PaintAcorn(Canvas& c) {
    OutlinedEllipse(c, 50, 60, 26, 32, 0, {0.78f, 0.52f, 0.22f, 1});
    Ellipse(c, 42, 56, 7, 16, 0, {0.92f, 0.7f, 0.38f, 1});
    c.Polygon({{46, 90}, {54, 90}, {50, 97}}, {0.5f, 0.32f, 0.12f, 1});
    OutlinedEllipse(c, 50, 34, 32, 17, 0, {0.45f, 0.3f, 0.14f, 1});
    for (int i = 0; i < 5; i++) {
        c.Line(24 + 12 * float(i), 24, 18 + 12 * float(i), 46, 1.5f, {0.3f, 0.18f, 0.08f, 1});
        c.Line(20 + 12 * float(i), 24, 30 + 12 * float(i), 46, 1.5f, {0.3f, 0.18f, 0.08f, 1});
    }
    c.Line(50, 18, 56, 4, 5, {0.3f, 0.18f, 0.08f, 1});
}

// The snail's lost shell: a spiral on a brown whorl.
void PaintSnailShell(Canvas& c) {
    OutlinedCircle(c, 50, 52, 40, {0.78f, 0.55f, 0.3f, 1});
    for (int i = 0; i < 60; i++) {
        const float a0 = 0.25f * float(i), a1 = a0 + 0.25f;
        const float r0 = 36 * (1 - float(i) / 62), r1 = 36 * (1 - float(i + 1) / 62);
        c.Line(50 + r0 * std::cos(a0), 52 + r0 * std::sin(a0), 50 + r1 * std::cos(a1), 52 + r1 * std::sin(a1), 4,
               {0.4f, 0.24f, 0.1f, 1});
    }
    c.Circle(38, 36, 6, {1, 0.9f, 0.75f, 0.6f});
}

// The scarecrow: a straw hat over a stuffed face on its cross.
void PaintScarecrow(Canvas& c) {
    const Rgba pole{0.45f, 0.3f, 0.15f, 1}, straw{0.92f, 0.78f, 0.3f, 1};
    c.Box(46, 40, 54, 98, 2, pole);
    c.Box(8, 52, 92, 60, 2, pole);
    c.Polygon({{30, 48}, {70, 48}, {74, 82}, {26, 82}}, {0.35f, 0.5f, 0.75f, 1});
    for (float x : {8.0f, 92.0f}) c.Polygon({{x, 52}, {x + (x < 50 ? -6 : 6), 66}, {x, 62}}, straw);
    OutlinedCircle(c, 50, 34, 15, {0.9f, 0.82f, 0.6f, 1}, 2.5f);
    c.Circle(44, 32, 2.5f, kInk);
    c.Circle(56, 32, 2.5f, kInk);
    c.Line(43, 41, 57, 41, 2, kInk);
    c.Box(20, 18, 80, 24, 3, straw);
    c.Box(36, 4, 64, 21, 4, straw);
    c.Box(36, 15, 64, 19, 0, {0.75f, 0.2f, 0.2f, 1});
}

// The glass marble with a coloured swirl inside.
void PaintMarble(Canvas& c) {
    OutlinedCircle(c, 50, 50, 40, {0.55f, 0.8f, 0.95f, 0.9f});
    c.Shape([](float x, float y) { return std::fabs(std::sin((x - 50) * 0.09f) * 18 - (y - 50)) - 6; },
            {0.9f, 0.3f, 0.2f, 0.9f});
    c.Ring(50, 50, 38, 3, {0.3f, 0.55f, 0.8f, 0.9f});
    Ellipse(c, 36, 32, 10, 6, -0.6f, {1, 1, 1, 0.8f});
}

// A red four-leaf clover, as the closet hangs them.
void PaintRedClover(Canvas& c) {
    const Rgba red{0.9f, 0.15f, 0.15f, 1};
    c.Line(50, 55, 60, 94, 6, {0.45f, 0.08f, 0.06f, 1});
    for (int i = 0; i < 4; i++) {
        const float a = kSpritePi / 4 + kSpritePi / 2 * float(i);
        const float cx = 50 + 19 * std::cos(a), cy = 48 - 19 * std::sin(a);
        Heart(c, cx, cy, 12, {0.25f, 0.02f, 0.02f, 1});
        Heart(c, cx, cy, 10.5f, red);
    }
}

// The chip the silicon door wants: a black package with silver legs.
void PaintComputerChip(Canvas& c) {
    for (int i = 0; i < 5; i++) {
        const float y = 26 + 12 * float(i);
        c.Box(6, y - 2.5f, 94, y + 2.5f, 1, {0.8f, 0.8f, 0.84f, 1});
    }
    c.Box(18, 14, 82, 86, 4, {0.1f, 0.1f, 0.12f, 1});
    c.Box(21, 17, 79, 83, 3, {0.2f, 0.2f, 0.24f, 1});
    c.Circle(30, 26, 4, {0.45f, 0.45f, 0.5f, 1});
    c.Text("IC", 50, 55, 18, 46, {0.85f, 0.85f, 0.6f, 1}, false);
}

// A soda can, its ring-pull on top.
void PaintSodaCan(Canvas& c) {
    c.Box(23, 12, 77, 94, 8, kInk);
    c.Box(26, 15, 74, 91, 6, {0.85f, 0.12f, 0.15f, 1});
    c.Shade([](float x, float) { return 0.75f + 0.5f * std::sin((x - 20) / 60 * kSpritePi); });
    c.Box(26, 15, 74, 22, 3, {0.8f, 0.8f, 0.84f, 1});
    c.Box(26, 84, 74, 91, 3, {0.7f, 0.7f, 0.74f, 1});
    c.Shape([](float x, float y) { return std::max(std::fabs(y - 52 - 10 * std::sin(x * 0.12f)) - 5, std::fabs(x - 50) - 24); },
            {1, 1, 1, 0.9f});
    c.Ring(52, 10, 5, 2, {0.75f, 0.75f, 0.8f, 1});
}

// The paper glider of the garbage level, seen from above.
void PaintPaperGlider(Canvas& c) {
    OutlinedPolygon(c, {{50, 6}, {92, 80}, {54, 68}, {50, 94}, {46, 68}, {8, 80}}, {0.95f, 0.95f, 0.9f, 1}, 2.5f);
    c.Polygon({{50, 6}, {54, 68}, {50, 94}, {46, 68}}, {0.78f, 0.78f, 0.72f, 1});
    c.Line(50, 8, 50, 92, 1.2f, {0.5f, 0.5f, 0.45f, 1});
}

// An ant hill: a mound of earth with its hole on top.
void PaintAntHill(Canvas& c) {
    OutlinedPolygon(c, {{6, 88}, {36, 30}, {64, 30}, {94, 88}}, {0.62f, 0.42f, 0.22f, 1});
    Ellipse(c, 50, 30, 14, 6, 0, {0.62f, 0.42f, 0.22f, 1});
    Ellipse(c, 50, 30, 8, 3.5f, 0, kInk);
    for (int i = 0; i < 14; i++)
        c.Circle(18 + 64 * std::fmod(float(i) * 0.618f, 1.0f), 45 + 40 * std::fmod(float(i) * 0.377f, 1.0f), 1.6f,
                 {0.45f, 0.3f, 0.15f, 1});
    for (float x : {30.0f, 66.0f}) {
        c.Circle(x, 78, 3, kInk);
        c.Circle(x + 5, 77, 2.5f, kInk);
    }
}

// The plane's bomb: a round black shell with a lit fuse.
void PaintBomb(Canvas& c) {
    OutlinedCircle(c, 46, 58, 32, {0.15f, 0.15f, 0.18f, 1});
    c.Circle(36, 48, 8, {0.5f, 0.5f, 0.55f, 0.7f});
    c.Box(56, 18, 72, 30, 2, {0.4f, 0.4f, 0.45f, 1});
    c.Line(64, 20, 78, 8, 3, {0.6f, 0.45f, 0.25f, 1});
    for (int i = 0; i < 8; i++) {
        const float a = kSpritePi / 4 * float(i);
        c.Line(80, 7, 80 + 10 * std::cos(a), 7 + 10 * std::sin(a), 2, {1, 0.8f, 0.2f, 1});
    }
    c.Circle(80, 7, 4, {1, 0.95f, 0.6f, 1});
}

// An ant hill flattened by a bomb: a burst over the broken mound.
void PaintBlastedHill(Canvas& c) {
    std::vector<Point2> star;
    for (int i = 0; i < 16; i++) {
        const float a = kSpritePi / 8 * float(i), r = i % 2 ? 22.0f : 46.0f;
        star.push_back({50 + r * std::cos(a), 44 + r * std::sin(a)});
    }
    OutlinedPolygon(c, star, {1, 0.6f, 0.1f, 1}, 2);
    c.Circle(50, 44, 16, {1, 0.92f, 0.4f, 1});
    OutlinedPolygon(c, {{8, 94}, {22, 76}, {34, 84}, {50, 72}, {64, 84}, {78, 76}, {92, 94}}, {0.55f, 0.36f, 0.2f, 1});
}

// The ants' loads: a crumb of bread, a wedge of cheese and a sweet.
void PaintBreadCrumb(Canvas& c) {
    OutlinedPolygon(c, {{14, 60}, {26, 26}, {62, 16}, {88, 38}, {82, 76}, {44, 86}}, {0.65f, 0.42f, 0.18f, 1});
    c.Polygon({{24, 58}, {32, 32}, {60, 24}, {80, 42}, {74, 70}, {44, 78}}, {0.95f, 0.85f, 0.6f, 1});
    for (int i = 0; i < 7; i++)
        c.Circle(36 + 36 * std::fmod(float(i) * 0.618f, 1.0f), 36 + 34 * std::fmod(float(i) * 0.41f, 1.0f), 2.2f,
                 {0.8f, 0.68f, 0.45f, 1});
}

void PaintCheese(Canvas& c) {
    OutlinedPolygon(c, {{8, 70}, {90, 34}, {92, 78}, {10, 88}}, {0.98f, 0.82f, 0.2f, 1});
    c.Polygon({{8, 70}, {90, 34}, {80, 30}, {8, 66}}, {1, 0.92f, 0.5f, 1});
    for (const Point2 p : {Point2{30, 78}, Point2{56, 62}, Point2{78, 70}, Point2{72, 50}})
        c.Circle(p.x, p.y, 4.5f, {0.8f, 0.6f, 0.1f, 1});
}

void PaintCandy(Canvas& c) {
    c.Polygon({{8, 30}, {30, 44}, {30, 56}, {8, 70}}, {0.3f, 0.6f, 0.95f, 1});
    c.Polygon({{92, 30}, {70, 44}, {70, 56}, {92, 70}}, {0.3f, 0.6f, 0.95f, 1});
    OutlinedCircle(c, 50, 50, 24, {0.95f, 0.3f, 0.55f, 1});
    c.Shape([](float x, float y) { return std::max(std::fabs((x - 50) + (y - 50)) - 5, std::hypot(x - 50, y - 50) - 22); },
            {1, 1, 1, 0.85f});
}

// Kindling for the hive: a bundle of twigs tied round the middle.
void PaintKindling(Canvas& c) {
    for (int i = 0; i < 6; i++) {
        const float t = float(i) - 2.5f;
        c.Line(14, 50 + 7 * t - 10, 86, 50 + 3 * t + 10, 7, {0.25f, 0.15f, 0.06f, 1});
        c.Line(14, 50 + 7 * t - 10, 86, 50 + 3 * t + 10, 4.5f, {0.62f, 0.42f, 0.2f, 1});
    }
    c.Box(44, 24, 54, 78, 2, {0.85f, 0.2f, 0.15f, 1});
}

// The sinking platform: a pad on the pond, rings spreading round it.
void PaintLilyPad(Canvas& c) {
    Waves(c, 62, {0.2f, 0.45f, 0.75f, 0.9f});
    c.Ring(50, 62, 40, 2, {0.8f, 0.9f, 1, 0.7f});
    OutlinedEllipse(c, 50, 56, 34, 18, 0, {0.3f, 0.65f, 0.25f, 1});
    c.Polygon({{50, 56}, {80, 48}, {84, 56}}, {0.2f, 0.45f, 0.75f, 1});
    c.Line(50, 56, 26, 50, 1.5f, {0.2f, 0.45f, 0.15f, 1});
    c.Line(50, 56, 40, 70, 1.5f, {0.2f, 0.45f, 0.15f, 1});
}

// The bee hive of the park, its door open on the dark inside.
void PaintBeeHive(Canvas& c) {
    c.Line(50, 2, 50, 12, 4, {0.35f, 0.22f, 0.1f, 1});
    for (int i = 0; i < 5; i++) {
        const float y = 18 + 15 * float(i), w = 22 + 14 * std::sin(kSpritePi * (float(i) + 0.6f) / 5.4f);
        OutlinedEllipse(c, 50, y, w, 9, 0, {0.95f, 0.72f, 0.2f, 1}, 2);
    }
    Ellipse(c, 50, 70, 9, 8, 0, kInk);
    c.Circle(78, 30, 5, {0.1f, 0.1f, 0.1f, 1});
    c.Box(73, 29, 83, 32, 0, {1, 0.85f, 0.1f, 1});
    Ellipse(c, 78, 24, 5, 3, 0.4f, {0.9f, 0.95f, 1, 0.8f});
}

// A mouse caught in a trap: its face over the spring bar.
void PaintTrappedMouse(Canvas& c) {
    const Rgba fur{0.62f, 0.6f, 0.58f, 1}, pink{0.95f, 0.6f, 0.65f, 1};
    c.Box(6, 66, 94, 92, 3, {0.7f, 0.5f, 0.28f, 1});
    OutlinedCircle(c, 28, 24, 13, fur, 2);
    OutlinedCircle(c, 72, 24, 13, fur, 2);
    c.Circle(28, 24, 7, pink);
    c.Circle(72, 24, 7, pink);
    OutlinedEllipse(c, 50, 48, 24, 22, 0, fur, 2);
    c.Circle(41, 44, 3.5f, kInk);
    c.Circle(59, 44, 3.5f, kInk);
    c.Circle(50, 60, 4, pink);
    c.Line(8, 70, 92, 70, 5, {0.75f, 0.75f, 0.8f, 1});
    c.Line(8, 70, 92, 70, 2, kWhite);
}

// A mouse with the water rising round it.
void PaintFloodedMouse(Canvas& c) {
    const Rgba fur{0.62f, 0.6f, 0.58f, 1}, pink{0.95f, 0.6f, 0.65f, 1};
    OutlinedCircle(c, 28, 26, 13, fur, 2);
    OutlinedCircle(c, 72, 26, 13, fur, 2);
    c.Circle(28, 26, 7, pink);
    c.Circle(72, 26, 7, pink);
    OutlinedEllipse(c, 50, 52, 24, 24, 0, fur, 2);
    c.Circle(41, 46, 3.5f, kInk);
    c.Circle(59, 46, 3.5f, kInk);
    c.Circle(50, 60, 4, pink);
    Waves(c, 68, {0.2f, 0.45f, 0.85f, 0.9f});
    Waves(c, 72, {0.6f, 0.8f, 1, 0.5f});
}

}  // namespace datagen
