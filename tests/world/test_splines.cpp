/*
 * Checks the arithmetic of splines without any objects: turning a placement into a coordinate,
 * stepping a placement by time, and priming a loaded spline. A placement runs from 0 to 1 over the
 * whole spline, and multiplying it by the number of points gives the point index plus the fraction
 * towards the next point. The stepping functions also read gSecondsPerFrame, which the test sets
 * first and puts back to 0.
 */
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_capture.h"
#include "world/splines.h"
#include "world/terrain.h"

namespace {

// A square loop of four points, 100 apart.
struct SquareSpline {
    SplinePoint points[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Points into this same struct, so a copied SquareSpline would still refer to the points of
    // its source.
    Spline spline{4, 0, points, nullptr, {}};
};

TEST(Splines, LookupsTable) {
    SquareSpline s;
    struct Case {
        const char* name;
        float placement;
        float x, z;
    };
    // Placement x 4 gives point and fraction: 0.125 is 0.5, halfway from point 0 to 1. 0.875 is
    // 3.5, and past point 3 there is nothing to blend towards. -0.375 wraps to 0.625, which is
    // 2.5.
    const Case cases[] = {
        {"start", 0, 0, 0},
        {"between points 0 and 1", 0.125f, 50, 0},
        {"between points 2 and 3", 0.625f, 50, 100},
        {"last segment holds at the last point", 0.875f, 0, 100},
        {"placement 1 wraps to the start", 1.0f, 0, 0},
        {"negative placement wraps", -0.375f, 50, 100},
    };
    for (const Case& c : cases) {
        float x, z;
        GetSplineCoordAt(&s.spline, c.placement, &x, &z);
        EXPECT_NEAR(x, c.x, 1e-3f) << c.name;
        EXPECT_NEAR(z, c.z, 1e-3f) << c.name;
    }

    float x, z;
    GetSplineCoordWithOffset(&s.spline, 0.5f, 1, &x, &z);  // point 2 + 1
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 100);
    GetSplineCoordWithOffset(&s.spline, 0.75f, 3, &x, &z);  // point 3 + 3 wraps to 2
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, 100);
    // 41 modulo 4 is point 1.
    GetSplineCoordWithOffset(&s.spline, 0.0f, 41, &x, &z);  // far past the end still lands on a point
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, 0);
    // The fraction is dropped and 6 wraps to point 2.
    GetSplineCoordAtPoint(&s.spline, 6.7f, &x, &z);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, 100);
    GetNextSplineCoord(&s.spline, 0.25f, &x, &z);  // point 1 -> 2
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, 100);
    GetNextSplineCoord(&s.spline, 0.8f, &x, &z);  // 3.2 + 1 passes the end -> point 0
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
}

TEST(Splines, AdvanceWrapsWithALapAndPingPongTurnsAround) {
    gSecondsPerFrame = 0.1f;
    float p = 0.9f;
    // The step is speed x seconds / points: 0.8 x 0.1 / 4 = 0.02.
    EXPECT_FALSE(StepSplinePlacement(&p, 0.8f, 4));  // + 0.02
    EXPECT_NEAR(p, 0.92f, 1e-6f);
    EXPECT_TRUE(StepSplinePlacement(&p, 4.0f, 4));   // 1.02 - 0.999
    EXPECT_NEAR(p, 0.021f, 1e-5f);
    p = 0.5f;
    EXPECT_TRUE(StepSplinePlacement(&p, 100.0f, 4)); // 3.0 - 0.999 still past the end -> 0
    EXPECT_EQ(p, 0);

    bool reverse = false;
    p = 0.98f;
    StepSplinePlacementPingPong(&p, &reverse, 1.0f, 4);  // + 0.025 reaches the end
    EXPECT_FLOAT_EQ(p, SPLINE_PLACEMENT_MAX);
    EXPECT_TRUE(reverse);
    StepSplinePlacementPingPong(&p, &reverse, 1.0f, 4);
    // Back from the maximum: 0.999 - 0.025.
    EXPECT_NEAR(p, 0.974f, 1e-5f);
    p = 0.01f;
    // 0.01 - 0.025 falls below 0, so the placement stops at 0 and the direction turns forward
    // again.
    StepSplinePlacementPingPong(&p, &reverse, 1.0f, 4);
    EXPECT_EQ(p, 0);
    EXPECT_FALSE(reverse);
    gSecondsPerFrame = 0;
}

int gPrimed = 0;
// Accepts the first item and refuses the second, to show that only accepted items are marked in
// use.
bool AcceptEverySecond(int32_t, SplineItem*) { return (gPrimed++ % 2) == 0; }

TEST(Splines, PrimeScalesPointsAndMarksItemsInUse) {
    InitTerrainConstants();
    gNumSplines = 1;
    gSplineList = static_cast<Spline*>(AllocPtrClear(sizeof(Spline)));
    Spline& s = gSplineList[0];
    s.numPoints = 2;
    s.points = static_cast<SplinePoint*>(AllocPtrClear(2 * sizeof(SplinePoint)));
    s.points[1] = {16, 32};
    s.numItems = 3;
    s.items = static_cast<SplineItem*>(AllocPtrClear(3 * sizeof(SplineItem)));
    s.items[0].type = s.items[1].type = 4;
    s.items[2].type = 10;
    gSplineItemPrimeRoutines[4] = AcceptEverySecond;
    // A leftover count, to show that priming starts the list afresh.
    gNumSplineObjects = 7;
    PrimeSplines();
    // 16 map units x 9.375 = 150 world units.
    EXPECT_FLOAT_EQ(s.points[1].x, 150);
    EXPECT_FLOAT_EQ(s.points[1].z, 300);
    EXPECT_EQ(gNumSplineObjects, 0);
    EXPECT_EQ(s.items[0].flags, ITEM_FLAG_IN_USE);
    EXPECT_EQ(s.items[1].flags, 0);
    EXPECT_EQ(s.items[2].flags, 0);  // no routine yet for type 10

    s.items[2].type = 69;
    EXPECT_FATAL_AROUND(PrimeSplines(), "PrimeSplines:", ": type <= MAX_SPLINE_ITEM_NUM");
    gSplineItemPrimeRoutines[4] = NilSplineItem;
    DisposeTerrainData();
}

}  // namespace
