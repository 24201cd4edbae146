#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/fatal_capture.h"
#include "support/world_fixture.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

namespace {

// A snail in the middle of every supertile; the stub records which cells were offered.
std::vector<std::pair<int, int>> gOffered;
bool gAccept = false;

bool StubAdd(TerrainItem*, float x, float z) {
    gOffered.push_back({int(z / gTerrainSuperTileUnitSize), int(x / gTerrainSuperTileUnitSize)});
    return gAccept;
}

class ActiveArea : public ::testing::Test {
protected:
    static constexpr int kCells = 16;
    void SetUp() override {
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = kCells * 8;
        spec.texture = [](int32_t r, int32_t c) -> int16_t { return (r == 3 && c == 3) ? -1 : int16_t(r * kCells + c); };
        spec.items.push_back(TerrainItem{100, 100, TERRAIN_ITEM_START, {}, 0});
        for (int r = 0; r < kCells; r++)
            for (int c = 0; c < kCells; c++) spec.items.push_back(TerrainItem{c * 1200 + 600, r * 1200 + 600, TERRAIN_ITEM_SNAIL, {}, 0});
        MakeTestTerrain(spec);
        gTerrainItemAddRoutines[TERRAIN_ITEM_SNAIL] = StubAdd;
        gOffered.clear();
        gAccept = false;
    }
    void TearDown() override {
        gTerrainItemAddRoutines[TERRAIN_ITEM_SNAIL] = NilTerrainItem;
        DisposeTestTerrain();
    }
    // One frame: the update, then the draw pass's release of what was not drawn.
    void Frame(float x, float z) {
        gOffered.clear();
        UpdateActiveSuperTiles(x, z);
        ReleaseUndrawnSuperTiles(false);
    }
    static float Mid(int cell) { return cell * 1200.0f + 600.0f; }
    static float Edge(int cell) { return cell * 1200.0f; }
    int ActiveCount() const {
        int n = 0;
        for (int r = 0; r < kCells; r++)
            for (int c = 0; c < kCells; c++) n += gSuperTileStatusGrid[r][c].active;
        return n;
    }
    int BuiltCount() const {
        int n = 0;
        for (int r = 0; r < kCells; r++)
            for (int c = 0; c < kCells; c++) n += (gSuperTileStatusGrid[r][c].flags & SUPERTILE_BUILT) ? 1 : 0;
        return n;
    }
};

TEST_F(ActiveArea, StepsJumpsAndEdges) {
    gSuperTileActiveRange = 4;
    struct Case {
        const char* name;
        float x, z;
        int expectedOffers, expectedActive;
    };
    // Range 4: the area is 8 x 8 cells, its rim 28. The origin is the camera's
    // position in cells minus 4, rounded, so a camera on the edge between cells
    // 8 and 9 covers 5..12 and keeps that origin within half a cell.
    const Case cases[] = {
        {"first update is a jump", Edge(9), Edge(9), 64, 64},
        {"move inside the same origin cell", Edge(9) + 400, Edge(9) - 400, 0, 64},
        {"one step along x: only the rim", Edge(10), Edge(9), 28, 64},
        {"one diagonal step: only the rim", Edge(11), Edge(10), 28, 64},
        {"jump of three cells: every active cell", Edge(14), Edge(10), 48, 48},  // columns 10..17, 16 on are off the map
        {"beyond the high corner of the map", 30000, 30000, 0, 0},
        {"low corner: only cells from 0", 0, 0, 25, 25},
        {"negative far away", -50000, -50000, 0, 0},
    };
    for (const Case& c : cases) {
        Frame(c.x, c.z);
        EXPECT_EQ(int(gOffered.size()), c.expectedOffers) << c.name;
        EXPECT_EQ(ActiveCount(), c.expectedActive) << c.name;
        // Everything active and textured is built, nothing else stays built.
        int activeTextured = 0;
        for (int r = 0; r < kCells; r++)
            for (int col = 0; col < kCells; col++)
                activeTextured += gSuperTileStatusGrid[r][col].active && gSuperTileTextureGrid[r][col] != -1;
        EXPECT_EQ(BuiltCount(), activeTextured) << c.name;
        EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES - activeTextured) << c.name;
    }
}

TEST_F(ActiveArea, UntexturedCellIsNeverBuiltButItsItemsAreAdded) {
    gSuperTileActiveRange = 3;
    Frame(Mid(3), Mid(3));
    EXPECT_TRUE(gSuperTileStatusGrid[3][3].active);
    EXPECT_EQ(gSuperTileStatusGrid[3][3].flags, 0);
    EXPECT_NE(std::find(gOffered.begin(), gOffered.end(), std::make_pair(3, 3)), gOffered.end());
}

TEST_F(ActiveArea, Range5CutsTheCorners) {
    gSuperTileActiveRange = 5;
    Frame(Edge(9), Edge(9));  // origin 4: cells 4..13
    EXPECT_EQ(ActiveCount(), 96);
    EXPECT_FALSE(gSuperTileStatusGrid[4][4].active);
    EXPECT_FALSE(gSuperTileStatusGrid[13][13].active);
    EXPECT_TRUE(gSuperTileStatusGrid[4][5].active);
    // One step: the rim of the cut square (row 0 and 9: 8 each; rows 1 and 8: 4 each; rows 2-7: 2 each).
    Frame(Edge(10), Edge(9));
    EXPECT_EQ(int(gOffered.size()), 8 + 8 + 4 + 4 + 6 * 2);
}

TEST_F(ActiveArea, WalkingTheWholeMapLeaksNoSupertileRecords) {
    gSuperTileActiveRange = 5;
    for (float z = -3000; z < 16 * 1200 + 3000; z += 700) {
        for (float x = -3000; x < 16 * 1200 + 3000; x += 450) {
            Frame(x, z);
            ASSERT_EQ(gNumFreeSuperTiles + BuiltCount(), MAX_SUPERTILES);
        }
    }
    Frame(-100000, -100000);
    EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES);
}

TEST_F(ActiveArea, ItemInUseRules) {
    gSuperTileActiveRange = 3;
    // Refused items are offered again at the next jump.
    Frame(Mid(8), Mid(8));
    const size_t firstOffers = gOffered.size();
    EXPECT_EQ(firstOffers, 36u);
    Frame(Mid(1), Mid(1));
    Frame(Mid(8), Mid(8));
    EXPECT_EQ(gOffered.size(), firstOffers);

    // Accepted items are marked in use and not offered again.
    gAccept = true;
    Frame(Mid(1), Mid(1));
    Frame(Mid(8), Mid(8));
    EXPECT_EQ(gOffered.size(), firstOffers);
    Frame(Mid(1), Mid(1));
    Frame(Mid(8), Mid(8));
    EXPECT_TRUE(gOffered.empty());
    int inUse = 0;
    for (int i = 0; i < gNumTerrainItems; i++) inUse += (gMasterItemList[i].flags & ITEM_FLAG_IN_USE) ? 1 : 0;
    EXPECT_GT(inUse, 36);

    // The point test follows the active cells and the map's bounds.
    EXPECT_FALSE(IsPointOutOfActiveArea(Mid(8), Mid(8)));
    EXPECT_TRUE(IsPointOutOfActiveArea(Mid(15), Mid(15)));
    EXPECT_TRUE(IsPointOutOfActiveArea(-1, Mid(8)));
    EXPECT_TRUE(IsPointOutOfActiveArea(Mid(8), 16 * 1200));
}

TEST(TerrainItems, BucketingKeepsUnsortedItemsAndFindsTheStart) {
    TestTerrainSpec spec;
    spec.tilesWide = spec.tilesDeep = 32;  // 4 x 4 cells of 1200
    spec.items = {
        {3000, 100, TERRAIN_ITEM_SNAIL, {1}, 0},
        {100, 100, TERRAIN_ITEM_SNAIL, {2}, 0},  // smaller x after a larger one
        {2000, 2000, TERRAIN_ITEM_START, {2}, 0},
        {-5, 100, TERRAIN_ITEM_SNAIL, {3}, 0},     // outside every cell
        {150, 200, TERRAIN_ITEM_SNAIL, {4}, 0},   // same cell as the second, keeps file order
        {500, 500, TERRAIN_ITEM_START, {6}, 0},   // an earlier cell's start wins
    };
    MakeTestTerrain(spec);
    EXPECT_EQ(gNumTerrainItems, 5);
    EXPECT_EQ(gSuperTileItemIndexGrid[0][0].numItems, 3);
    EXPECT_EQ(gMasterItemList[gSuperTileItemIndexGrid[0][0].firstItemIndex].parm[0], 2);
    EXPECT_EQ(gMasterItemList[gSuperTileItemIndexGrid[0][0].firstItemIndex + 1].parm[0], 4);
    EXPECT_EQ(gSuperTileItemIndexGrid[0][2].numItems, 1);
    EXPECT_FLOAT_EQ(gTerrainStartPoint.x, 500);
    EXPECT_NEAR(gTerrainStartPoint.rotY, 6 * 0.7853982f, 1e-5f);
    DisposeTestTerrain();

    // Without a start item the player starts in the middle.
    spec.items = {{100, 100, TERRAIN_ITEM_SNAIL, {}, 0}};
    MakeTestTerrain(spec);
    EXPECT_FLOAT_EQ(gTerrainStartPoint.x, 32 * 150 / 2.0f);
    EXPECT_FLOAT_EQ(gTerrainStartPoint.z, 32 * 150 / 2.0f);
    DisposeTestTerrain();

    spec.items = {{100, 100, 86, {}, 0}};
    EXPECT_FATAL(MakeTestTerrain(spec), "Illegal Map Item Type! 86");
    DisposeTestTerrain();
}

TEST(TerrainItems, EveryTableEntryIsARoutine) {
    for (int t = 0; t < NUM_TERRAIN_ITEM_TYPES; t++) EXPECT_NE(gTerrainItemAddRoutines[t], nullptr) << t;
    EXPECT_EQ(NUM_TERRAIN_ITEM_TYPES, 86);
}

}  // namespace
