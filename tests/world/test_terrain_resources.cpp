/*
 * Feeds terrain resources built in memory to ReadPlayfieldResources and checks the global tables
 * it fills, then damages them one at a time and checks the fatal message. SmallTerrain describes a
 * valid terrain, the writer turns it into resources, and FetchFrom gives the reader access to them
 * by type and id. The reader expects the tables to be unused, so DisposeTerrainData has to run
 * between two reads. The last test fills the texture grid by hand and checks how a supertile's
 * image gets its border from its neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/level_state.h"
#include "world/terrain_file_internal.h"
#include "support/fatal_capture.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "writers/terrain.h"

namespace {

// 16 x 24 tiles are 2 x 3 supertiles, so the grid has six entries. They use texture numbers 0 to
// 3, with -1 for a cell without a texture.
fw::TerrainFile SmallTerrain() {
    fw::TerrainFile t;
    t.width = 16;
    t.depth = 24;
    t.tileSize = 75;  // heights in half-size units: stored values double at a 150 edge
    t.textureGrid = {0, -1, 1, 2, 3, -1};
    // Corners are one more than tiles in each direction, hence <=. Each corner has its own height,
    // so a swapped row and column would show: row 3, column 5 holds 305.
    for (int r = 0; r <= t.depth; r++)
        for (int c = 0; c <= t.width; c++) t.heights.push_back(float(r * 100 + c));
    t.items = {{160, 32, 0, {3, 0, 0, 0}, 0}, {17, 33, 5, {1, 2, 3, 4}, 1 | 2}};
    t.textures.assign(4, std::vector<uint16_t>(128 * 128, 0x7FFF));
    return t;
}

// The returned function refers to the vector and does not copy it, so the vector must outlive the
// read. Read keeps it in resources_ for that reason.
TerrainResourceFetch FetchFrom(std::vector<fw::TerrainResource>& resources) {
    return [&resources](ResType type, int16_t id, std::vector<uint8_t>* out) {
        for (const fw::TerrainResource& r : resources) {
            // FourCC takes an array of five chars, so the string's buffer is viewed as four
            // letters and the terminator. Type names must therefore have four characters, as the
            // replacement "xxxx" below also has.
            if (FourCC(*reinterpret_cast<const char(*)[5]>(r.type.c_str())) == type && r.id == id) {
                *out = r.data;
                return true;
            }
        }
        // This is how the reader learns that a resource is missing; it depends on the resource
        // whether that is fatal.
        return false;
    };
}

class TerrainResources : public ::testing::Test {
protected:
    void SetUp() override {
        InitTerrainConstants();
        // The level is set because it affects the heights: the park level doubles them.
        gCurrentLevel = 0;
    }
    void TearDown() override {
        DisposeTerrainData();
        gCurrentLevel = -1;
    }
    void Read(std::vector<fw::TerrainResource> resources) {
        // Moved into the member first, since the fetch function made on the next line refers to
        // it.
        resources_ = std::move(resources);
        ReadPlayfieldResources(FetchFrom(resources_));
    }
    std::vector<fw::TerrainResource> resources_;
};

TEST_F(TerrainResources, SizesHeightsAndItems) {
    Read(fw::TerrainResources(SmallTerrain()));
    EXPECT_EQ(gTerrainTileWidth, 16);
    EXPECT_EQ(gTerrainTileDepth, 24);
    EXPECT_EQ(gTerrainUnitWidth, 2400);
    EXPECT_EQ(gTerrainUnitDepth, 3600);
    // 16 / 8 and 24 / 8 tiles.
    EXPECT_EQ(gNumSuperTilesWide, 2);
    EXPECT_EQ(gNumSuperTilesDeep, 3);
    EXPECT_EQ(gNumUniqueSuperTiles, 4);
    EXPECT_EQ(gSuperTileTextureGrid[0][1], -1);
    // The grid is stored row by row, two cells to a row, so [2][0] is the fifth entry.
    EXPECT_EQ(gSuperTileTextureGrid[2][0], 3);
    EXPECT_FLOAT_EQ(gMapYCoords[0][0], 0);
    // 305 x 150 / 75: the stored height is scaled by the tile edge over the file's tile size.
    EXPECT_FLOAT_EQ(gMapYCoords[3][5], 2 * 305.0f);
    EXPECT_FLOAT_EQ(gMapYCoordsOriginal[24][16], 2 * 2416.0f);

    ASSERT_EQ(gNumTerrainItems, 2);
    EXPECT_EQ(gMasterItemList[0].x, 1500);  // 160 x 9.375
    EXPECT_EQ(gMasterItemList[0].z, 300);
    EXPECT_EQ(gMasterItemList[1].x, 159);   // 17 x 9.375 = 159.375, truncated
    EXPECT_EQ(gMasterItemList[1].z, 309);
    EXPECT_EQ(gMasterItemList[1].type, 5);
    EXPECT_EQ(gMasterItemList[1].parm[3], 4);
    EXPECT_EQ(gMasterItemList[1].flags, ITEM_FLAG_DONE);  // the stored in-use bit is dropped

    // No optional resources: no splines, fences, water or line markers.
    EXPECT_EQ(gNumSplines, 0);
    EXPECT_EQ(gSplineList, nullptr);
    EXPECT_EQ(gNumFences, 0);
    EXPECT_EQ(gNumWaterPatches, 0);
    EXPECT_EQ(gNumLineMarkers, 0);
}

TEST_F(TerrainResources, ParkHeightsStandTwiceAsHigh) {
    gCurrentLevel = LEVEL_NUM_PARK;
    Read(fw::TerrainResources(SmallTerrain()));
    // The usual factor of 2 and the park's own factor of 2.
    EXPECT_FLOAT_EQ(gMapYCoords[3][5], 4 * 305.0f);
}

TEST_F(TerrainResources, OptionalTables) {
    fw::TerrainFile t = SmallTerrain();
    t.hasSplines = t.hasFences = t.hasWater = true;
    // Points are x, z pairs. The item is stored with flags 1, and the check below expects 0 after
    // the read.
    t.splines = {{{0, 0, 16, 0, 16, 16}, {{0.5f, 4, {1, 0, 0, 0}, 1}}}};
    t.fences = {{3, {0, 0, 32, 0, 32, 48}}};
    fw::TerWater w{1, 1, 0, {}, 8, 8};
    // 100 nubs with x = k and y = -k, so that a wrong offset or a swapped pair would show in the
    // last one.
    for (int k = 0; k < 100; k++) {
        w.nubs.push_back(float(k));
        w.nubs.push_back(float(-k));
    }
    t.water = {w};
    // Unlike the spline and fence points, line markers are already in world units after the read:
    // 16 x 9.375 = 150.
    t.lineMarkers = {{16, 32, 0, 16}};
    Read(fw::TerrainResources(t));

    ASSERT_EQ(gNumSplines, 1);
    EXPECT_EQ(gSplineList[0].numPoints, 3);
    EXPECT_FLOAT_EQ(gSplineList[0].points[2].z, 16);  // still in map units
    ASSERT_EQ(gSplineList[0].numItems, 1);
    EXPECT_FLOAT_EQ(gSplineList[0].items[0].placement, 0.5f);
    EXPECT_EQ(gSplineList[0].items[0].flags, 0);

    ASSERT_EQ(gNumFences, 1);
    EXPECT_EQ(gFenceList[0].type, 3);
    EXPECT_EQ(gFenceList[0].numNubs, 3);
    EXPECT_FLOAT_EQ(gFenceList[0].nubList[2].z, 48);
    // Reading fills in the nubs only; the section vectors are still unset at this stage.
    EXPECT_EQ(gFenceList[0].sectionVectors, nullptr);

    ASSERT_EQ(gNumWaterPatches, 1);
    EXPECT_EQ(gWaterList[0].numNubs, 100);
    EXPECT_FLOAT_EQ(gWaterList[0].nubs[99].y, -99);
    EXPECT_FLOAT_EQ(gWaterList[0].hotSpotX, 8);

    ASSERT_EQ(gNumLineMarkers, 1);
    EXPECT_FLOAT_EQ(gLineMarkerList[0].x1, 150);
    EXPECT_FLOAT_EQ(gLineMarkerList[0].x2, 300);
    EXPECT_FLOAT_EQ(gLineMarkerList[0].z2, 150);
}

TEST_F(TerrainResources, LineMarkerCountWithoutCkPtGivesNone) {
    auto res = fw::TerrainResources(SmallTerrain());
    // The header claims four markers while the resources contain none, which is accepted and gives
    // a count of 0.
    fw::SetTerrainHeaderField(res, fw::TER_HEADER_NUM_LINE_MARKERS, 4);
    Read(res);
    EXPECT_EQ(gNumLineMarkers, 0);
}

TEST_F(TerrainResources, FatalChecks) {
    using Edit = void (*)(std::vector<fw::TerrainResource>&);
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        Edit edit;
        const char* suffix;  // empty: the whole message is `whole`
        const char* whole;
    };
    // Each edit breaks one thing in a valid terrain. Renaming a resource makes the fetch miss it.
    // Widths and depths must be multiples of 8, so 12 and 20 fail; depth 32 passes that check but
    // needs 2 x 4 = 8 grid cells where six are stored. Three unique textures are too few because
    // the grid uses number 3. 0x7FC00000 is the bit pattern of a float NaN, and 0xFFFFFFFF reads
    // as -1.
    static const Case cases[] = {
        {"no header", [](auto& r) { fw::FindTerrainResource(r, "Hedr", 1000)->type = "xxxx"; }, ": hand", nullptr},
        {"no grid", [](auto& r) { fw::FindTerrainResource(r, "STgd", 1000)->type = "xxxx"; }, ": hand", nullptr},
        {"no heights", [](auto& r) { fw::FindTerrainResource(r, "YCrd", 1000)->type = "xxxx"; }, ": hand", nullptr},
        {"no items", [](auto& r) { fw::FindTerrainResource(r, "Itms", 1000)->type = "xxxx"; }, ": hand", nullptr},
        {"width", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_WIDTH, 12); }, nullptr,
         "ReadDataFromPlayfieldFile: terrain width not a supertile multiple"},
        {"depth", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_DEPTH, 20); }, nullptr,
         "ReadDataFromPlayfieldFile: terrain depth not a supertile multiple"},
        {"too many line markers", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_LINE_MARKERS, 21); },
         ": gNumLineMarkers <= MAX_LINEMARKERS", nullptr},
        {"tile size 0", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_TILE_SIZE, 0); }, ": file tile size > 0", nullptr},
        {"tile size NaN", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_TILE_SIZE, 0x7FC00000); },
         ": file tile size > 0", nullptr},
        {"more items than Itms holds", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_ITEMS, 3); },
         ": Itms holds every terrain item", nullptr},
        {"huge item count", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_ITEMS, 0x7FFFFFFF); },
         ": numTerrainItems <= 32767", nullptr},
        {"grid larger than STgd", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_DEPTH, 32); },
         ": STgd holds every supertile", nullptr},
        {"heights short", [](auto& r) { fw::FindTerrainResource(r, "YCrd", 1000)->data.resize(100); },
         ": YCrd holds every tile corner", nullptr},
        {"texture number at the unique count", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_TEXTURES, 3); },
         ": texture number -1 or below the unique count", nullptr},
        {"unique count above 2500", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_TEXTURES, 2501); },
         ": numUniqueSuperTiles <= MAX_SUPERTILE_TEXTURES", nullptr},
        {"negative spline count", [](auto& r) { fw::SetTerrainHeaderField(r, fw::TER_HEADER_NUM_SPLINES, 0xFFFFFFFF); },
         ": counts >= 0", nullptr},
        {"header too short", [](auto& r) { fw::FindTerrainResource(r, "Hedr", 1000)->data.resize(40); },
         ": header size >= 48", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one edit cannot carry over into the next.
        auto res = fw::TerrainResources(SmallTerrain());
        c.edit(res);
        if (c.suffix) {
            EXPECT_FATAL_AROUND(Read(res), "ReadDataFromPlayfieldFile:", c.suffix);
        } else {
            EXPECT_FATAL(Read(res), c.whole);
        }
        // A read that stops halfway can leave tables behind, and the next case would then fail on
        // those instead of on its own fault.
        DisposeTerrainData();
    }
}

TEST_F(TerrainResources, SplineAndFenceFaults) {
    struct Case {
        const char* name;
        fw::TerrainFile file;
        // The type of a resource to rename so that it is not found, or null when the file itself
        // holds the fault.
        const char* removeType;
        const char* suffix;
    };
    fw::TerrainFile oneSpline = SmallTerrain();
    oneSpline.hasSplines = true;
    oneSpline.splines = {{{0, 0, 16, 0}, {}}};
    fw::TerrainFile shortSpline = oneSpline;
    // A single x, z pair, one point short of the minimum.
    shortSpline.splines[0].points = {0, 0};
    fw::TerrainFile oneFence = SmallTerrain();
    oneFence.hasFences = true;
    oneFence.fences = {{1, {0, 0, 16, 16}}};
    fw::TerrainFile manySplines = oneSpline;
    // One more than the limit of 256: an object keeps its spline number in a uint8_t, which can
    // name 0 to 255.
    manySplines.splines.assign(257, oneSpline.splines[0]);
    const Case cases[] = {
        {"spline of one point", shortSpline, nullptr, ": spline numPoints >= 2"},
        {"more splines than an object can name", manySplines, nullptr, ": numSplines <= 256"},
        {"missing spline points", oneSpline, "SpPt", ": hand"},
        {"missing spline items", oneSpline, "SpIt", ": hand"},
        {"missing fence nubs", oneFence, "FnNb", ": hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = fw::TerrainResources(c.file);
        if (c.removeType) fw::FindTerrainResource(res, c.removeType, 1000)->type = "xxxx";
        EXPECT_FATAL_AROUND(Read(res), "ReadDataFromPlayfieldFile:", c.suffix);
        DisposeTerrainData();
    }
    // A second read without disposing first finds the tables in use.
    Read(fw::TerrainResources(SmallTerrain()));
    // The first read's tables are still there, so the reader stops at its check that the texture
    // grid is null.
    EXPECT_FATAL_AROUND(Read(fw::TerrainResources(SmallTerrain())), "ReadDataFromPlayfieldFile:", ": !gSuperTileTextureGrid");
}

TEST(SuperTileBorder, EdgesRepeatTheNeighboursAndTheMapEdgeIsTransparent) {
    InitTerrainConstants();
    gNumSuperTilesWide = 3;
    gNumSuperTilesDeep = 3;
    int16_t rows[3][3] = {{0, 1, 2}, {3, 4, -1}, {5, 6, 7}};
    int16_t* grid[3] = {rows[0], rows[1], rows[2]};
    // The grid points to local arrays, so it has to be set back to null before the test ends.
    gSuperTileTextureGrid = grid;
    gNumUniqueSuperTiles = 8;
    // Texel value encodes (texture, row, col).
    std::vector<uint16_t> texels(8 * 128 * 128);
    // The texture number goes in from bit 12, the row in the next six bits and the column in the
    // lowest six. Rows and columns are kept modulo 64, yet the edges remain distinct: 0 gives 0
    // and 127 gives 63. Texture 1, row 127, column 4 is 4096 + 4032 + 4 = 8132.
    for (int t = 0; t < 8; t++)
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 128; x++) texels[(t * 128 + y) * 128 + x] = uint16_t(t << 12 | (y & 63) << 6 | (x & 63));
    auto texel = [&](int t, int y, int x) { return texels[(t * 128 + y) * 128 + x]; };
    // 128 texels and a border of one on each side, so texel (y, x) of the cell's own texture lands
    // at (y + 1, x + 1).
    std::vector<uint16_t> image(130 * 130);
    auto at = [&](int y, int x) { return image[y * 130 + x]; };

    EXPECT_FALSE(AssembleSuperTileImage(texels.data(), 1, 1, image.data()));  // texture 4, neighbour to +x has none
    EXPECT_EQ(at(1, 1), texel(4, 0, 0));
    EXPECT_EQ(at(128, 128), texel(4, 127, 127));
    EXPECT_EQ(at(0, 5), texel(1, 127, 4));      // low z: last row of the cell above
    EXPECT_EQ(at(129, 5), texel(6, 0, 4));      // high z: first row of the cell below
    EXPECT_EQ(at(7, 0), texel(3, 6, 127));      // low x: last column of the left cell
    EXPECT_EQ(at(7, 129), 0);                   // no texture to the right
    // The four corners come from the diagonal neighbours, each from the texel nearest to this
    // cell.
    EXPECT_EQ(at(0, 0), texel(0, 127, 127));
    EXPECT_EQ(at(0, 129), texel(2, 127, 0));
    EXPECT_EQ(at(129, 0), texel(5, 0, 127));
    EXPECT_EQ(at(129, 129), texel(7, 0, 0));

    // Filled with ones so that the zeros expected below can only come from the border being
    // written.
    std::fill(image.begin(), image.end(), uint16_t(0xFFFF));  // what the last cell left must not show
    EXPECT_FALSE(AssembleSuperTileImage(texels.data(), 0, 0, image.data()));  // the map's corner
    EXPECT_EQ(at(0, 40), 0);
    EXPECT_EQ(at(40, 0), 0);
    EXPECT_EQ(at(0, 0), 0);
    // Above the map, although the cell has a neighbour to the right; the next corner is left of
    // the map in the same way.
    EXPECT_EQ(at(0, 129), 0);
    EXPECT_EQ(at(129, 0), 0);
    // The one corner of this cell that has a diagonal neighbour, the middle cell with texture 4.
    EXPECT_EQ(at(129, 129), texel(4, 0, 0));
    // This test has no fixture, so it resets the shared globals itself, and later tests find no
    // terrain.
    gSuperTileTextureGrid = nullptr;
    gNumUniqueSuperTiles = 0;
    gNumSuperTilesWide = gNumSuperTilesDeep = 0;
}

}  // namespace
