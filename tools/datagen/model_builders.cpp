#include "datagen/model_builders.h"

#include <cmath>
#include <utility>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// A flat fan in the x-z plane, facing up, its outline radius r(angle).
template <class Radius>
Mesh FlatFan(Radius radius, int steps, float y) {
    Mesh m;
    m.points.push_back({0, y, 0});
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= steps; i++) {
        const float a = 2 * kPi * float(i) / float(steps);
        const float r = radius(a);
        m.points.push_back({r * std::cos(a), y, r * std::sin(a)});
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t i = 1; i <= uint32_t(steps); i++) m.triangles.push_back({0, i + 1, i});
    return m;
}

template <class Radius>
Model Leaf(Radius radius, float length, const std::array<float, 4>& colour) {
    Mesh blade = FlatFan(radius, 32, 0);
    blade.colour = colour;
    Mesh rib = MakeBox({0, 1.5f, 0}, {length * 1.9f, 3, length * 0.06f});
    rib.colour = {colour[0] * 0.6f, colour[1] * 0.75f, colour[2] * 0.6f, 1};
    return Model{{std::move(blade), std::move(rib)}};
}

// A closed ellipsoid of half-axes (rx, ry, rz) round `centre`, its lower
// half squashed by `lowerSquash`, with smooth normals.
Mesh Ellipsoid(const Vec3& centre, float rx, float ry, float rz, float lowerSquash, int rings, int sides) {
    Mesh m;
    for (int r = 0; r <= rings; r++)
        for (int s = 0; s <= sides; s++) {
            const float el = kPi * (float(r) / float(rings) - 0.5f), az = 2 * kPi * float(s) / float(sides);
            const float ny = std::sin(el), nxz = std::cos(el);
            const float y = ny * ry * (ny < 0 ? lowerSquash : 1);
            m.points.push_back({centre[0] + rx * nxz * std::sin(az), centre[1] + y, centre[2] + rz * nxz * std::cos(az)});
            m.normals.push_back({nxz * std::sin(az), ny, nxz * std::cos(az)});
            m.uvs.push_back({float(s) / float(sides), float(r) / float(rings)});
        }
    for (int r = 0; r < rings; r++)
        for (int s = 0; s < sides; s++) {
            const uint32_t a = uint32_t(r * (sides + 1) + s), up = a + uint32_t(sides + 1);
            m.triangles.push_back({a, a + 1, up});
            m.triangles.push_back({a + 1, up + 1, up});
        }
    return m;
}

// One glide-wing frame: two pale membranes beating through six poses.
Model GlideWings(int frame) {
    const float flap = 0.6f * std::sin(2 * kPi * float(frame) / 6);
    Model model;
    for (int side = -1; side <= 1; side += 2) {
        Mesh wing = FlatFan([](float a) { return 30.0f / std::sqrt(std::cos(a) * std::cos(a) + 4 * std::sin(a) * std::sin(a)); },
                            24, 0);
        const float ca = std::cos(flap), sa = std::sin(flap);
        for (size_t i = 0; i < wing.points.size(); i++) {
            Vec3& p = wing.points[i];
            const float x = float(side) * (p[0] + 32);
            p = {x * ca, float(side) * x * sa, p[2]};
            wing.normals[i] = {-float(side) * sa, ca, 0};
        }
        // Seen from above and below alike.
        Mesh back = wing;
        for (auto& t : back.triangles) std::swap(t[1], t[2]);
        for (auto& n : back.normals) n = {-n[0], -n[1], -n[2]};
        wing.Append(back);
        wing.colour = {0.85f, 0.95f, 0.8f, 0.75f};
        model.geometries.push_back(std::move(wing));
    }
    return model;
}

}  // namespace

Model BuildGlideWings0() { return GlideWings(0); }
Model BuildGlideWings1() { return GlideWings(1); }
Model BuildGlideWings2() { return GlideWings(2); }
Model BuildGlideWings3() { return GlideWings(3); }
Model BuildGlideWings4() { return GlideWings(4); }
Model BuildGlideWings5() { return GlideWings(5); }

Model BuildAcorn() {
    // The nut tapers to a point below; the cap sits on its shoulders with a stalk.
    Mesh nut = Ellipsoid({0, 22, 0}, 15, 20, 15, 1.1f, 10, 16);
    nut.colour = {0.78f, 0.5f, 0.2f, 1};
    Mesh cap = Ellipsoid({0, 31, 0}, 17, 9, 17, 0.35f, 8, 16);
    cap.Append(MakeCylinder({0, 42, 0}, 2, 6, 6));
    cap.colour = {0.4f, 0.26f, 0.12f, 1};
    return Model{{std::move(nut), std::move(cap)}};
}

Model BuildGrenade() {
    Mesh body = Ellipsoid({0, 8, 0}, 6, 8, 6, 1, 8, 12);
    for (float y : {4.0f, 8.0f, 12.0f}) body.Append(MakeCylinder({0, y, 0}, 6.3f, 1, 12));
    body.colour = {0.25f, 0.35f, 0.15f, 1};
    Mesh lever = MakeBox({0, 17, 0}, {3, 3, 3});
    lever.Append(MakeBox({2, 14, 0}, {2, 9, 3}));
    lever.colour = {0.75f, 0.75f, 0.7f, 1};
    return Model{{std::move(body), std::move(lever)}};
}

Model BuildTobbleSpinner() {
    Mesh hub = MakeCylinder({0, 0, 0}, 3, 6, 8);
    hub.colour = {0.9f, 0.8f, 0.2f, 1};
    Mesh blades = MakeBox({0, 0, 0}, {26, 4, 2});
    blades.Append(MakeBox({0, 0, 0}, {4, 26, 2}));
    blades.colour = {0.2f, 0.5f, 0.95f, 1};
    return Model{{std::move(hub), std::move(blades)}};
}

Model BuildLaserBolt() {
    Mesh glow = MakeBox({0, 0, 0}, {6, 6, 60});
    glow.colour = {1, 0.2f, 0.15f, 0.8f};
    Mesh core = MakeBox({0, 0, 0}, {2, 2, 64});
    core.colour = {1, 0.9f, 0.85f, 1};
    return Model{{std::move(glow), std::move(core)}};
}

Model BuildRoundLeaf() {
    return Leaf([](float a) { return 50.0f * (1 - 0.15f * std::fabs(std::sin(a))); }, 50, {0.3f, 0.62f, 0.22f, 1});
}

Model BuildLongLeaf() {
    return Leaf([](float a) { return 60.0f / std::sqrt(std::cos(a) * std::cos(a) + 9 * std::sin(a) * std::sin(a)); },
                60, {0.42f, 0.7f, 0.25f, 1});
}

Model BuildHeartLeaf() {
    return Leaf([](float a) { return 45.0f * (1 - 0.45f * std::pow(std::fabs(std::cos((a - kPi) / 2)), 8.0f)) + 5.0f * std::cos(a); },
                45, {0.65f, 0.55f, 0.18f, 1});
}

}  // namespace datagen
