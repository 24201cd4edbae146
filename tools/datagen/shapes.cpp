/*
 * Generates the solid meshes the models are assembled from, along with repeatable random numbers
 * and index colours. Boxes, wedges and cylinders are built face by face through Quad and Triangle,
 * which give each face its own points so that its normal stays flat; ellipsoids share a grid of
 * points for smooth shading. Triangles run counter-clockwise seen from outside, and the flat
 * normals are computed from that order, so reversing a face's corners turns its normal inwards as
 * well. Append joins meshes by shifting the indices of the added one.
 */
#include "datagen/shapes.h"

#include <cmath>

namespace datagen {

// Leaves this mesh's own colour and texture as they are. For vertexColours to stay empty or one
// per point, both meshes must have them or neither, unless one has no points.
void Mesh::Append(const Mesh& other) {
    // Taken before the points are added: with 24 points already here, the other mesh's index 0
    // becomes 24.
    const uint32_t base = uint32_t(points.size());
    points.insert(points.end(), other.points.begin(), other.points.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    vertexColours.insert(vertexColours.end(), other.vertexColours.begin(), other.vertexColours.end());
    for (auto t : other.triangles) triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

namespace {

// One flat quad a, b, c, d (counter-clockwise seen from outside).
void Quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    Vec3 v{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    // The cross product of the edges a-b and a-d. Corner c takes no part in it, so c must lie in
    // the plane of the other three.
    Vec3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A quad without area keeps a zero normal instead of dividing by zero.
    if (len > 0) n = {n[0] / len, n[1] / len, n[2] / len};
    const uint32_t base = uint32_t(m.points.size());
    m.points.insert(m.points.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.triangles.push_back({base, base + 1, base + 2});
    m.triangles.push_back({base, base + 2, base + 3});
}

void Triangle(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    Vec3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Vec3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0) n = {n[0] / len, n[1] / len, n[2] / len};
    const uint32_t base = uint32_t(m.points.size());
    m.points.insert(m.points.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    m.triangles.push_back({base, base + 1, base + 2});
}

}  // namespace

// With four points to each face the box has 24 points and 12 triangles; sharing the 8 corners
// would leave no room for a separate normal per face.
Mesh MakeBox(const Vec3& c, const Vec3& s) {
    const float x0 = c[0] - s[0] / 2, x1 = c[0] + s[0] / 2;
    const float y0 = c[1] - s[1] / 2, y1 = c[1] + s[1] / 2;
    const float z0 = c[2] - s[2] / 2, z1 = c[2] + s[2] / 2;
    Mesh m;
    Quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});  // +z
    Quad(m, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0});  // -z
    Quad(m, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1});  // +x
    Quad(m, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});  // -x
    Quad(m, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0});  // +y
    Quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // -y
    return m;
}

Mesh MakeWedge(const Vec3& c, const Vec3& s) {
    const float x0 = c[0] - s[0] / 2, x1 = c[0] + s[0] / 2;
    const float y0 = c[1] - s[1] / 2, y1 = c[1] + s[1] / 2;
    const float z0 = c[2] - s[2] / 2, z1 = c[2] + s[2] / 2;
    Mesh m;
    Quad(m, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0});  // back wall
    Quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // floor
    // Runs from the floor's edge at z1 up to the top of the back wall at z0, so there is no +z
    // wall; its normal points up and towards +z.
    Quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z0}, {x0, y1, z0});  // slope
    Triangle(m, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0});
    Triangle(m, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z0});
    return m;
}

// Each side adds a wall quad and a triangle in either cap, 10 points in all, so 6 sides make 60
// points. A solid needs at least 3 sides.
Mesh MakeCylinder(const Vec3& c, float r, float h, int sides) {
    Mesh m;
    const float y0 = c[1] - h / 2, y1 = c[1] + h / 2;
    const float step = 6.28318530718f / float(sides);
    for (int i = 0; i < sides; i++) {
        float a0 = step * float(i), a1 = step * float(i + 1);
        // Angle 0 points to +z and grows towards +x. The y of 0 is only a filler, as the faces
        // below use y0 and y1.
        Vec3 p0{c[0] + r * std::sin(a0), 0, c[2] + r * std::cos(a0)};
        Vec3 p1{c[0] + r * std::sin(a1), 0, c[2] + r * std::cos(a1)};
        Quad(m, {p0[0], y0, p0[2]}, {p1[0], y0, p1[2]}, {p1[0], y1, p1[2]}, {p0[0], y1, p0[2]});
        Triangle(m, {c[0], y1, c[2]}, {p0[0], y1, p0[2]}, {p1[0], y1, p1[2]});
        // The rim points are swapped compared with the top cap, which makes this normal point
        // down.
        Triangle(m, {c[0], y0, c[2]}, {p1[0], y0, p1[2]}, {p0[0], y0, p0[2]});
    }
    return m;
}

Mesh MakeEllipsoid(const Vec3& c, float rx, float ry, float rz, int rings, int sides) {
    return MakeEllipsoid(c, rx, ry, rz, 1, rings, sides);
}

// A 32-bit xorshift step whose result is also the next state. Changing a shift or the order of the
// three changes every sequence drawn from a seed. A state of 0 would stay 0.
uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

std::array<float, 4> DistinctColour(int i) {
    // Hues spaced by the golden angle, alternating lightness.
    float h = std::fmod(float(i) * 0.618034f, 1.0f) * 6.0f;
    // Even indices are the brighter ones: i = 0 gives red (0.85, 0.13, 0.13), while i = 1 has h =
    // 3.71 and gives a dark blue of about (0.08, 0.22, 0.55).
    float l = (i % 2) ? 0.55f : 0.85f;
    int sector = int(h);
    float f = h - float(sector);
    // p is the lowest channel, q falls from l to p across a sector and t rises from p to l, so
    // neighbouring sectors meet without a jump.
    float p = 0.15f * l, q = l * (1 - 0.85f * f), t = l * (0.15f + 0.85f * f);
    switch (sector) {
        case 0: return {l, t, p, 1};
        case 1: return {q, l, p, 1};
        case 2: return {p, l, t, 1};
        case 3: return {p, q, l, 1};
        case 4: return {t, p, l, 1};
        default: return {l, p, q, 1};
    }
}



// Rows run from the bottom pole to the top one. Both rings and sides are divisors and must be
// above 0. An odd number of rings leaves no row on the equator: with 3, the widest rows reach only
// 0.87 of rx and rz.
Mesh MakeEllipsoid(const Vec3& centre, float rx, float ry, float rz, float lowerSquash, int rings, int sides) {
    constexpr float kPi = 3.14159265f;
    Mesh m;
    for (int r = 0; r <= rings; r++)
        for (int s = 0; s <= sides; s++) {
            const float el = kPi * (float(r) / float(rings) - 0.5f), az = 2 * kPi * float(s) / float(sides);
            const float ny = std::sin(el), nxz = std::cos(el);
            // Only the half below the centre is scaled: ry = 10 with a squash of 0.5 spans from -5
            // to +10.
            const float y = ny * ry * (ny < 0 ? lowerSquash : 1);
            m.points.push_back({centre[0] + rx * nxz * std::sin(az), centre[1] + y, centre[2] + rz * nxz * std::cos(az)});
            // The normal of a unit sphere, already of length 1; it matches the surface exactly
            // only when the radii are equal and nothing is squashed.
            m.normals.push_back({nxz * std::sin(az), ny, nxz * std::cos(az)});
            m.uvs.push_back({float(s) / float(sides), float(r) / float(rings)});
        }
    for (int r = 0; r < rings; r++)
        for (int s = 0; s < sides; s++) {
            // A row holds sides + 1 points, since the first column is repeated at the end to let u
            // reach 1 there instead of running back to 0.
            const uint32_t a = uint32_t(r * (sides + 1) + s), up = a + uint32_t(sides + 1);
            m.triangles.push_back({a, a + 1, up});
            m.triangles.push_back({a + 1, up + 1, up});
        }
    return m;
}

}  // namespace datagen
