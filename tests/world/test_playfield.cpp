// A synthetic terrain file written by the format writers, loaded through
// LoadPlayfield and drawn under the test X server.
#include <gtest/gtest.h>

#include <SDL_opengl.h>

#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "world/terrain_file.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "world/fences.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"
#include "writers/bytes.h"
#include "writers/lzss.h"
#include "writers/terrain.h"

namespace {

// Writes small terrain files to a temporary folder, loads them and checks the textures, the
// supertiles and the drawn frames. FlatTerrain describes a map, Write turns it into a file with
// resources and a data fork, and LoadPlayfield or ReadDataFromPlayfieldFile fills the terrain
// globals from it. Loading only makes textures; UpdateActiveSuperTiles then builds supertiles
// around a point and DrawFrame draws them, so a test that draws the terrain needs the calls in
// that order. The colours are 16-bit texels with five bits a channel and the top bit clear.
constexpr uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F, kWhite = 0x7FFF;

// A supertile's texture is 128 texels square in the file; the loader adds a border of one texel on
// every side, which makes the 130 seen in the tests.
std::vector<uint16_t> Solid(uint16_t texel) { return std::vector<uint16_t>(128 * 128, texel); }

// cellsWide x cellsDeep supertiles, flat at height 0, one texture per cell.
fw::TerrainFile FlatTerrain(int cellsWide, int cellsDeep, std::vector<uint16_t> colours) {
    fw::TerrainFile t;
    // A supertile is 8 tiles along each side, and heights lie on tile corners, one more than the
    // tiles: two cells make 16 tiles and 17 heights.
    t.width = cellsWide * 8;
    t.depth = cellsDeep * 8;
    for (int c = 0; c < cellsWide * cellsDeep; c++) {
        t.textureGrid.push_back(int16_t(c));
        // Each cell gets a texture of its own even where colours repeat, because the loader
        // refuses a texture used by two cells.
        t.textures.push_back(Solid(colours[size_t(c) % colours.size()]));
    }
    t.heights.assign(size_t(t.width + 1) * size_t(t.depth + 1), 0.0f);
    t.items = {{16, 16, 0, {}, 0}};
    return t;
}

class Playfield : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        InitTerrainConstants();
        InitObjectManager();
        gCurrentLevel = 0;
    }
    // Runs after every test, so it also disposes of the water and sprites that only the readback
    // test sets up. Objects go first, while the terrain and the object manager still exist.
    void TearDown() override {
        DeleteAllObjects();
        DisposeTerrainData();
        FreeWaterData();
        DisposeObjectManager();
        DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
        gCurrentLevel = -1;
        GLTest::TearDown();
    }
    // Takes the two forks apart, so that a test can pair good resources with a damaged data fork.
    FSSpec Write(const std::string& name, const std::vector<fw::TerrainResource>& res, const std::vector<uint8_t>& data) {
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(fw::WriteTerrainFile(path, res, data));
        return Kestrix::Files::HostPathToFSSpec(folder_ / name);
    }
    FSSpec Write(const std::string& name, const fw::TerrainFile& t) {
        return Write(name, fw::TerrainResources(t), fw::TerrainDataFork(t));
    }
    TempFolder folder_;
    FatalAlertCapture fatalAsFailure_;  // an unexpected fatal alert fails the test instead of opening a box
};

TEST_F(Playfield, LoadsTexturesWithTheirBorders) {
    const FSSpec spec = Write("four.ter", FlatTerrain(2, 2, {kRed, kGreen, kBlue, kWhite}));
    LoadPlayfield(&spec);
    EXPECT_TRUE(gSuperTilesDrawAtOnce);
    EXPECT_EQ(gNumUniqueSuperTiles, 4);
    EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES);
    ASSERT_NE(gSuperTileItemIndexGrid, nullptr);
    ASSERT_NE(gVertexShadingGrid, nullptr);
    for (int t = 0; t < 4; t++) ASSERT_NE(gSuperTileTextureObjects[t], nullptr) << t;
    EXPECT_EQ(gSuperTileTextureObjects[4], nullptr);

    // Cell (0, 0) is red; its +x neighbour green, its +z neighbour blue; the map edge is transparent black.
    const MOMaterialData& m = gSuperTileTextureObjects[0]->objectData;
    EXPECT_EQ(m.width, 130u);
    EXPECT_EQ(m.flags, uint32_t(MO_MATERIAL_TEXTURED | MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV));
    std::vector<uint8_t> rgba(130 * 130 * 4);
    OGL_BindTexture2D(m.textureName[0]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Rows run along z and columns along x, so column 129 is the border towards +x and row 129 the
    // one towards +z; for this cell, row 0 and column 0 face the map edge.
    auto texel = [&](int row, int col) { return &rgba[size_t(row * 130 + col) * 4]; };
    auto expect = [&](int row, int col, int r, int g, int b, int a, const char* what) {
        const uint8_t* p = texel(row, col);
        EXPECT_EQ(p[0], r) << what;
        EXPECT_EQ(p[1], g) << what;
        EXPECT_EQ(p[2], b) << what;
        EXPECT_EQ(p[3], a) << what;
    };
    expect(60, 60, 255, 0, 0, 255, "inside: the cell's own texels, made opaque");
    expect(60, 129, 0, 255, 0, 255, "+x border");
    expect(129, 60, 0, 0, 255, 255, "+z border");
    expect(129, 129, 255, 255, 255, 255, "diagonal corner");
    expect(0, 60, 0, 0, 0, 0, "map edge");
    expect(60, 0, 0, 0, 0, 0, "map edge");
}

TEST_F(Playfield, OnlyACellSurroundedOnEverySideHasAnOpaqueTextureThatDrawsUnblended) {
    const FSSpec spec = Write("nine.ter", FlatTerrain(3, 3, {kRed, kGreen, kBlue}));
    LoadPlayfield(&spec);
    for (int t = 0; t < 9; t++) {
        const MOMaterialData& m = gSuperTileTextureObjects[t]->objectData;
        // Of the nine cells only index 4 has all eight neighbours, so no part of its border is
        // left transparent and the texture can do without alpha.
        const bool centre = t == 4;  // row 1, column 1
        EXPECT_EQ(m.destPixelFormat, centre ? GL_RGB : GL_RGBA) << "cell " << t;
        // The centre's texels keep their layout in GL, every one opaque.
        OGL_BindTexture2D(m.textureName[0]);
        if (centre) {
            std::vector<uint8_t> rgba(130 * 130 * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            size_t clear = 0;
            for (size_t i = 3; i < rgba.size(); i += 4) clear += rgba[i] != 255;
            EXPECT_EQ(clear, 0u) << "texels of the opaque cell that are not opaque";
        }
        gLastMaterialDrawn = nullptr;
        MO_DrawMaterial(gSuperTileTextureObjects[t]);
        // Asked through the OGL layer and of GL itself, so a difference between the two shows up.
        EXPECT_EQ(OGL_IsEnabled(GL_BLEND), !centre) << "cell " << t;
        EXPECT_EQ(glIsEnabled(GL_BLEND) != GL_FALSE, !centre) << "cell " << t;
    }

    // Looking down at the centre cell alone, the terrain draws it without
    // the alpha test, and leaves the test on for whatever draws next.
    ViewDefinition view;
    OGL_NewViewDef(&view);
    const float centre = 1.5f * gTerrainSuperTileUnitSize;
    view.cameraFrom = {centre, 0.2f * gTerrainSuperTileUnitSize, centre};
    // The offset of 1 in x keeps the view from being exactly vertical, a direction that gives no
    // usable view matrix when up is vertical too.
    view.cameraTo = {centre + 1, 0, centre};
    gSuperTilesDrawAtOnce = true;
    UpdateActiveSuperTiles(centre, centre);
    // Static so that the lambda can reach it without a capture; the separate assignment resets it
    // if the test is repeated in one process.
    static bool alphaTestAfter;
    alphaTestAfter = false;
    DrawFrame(
        [] {
            DrawTerrainSuperTiles(nullptr);
            alphaTestAfter = glIsEnabled(GL_ALPHA_TEST) != GL_FALSE;
        },
        &view);
    EXPECT_EQ(gNumSuperTilesDrawn, 1);
    EXPECT_EQ(gLastMaterialDrawn, gSuperTileTextureObjects[4]);
    EXPECT_TRUE(alphaTestAfter);
    EXPECT_TRUE(OGL_IsEnabled(GL_ALPHA_TEST));
}

// The centre keeps its alpha when any one of its eight neighbours, a
// diagonal one too, has no texture: that corner of its border is clear.
TEST_F(Playfield, ACellMissingAnyNeighbourKeepsItsAlpha) {
    for (int hole : {0, 1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(hole);
        fw::TerrainFile t = FlatTerrain(3, 3, {kRed, kGreen, kBlue});
        t.textureGrid.assign(9, -1);
        t.textures.clear();
        for (int c = 0; c < 9; c++) {
            if (c == hole) continue;
            // Takes the number of textures so far, so the indices close up over the hole: with
            // hole 0 the centre gets 3, with hole 8 it gets 4. That is why the centre's index is
            // looked up below.
            t.textureGrid[size_t(c)] = int16_t(t.textures.size());
            t.textures.push_back(Solid(kWhite));
        }
        const FSSpec spec = Write("holed.ter", t);
        ReadDataFromPlayfieldFile(&spec);
        const int16_t centre = t.textureGrid[4];
        EXPECT_EQ(gSuperTileTextureObjects[centre]->objectData.destPixelFormat, GL_RGBA);
        DisposeTerrainData();
    }
}

TEST_F(Playfield, DataForkAndResourceForkFaults) {
    const fw::TerrainFile one = FlatTerrain(1, 1, {kRed});
    const auto res = fw::TerrainResources(one);
    const std::vector<uint8_t> texture(32768, 0x42);

    struct Case {
        const char* name;
        std::vector<uint8_t> dataFork;
        const char* suffix;
    };
    // A record is a big-endian 32-bit length followed by the packed bytes; the length is passed in
    // apart so that it can be wrong.
    auto record = [](const std::vector<uint8_t>& packed, uint32_t claimed) {
        fw::Bytes b;
        b.be32(claimed).raw(packed);
        return b.data;
    };
    // A texture unpacks to 128 * 128 * 2 = 32768 bytes, so 100 falls short and 40000 runs over.
    const std::vector<uint8_t> shortTexture = fw::LzssLiterals(std::vector<uint8_t>(100, 1));
    const std::vector<uint8_t> longTexture = fw::LzssLiterals(std::vector<uint8_t>(40000, 1));
    // The first two records state their true packed length, so the fault lies only in the unpacked
    // size. The third claims 100000 bytes that the fork doesn't hold, and the last two end before
    // the four length bytes do.
    const Case cases[] = {
        {"texture too short", record(shortTexture, uint32_t(shortTexture.size())), ": decompressedSize == size"},
        {"texture too long", record(longTexture, uint32_t(longTexture.size())), ": decompressedSize == size"},
        {"length past the end of the fork", record(shortTexture, 100000), ": compressed size within the data fork"},
        {"no length at all", {}, ": !iErr"},
        {"a length cut short", {0, 0, 0x40}, ": !iErr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FSSpec spec = Write("bad.ter", res, c.dataFork);
        EXPECT_FATAL_AROUND(ReadDataFromPlayfieldFile(&spec), "ReadDataFromPlayfieldFile:", c.suffix);
        DisposeTerrainData();
    }

    fw::TerrainFile twice = FlatTerrain(2, 1, {kRed});
    twice.textureGrid = {0, 0};
    twice.textures.resize(1);
    FSSpec spec = Write("twice.ter", twice);
    EXPECT_FATAL(ReadDataFromPlayfieldFile(&spec), "supertile isn't unique!");
    DisposeTerrainData();

    // Writes only the data fork as a plain file, so there is no resource fork to open.
    ASSERT_TRUE(fw::WriteFile((folder_ / "nofork.ter").string(), fw::TerrainDataFork(one)));
    spec = Kestrix::Files::HostPathToFSSpec(folder_ / "nofork.ter");
    EXPECT_FATAL_AROUND(ReadDataFromPlayfieldFile(&spec), "ReadDataFromPlayfieldFile:", ": fRefNum != -1");
}

void DrawEverything() { DrawAllObjects(); }

int gDrawnPerPass[2];
void DrawTerrainAndCount() {
    DrawTerrainSuperTiles(nullptr);
    // The count goes out through a global, as the draw function returns nothing. An ordinary frame
    // lands in element 0, and the second eye's pass in element 1.
    gDrawnPerPass[gAnaglyphPass & 1] = gNumSuperTilesDrawn;
}

TEST_F(Playfield, SupertilesBuiltDuringPlayWaitAndBothEyesDrawTheSame) {
    const FSSpec spec = Write("delays.ter", FlatTerrain(4, 4, {kRed, kGreen}));
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.cameraFrom = {2400, 6000, 2400};
    view.cameraTo = {2401, 0, 2400};
    view.farClip = 20000;
    OGL_SetupWindow(&view, &gGameView);
    LoadPlayfield(&spec);
    gSuperTilesDrawAtOnce = false;  // as after the level's first frame
    UpdateActiveSuperTiles(2400, 2400);
    const int built = MAX_SUPERTILES - gNumFreeSuperTiles;
    ASSERT_EQ(built, 16);

    // Half of them wait one frame before their first draw.
    DrawFrame(DrawTerrainAndCount, &view);
    EXPECT_EQ(gDrawnPerPass[0], 8);
    UpdateActiveSuperTiles(2400, 2400);
    DrawFrame(DrawTerrainAndCount, &view);
    EXPECT_EQ(gDrawnPerPass[0], 16);

    // With the anaglyph setting the second eye pass draws the same supertiles.
    gPrefs.anaglyph = 1;
    // -1 can't be a count, so a pass that never ran would fail the checks.
    gDrawnPerPass[0] = gDrawnPerPass[1] = -1;
    UpdateActiveSuperTiles(2400, 2400);
    DrawFrame(DrawTerrainAndCount, &view);
    EXPECT_EQ(gDrawnPerPass[0], 16);
    EXPECT_EQ(gDrawnPerPass[1], 16);
    EXPECT_EQ(MAX_SUPERTILES - gNumFreeSuperTiles, 16);
    gPrefs.anaglyph = 0;

    // A frame without an update releases everything that was not drawn.
    DrawFrame(DrawTerrainAndCount, &view);
    EXPECT_EQ(gNumFreeSuperTiles, MAX_SUPERTILES);
}

TEST_F(Playfield, ReadbackShowsTerrainWaterAndAFenceAroundTheCamera) {
    // Global sprites: water type 0 uses sprite 6, fence type 0 sprite 12.
    AllocSpriteGroup(SPRITE_GROUP_GLOBAL, 14);
    std::vector<uint8_t> blue(16 * 16 * 4), green(16 * 16 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) {
        blue[i + 2] = 255;
        blue[i + 3] = 255;
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    gSpriteGroupList[SPRITE_GROUP_GLOBAL][6].materialObject = MO_CreateTextureMaterialFromPixels(16, 16, blue.data());
    gSpriteGroupList[SPRITE_GROUP_GLOBAL][12].materialObject = MO_CreateTextureMaterialFromPixels(16, 16, green.data());

    // 4 x 4 red supertiles (4800 units square); a pond on the left, a fence across the far right.
    fw::TerrainFile t = FlatTerrain(4, 4, {kRed});
    t.hasWater = t.hasFences = true;
    t.water = {{0, 1, 1, {32, 200, 200, 200, 200, 480, 32, 480}, 0, 0}};  // fixed height 0
    t.fences = {{0, {400, 120, 400, 480}}};
    const FSSpec spec = Write("scene.ter", t);

    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.cameraFrom = {2400, 2500, -600};
    view.cameraTo = {2400, 0, 2400};
    view.farClip = 20000;
    view.numLights = 1;
    // Full white ambient light leaves the textures' colours as they are, which the pixel
    // thresholds below rely on.
    view.ambient = {1, 1, 1, 1};
    OGL_SetupWindow(&view, &gGameView);

    LoadPlayfield(&spec);
    // The terrain draws through an object, which DrawEverything reaches with DrawAllObjects;
    // water, splines and fences are primed from the loaded file, so the load has to come first.
    MakeTerrainDrawObject();
    PrimeTerrainWater();
    PrimeSplines();
    PrimeFences();
    UpdateActiveSuperTiles(gGameView.cameraFrom.x, gGameView.cameraFrom.z);
    EXPECT_GT(MAX_SUPERTILES - gNumFreeSuperTiles, 0);

    DrawFrame(DrawEverything, &view);
    int red = 0, water = 0, fence = 0;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            const uint8_t* p = Pixel(x, y);
            if (p[0] > 200 && p[1] < 40 && p[2] < 40) red++;
            // Water is blended over the red ground: an even mix of red and blue gives about 128 in
            // each, inside the band of 80 to 180. Terrain and fence pixels must be nearly pure red
            // or green.
            if (p[0] > 80 && p[0] < 180 && p[2] > 80 && p[2] < 180 && p[1] < 40) water++;
            if (p[1] > 200 && p[0] < 40 && p[2] < 40) fence++;
        }
    }
    EXPECT_GT(red, 200) << "terrain";
    EXPECT_GT(water, 50) << "water";
    EXPECT_GT(fence, 20) << "fence";
}

}  // namespace
