/*
 * Builds supertile meshes on made-up terrain and compares points, normals, bounds, draw delays and
 * baked colours with values worked out by hand. MakeTestTerrain fills the height and shading
 * grids, and BuildSuperTileMesh turns a block of tiles into a mesh in gSuperTileList and returns
 * its index there. Light, level and draw mode are globals, so a test sets them before the step
 * that reads them and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ogl.h"
#include "framework/core/level_state.h"
#include "support/world_fixture.h"
#include "world/terrain.h"
#include "world/terrain_items.h"

namespace {

// Points along one side of a mesh, one more than its tiles. The point at row j and column i has
// index j * kRow + i.
constexpr int kRow = SUPERTILE_SIZE + 1;

class SuperTileMesh : public ::testing::Test {
protected:
    void TearDown() override {
        gGameView = GameView{};
        gSuperTilesDrawAtOnce = false;
        gCurrentLevel = -1;
        DisposeTestTerrain();
    }
};

TEST_F(SuperTileMesh, PointsUVsNormalsAndTheFarEdge) {
    TestTerrainSpec spec;
    spec.tilesWide = spec.tilesDeep = 16;
    // Varies along both rows and columns, so that the normals on the shared edge have to take in
    // heights from both supertiles.
    spec.height = [](int32_t r, int32_t c) { return 10.0f * float(r * r) + 30.0f * std::sin(float(c)); };
    MakeTestTerrain(spec);

    const int32_t a = BuildSuperTileMesh(0, 0);  // cell (0, 0)
    const int32_t b = BuildSuperTileMesh(8, 0);  // cell (0, 1), its +x neighbour
    const MOVertexArrayData& ma = gSuperTileList[a].meshData;
    const MOVertexArrayData& mb = gSuperTileList[b].meshData;
    EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES - 2);

    // Column 2 and row 3 at 150 units per tile give x 300 and z 450.
    EXPECT_FLOAT_EQ(ma.points[3 * kRow + 2].x, 300);
    EXPECT_FLOAT_EQ(ma.points[3 * kRow + 2].z, 450);
    EXPECT_FLOAT_EQ(ma.points[3 * kRow + 2].y, gMapYCoords[3][2]);
    // The image is 130 texels wide with a border of one on each side, so the mesh uses only 1/130
    // to 129/130.
    EXPECT_NEAR(ma.uvs[0][0].u, 1.0f / 130, 1e-6f);
    EXPECT_NEAR(ma.uvs[0][kRow * kRow - 1].v, 129.0f / 130, 1e-6f);

    // A point on the shared edge gets the same normal from both supertiles.
    for (int j = 0; j <= SUPERTILE_SIZE; j++) {
        // The last column of a is the first column of b.
        const Vector3D& na = ma.normals[j * kRow + SUPERTILE_SIZE];
        const Vector3D& nb = mb.normals[j * kRow];
        EXPECT_NEAR(na.x, nb.x, 1e-5f) << j;
        EXPECT_NEAR(na.y, nb.y, 1e-5f) << j;
        EXPECT_NEAR(na.z, nb.z, 1e-5f) << j;
        EXPECT_NEAR(std::sqrt(na.x * na.x + na.y * na.y + na.z * na.z), 1.0f, 1e-5f);
    }

    // Every triangle faces up.
    for (int t = 0; t < SUPERTILE_TRIANGLES; t++) {
        const uint32_t* v = ma.triangles[t].vertexIndices;
        const Point3D &p = ma.points[v[0]], &q = ma.points[v[1]], &r = ma.points[v[2]];
        // The y part of the cross product of p - r and q - r; it is positive when the winding
        // makes the face look up.
        const float ny = (p.z - r.z) * (q.x - r.x) - (p.x - r.x) * (q.z - r.z);
        EXPECT_GT(ny, 0) << t;
    }

    // The far edge of the map lies at 0 in the mesh, not at the stored heights.
    const int32_t far = BuildSuperTileMesh(8, 8);
    const MOVertexArrayData& mf = gSuperTileList[far].meshData;
    EXPECT_FLOAT_EQ(mf.points[SUPERTILE_SIZE * kRow + 3].y, 0);
    EXPECT_FLOAT_EQ(mf.points[3 * kRow + SUPERTILE_SIZE].y, 0);
    // Tile 8 plus local 3 is map corner 11, away from the edge, so it keeps its stored height.
    EXPECT_FLOAT_EQ(mf.points[3 * kRow + 3].y, gMapYCoords[11][11]);
    EXPECT_FLOAT_EQ(gSuperTileList[far].bBox.min.x, 1200);
    EXPECT_FLOAT_EQ(gSuperTileList[far].bBox.max.z, 2400);
}

TEST_F(SuperTileMesh, DrawDelaysAlternateDuringPlayAndNotDuringSetUp) {
    MakeTestTerrain(TestTerrainSpec{});
    gSuperTilesDrawAtOnce = false;
    UpdateActiveSuperTiles(2400, 2400);
    int delays[2] = {0, 0};
    for (const SuperTile& t : gSuperTileList)
        if (t.isUsed) delays[t.drawDelay]++;
    // Sixteen supertiles become active and the delays 0 and 1 take turns, which gives eight of
    // each.
    EXPECT_EQ(delays[0], 8);
    EXPECT_EQ(delays[1], 8);
    ReleaseUndrawnSuperTiles(false);
    // None of them was drawn, and after two calls all are free again.
    ReleaseUndrawnSuperTiles(false);
    EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES);

    gSuperTilesDrawAtOnce = true;
    // The next update has the same position as the last, so the active area is reset first to have
    // the supertiles made again.
    ResetSuperTileActiveArea();
    UpdateActiveSuperTiles(2400, 2400);
    for (const SuperTile& t : gSuperTileList)
        if (t.isUsed) {
            EXPECT_EQ(t.drawDelay, 0);
        }
}

TEST_F(SuperTileMesh, BakedLightAndItemShadows) {
    gGameView.ambient = {0.2f, 0.2f, 0.2f, 1};
    gGameView.numLights = 1;
    gGameView.lightDirection[0] = {1, 0, 0};  // from -x toward +x, low: long shadows
    gGameView.lightColor[0] = {0.5f, 0.5f, 0.5f, 1};
    // Level, lights and ambient are set before MakeTestTerrain, because the shading grid is
    // already baked when it returns.
    gCurrentLevel = 0;
    TestTerrainSpec spec;
    // A tall item (type 20: shadow 700) at the middle of cell (0, 0).
    spec.items = {{600, 600, TERRAIN_ITEM_FOLIAGE20, {}, 0}, {100, 100, TERRAIN_ITEM_START, {}, 0}};
    MakeTestTerrain(spec);

    // The shadow runs 700 along +x: corners from x 600 to 1300 at z 600 are darkened once.
    EXPECT_FLOAT_EQ(gVertexShadingGrid[4][4], 0.7f);
    EXPECT_FLOAT_EQ(gVertexShadingGrid[4][8], 0.7f);
    EXPECT_FLOAT_EQ(gVertexShadingGrid[4][1], 1.0f);
    EXPECT_FLOAT_EQ(gVertexShadingGrid[4][12], 1.0f);
    EXPECT_FLOAT_EQ(gVertexShadingGrid[10][6], 1.0f);

    // Flat ground: light perpendicular to the normal adds nothing, so 0.2 x shade.
    const int32_t s = BuildSuperTileMesh(0, 0);
    const MOVertexArrayData& m = gSuperTileList[s].meshData;
    EXPECT_EQ(m.colorsByte[0].r, uint8_t(0.2f * 255));
    // 0.2 x 0.7 x 255 = 35.7, which is cut down to 35.
    EXPECT_EQ(m.colorsByte[4 * kRow + 4].g, uint8_t(0.2f * 0.7f * 255));
    EXPECT_EQ(m.colorsByte[4 * kRow + 4].a, 255);
}

}  // namespace
