// The items the hero handles, shaped as what they are: the bottle in its
// crack stages, the keys and their doors, one shape and colour for each
// power-up. Each is two geometries.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "datagen/model_builders.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

using Colour = std::array<float, 4>;

Model Two(Mesh a, const Colour& ca, Mesh b, const Colour& cb) {
    a.colour = ca;
    b.colour = cb;
    return Model{{std::move(a), std::move(b)}};
}

Mesh Boxes(std::initializer_list<std::pair<Vec3, Vec3>> boxes) {
    Mesh m;
    for (const auto& [centre, size] : boxes) m.Append(MakeBox(centre, size));
    return m;
}

// A flat heart-shaped leaf from (0, y) out along `angle`, upright and facing z.
Mesh CloverLeaf(float angle, float size, float y) {
    Mesh m;
    m.points.push_back({0, y, 0});
    m.normals.push_back({0, 0, 1});
    m.uvs.push_back({0.5f, 0.5f});
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; i++) {
        const float t = kPi * float(i) / kSteps - kPi / 2;  // -90..90 degrees round the leaf
        const float r = size * (0.55f + 0.45f * std::fabs(std::sin(2 * t + kPi / 2)));
        const float a = angle + t * 0.55f;
        m.points.push_back({r * std::cos(a), y + r * std::sin(a), 0});
        m.normals.push_back({0, 0, 1});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t i = 1; i <= kSteps; i++) m.triangles.push_back({0, i + 1, i});
    // Both faces, so it reads from below too.
    const size_t n = m.triangles.size();
    for (size_t i = 0; i < n; i++) m.triangles.push_back({m.triangles[i][0], m.triangles[i][2], m.triangles[i][1]});
    return m;
}

// A zigzag crack down the glass from its shoulder, one per stage.
Mesh Cracks(int stage) {
    Mesh m;
    for (int c = 0; c < stage; c++) {
        const float a = 2 * kPi * float(c) / 4 + 0.4f;
        float y = 40;
        for (int step = 0; step < 4; step++) {
            const float side = (step % 2 ? 1.0f : -1.0f) * 0.25f;
            const float r = 11.2f;
            const Vec3 at{r * std::sin(a + side), y - 4, r * std::cos(a + side)};
            m.Append(MakeBox(at, {1.6f, 8.5f, 1.6f}));
            y -= 8;
        }
    }
    return m;
}

// The key door: a planked panel hanging on its left edge (x = 0) with a big
// keyhole in the key's colour on either face, so the door says which key it
// wants from as far as it is seen, and a knob beside it.
Model KeyDoor(const Colour& key) {
    Mesh panel = Boxes({{{25, 36, 0}, {50, 72, 5}}, {{25, 10, 0}, {52, 4, 6}}, {{25, 62, 0}, {52, 4, 6}}});
    Mesh lock;
    for (float face : {1.0f, -1.0f}) {
        lock.Append(MakeEllipsoid({30, 44, 2.5f * face}, 7, 7, 1.5f, 4, 12));
        lock.Append(MakeBox({30, 33, 2.5f * face}, {6, 16, 3}));
        lock.Append(MakeEllipsoid({43, 36, 4 * face}, 3, 3, 3, 4, 8));
    }
    return Two(std::move(panel), {0.55f, 0.36f, 0.2f, 1}, std::move(lock), key);
}

Model Key(const Colour& colour) {
    Mesh ring;
    for (int i = 0; i < 10; i++) {
        const float a = 2 * kPi * float(i) / 10;
        ring.Append(MakeBox({7 * std::cos(a), 30 + 7 * std::sin(a), 0}, {4.5f, 4.5f, 3}));
    }
    ring.Append(MakeBox({0, 13, 0}, {3.5f, 22, 3}));
    Mesh teeth = Boxes({{{4, 4, 0}, {6, 3, 3}}, {{3.5f, 9, 0}, {5, 3, 3}}});
    const Colour dark{colour[0] * 0.75f, colour[1] * 0.75f, colour[2] * 0.75f, 1};
    return Two(std::move(ring), colour, std::move(teeth), dark);
}

Model BottleStage(int stage) {
    Mesh glass = MakeCylinder({0, 20, 0}, 11, 40, 12);
    glass.Append(MakeEllipsoid({0, 40, 0}, 11, 6, 11, 4, 12));
    glass.Append(MakeCylinder({0, 50, 0}, 4.5f, 14, 10));
    Mesh marks = Cracks(stage);
    marks.Append(MakeCylinder({0, 58, 0}, 5.2f, 3, 10));  // the cap
    return Two(std::move(glass), {0.45f, 0.75f, 0.5f, 0.7f}, std::move(marks), {0.15f, 0.2f, 0.15f, 1});
}

}  // namespace

Model BuildBottle0() { return BottleStage(0); }
Model BuildBottle1() { return BottleStage(1); }
Model BuildBottle2() { return BottleStage(2); }
Model BuildBottle3() { return BottleStage(3); }
Model BuildBottle4() { return BottleStage(4); }

Model BuildKey1() { return Key({0.95f, 0.78f, 0.2f, 1}); }
Model BuildKey2() { return Key({0.78f, 0.8f, 0.85f, 1}); }
Model BuildKey3() { return Key({0.8f, 0.42f, 0.25f, 1}); }
Model BuildKeyDoor1() { return KeyDoor({0.95f, 0.78f, 0.2f, 1}); }
Model BuildKeyDoor2() { return KeyDoor({0.78f, 0.8f, 0.85f, 1}); }
Model BuildKeyDoor3() { return KeyDoor({0.8f, 0.42f, 0.25f, 1}); }

// Health: a red heart.
Model BuildHealthPOW() {
    Mesh heart = MakeEllipsoid({-4, 14, 0}, 6, 6, 4, 6, 10);
    heart.Append(MakeEllipsoid({4, 14, 0}, 6, 6, 4, 6, 10));
    Mesh tip = MakeEllipsoid({0, 8, 0}, 6.5f, 8, 3.6f, 6, 10);  // the point below
    return Two(std::move(heart), {0.9f, 0.12f, 0.15f, 1}, std::move(tip), {0.75f, 0.08f, 0.12f, 1});
}

// Glide: a pale feather.
Model BuildGlidePOW() {
    Mesh vane = MakeEllipsoid({0, 18, 0}, 7, 16, 1.2f, 6, 10);
    return Two(std::move(vane), {0.85f, 0.92f, 1, 1}, MakeBox({0, 14, 0}, {1.2f, 30, 1.6f}), {0.55f, 0.6f, 0.7f, 1});
}

// Map: a rolled parchment with a band.
Model BuildMapPOW() {
    Mesh roll = MakeEllipsoid({0, 4, 0}, 3, 3, 7, 4, 8);
    return Two(std::move(roll), {0.92f, 0.85f, 0.62f, 1}, MakeBox({0, 4, 0}, {6.4f, 6.4f, 1.5f}), {0.7f, 0.2f, 0.15f, 1});
}

// Free life: the hero's green head with its eyes.
Model BuildFreeLifePOW() {
    Mesh head = MakeEllipsoid({0, 16, 0}, 10, 12, 10, 6, 10);
    Mesh eyes = MakeEllipsoid({-6, 20, -6}, 3.5f, 4.5f, 3.5f, 4, 6);
    eyes.Append(MakeEllipsoid({6, 20, -6}, 3.5f, 4.5f, 3.5f, 4, 6));
    return Two(std::move(head), {0.4f, 0.75f, 0.25f, 1}, std::move(eyes), {0.12f, 0.08f, 0.05f, 1});
}

// Speed run: a yellow lightning bolt.
Model BuildSpeedRunPOW() {
    Mesh bolt = Boxes({{{-3, 26, 0}, {5, 14, 4}}, {{0, 18, 0}, {12, 4, 4}}, {{3, 10, 0}, {5, 14, 4}}});
    return Two(std::move(bolt), {1, 0.85f, 0.1f, 1}, MakeBox({4.5f, 2.5f, 0}, {3, 4, 4}), {1, 0.6f, 0.05f, 1});
}

// Clover: four heart leaves on a stalk; a piece is one leaf, A green, B gold.
Model BuildCloverPOW() {
    Mesh leaves;
    for (int i = 0; i < 4; i++) leaves.Append(CloverLeaf(kPi / 2 * float(i) + kPi / 4, 30, 60));
    return Two(std::move(leaves), {0.2f, 0.7f, 0.2f, 1}, MakeBox({0, 30, 0}, {5, 60, 5}), {0.15f, 0.45f, 0.12f, 1});
}

Model BuildCloverPieceAPOW() {
    return Two(CloverLeaf(kPi / 2, 35, 30), {0.3f, 0.8f, 0.25f, 1}, MakeBox({0, 15, 0}, {5, 30, 5}),
               {0.15f, 0.45f, 0.12f, 1});
}

Model BuildCloverPieceBPOW() {
    return Two(CloverLeaf(kPi / 2, 35, 30), {0.95f, 0.75f, 0.15f, 1}, MakeBox({0, 15, 0}, {5, 30, 5}),
               {0.6f, 0.45f, 0.1f, 1});
}

// Shield: a blue dome with a silver rim.
Model BuildShieldPOW() {
    Mesh dome = MakeEllipsoid({0, 16, 0}, 13, 13, 4, 6, 12);
    return Two(std::move(dome), {0.2f, 0.45f, 0.95f, 1}, MakeCylinder({0, 16, -3.5f}, 3, 2, 10),
               {0.85f, 0.88f, 0.95f, 1});
}

}  // namespace datagen
