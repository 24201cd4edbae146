#include <algorithm>
#include <cmath>

#include "datagen/datagen.h"
#include "datagen/tables.h"
#include "writers/tunnel.h"

namespace datagen {

namespace {

constexpr int kRingSides = 12;
constexpr float kPointSpacing = 2.0f;
// A wall ring every few spline points: the line bends slowly, and rings every
// point made slivers that cost the software rasteriser far more than their pixels.
constexpr size_t kPointsPerRing = 4;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Normalised(const Vec3& v) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return len > 0 ? Vec3{v[0] / len, v[1] / len, v[2] / len} : Vec3{0, 1, 0};
}

// A gently winding centre line that always runs downhill, so the ride keeps
// its speed.
std::vector<Vec3> CentreLine(const TunnelSpec& spec) {
    Rng rng(spec.seed);
    const float a1 = rng.Range(0.002f, 0.004f), a2 = rng.Range(0.005f, 0.008f);
    std::vector<Vec3> pts;
    float heading = 0, x = 0, z = 0, y = 0;
    for (int i = 0; i < spec.numSplinePoints; i++) {
        pts.push_back({x, y, z});
        heading = 0.6f * std::sin(float(i) * a1) + 0.3f * std::sin(float(i) * a2);
        x += -std::sin(heading) * kPointSpacing;
        z += -std::cos(heading) * kPointSpacing;
        y -= 0.15f + 0.1f * std::sin(float(i) * a2 * 1.7f);
    }
    return pts;
}

// The ring frame at point i: forward, and two axes across the tube with the
// first always level.
void Frame(const std::vector<Vec3>& pts, size_t i, Vec3& side, Vec3& up) {
    size_t a = i + 1 < pts.size() ? i : i - 1;
    Vec3 fwd = Normalised(Sub(pts[a + 1], pts[a]));
    side = Normalised(Cross(fwd, {0, 1, 0}));
    up = Normalised(Cross(side, fwd));
}

// One point of a tube's cross-section, in the ring frame: its place across
// (side) and up from the centre line, the way its face looks, and its texture u.
struct ProfilePoint {
    float side, up;
    float normalSide, normalUp;
    float u;
};

// A closed round pipe, its faces looking in.
std::vector<ProfilePoint> PipeProfile(float radius) {
    std::vector<ProfilePoint> p;
    for (int k = 0; k <= kRingSides; k++) {
        const float a = 6.28318530718f * float(k) / float(kRingSides);
        p.push_back({std::cos(a) * radius, std::sin(a) * radius, -std::cos(a), -std::sin(a), float(k) / float(kRingSides)});
    }
    return p;
}

// The gutter: a trough open at the top, the lower half of the pipe with
// straight sides up to a rim a little above the centre line and a lip
// rolled outward, so that the edge the rider is thrown over is in plain view.
// It runs from the -side lip down round the bottom to the +side lip, the
// pipe's turning sense, so the same winding faces the inside.
std::vector<ProfilePoint> TroughProfile(float radius) {
    constexpr float kRimUp = 3, kLipOut = 5, kBeadDown = 3;
    constexpr int kBottomSides = 8;
    struct Corner {
        float side, up;
    };
    std::vector<Corner> c = {{-radius - kLipOut, kRimUp - kBeadDown}, {-radius - kLipOut, kRimUp}, {-radius, kRimUp}};
    for (int k = 0; k <= kBottomSides; k++) {
        const float a = 3.14159265359f * (1 + float(k) / float(kBottomSides));
        c.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    for (const Corner& m : {Corner{radius, kRimUp}, Corner{radius + kLipOut, kRimUp},
                            Corner{radius + kLipOut, kRimUp - kBeadDown}})
        c.push_back(m);
    // Each face looks to the left of the way the profile runs; a point takes
    // the mean of its faces. u runs with the length, so the texture's bands
    // keep their widths.
    std::vector<float> along(c.size(), 0);
    for (size_t i = 1; i < c.size(); i++)
        along[i] = along[i - 1] + std::hypot(c[i].side - c[i - 1].side, c[i].up - c[i - 1].up);
    std::vector<ProfilePoint> p;
    for (size_t i = 0; i < c.size(); i++) {
        float ns = 0, nu = 0;
        for (size_t j = i > 0 ? i - 1 : 0; j <= i && j + 1 < c.size(); j++) {
            const float ds = c[j + 1].side - c[j].side, du = c[j + 1].up - c[j].up, len = std::hypot(ds, du);
            ns -= du / len;
            nu += ds / len;
        }
        const float len = std::hypot(ns, nu);
        p.push_back({c[i].side, c[i].up, ns / len, nu / len, along[i] / along.back()});
    }
    return p;
}

fw::TunnelSection Section(const std::vector<Vec3>& pts, size_t first, size_t last, float radius,
                          const std::vector<ProfilePoint>& profile) {
    fw::TunnelSection s;
    std::vector<size_t> ringPoints;
    for (size_t i = first; i < last; i += kPointsPerRing) ringPoints.push_back(i);
    ringPoints.push_back(last);
    for (size_t i : ringPoints) {
        Vec3 side, up;
        Frame(pts, i, side, up);
        const auto across = [&](float a, float b) {
            return Vec3{side[0] * a + up[0] * b, side[1] * a + up[1] * b, side[2] * a + up[2] * b};
        };
        for (const ProfilePoint& q : profile) {
            const Vec3 at = across(q.side, q.up), normal = across(q.normalSide, q.normalUp);
            s.wall.points.push_back({pts[i][0] + at[0], pts[i][1] + at[1], pts[i][2] + at[2]});
            s.wall.normals.push_back(normal);
            s.wall.uvs.push_back({q.u, float(i) * 0.1f});
        }
        // The water runs along the bottom of the tube.
        for (int k = -1; k <= 1; k += 2) {
            float w = radius * 0.5f * float(k);
            s.water.points.push_back({pts[i][0] + side[0] * w - up[0] * radius * 0.8f,
                                      pts[i][1] + side[1] * w - up[1] * radius * 0.8f,
                                      pts[i][2] + side[2] * w - up[2] * radius * 0.8f});
            s.water.uvs.push_back({k < 0 ? 0.0f : 1.0f, float(i) * 0.1f});
        }
    }
    const uint32_t rings = uint32_t(ringPoints.size()), row = uint32_t(profile.size());
    for (uint32_t r = 0; r + 1 < rings; r++) {
        for (uint32_t k = 0; k + 1 < row; k++) {
            uint32_t a = r * row + k, b = a + 1, c = a + row, d = c + 1;
            // Wound to face the inside, where the rider and the camera are.
            s.wall.triangles.push_back({a, b, c});
            s.wall.triangles.push_back({b, d, c});
        }
        uint32_t a = r * 2, b = a + 1, c = a + 2, d = a + 3;
        s.water.triangles.push_back({a, b, c});
        s.water.triangles.push_back({b, d, c});
    }
    return s;
}

fw::TunnelTexture Surfaced(Surface surface, uint32_t seed, const std::array<float, 4>& colour, int size) {
    Texture t = MakeSurfaceTexture(surface, seed, size, colour);
    return {size, size, t.rgba};
}

// A glazed pipe: a joint ring where the lengths meet (v wraps once per
// length), and a stained band along the bottom (u = 0.75) where the water runs.
fw::TunnelTexture PipeTexture(uint32_t seed, const std::array<float, 4>& colour, int size) {
    constexpr float kBottomU = 0.75f;
    fw::TunnelTexture t = Surfaced(Surface::Metal, seed, colour, size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float shade = 1;
            if (v < 0.04f || v > 0.96f) shade = 0.62f;
            else if (v < 0.07f || v > 0.93f) shade = 0.85f;
            const float wet = std::fabs(u - kBottomU) / 0.12f;
            if (wet < 1) shade *= 0.72f + 0.28f * wet * wet;
            uint8_t* px = &t.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            const float stain[3] = {1, 0.93f, 0.8f};
            for (int c = 0; c < 3; c++) {
                const float tint = wet < 1 ? stain[c] + (1 - stain[c]) * wet : 1;
                px[c] = uint8_t(std::clamp(float(px[c]) * shade * tint, 0.0f, 255.0f) + 0.5f);
            }
        }
    return t;
}

// Pale sheet metal with a seam where the lengths join, and the rolled lip
// along both edges (u near 0 and 1) darker, so the rim stands out against
// the sky and the obstacles against the trough.
fw::TunnelTexture TroughTexture(const std::array<float, 4>& colour, int size) {
    constexpr float kLipU = 0.075f;
    fw::TunnelTexture t{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const float u = (float(x) + 0.5f) / float(size);
            float shade = 0.92f + 0.08f * std::sin(float(x) * 0.9f) * std::sin(float(y) * 0.15f);
            if (y < 2) shade = 0.7f;
            if (u < kLipU || u > 1 - kLipU) shade = 0.5f;
            uint8_t* px = &t.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int c = 0; c < 3; c++) px[c] = uint8_t(std::clamp(colour[size_t(c)] * shade, 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    return t;
}

}  // namespace

void WriteTunnels(const std::string& root) {
    for (const TunnelSpec& spec : TunnelTable()) {
        const std::vector<Vec3> pts = CentreLine(spec);
        fw::TunnelFile file;
        file.skippedBlock.assign(16, 0);
        file.skippedTable.resize(2);
        file.texture = spec.openChannel ? TroughTexture(spec.colour, 128) : PipeTexture(spec.seed, spec.colour, 128);
        file.secondTexture = Surfaced(Surface::Plastic, spec.seed, spec.colour, 4);

        for (size_t i = 0; i < pts.size(); i++) {
            Vec3 side, up;
            Frame(pts, i, side, up);
            file.splinePoints.push_back({pts[i], up});
        }

        Rng rng(spec.seed * 7 + 1);
        for (const TunnelItemKind& kind : spec.items) {
            for (int i = kind.firstPoint; i < spec.numSplinePoints * 9 / 10; i += kind.every) {
                Vec3 side, up;
                Frame(pts, size_t(i), side, up);
                float a = rng.Range(-1.2f, 1.2f) - 1.5708f;  // the lower half, where the rider goes
                float r = spec.radius * 0.6f;
                Vec3 off{(side[0] * std::cos(a) + up[0] * std::sin(a)) * r,
                         (side[1] * std::cos(a) + up[1] * std::sin(a)) * r,
                         (side[2] * std::cos(a) + up[2] * std::sin(a)) * r};
                file.items.push_back({kind.type, i, 0, kind.scale, {0, rng.Range(0, 6.28f), 0}, off, {0, 0, 0, 0}});
            }
        }

        const std::vector<ProfilePoint> profile = spec.openChannel ? TroughProfile(spec.radius) : PipeProfile(spec.radius);
        const size_t per = (pts.size() - 1 + size_t(spec.numSections) - 1) / size_t(spec.numSections);
        for (size_t first = 0; first + 1 < pts.size(); first += per) {
            size_t last = std::min(first + per, pts.size() - 1);
            file.sections.push_back(Section(pts, first, last, spec.radius, profile));
        }
        WriteDataFile(root, spec.path, fw::TunnelFileBytes(file));
    }
}

}  // namespace datagen
