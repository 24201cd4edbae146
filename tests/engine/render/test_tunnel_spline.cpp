// The tunnel's centre line by fractional index on in-memory lines, and the
// checks that keep a tunnel the level cannot ride from being played.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "support/fatal_capture.h"

namespace {

// Runs the centre-line lookups and the level check on small lines built in memory, with no tunnel
// file read. Line and Items fill the fixture's own vectors and point the global spline and item
// lists at them, and the functions under test read those globals. TearDown clears the globals
// again, so a test that calls neither helper starts from an empty line.
class TunnelSpline : public ::testing::Test {
protected:
    // The vectors are destroyed with the fixture, so pointers left set here would dangle into the
    // next test.
    void TearDown() override {
        gTunnelSplinePoints = nullptr;
        gNumTunnelSplinePoints = 0;
        gTunnelItemList = nullptr;
        gNumTunnelItems = 0;
    }

    // A line of `count` points, point i at (f(i)).
    void Line(int count, Point3D (*f)(int)) {
        // Fields other than the point stay zero. A second call may move the storage, so the global
        // pointer is set again after the fill.
        points_.assign(size_t(count), {});
        for (int i = 0; i < count; i++) points_[size_t(i)].point = f(i);
        gTunnelSplinePoints = points_.data();
        gNumTunnelSplinePoints = count;
    }
    void Items(std::vector<int32_t> types) {
        items_.assign(types.size(), {});
        for (size_t i = 0; i < types.size(); i++) items_[i].type = types[i];
        gTunnelItemList = items_.data();
        gNumTunnelItems = int32_t(items_.size());
    }

    std::vector<TunnelSplinePoint> points_;
    std::vector<TunnelItem> items_;
};

// Two units a point along -z, dropping 1 a point.
Point3D Sloped(int i) { return {0, -float(i), -2.0f * float(i)}; }

TEST_F(TunnelSpline, PointsAreLinearBetweenNeighboursAndHeldWithinTheLine) {
    Line(10, Sloped);
    const struct {
        float index;
        Point3D expected;
    } cases[] = {
        {0, {0, 0, 0}},
        {3, {0, -3, -6}},
        {3.25f, {0, -3.25f, -6.5f}},
        {8.5f, {0, -8.5f, -17}},
        {9, {0, -9, -18}},
        {9.75f, {0, -9, -18}},
        {500, {0, -9, -18}},
        {-4, {0, 0, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}},
        {std::numeric_limits<float>::infinity(), {0, -9, -18}},
    };
    // Index 3.25 lies a quarter of the way from point 3 to point 4, so z is -6 + 0.25 x -2 = -6.5.
    // NaN must give the first point and infinity the last, as neither can be converted to an array
    // index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Point3D p;
        GetTunnelSplineCoord(c.index, &p);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

TEST_F(TunnelSpline, TheDirectionAtTheEndIsTheLastSegments) {
    Line(10, Sloped);
    // Each segment is (0, -1, -2), of length sqrt 5, so the unit direction is about (0, -0.447,
    // -0.894).
    const float n = 1 / std::sqrt(5.0f);
    for (float index : {0.0f, 4.5f, 8.0f, 9.0f, 1e6f, -3.0f}) {
        SCOPED_TRACE(index);
        Vector3D d;
        GetTunnelSplineDirection(index, &d);
        EXPECT_NEAR(d.x, 0, 1e-6);
        EXPECT_NEAR(d.y, -n, 1e-6);
        EXPECT_NEAR(d.z, -2 * n, 1e-6);
    }
}

TEST_F(TunnelSpline, AnEmptyOrSinglePointLineGivesSafeAnswers) {
    // Starts non-zero, so a lookup that left the output unwritten would fail the sum below.
    Point3D p = {1, 2, 3};
    Vector3D d;
    GetTunnelSplineCoord(50, &p);
    EXPECT_EQ(p.x + p.y + p.z, 0);
    GetTunnelSplineDirection(50, &d);
    EXPECT_EQ(d.z, -1);

    Line(1, [](int) { return Point3D{5, 6, 7}; });
    GetTunnelSplineCoord(3, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.z, 7);
    GetTunnelSplineDirection(0, &d);
    EXPECT_EQ(d.z, -1);

    // Two points on top of each other have no direction; it falls back to ahead.
    Line(2, [](int) { return Point3D{5, 6, 7}; });
    GetTunnelSplineDirection(0, &d);
    EXPECT_EQ(d.z, -1);
}

TEST_F(TunnelSpline, ATunnelTheLevelCannotRideIsRefusedByName) {
    // The shortest line accepted, with item types that all index into four models.
    Line(202, Sloped);
    Items({0, 1, 3});
    {
        FatalAlertCapture capture;
        EXPECT_NO_THROW(CheckTunnelForLevel(":Tunnels:Plumbing.tun", 4));
    }
    // The items are still valid, so only the point count can cause the refusal.
    Line(201, Sloped);
    EXPECT_FATAL(CheckTunnelForLevel(":Tunnels:Plumbing.tun", 4),
                 ":Tunnels:Plumbing.tun: the centre line has 201 points; a ride needs more than 201");
    Line(3000, Sloped);
    // Type 4 is one past the last of four models, and the message must name item 1, not the valid
    // item 0.
    Items({0, 4, 1});
    EXPECT_FATAL(CheckTunnelForLevel(":Tunnels:Gutter.tun", 4),
                 ":Tunnels:Gutter.tun: item 1 is of type 4, but the level has 4 models");
    Items({-1});
    EXPECT_FATAL(CheckTunnelForLevel(":Tunnels:Gutter.tun", 4),
                 ":Tunnels:Gutter.tun: item 0 is of type -1, but the level has 4 models");
}

}  // namespace
