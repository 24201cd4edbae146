/*
 * Checks three questions asked about objects on the terrain: which line marker a move crossed,
 * whether an object is outside the active area, and how low the ground is under a model's box. A
 * plain ObjNode that is in no object list serves for the first two, since those functions get the
 * node directly. A move runs from the node's OldCoord to the global gMoveCoord.
 */
#include <gtest/gtest.h>

#include "engine/render/qv3d.h"
#include "framework/objects.h"
#include "support/world_fixture.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

class TerrainObjects : public ::testing::Test {
protected:
    void SetUp() override {
        TestTerrainSpec spec;
        spec.height = [](int32_t, int32_t c) { return float(c) * 10; };  // rises along x
        MakeTestTerrain(spec);
    }
    void TearDown() override {
        gNumLineMarkers = 0;
        DisposeTestTerrain();
    }
    ObjNode node_{};
};

TEST_F(TerrainObjects, CrossedLineMarkers) {
    gNumLineMarkers = 2;
    gLineMarkerList[0] = {1000, 1000, 0, 3000};  // x1, x2, z1, z2: a line along z at x 1000
    gLineMarkerList[1] = {2000, 2000, 0, 3000};
    struct Case {
        const char* name;
        float fromX, toX;
        bool crossed;
        int32_t index;
    };
    const Case cases[] = {
        {"crosses the first", 900, 1100, true, 0},
        {"crosses both: the first in list order", 900, 2100, true, 0},
        {"crosses the second", 1900, 2100, true, 1},
        {"crosses none", 1100, 1900, false, -1},
    };
    for (const Case& c : cases) {
        node_.OldCoord = {c.fromX, 0, 1500};
        gMoveCoord = {c.toX, 0, 1500};
        // Starts at a value that is no valid answer, so the last case proves that -1 is written
        // when nothing is crossed.
        int32_t index = 99;
        EXPECT_EQ(FindCrossedLineMarker(&node_, &index), c.crossed) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST_F(TerrainObjects, AlwaysActiveObjectsNeverLeaveTheArea) {
    UpdateActiveSuperTiles(600, 600);
    node_.Coord = {-500, 0, -500};
    EXPECT_TRUE(IsObjectOutOfActiveArea(&node_));
    node_.StatusBits = STATUS_BIT_ALWAYS_ACTIVE;
    EXPECT_FALSE(IsObjectOutOfActiveArea(&node_));
    node_.StatusBits = 0;
    node_.Coord = {600, 0, 600};
    EXPECT_FALSE(IsObjectOutOfActiveArea(&node_));
    // Coord stays inside the area, so only HomeCoord can make this true.
    node_.HomeCoord = {40000, 0, 600};
    EXPECT_TRUE(IsObjectHomeOutOfActiveArea(&node_));
}

TEST_F(TerrainObjects, LowestHeightUnderAModelsBox) {
    gQV3DModelBBoxList[MODELGROUP_LEVEL][3] = {{-150, 0, -100}, {300, 50, 100}, 0};
    // Heights rise 10 per tile (150 units) along x: the box's low-x corners are lowest.
    EXPECT_NEAR(GetMinTerrainHeightUnderModel(1500, 1500, MODELGROUP_LEVEL, 3, 2.0f), 80, 0.01f);
    EXPECT_NEAR(GetMinTerrainHeightUnderModel(1500, 1500, MODELGROUP_LEVEL, 3, 0.5f), 95, 0.01f);
    gQV3DModelBBoxList[MODELGROUP_LEVEL][3] = {};
}

}  // namespace
