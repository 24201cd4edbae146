// Simple solid shapes for the placeholder models, skeletons and tunnels:
// boxes, wedges and cylinders with flat normals and box-projected UVs.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace datagen {

using Vec3 = std::array<float, 3>;

struct Mesh {
    std::vector<Vec3> points;
    std::vector<Vec3> normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::array<uint32_t, 3>> triangles;
    std::vector<std::array<uint8_t, 4>> vertexColours;  // empty, or one per point
    std::array<float, 4> colour{1, 1, 1, 1};
    int texture = -1;  // index into the file's textures, -1 for none

    void Append(const Mesh& other);
};

// Axis-aligned box centred on `centre` with the given full sizes.
Mesh MakeBox(const Vec3& centre, const Vec3& size);
// A ramp: full height at -z, zero at +z, standing on y = centre.y - size.y / 2.
Mesh MakeWedge(const Vec3& centre, const Vec3& size);
// Upright cylinder with `sides` faces, closed at both ends.
Mesh MakeCylinder(const Vec3& centre, float radius, float height, int sides);
// A closed ellipsoid of half-axes (rx, ry, rz) round `centre`, its lower
// half squashed by `lowerSquash`, with smooth normals.
Mesh MakeEllipsoid(const Vec3& centre, float rx, float ry, float rz, float lowerSquash, int rings, int sides);
// The same, not squashed.
Mesh MakeEllipsoid(const Vec3& centre, float rx, float ry, float rz, int rings = 8, int sides = 12);

// A small deterministic random generator (the same numbers on every host).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next();
    float Unit() { return float(Next() >> 8) / float(1 << 24); }  // 0 <= x < 1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

private:
    uint32_t state_;
};

// A distinct, saturated colour for index i.
std::array<float, 4> DistinctColour(int i);

}  // namespace datagen
