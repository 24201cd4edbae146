/*
 * Checks how water patches are primed, queried, raised and refused. The fixture builds flat test
 * terrain at height 50. A test hands its patches to Prime, which puts them in the global list and
 * runs PrimeWaterPatches. The tests then read the results back from the shared lists, meshes and
 * bounding boxes, or ask the query functions about world points. Because that state is global,
 * each test relies on TearDown to clear the level, the callback and the terrain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "support/fatal_capture.h"
#include "support/world_fixture.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

// Patches in map units (16 to a 150 tile: 9.375 world units each).
WaterPatch Patch(std::vector<Point2D> nubs, uint32_t flags = WATER_FLAG_FIXED_HEIGHT, int32_t height = 1) {
    // Zeroed first, so that fields not set here, such as the hot spot, start at 0.
    WaterPatch p{};
    p.type = 0;
    p.flags = flags;
    p.height = height;
    p.numNubs = int16_t(nubs.size());
    for (size_t k = 0; k < nubs.size(); k++) p.nubs[k] = nubs[k];
    return p;
}

class Water : public ::testing::Test {
protected:
    void SetUp() override {
        TestTerrainSpec spec;
        spec.height = [](int32_t, int32_t) { return 50.0f; };
        MakeTestTerrain(spec);
        gCurrentLevel = 0;
    }
    void TearDown() override {
        gCurrentLevel = -1;
        gWaterHeldAtCapCallback = nullptr;
        DisposeTestTerrain();
    }
    // PrimeWaterPatches takes no arguments: the patches reach it through gWaterList and
    // gNumWaterPatches, so both must be set before the call.
    void Prime(std::vector<WaterPatch> patches) {
        gNumWaterPatches = int32_t(patches.size());
        gWaterList = static_cast<WaterPatch*>(AllocPtrClear(int32_t(sizeof(WaterPatch) * patches.size())));
        for (size_t i = 0; i < patches.size(); i++) gWaterList[i] = patches[i];
        PrimeWaterPatches();
    }
};

// In world units the square covers 750 to 2250 on both axes. The expected heights show that
// fixed-height index 1 gives 0 and index 0 gives 400.
TEST_F(Water, ClosedOutlineDropsItsRepeatedNubAndQueriesUseTheRectangle) {
    // A triangle 0..160 map units (0..1500 world), closed by repeating its first nub,
    // then an overlapping fixed-height square.
    Prime({Patch({{0, 0}, {160, 0}, {0, 160}, {0, 0}}), Patch({{80, 80}, {240, 80}, {240, 240}, {80, 240}}, 1, 0)});
    EXPECT_EQ(gWaterList[0].numNubs, 3);
    // Three nubs remain, plus a centre point stored after them at index 3.
    EXPECT_EQ(gWaterMeshStorage[0].numPoints, 4);
    EXPECT_EQ(gWaterMeshStorage[0].numTriangles, 3);
    EXPECT_FLOAT_EQ(gWaterMeshStorage[0].points[3].x, 500);  // the centre
    // The triangles fan out from the centre: the first joins point 3 with nubs 1 and 0.
    EXPECT_EQ(gWaterMeshStorage[0].triangles[0], 3u);
    EXPECT_EQ(gWaterMeshStorage[0].triangles[1], 1u);
    EXPECT_EQ(gWaterMeshStorage[0].triangles[2], 0u);
    // Nub 1 is at world x 1500, so its u is 2.25.
    EXPECT_FLOAT_EQ(gWaterMeshStorage[0].uvs[1][1].u, 1500 * 0.0015f);

    struct Case {
        const char* name;
        float x, z;
        bool has;
        float height;
        bool over;
    };
    const Case cases[] = {
        {"inside the outline", 100, 100, true, 0, true},
        {"outside the outline, inside the rectangle", 1400, 1400, true, 0, true},  // the first patch answers
        {"on the rectangle's edge", 0, 700, true, 0, false},
        {"only in the second patch", 2000, 2000, true, 400, true},
        {"dry", 3000, 100, false, 0, false},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the dry case, which expects 0, proves the height is written even
        // when the answer is false.
        float y = -1;
        EXPECT_EQ(GetWaterHeightAt(c.x, c.z, &y), c.has) << c.name;
        EXPECT_FLOAT_EQ(y, c.height) << c.name;
        EXPECT_EQ(IsPointOverWater(c.x, c.z), c.over) << c.name;
    }
    EXPECT_EQ(FindWaterPatchUnder(100, -5, 100), 0);
    EXPECT_EQ(FindWaterPatchUnder(100, 5, 100), -1);
    // A point exactly at the surface is in the water; a hair above it is not.
    EXPECT_EQ(FindWaterPatchUnder(100, 0, 100), 0);
    EXPECT_EQ(FindWaterPatchUnder(100, 0.01f, 100), -1);
    EXPECT_EQ(FindWaterPatchUnder(2000, 400, 2000), 1);
    EXPECT_EQ(FindWaterPatchUnder(2000, 400.05f, 2000), -1);
}

// Without the fixed-height flag the surface comes from the terrain at the hot spot: 50 plus 75
// gives 125. Priming also turns the hot spot into world units in place: 8 times 9.375 is 75.
TEST_F(Water, SurfaceFromTheHotSpot) {
    WaterPatch p = Patch({{0, 0}, {16, 0}, {16, 16}}, 0, 0);
    p.hotSpotX = p.hotSpotZ = 8;
    Prime({p});
    EXPECT_FLOAT_EQ(gWaterBBoxes[0].max.y, 50 + 75);
    EXPECT_FLOAT_EQ(gWaterList[0].hotSpotX, 75);
}

int gCapCalls = 0;
void CountCap() { gCapCalls++; }

TEST_F(Water, RisingWaterStopsAtItsCapAndResets) {
    Prime({Patch({{0, 0}, {16, 0}, {16, 16}})});
    gWaterHeldAtCapCallback = CountCap;
    gCapCalls = 0;
    gSecondsPerFrame = 10;  // 30 units a frame
    // Eight frames of 30 units lift the surface from 0 to 240, still under the cap; the ninth
    // reaches it at 270.
    for (int f = 0; f < 8; f++) RaiseWaterLevel();
    EXPECT_FLOAT_EQ(gWaterBBoxes[0].max.y, 240);
    EXPECT_EQ(gCapCalls, 0);
    RaiseWaterLevel();
    EXPECT_FLOAT_EQ(gWaterBBoxes[0].max.y, 270);
    EXPECT_EQ(gCapCalls, 4);  // three nubs and the centre
    // A further frame leaves the points at 270.
    RaiseWaterLevel();
    EXPECT_FLOAT_EQ(gWaterMeshStorage[0].points[3].y, 270);
    ResetWaterLevel();
    EXPECT_FLOAT_EQ(gWaterBBoxes[0].max.y, 0);
    EXPECT_FLOAT_EQ(gWaterMeshStorage[0].points[1].y, 0);
    gSecondsPerFrame = 0;
}

TEST_F(Water, FatalChecks) {
    struct Case {
        const char* name;
        WaterPatch patch;
        const char* prefix;
        const char* suffix;
    };
    // Otherwise a valid triangle, so that only the type can fail the check.
    WaterPatch badType = Patch({{0, 0}, {16, 0}, {16, 16}});
    badType.type = 3;
    const Case cases[] = {
        {"one nub", Patch({{0, 0}}), "PrimeTerrainWater:", ": numNubs != 1"},
        {"two distinct nubs after closing", Patch({{0, 0}, {16, 0}, {0, 0}}), "MakeWaterGeometry:", ": numNubs >= 3"},
        {"fixed height index", Patch({{0, 0}, {16, 0}, {16, 16}}, 1, 2), "PrimeTerrainWater:",
         ": patch.height >= 0 && patch.height < 2"},
        {"type", badType, "PrimeTerrainWater:", ": patch.type < NUM_WATER_TYPES"},
    };
    for (const Case& c : cases) {
        EXPECT_FATAL_AROUND(Prime({c.patch}), c.prefix, c.suffix);
        // The failed Prime leaves its list allocated, and the next Prime overwrites the pointer
        // without freeing it.
        SafeDisposePtr(gWaterList);
        gWaterList = nullptr;
        gNumWaterPatches = 0;
    }
    std::vector<Point2D> many(81, Point2D{1, 1});
    EXPECT_FATAL_AROUND(Prime({Patch(many)}), "PrimeTerrainWater:", ": numNubs <= MAX_NUBS_IN_WATER");
}

}  // namespace
