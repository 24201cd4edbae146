/*
 * Primes small fences on flat ground and checks the geometry this leaves behind and what the
 * push-out and line tests make of it. Each test hands nubs to Prime, which fills the globals
 * gFenceList and gNumFences and has PrimeFenceGeometry derive sections, boxes and meshes from
 * them; the collision calls then work on those globals. Terrain and sprite counts have to be in
 * place before a fence is primed. Tests that prime in a loop call FreeFences after each round,
 * since Prime overwrites the list pointer without releasing the old list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprites.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_capture.h"
#include "support/world_fixture.h"
#include "world/fences.h"
#include "world/fences_internal.h"
#include "world/terrain.h"

namespace {

// Fences given in map units (16 to a 150 tile), on flat ground at height 0.
class Fences : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTestTerrain(TestTerrainSpec{});
        // Priming ends in a fatal check when a fence type's sprite number is not below its group's
        // count, so both groups get counts high enough for the types used here.
        gNumSpritesInGroupList[1] = 20;
        gNumSpritesInGroupList[4] = 10;
    }
    void TearDown() override {
        // The counts are globals and outlive the fixture, including the one that RangeChecks
        // lowers.
        gNumSpritesInGroupList[1] = gNumSpritesInGroupList[4] = 0;
        DisposeTestTerrain();
    }
    void Prime(const std::vector<std::pair<uint16_t, std::vector<Point3D>>>& fences) {
        gNumFences = int32_t(fences.size());
        gFenceList = static_cast<Fence*>(AllocPtrClear(int32_t(sizeof(Fence) * fences.size())));
        for (size_t i = 0; i < fences.size(); i++) {
            Fence& f = gFenceList[i];
            f.type = fences[i].first;
            f.numNubs = int16_t(fences[i].second.size());
            // Room for at least one nub, so that an empty list does not ask for zero bytes.
            f.nubList = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D) * std::max<size_t>(1, f.numNubs))));
            for (size_t k = 0; k < fences[i].second.size(); k++) f.nubList[k] = fences[i].second[k];
        }
        // Has to come last: it reads the count, types and nubs set above and rewrites the nubs in
        // place in world units, where x 320 becomes 320 / 16 * 150 = 3000.
        PrimeFenceGeometry();
    }
    // One fence of the given type along x at world z 1500, from x 0 to 3000.
    void Straight(uint16_t type) { Prime({{type, {{0, 0, 160}, {320, 0, 160}}}}); }
};

TEST_F(Fences, PrimingDropsNubsOntoTheTerrainAndBuildsSections) {
    Prime({{9, {{0, 0, 160}, {320, 0, 160}, {320, 0, 480}}}});
    const Fence& f = gFenceList[0];
    EXPECT_FLOAT_EQ(f.nubList[1].x, 3000);
    EXPECT_FLOAT_EQ(f.nubList[1].y, 650);  // a negative sink hangs it above the ground
    // Section vectors and normals are flat, their y holding world z. Section 1 runs towards +z, so
    // its vector is (0, 1) and its normal, the vector turned to (-y, x), is (-1, 0). Section 0
    // runs along x and gets (0, 1).
    EXPECT_FLOAT_EQ(f.sectionVectors[1].y, 1);
    EXPECT_FLOAT_EQ(f.sectionNormals[0].y, 1);
    EXPECT_FLOAT_EQ(f.sectionNormals[1].x, -1);
    // The box reaches from the hung bottom edge at 650 up by this type's height of 1800.
    EXPECT_FLOAT_EQ(f.bBox.max.y, 650 + 1800);
    EXPECT_FLOAT_EQ(f.bBox.max.z, 4500);
}

TEST_F(Fences, PushOutTable) {
    // `bottom` and `top` are offsets from the point's y: at y 310.1 a bottom of -10 puts the feet
    // at 300.1, just over the low fence.
    struct Case {
        const char* name;
        uint16_t type;
        Point3D old, move;
        float bottom, top;
        bool pushed;
        float expectX, expectZ;
        float expectDeltaZ;
    };
    // A push leaves the point 108 from the fence's line, the radius of 100 and 8 more, hence 1392
    // and 1608 around 1500. It also turns the speed across the fence round at 0.6 of its size, 500
    // to -300. Touching an end nub instead puts the point back where it started and halves the
    // reversed speed. The hanging fence starts at 650, so a top of 600 fits beneath it and 700
    // does not.
    const Case cases[] = {
        {"standing still", 0, {500, 0, 1500}, {500, 0, 1500}, 0, 100, false, 500, 1500, 500},
        {"walking into it", 0, {500, 0, 1300}, {500, 0, 1450}, 0, 100, true, 500, 1392, -300},
        {"walking into it from the other side", 0, {500, 0, 1700}, {500, 0, 1550}, 0, 100, true, 500, 1608, 300},
        {"walking alongside", 0, {500, 0, 1200}, {900, 0, 1200}, 0, 100, false, 900, 1200, 500},
        {"type 2 never blocks", 2, {500, 0, 1300}, {500, 0, 1450}, 0, 100, false, 500, 1450, 500},
        {"jumping over the low fence", 1, {500, 310, 1300}, {500, 310, 1450}, -10, 100, false, 500, 1450, 500},
        {"walking into the low fence", 1, {500, 280, 1300}, {500, 280, 1450}, -10, 100, true, 500, 1392, -300},
        // The low fence's top is 300: a hair above it clears, a hair below does not.
        {"clearing the low fence's top by a hair", 1, {500, 310.1f, 1300}, {500, 310.1f, 1450}, -10, 100, false, 500,
         1450, 500},
        {"a hair short of the low fence's top", 1, {500, 309.9f, 1300}, {500, 309.9f, 1450}, -10, 100, true, 500, 1392,
         -300},
        {"passing under the hanging fence", 9, {500, 0, 1300}, {500, 0, 1450}, 0, 600, false, 500, 1450, 500},
        {"too tall to pass under", 9, {500, 0, 1300}, {500, 0, 1450}, 0, 700, true, 500, 1392, -300},
        {"brushing the end nub", 0, {3100, 0, 1300}, {3040, 0, 1450}, 0, 100, true, 3100, 1300, -250},
    };
    for (const Case& c : cases) {
        Straight(c.type);
        // Position and speed are changed in place, so the table's entry is copied first.
        Point3D move = c.move;
        // The speed points the way the case moves along z, which lets the expected sign show a
        // bounce.
        Vector3D delta = {0, 0, c.move.z >= c.old.z ? 500.0f : -500.0f};
        EXPECT_EQ(PushPointOutOfFences(&c.old, &move, &delta, 100, c.bottom, c.top), c.pushed) << c.name;
        EXPECT_NEAR(move.x, c.expectX, 1.0f) << c.name;
        EXPECT_NEAR(move.z, c.expectZ, 1.0f) << c.name;
        EXPECT_NEAR(delta.z, c.expectDeltaZ, 0.5f) << c.name;
        FreeFences();
    }
}

TEST_F(Fences, MeshesRepeatTheTextureEveryFenceHeight) {
    Prime({{2, {{0, 0, 0}, {64, 0, 0}, {64, 0, 64}}}});  // lit, 600 high, 15 sunk; sections of 600
    const FenceMeshStorage& s = gFenceMeshes[0];
    // Two points a nub, the bottom one first, and two triangles a section: three nubs give 6 and
    // 4.
    EXPECT_EQ(s.front.numPoints, 6);
    EXPECT_EQ(s.front.numTriangles, 4);
    EXPECT_FLOAT_EQ(s.points[1].y, -15 + 600);
    // u is the distance along the fence divided by its height: 600 / 600 = 1 at the middle nub and
    // 1200 / 600 = 2 at the last.
    EXPECT_FLOAT_EQ(s.uvs[2].u, 1);
    EXPECT_FLOAT_EQ(s.uvs[5].u, 2);
    EXPECT_FLOAT_EQ(s.uvs[5].v, 1);
    const uint32_t* t = s.triangles[2].vertexIndices;  // section 1: (3, 2, 5) and (5, 2, 4)
    EXPECT_EQ(t[0], 3u);
    EXPECT_EQ(t[1], 2u);
    EXPECT_EQ(t[2], 5u);
    // The back triangles list the same corners in reverse order, so that they face the other way.
    EXPECT_EQ(s.backTriangles[2].vertexIndices[0], 5u);
    EXPECT_EQ(s.backTriangles[2].vertexIndices[2], 3u);
    // The middle nub's normal averages its two sections' normals; the back mesh's is opposite.
    EXPECT_NEAR(s.normals[2].x, -0.7071068f, 1e-5f);
    EXPECT_NEAR(s.normals[2].z, 0.7071068f, 1e-5f);
    EXPECT_FLOAT_EQ(s.backNormals[2].x, -s.normals[2].x);
    // Both sides use one array of points; only normals and winding differ.
    EXPECT_EQ(s.back.points, s.front.points);
}

TEST_F(Fences, FourPushesInOneMoveGoBackToTheStart) {
    // A narrow wedge: every push out of one side lands across the other.
    for (uint16_t type : {0, 1}) {
        // In world units the sides run from (0, 937.5) to (1875, 937.5) and back to (0, 1125). At
        // x 500 they are 137.5 apart, less than the 200 that a radius of 100 needs, so no push can
        // find a free spot there.
        Prime({{type, {{0, 0, 100}, {200, 0, 100}, {0, 0, 120}}}});
        const Point3D old = {500, 0, 1000};
        Point3D move = {1500, 0, 1000};
        Vector3D delta = {1000, 0, 0};
        EXPECT_TRUE(PushPointOutOfFences(&old, &move, &delta, 100, 0, 100));
        if (type == 0) {
            EXPECT_EQ(move.x, old.x);
            EXPECT_EQ(move.z, old.z);
        } else {  // the low fence keeps its fourth pushed position
            EXPECT_TRUE(move.x != old.x || move.z != old.z);
            EXPECT_LT(move.x, 1500);
        }
        FreeFences();
    }
}

TEST_F(Fences, SwitchedOffFencesAreNotTested) {
    Straight(0);
    // A negative count switches the fences off while keeping their number, and negating it again
    // brings them back. The hit at the end shows that the earlier miss came from the count and not
    // from the segment.
    gNumFences = -gNumFences;
    const Point3D old = {500, 0, 1300};
    Point3D move = {500, 0, 1450};
    Vector3D delta = {0, 0, 500};
    EXPECT_FALSE(PushPointOutOfFences(&old, &move, &delta, 100, 0, 100));
    const Point3D from = {500, 100, 1000}, to = {500, 100, 2000};
    // The three results are optional; null skips them.
    EXPECT_FALSE(LineSegmentHitsFence(&from, &to, nullptr, nullptr, nullptr));
    gNumFences = -gNumFences;
    EXPECT_TRUE(LineSegmentHitsFence(&from, &to, nullptr, nullptr, nullptr));
}

TEST_F(Fences, LineTests) {
    struct Case {
        const char* name;
        uint16_t type;
        Point3D from, to;
        bool hits;
        float y;
        bool overTop;
    };
    // The hit's height is interpolated along the segment: from 100 to 300 it is 200 halfway, at
    // the fence. A segment passing above the top of 1100 still counts as a hit and differs only in
    // overTop, so callers have to look at both.
    const Case cases[] = {
        {"through the fence", 0, {500, 100, 1000}, {500, 300, 2000}, true, 200, false},
        {"above it", 0, {500, 1200, 1000}, {500, 1200, 2000}, true, 1200, true},
        {"short of it", 0, {500, 100, 1000}, {500, 100, 1400}, false, 0, false},
        {"beyond its end", 0, {3100, 100, 1000}, {3100, 100, 2000}, false, 0, false},
        {"type 2 is skipped", 2, {500, 100, 1000}, {500, 100, 2000}, false, 0, false},
        {"type 9 is skipped", 9, {500, 100, 1000}, {500, 100, 2000}, false, 0, false},
    };
    for (const Case& c : cases) {
        Straight(c.type);
        Point3D hit = {};
        bool overTop = false;
        float top = 0;
        EXPECT_EQ(LineSegmentHitsFence(&c.from, &c.to, &hit, &overTop, &top), c.hits) << c.name;
        // The outputs are compared only after a hit.
        if (c.hits) {
            EXPECT_NEAR(hit.z, 1500, 1) << c.name;
            EXPECT_NEAR(hit.y, c.y, 1) << c.name;
            EXPECT_EQ(overTop, c.overTop) << c.name;
            EXPECT_FLOAT_EQ(top, 1100) << c.name;
        }
        FreeFences();
    }
}

TEST_F(Fences, RangeChecks) {
    struct Case {
        const char* name;
        uint16_t type;
        std::vector<Point3D> nubs;
        const char* suffix;
    };
    const std::vector<Point3D> two = {{0, 0, 0}, {16, 0, 0}};
    const Case cases[] = {
        {"one nub", 0, {{0, 0, 0}}, ": numNubs != 1"},
        {"too many nubs", 0, std::vector<Point3D>(81, Point3D{1, 0, 1}), ": numNubs <= MAX_NUBS_IN_FENCE"},
        {"unknown type", 16, two, ": fence->type < NUM_FENCE_TYPES"},
    };
    for (const Case& c : cases) {
        EXPECT_FATAL_AROUND(Prime({{c.type, c.nubs}}), "PrimeFences:", c.suffix);
        // The check fires after Prime has allocated the list and its nubs, so they still have to
        // be released.
        FreeFences();
    }
    // Type and nubs are valid here, which leaves the sprite count as the only thing to refuse:
    // sprite 4 needs a count of at least 5.
    gNumSpritesInGroupList[4] = 2;  // type 1's sprite 4 is missing
    EXPECT_FATAL_AROUND(Prime({{1, two}}), "PrimeFences:", ": info.spriteNum < gNumSpritesInGroupList[info.spriteGroup]");
}

}  // namespace
