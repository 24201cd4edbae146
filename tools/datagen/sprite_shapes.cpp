/*
 * Draws shapes on the canvas through distance functions, which are negative inside a shape and
 * positive outside, or through its own circles, boxes and polygons. The outlined shapes paint a
 * larger dark copy first and the coloured shape over it, so those two calls must keep their order.
 */
#include "datagen/sprite_shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

const Rgba kRim{0.06f, 0.05f, 0.04f, 1};

}  // namespace

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t};
}

Rgba WithAlpha(const Rgba& c, float alpha) { return {c[0], c[1], c[2], alpha}; }

void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Rgba& colour) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    c.Shape(
        [=](float x, float y) {
            const float u = ((x - cx) * ca + (y - cy) * sa) / rx, v = (-(x - cx) * sa + (y - cy) * ca) / ry;
            // Exact off the short axis, but short off the long one: with rx 20, ry 10 and no turn,
            // a point 30 along x gives (1.5 - 1) * 10 = 5, though the edge is 10 away.
            return (std::hypot(u, v) - 1) * std::min(rx, ry);
        },
        colour);
}

void OutlinedEllipse(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Rgba& colour, float rim) {
    Ellipse(c, cx, cy, rx + rim, ry + rim, angle, WithAlpha(kRim, colour[3]));
    Ellipse(c, cx, cy, rx, ry, angle, colour);
}

void OutlinedCircle(Canvas& c, float cx, float cy, float r, const Rgba& colour, float rim) {
    c.Circle(cx, cy, r + rim, WithAlpha(kRim, colour[3]));
    c.Circle(cx, cy, r, colour);
}

void OutlinedPolygon(Canvas& c, const std::vector<Point2>& points, const Rgba& colour, float rim) {
    c.Shape(
        [&points, rim](float x, float y) {
            float best = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point2 a = points[i], b = points[j];
                best = std::min(best, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
                // Even-odd crossing test; an edge counts only when its ends lie on different sides
                // of y, so a level edge never divides by zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            // Taking off the rim moves the edge outward: with rim 3, a point 2 outside gives -1
            // and is painted.
            return (inside ? -best : best) - rim;
        },
        WithAlpha(kRim, colour[3]));
    c.Polygon(points, colour);
}

void ShadowLayers(Canvas& c, int layers, float alpha, void (*layer)(Canvas&, float inset, const Rgba&)) {
    for (int i = 0; i < layers; i++) layer(c, float(i) * 2.5f, {0, 0, 0, alpha});
}

void FadingBand(Canvas& c, float x0, float x1, float y0, float y1, float a0, float a1, const Rgba& colour) {
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; i++) {
        const float t0 = float(i) / kSteps, t1 = float(i + 1) / kSteps;
        // Alpha at the step's middle, so a run from 0 to 1 starts near 0.04 and ends near 0.96.
        const float a = a0 + (a1 - a0) * (t0 + t1) / 2;
        // The steps abut, so each shows its own alpha.
        c.Box(x0, y0 + (y1 - y0) * t0, x1, y0 + (y1 - y0) * t1, 0, WithAlpha(colour, a));
    }
}

}  // namespace datagen
