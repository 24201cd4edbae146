/*
 * Turns a fractional point index into a position or direction on the loaded centre line, and
 * checks a loaded tunnel against its level. Both lookups get their point from ClampedPoint after
 * ruling out lines too short for them.
 */
#include "engine/render/tunnel_spline.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/tunnel_file.h"
#include "framework/core/alerts.h"

namespace {

// The index held within the line, split into a point and the fraction toward the next.
int32_t ClampedPoint(float index, float* fraction) {
    const float last = float(gNumTunnelSplinePoints - 1);
    // clamp would pass NaN on, and its conversion to an integer is undefined, so NaN counts as 0.
    // With 10 points, index 7.25 gives point 7 and fraction 0.25, and index 12 gives point 9 and
    // 0.
    const float i = std::clamp(std::isnan(index) ? 0.0f : index, 0.0f, last);
    const float whole = std::floor(i);
    *fraction = i - whole;
    return int32_t(whole);
}

}  // namespace

void GetTunnelSplineCoord(float index, Point3D* out) {
    if (gNumTunnelSplinePoints <= 0 || !gTunnelSplinePoints) {
        *out = {0, 0, 0};
        return;
    }
    float t;
    const int32_t i = ClampedPoint(index, &t);
    const Point3D& a = gTunnelSplinePoints[i].point;
    if (i + 1 >= gNumTunnelSplinePoints) {
        *out = a;
        return;
    }
    const Point3D& b = gTunnelSplinePoints[i + 1].point;
    *out = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void GetTunnelSplineDirection(float index, Vector3D* out) {
    if (gNumTunnelSplinePoints < 2 || !gTunnelSplinePoints) {
        *out = {0, 0, -1};
        return;
    }
    float t;
    // The last point starts no segment: with 10 points, index 9 uses the one from 8 to 9.
    const int32_t i = std::min(ClampedPoint(index, &t), gNumTunnelSplinePoints - 2);
    const Point3D& a = gTunnelSplinePoints[i].point;
    const Point3D& b = gTunnelSplinePoints[i + 1].point;
    const Vector3D d = {b.x - a.x, b.y - a.y, b.z - a.z};
    // Coinciding points have no direction, so the fixed one stands in and NormalizeVector is
    // spared a zero length.
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.0001f) {
        *out = {0, 0, -1};
        return;
    }
    NormalizeVector(&d, out);
}

void CheckTunnelForLevel(const char* colonPath, int32_t numModels) {
    if (gNumTunnelSplinePoints <= TUNNEL_RESTART_POINT + 1)
        ShowFatalAlert("%s: the centre line has %d points; a ride needs more than %d", colonPath,
                       int(gNumTunnelSplinePoints), int(TUNNEL_RESTART_POINT + 1));
    for (int32_t i = 0; i < gNumTunnelItems; i++) {
        const int32_t type = gTunnelItemList[i].type;
        if (type < 0 || type >= numModels)
            ShowFatalAlert("%s: item %d is of type %d, but the level has %d models", colonPath, int(i), int(type),
                           int(numModels));
    }
}
