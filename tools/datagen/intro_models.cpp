// The props of the level intros (LevelIntro.qv3d): floors, the falling and
// bursting things, the plane, the door. Each is two geometries.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "datagen/model_builders.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

using Colour = std::array<float, 4>;

Mesh Coloured(Mesh m, const Colour& colour) {
    m.colour = colour;
    return m;
}

Model Two(Mesh a, const Colour& ca, Mesh b, const Colour& cb) {
    return Model{{Coloured(std::move(a), ca), Coloured(std::move(b), cb)}};
}

// A flat round floor on y = 0, facing up, with a few darker patches on it.
Mesh Disc(float radius, float y, int steps) {
    Mesh m;
    m.points.push_back({0, y, 0});
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= steps; i++) {
        const float a = 2 * kPi * float(i) / float(steps);
        m.points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t i = 1; i <= uint32_t(steps); i++) m.triangles.push_back({0, i + 1, i});
    return m;
}

Model Floor(const Colour& ground, const Colour& patches) {
    Mesh spots;
    for (int i = 0; i < 7; i++) {
        Mesh spot = Disc(180 + 60 * float(i % 3), 0.5f, 12);
        const float a = 2 * kPi * float(i) / 7, r = 500 + 150 * float(i % 4);
        for (Vec3& p : spot.points) p = {p[0] + r * std::cos(a), p[1], p[2] + r * std::sin(a) - 300};
        spots.Append(spot);
    }
    return Two(Disc(3000, 0, 48), ground, std::move(spots), patches);
}

Mesh Boxes(std::initializer_list<std::pair<Vec3, Vec3>> boxes) {
    Mesh m;
    for (const auto& [centre, size] : boxes) m.Append(MakeBox(centre, size));
    return m;
}

}  // namespace

Model BuildIntroDrop() {
    return Two(MakeEllipsoid({0, 0, 0}, 4, 6, 4), {0.55f, 0.75f, 1, 0.8f}, MakeEllipsoid({-1.5f, 2, 1.5f}, 1.2f, 1.5f, 1.2f, 4, 6),
               {0.95f, 0.98f, 1, 0.9f});
}

Model BuildIntroLawn() { return Floor({0.32f, 0.6f, 0.22f, 1}, {0.26f, 0.5f, 0.18f, 1}); }
Model BuildIntroRug() { return Floor({0.55f, 0.4f, 0.28f, 1}, {0.45f, 0.32f, 0.22f, 1}); }
Model BuildIntroFloor() { return Floor({0.62f, 0.45f, 0.26f, 1}, {0.55f, 0.38f, 0.2f, 1}); }
Model BuildIntroPavement() { return Floor({0.6f, 0.6f, 0.58f, 1}, {0.5f, 0.5f, 0.48f, 1}); }
Model BuildIntroGutter() { return Floor({0.3f, 0.45f, 0.6f, 0.9f}, {0.4f, 0.55f, 0.7f, 0.9f}); }

Model BuildIntroBone() {
    return Two(MakeBox({0, 0, 0}, {60, 10, 10}), {0.95f, 0.92f, 0.82f, 1},
               [] {
                   Mesh knobs;
                   for (float x : {-32.0f, 32.0f})
                       for (float z : {-6.0f, 6.0f}) knobs.Append(MakeEllipsoid({x, 0, z}, 8, 8, 8, 6, 8));
                   return knobs;
               }(),
               {0.9f, 0.87f, 0.75f, 1});
}

// The pipe stands on y = 0 and ends at its top; the spout turns on its foot.
Model BuildIntroPipe() {
    return Two(MakeCylinder({0, 40, 0}, 14, 80, 12), {0.55f, 0.58f, 0.6f, 1}, MakeCylinder({0, 74, 0}, 17, 8, 12),
               {0.4f, 0.42f, 0.45f, 1});
}

Model BuildIntroSpout() {
    return Two(MakeCylinder({0, 20, 0}, 8, 40, 10), {0.7f, 0.5f, 0.3f, 1}, MakeCylinder({0, 38, 0}, 10, 5, 10),
               {0.45f, 0.3f, 0.18f, 1});
}

Model BuildIntroPuff() {
    return Two(MakeEllipsoid({0, 0, 0}, 20, 16, 20), {1, 1, 1, 1}, MakeEllipsoid({10, 8, 0}, 12, 10, 12, 6, 8), {0.92f, 0.92f, 0.95f, 1});
}

// Held at the soldier's hand, along its arm.
Model BuildIntroRifle() {
    return Two(MakeBox({0, -18, 0}, {3, 36, 3}), {0.25f, 0.25f, 0.28f, 1}, MakeBox({0, 2, 0}, {5, 10, 7}),
               {0.5f, 0.32f, 0.16f, 1});
}

Model BuildIntroPineCone() {
    Mesh scales;
    for (int ring = 0; ring < 5; ring++)
        for (int i = 0; i < 6; i++) {
            const float a = 2 * kPi * (float(i) + 0.5f * float(ring)) / 6, y = -12 + 6 * float(ring);
            const float r = 9 - std::fabs(float(ring) - 2) * 1.5f;
            scales.Append(MakeBox({r * std::cos(a), y, r * std::sin(a)}, {6, 4, 6}));
        }
    return Two(MakeEllipsoid({0, 0, 0}, 8, 17, 8), {0.45f, 0.28f, 0.14f, 1}, std::move(scales), {0.58f, 0.38f, 0.2f, 1});
}

Model BuildIntroSplash() {
    Mesh spikes;
    for (int i = 0; i < 8; i++) {
        const float a = 2 * kPi * float(i) / 8;
        spikes.Append(MakeBox({18 * std::cos(a), 12, 18 * std::sin(a)}, {4, 24, 4}));
    }
    return Two(std::move(spikes), {0.7f, 0.85f, 1, 0.85f}, Disc(26, 0.5f, 16), {0.85f, 0.93f, 1, 0.7f});
}

Model BuildIntroBillboard() {
    return Two(Boxes({{{-40, 40, 0}, {6, 80, 6}}, {{40, 40, 0}, {6, 80, 6}}}), {0.4f, 0.3f, 0.2f, 1},
               MakeBox({0, 100, 0}, {120, 60, 4}), {0.9f, 0.75f, 0.2f, 1});
}

Model BuildIntroTrash() {
    return Two(MakeEllipsoid({0, 10, 0}, 90, 40, 70), {0.35f, 0.33f, 0.28f, 1},
               Boxes({{{-30, 50, 10}, {20, 30, 20}}, {{25, 45, -15}, {30, 12, 18}}, {{5, 55, 25}, {14, 24, 14}}}),
               {0.75f, 0.2f, 0.15f, 1});
}

// The frame stands round the door; the door hangs on its left edge (x = 0).
Model BuildIntroDoorFrame() {
    return Two(Boxes({{{-4, 60, 0}, {8, 120, 10}}, {{64, 60, 0}, {8, 120, 10}}, {{30, 124, 0}, {76, 8, 10}}}),
               {0.45f, 0.3f, 0.18f, 1}, MakeBox({30, 1, 0}, {80, 2, 14}), {0.35f, 0.22f, 0.12f, 1});
}

Model BuildIntroDoor() {
    return Two(MakeBox({30, 60, 0}, {60, 120, 4}), {0.65f, 0.45f, 0.25f, 1}, MakeEllipsoid({52, 58, 4}, 3, 3, 3, 4, 6),
               {0.9f, 0.8f, 0.3f, 1});
}

Model BuildIntroSign() {
    return Two(MakeBox({30, 0, 0}, {90, 30, 3}), {0.95f, 0.85f, 0.3f, 1}, MakeBox({30, 0, 2}, {70, 6, 1}),
               {0.5f, 0.25f, 0.1f, 1});
}

// Open to +z: back and side walls, shelves and hanging clothes inside.
// The intro's camera stays a few units above the origin, so the floor's
// top lies just under it: any higher and the camera is inside the slab.
Model BuildIntroCloset() {
    Mesh walls = Boxes({{{0, 15, -20}, {40, 30, 1}},
                        {{-20, 15, 0}, {1, 30, 40}},
                        {{20, 15, 0}, {1, 30, 40}},
                        {{0, -0.6f, 0}, {40, 1, 40}},
                        {{0, 30, 0}, {40, 1, 40}}});
    Mesh inside = Boxes({{{0, 24, -10}, {38, 0.6f, 18}}, {{0, 22, -8}, {36, 0.3f, 0.3f}}});
    for (int i = 0; i < 6; i++) inside.Append(MakeBox({-14 + 5.5f * float(i), 16, -8}, {4, 11, 1.2f}));
    // A pair of shoes on the floor either side of the camera's way in.
    inside.Append(MakeBox({-9, 1.5f, -6}, {5, 3, 9}));
    inside.Append(MakeBox({9, 1.5f, -10}, {5, 3, 9}));
    return Two(std::move(walls), {0.55f, 0.4f, 0.3f, 1}, std::move(inside), {0.35f, 0.4f, 0.6f, 1});
}

// Nose toward -z, wings along x.
Model BuildIntroPlane() {
    return Two(Boxes({{{0, 0, 0}, {14, 12, 90}}, {{0, 4, -5}, {120, 3, 24}}}), {0.85f, 0.75f, 0.5f, 1},
               Boxes({{{0, 6, 40}, {40, 2, 12}}, {{0, 14, 40}, {2, 18, 12}}}), {0.75f, 0.2f, 0.15f, 1});
}

Model BuildIntroPropeller() {
    return Two(MakeBox({0, 0, -2}, {36, 4, 1}), {0.3f, 0.25f, 0.2f, 1}, MakeEllipsoid({0, 0, -3}, 3, 3, 3, 4, 6),
               {0.8f, 0.8f, 0.8f, 1});
}

Model BuildIntroBanner() {
    return Two(MakeBox({60, 0, 0}, {120, 30, 1}), {1, 0.95f, 0.85f, 1}, MakeBox({-5, 10, 0}, {10, 1, 1}),
               {0.3f, 0.3f, 0.3f, 1});
}

}  // namespace datagen
