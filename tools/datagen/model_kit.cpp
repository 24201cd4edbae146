/*
 * Makes simple meshes, turns and moves them, merges them by colour into a model and stretches that
 * to size. The functions that change a mesh take it by value and return it, so calls nest and
 * share no state. Turns go about the origin, so a part is turned first and moved into place after.
 */
#include "datagen/model_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace datagen {

// Entry i of colours belongs to geometry i, so a position found in one indexes the other. The
// match is exact: parts in red, green, red give two geometries, the third part appended to the
// first.
Model Assemble(std::vector<Part> parts) {
    Model model;
    std::vector<Colour> colours;
    for (Part& part : parts) {
        const auto found = std::find(colours.begin(), colours.end(), part.colour);
        if (found == colours.end()) {
            colours.push_back(part.colour);
            part.mesh.colour = part.colour;
            model.geometries.push_back(std::move(part.mesh));
        } else {
            model.geometries[size_t(found - colours.begin())].Append(part.mesh);
        }
    }
    return model;
}

Model Fitted(Model model, const Vec3& extent) {
    // Normals take the inverse sizes to stay square to the stretched faces: with extent {2, 1, 1},
    // (0.707, 0.707, 0) ends as (0.447, 0.894, 0). No size may be zero.
    const Vec3 inverse{1 / extent[0], 1 / extent[1], 1 / extent[2]};
    for (Mesh& m : model.geometries) {
        for (Vec3& p : m.points) p = {p[0] * extent[0], p[1] * extent[1], p[2] * extent[2]};
        for (Vec3& n : m.normals) {
            n = {n[0] * inverse[0], n[1] * inverse[1], n[2] * inverse[2]};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (len > 0) n = {n[0] / len, n[1] / len, n[2] / len};
        }
    }
    return model;
}

namespace {

// Turns the points and normals in the plane of axes a and b.
Mesh Turned(Mesh m, float radians, int a, int b) {
    const float c = std::cos(radians), s = std::sin(radians);
    auto turn = [&](Vec3& v) {
        // Both old values are read before either is overwritten.
        const float va = v[size_t(a)], vb = v[size_t(b)];
        v[size_t(a)] = va * c - vb * s;
        v[size_t(b)] = va * s + vb * c;
    };
    for (Vec3& p : m.points) turn(p);
    for (Vec3& n : m.normals) turn(n);
    return m;
}

}  // namespace

Mesh TurnedX(Mesh m, float radians) { return Turned(std::move(m), radians, 1, 2); }
// The pair is z, x, not x, z, so that a positive angle turns the same way round as in the other
// two.
Mesh TurnedY(Mesh m, float radians) { return Turned(std::move(m), radians, 2, 0); }
Mesh TurnedZ(Mesh m, float radians) { return Turned(std::move(m), radians, 0, 1); }

Mesh Moved(Mesh m, const Vec3& by) {
    for (Vec3& p : m.points) p = {p[0] + by[0], p[1] + by[1], p[2] + by[2]};
    return m;
}

Mesh BothSides(Mesh m) {
    Mesh back = m;
    // Swapping two corners reverses the winding, so these triangles face the other way.
    for (auto& t : back.triangles) std::swap(t[1], t[2]);
    for (Vec3& n : back.normals) n = {-n[0], -n[1], -n[2]};
    m.Append(back);
    return m;
}

Mesh ShadedByFacing(Mesh m, const Colour& below, const Colour& above) {
    m.vertexColours.clear();
    for (const Vec3& n : m.normals) {
        // Needs unit normals in their final direction, so turn the mesh first. A sideways normal
        // gives t = 0.5: from 0.2 to 0.6 that is 0.4, stored as 102.
        const float t = 0.5f + 0.5f * n[1];
        std::array<uint8_t, 4> c{};
        for (size_t i = 0; i < 4; i++) c[i] = uint8_t(std::clamp(below[i] + (above[i] - below[i]) * t, 0.0f, 1.0f) * 255 + 0.5f);
        m.vertexColours.push_back(c);
    }
    return m;
}

Mesh MakeCone(const Vec3& base, float radius, float height, int sides) {
    Mesh m;
    const float step = 6.28318530718f / float(sides);
    const float slope = radius / std::sqrt(radius * radius + height * height);
    // This is the sideways part of the side's normal, slope its upward part: radius 3 and height 4
    // give 0.8 and 0.6.
    const float up = height / std::sqrt(radius * radius + height * height);
    for (int i = 0; i < sides; i++) {
        const float a0 = step * float(i), a1 = step * float(i + 1), am = (a0 + a1) / 2;
        const Vec3 p0{base[0] + radius * std::sin(a0), base[1], base[2] + radius * std::cos(a0)};
        const Vec3 p1{base[0] + radius * std::sin(a1), base[1], base[2] + radius * std::cos(a1)};
        const Vec3 tip{base[0], base[1] + height, base[2]};
        const uint32_t k = uint32_t(m.points.size());
        const Vec3 side{up * std::sin(am), slope, up * std::cos(am)};
        m.points.insert(m.points.end(), {p0, p1, tip, base, p1, p0});
        m.normals.insert(m.normals.end(), {side, side, side, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}});
        m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}, {0.5f, 0.5f}, {1, 0}, {0, 0}});
        m.triangles.push_back({k, k + 1, k + 2});
        m.triangles.push_back({k + 3, k + 4, k + 5});
    }
    return m;
}

Mesh MakeDisc(const Vec3& centre, float radius, float thickness, int sides) {
    return MakeCylinder({centre[0], centre[1] + thickness / 2, centre[2]}, radius, thickness, sides);
}

Mesh MakeRod(const Vec3& from, const Vec3& to, float radius, int sides) {
    const Vec3 d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    Mesh m = MakeCylinder({0, len / 2, 0}, radius, len, sides);
    // Tip the upright rod over toward the direction: about x by its pitch from
    // the vertical, then about y to its heading.
    const float pitch = std::acos(std::clamp(d[1] / len, -1.0f, 1.0f));
    // From the origin to (3, 4, 0), the pitch is acos(0.8) and the heading a quarter turn. The two
    // ends must differ, or the length divides by zero.
    const float heading = std::atan2(d[0], d[2]);
    m = TurnedY(TurnedX(std::move(m), pitch), heading);
    return Moved(std::move(m), from);
}

}  // namespace datagen
