/*
 * Primes the loaded splines and turns a placement, a fraction of the way along the path, into
 * ground coordinates. PrimeSplines scales the points and then runs the items' routines; afterwards
 * the lookups read the points and the step functions advance a placement by time. Placement times
 * numPoints is the position in points, the unit that speeds use too. The lookups wrap placements
 * that are out of range, but numPoints must be above zero.
 */
#include "world/splines.h"

#include <cmath>

#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "world/terrain.h"

ObjNode* gSplineObjectList[MAX_SPLINE_OBJECTS];
int32_t gNumSplineObjects = 0;

bool NilSplineItem(int32_t, SplineItem*) { return false; }

// Gameplay fills its entries at start-up (RegisterGameplayRoutines).
SplineItemPrimeRoutine gSplineItemPrimeRoutines[MAX_SPLINE_ITEM_NUM + 1] = {
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
    NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem, NilSplineItem,
};

namespace {

// Index of point position q on a loop of n points (q may be any float).
int32_t WrapPointIndex(double q, int32_t n) {
    if (!std::isfinite(q)) return 0;
    // Truncation and fmod run in double, so a huge q is folded before it becomes an int. fmod
    // keeps the sign, hence the added n: -1 on 10 points gives 9.
    const double k = std::fmod(std::trunc(q), double(n));
    return int32_t(k < 0 ? k + n : k);
}

// A placement folded into [0, 1).
float WrapPlacement(float p) {
    if (!std::isfinite(p)) return 0;
    if (p >= 0 && p < 1) return p;
    p -= std::floor(p);
    // A tiny negative p can round up to exactly 1 after the subtraction; that is the start again.
    return p < 1 ? p : 0;
}

}  // namespace

void PrimeSplines() {
    // Scales in place, so a second call on the same points would scale them twice. All splines are
    // done before an item routine runs, so a routine can look up coordinates in world units.
    for (int32_t s = 0; s < gNumSplines; s++) {
        Spline& spline = gSplineList[s];
        for (int32_t p = 0; p < spline.numPoints; p++) {
            spline.points[p].x *= gMapToUnitValue;
            spline.points[p].z *= gMapToUnitValue;
        }
    }
    gNumSplineObjects = 0;
    for (int32_t s = 0; s < gNumSplines; s++) {
        Spline& spline = gSplineList[s];
        for (int32_t i = 0; i < spline.numItems; i++) {
            SplineItem& item = spline.items[i];
            if (item.type > MAX_SPLINE_ITEM_NUM) {
                ShowFatalAlert("%s:%d: %s", "PrimeSplines", __LINE__, "type <= MAX_SPLINE_ITEM_NUM");
            }
            if (gSplineItemPrimeRoutines[item.type](s, &item)) item.flags |= ITEM_FLAG_IN_USE;
        }
    }
}

void GetSplineCoordAt(const Spline* spline, float placement, float* x, float* z) {
    const int32_t n = spline->numPoints;
    const float pos = WrapPlacement(placement) * float(n);
    int32_t i = int32_t(pos);
    if (i >= n) i = n - 1;
    // The last point is not blended with the first: with 10 points, 0.25 gives 2.5, halfway from
    // point 2 to 3, while 0.95 gives 9.5 and stays on point 9.
    const int32_t next = i + 1 < n ? i + 1 : n - 1;
    const float f = pos - float(i);
    const SplinePoint& a = spline->points[i];
    const SplinePoint& b = spline->points[next];
    *x = a.x + (b.x - a.x) * f;
    *z = a.z + (b.z - a.z) * f;
}

void GetSplineCoordWithOffset(const Spline* spline, float placement, int32_t pointOffset, float* x, float* z) {
    const int32_t n = spline->numPoints;
    // Works in whole points without blending: 100 points, placement 0.5 and offset 3 give point
    // 53, and an index past either end wraps.
    const double base = std::trunc(double(WrapPlacement(placement)) * n);
    const int32_t k = WrapPointIndex(base + pointOffset, n);
    *x = spline->points[k].x;
    *z = spline->points[k].z;
}

void GetSplineCoordAtPoint(const Spline* spline, float pointPosition, float* x, float* z) {
    const int32_t k = WrapPointIndex(pointPosition, spline->numPoints);
    *x = spline->points[k].x;
    *z = spline->points[k].z;
}

void GetNextSplineCoord(const Spline* spline, float placement, float* x, float* z) {
    const int32_t n = spline->numPoints;
    float q = WrapPlacement(placement) * float(n) + 1.0f;
    if (q >= float(n)) q = 0;
    GetSplineCoordAtPoint(spline, q, x, z);
}

bool StepSplinePlacement(float* placement, float speed, int32_t numPoints) {
    *placement += speed * gSecondsPerFrame / float(numPoints);
    if (*placement > SPLINE_PLACEMENT_MAX) {
        *placement -= SPLINE_PLACEMENT_MAX;
        // The remainder is carried into the new lap, so 1.004 becomes 0.005. If a very long step
        // leaves it still above the maximum, the lap starts at 0.
        if (*placement > SPLINE_PLACEMENT_MAX) *placement = 0;
        return true;
    }
    return false;
}

void StepSplinePlacementPingPong(float* placement, bool* reverse, float speed, int32_t numPoints) {
    const float step = speed * gSecondsPerFrame / float(numPoints);
    if (*reverse) {
        *placement -= step;
        // Overshoot is dropped at either end, and the turn takes effect on the next step.
        if (*placement <= 0) {
            *placement = 0;
            *reverse = false;
        }
    } else {
        *placement += step;
        if (*placement >= SPLINE_PLACEMENT_MAX) {
            *placement = SPLINE_PLACEMENT_MAX;
            *reverse = true;
        }
    }
}
