#include <gtest/gtest.h>

#include <cmath>

#include "support/world_fixture.h"
#include "world/terrain.h"

namespace {

float Length(const Vector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(TerrainHeight, NoTerrainGivesMinus10000) {
    DisposeTerrainData();
    EXPECT_EQ(GetTerrainHeightAt(100, 100), -10000.0f);
}

TEST(TerrainHeight, SplitDiagonalsFollowTheSmallerDifference) {
    TestTerrainSpec spec;
    spec.tilesWide = spec.tilesDeep = 8;
    // Tile (0,0): a-c differs more than b-d -> split 1; tile (0,1): the reverse -> 0; tile (0,2) flat -> 0.
    spec.height = [](int32_t r, int32_t c) {
        if (r == 1 && c == 1) return 100.0f;  // corner c of tile (0,0), corner d of tile (0,1)
        return 0.0f;
    };
    MakeTestTerrain(spec);
    EXPECT_EQ(gTileSplitGrid[0][0], 1);
    EXPECT_EQ(gTileSplitGrid[0][1], 0);
    EXPECT_EQ(gTileSplitGrid[0][3], 0);
    DisposeTestTerrain();
}

TEST(TerrainHeight, HeightTable) {
    TestTerrainSpec spec;
    spec.tilesWide = spec.tilesDeep = 16;
    spec.tileEdge = 100;
    // A plane rising along x on the first columns, a single raised corner at (5, 5).
    spec.height = [](int32_t r, int32_t c) {
        if (r == 5 && c == 5) return 300.0f;
        return c <= 2 ? c * 50.0f : 100.0f;
    };
    MakeTestTerrain(spec);
    // Tiles around (5,5): tile (4,4) has c = (5,5) raised: |b-d| = 0 <= |a-c| -> split 1.
    ASSERT_EQ(gTileSplitGrid[4][4], 1);
    // Tile (5,5) has a = (5,5) raised -> split 1 as well.
    ASSERT_EQ(gTileSplitGrid[5][5], 1);
    // Tile (4,5): corner d = (5,5) raised: |b-d| > |a-c| -> split 0.
    ASSERT_EQ(gTileSplitGrid[4][5], 0);

    struct Case {
        const char* name;
        float x, z, expected;
    };
    const Case cases[] = {
        {"off the map beyond x", 1600, 50, 0},
        {"off the map beyond z", 50, 1650, 0},
        {"one tile edge below 0", -100, 50, 0},
        {"just below 0 extends tile 0's plane", -50, 50, -25},
        {"on a slope", 75, 20, 37.5f},
        {"flat part", 1000, 1000, 100},
        // Tile (4,4), split 1 along b-d: fz < edge - fx stays on the flat triangle.
        {"split 1, low triangle", 420, 420, 100},
        {"split 1, high triangle", 480, 480, 100 + 200 * 0.6f},
        // Tile (4,5), split 0 along a-c: fx < fz takes (p0, p2, p3), which holds d.
        {"split 0, triangle with the raised corner", 520, 480, 100 + 200 * 0.6f},
        {"split 0, other triangle", 580, 420, 100},
        {"far edge of the last tile uses the stored heights", 1599, 1599, 100},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GetTerrainHeightAt(c.x, c.z), c.expected, 0.01f) << c.name;
    }

    // Normals: unit length on the map and pointing up; the slope tilts toward -x.
    GetTerrainHeightAt(75, 20);
    EXPECT_NEAR(Length(gRecentTerrainNormal), 1.0f, 1e-5f);
    EXPECT_LT(gRecentTerrainNormal.x, 0);
    EXPECT_GT(gRecentTerrainNormal.y, 0);
    GetTerrainHeightAt(480, 480);
    EXPECT_NEAR(Length(gRecentTerrainNormal), 1.0f, 1e-5f);
    EXPECT_GT(gRecentTerrainNormal.y, 0);
    GetTerrainHeightAt(1000, 1000);
    EXPECT_NEAR(gRecentTerrainNormal.y, 1.0f, 1e-6f);

    // NaN and huge positions are simply off the map.
    EXPECT_EQ(GetTerrainHeightAt(NAN, 10), 0);
    EXPECT_EQ(GetTerrainHeightAt(1e30f, -1e30f), 0);
    DisposeTestTerrain();
}

}  // namespace
