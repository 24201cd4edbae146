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

fw::TunnelSection Section(const std::vector<Vec3>& pts, size_t first, size_t last, float radius) {
    fw::TunnelSection s;
    std::vector<size_t> ringPoints;
    for (size_t i = first; i < last; i += kPointsPerRing) ringPoints.push_back(i);
    ringPoints.push_back(last);
    for (size_t i : ringPoints) {
        Vec3 side, up;
        Frame(pts, i, side, up);
        for (int k = 0; k <= kRingSides; k++) {
            float a = 6.28318530718f * float(k) / float(kRingSides);
            Vec3 dir{side[0] * std::cos(a) + up[0] * std::sin(a), side[1] * std::cos(a) + up[1] * std::sin(a),
                     side[2] * std::cos(a) + up[2] * std::sin(a)};
            s.wall.points.push_back({pts[i][0] + dir[0] * radius, pts[i][1] + dir[1] * radius,
                                     pts[i][2] + dir[2] * radius});
            s.wall.normals.push_back({-dir[0], -dir[1], -dir[2]});
            s.wall.uvs.push_back({float(k) / float(kRingSides), float(i) * 0.1f});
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
    const uint32_t rings = uint32_t(ringPoints.size()), row = kRingSides + 1;
    for (uint32_t r = 0; r + 1 < rings; r++) {
        for (uint32_t k = 0; k < uint32_t(kRingSides); k++) {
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

fw::TunnelTexture Checker(const std::array<float, 4>& colour, int size) {
    Texture t = MakeCheckerTexture(colour, size, 8);
    return {size, size, t.rgba};
}

}  // namespace

void WriteTunnels(const std::string& root) {
    for (const TunnelSpec& spec : TunnelTable()) {
        const std::vector<Vec3> pts = CentreLine(spec);
        fw::TunnelFile file;
        file.skippedBlock.assign(16, 0);
        file.skippedTable.resize(2);
        file.texture = Checker(spec.colour, 128);
        file.secondTexture = Checker(spec.colour, 4);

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

        const size_t per = (pts.size() - 1 + size_t(spec.numSections) - 1) / size_t(spec.numSections);
        for (size_t first = 0; first + 1 < pts.size(); first += per) {
            size_t last = std::min(first + per, pts.size() - 1);
            file.sections.push_back(Section(pts, first, last, spec.radius));
        }
        WriteDataFile(root, spec.path, fw::TunnelFileBytes(file));
    }
}

}  // namespace datagen
