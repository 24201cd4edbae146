// The engine's files in a data folder of their own: the font atlas and its
// metrics, sprite series, sprite and text-mesh objects, model textures, and a
// whole frame of a model under lights and fog with a line of text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"
#include "support/fatal_condition.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/qv3d.h"
#include "writers/tga.h"

namespace {

// Glyph rectangles in a 32 x 16 white texture: I is 4 wide (advance 8), A and
// V 8 wide (advance 10); the pair A-V is kerned by -2.
const char* kFontMetrics =
    "4 16\r\n"
    "73 0 0 4 16 0 0 8 16\r\n"
    "65 8 0 8 16 0 0 10 16\n"
    "86 16 0 8 16 0 0 10 16\r"
    "32 0 0 0 0 0 0 6 16\n"
    "1\n"
    "65 86 -2\n";

// One colour all over, so a test can check a texture without caring about row order or the exact
// pixel sampled.
fw::TgaImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    fw::TgaImage img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; i++) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

// Gives each test a temporary data folder with a small font and checks at the end that everything
// loaded was released, by comparing the meta object and pointer counts.
class EngineAssets : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        MO_InitMetaObjectList();
        InitSpriteManager();
        InitQV3DManager();
        // The spec names an entry directly inside the temporary folder, so its parID is the folder
        // itself. Paths such as ":Sprites:Font:font" are resolved from that parent.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "Skeletons");
        fw::TgaOptions o;
        WriteTga("Sprites/Font/font.tga", Solid(32, 16, 255, 255, 255), o);
        // The metrics text mixes CRLF, LF and lone CR line ends on purpose, so each test that
        // loads this font also needs the reader to accept all three.
        WriteText("Sprites/Font/font.txt", kFontMetrics);
        // Taken after the managers are set up, so that their own allocations are not mistaken for
        // leaks.
        pointersBefore = gNumPointers;
    }
    // The counts are compared only after atlases, sprites and models have been disposed. A test
    // that creates an object manager has to dispose it itself before this point, as its objects
    // can still hold references to materials. The GL teardown comes last, once the owners of the
    // textures are gone.
    void TearDown() override {
        DisposeAllAtlases();
        DisposeAllSpriteGroups();
        DisposeAllQV3DContainers();
        EXPECT_EQ(gNumMetaObjects, 0);
        EXPECT_EQ(gNumPointers, pointersBefore);
        GLTest::TearDown();
    }
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but runs on.
    void WriteTga(const std::string& rel, const fw::TgaImage& img, const fw::TgaOptions& o) {
        ASSERT_TRUE(fw::WriteTga((folder / rel).string(), img, o));
    }
    void WriteText(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(fw::WriteFile((folder / rel).string(), text));
    }

    TempFolder folder;
    int32_t pointersBefore = 0;
};

// Asks GL for the format of level 0. The texture stays bound afterwards.
GLint TextureInternalFormat(GLuint name) {
    GLint format = 0;
    OGL_BindTexture2D(name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}

// The count is the number of pixels in level 0. It has to cover the whole image, because
// glGetTexImage writes all of it whatever the size of the vector.
std::vector<uint8_t> TextureRGBA(GLuint name, int count) {
    std::vector<uint8_t> px(size_t(count) * 4);
    OGL_BindTexture2D(name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

TEST_F(EngineAssets, FontMetricsGlyphsAndKerning) {
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    Atlas* font = gAtlases[1];
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->textureWidth, 32);
    EXPECT_EQ(font->lineHeight, 16);
    const AtlasGlyph* a = GetAtlasGlyph(1, 'A');
    ASSERT_NE(a, nullptr);
    // A starts at pixel 8 of 32 and is 8 wide, so u runs from 8/32 = 0.25 to 16/32 = 0.5. It is as
    // tall as the texture, and v is 1 at its top.
    EXPECT_FLOAT_EQ(a->leftU, 0.25f);
    EXPECT_FLOAT_EQ(a->rightU, 0.5f);
    EXPECT_FLOAT_EQ(a->topV, 1);
    EXPECT_FLOAT_EQ(a->lowerV, 0);
    EXPECT_EQ(a->numKernPairs, 1);
    EXPECT_EQ(Atlas_GetKerning(font, a, "V", 0), -2);
    // A pair not in the table kerns by 0.
    EXPECT_EQ(Atlas_GetKerning(font, a, "I", 0), 0);

    // Loading the same name again keeps the atlas; another name replaces it.
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    // The same pointer shows that the atlas was kept, not merely loaded again with equal contents.
    EXPECT_EQ(gAtlases[1], font);

    fw::TgaOptions o;
    WriteTga("Sprites/Logo.tga", Solid(6, 3, 1, 2, 3), o);
    // No metrics file is written for this one: with the single-glyph flag the whole image becomes
    // glyph 1, and its size gives both the width and the line height.
    LoadSpriteAtlas(0, ":Sprites:Logo", ATLAS_FLAG_SINGLE_GLYPH);
    const AtlasGlyph* one = GetAtlasGlyph(0, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->width, 6);
    EXPECT_EQ(one->lineHeight, 3);
}

TEST_F(EngineAssets, MalformedMetricsAreFatal) {
    struct Case {
        const char* what;
        std::string text;
        const char* condition;
    };
    // Each text breaks one rule of the format, and the last column is the check expected to stop
    // it. Pairs with the same first codepoint must stand together, with their second codepoints
    // ascending: 65-86 followed by 65-73 breaks the order, and 65, 86, 65 splits the block of 65.
    const Case cases[] = {
        {"no header", "x\n", "nArgs == 2"},
        {"short glyph line", "1 16\n65 8 0 8 16 0 0 10\n", "nArgs == 9"},
        {"fewer glyph lines than counted", "2 16\n65 8 0 8 16 0 0 10 16\n", "nArgs == 9"},
        {"pair of codepoint 0", "1 16\n65 8 0 8 16 0 0 10 16\n1\n0 65 1\n", "codepoint1 != 0"},
        {"pairs out of order", "2 16\n65 8 0 8 16 0 0 10 16\n86 8 0 8 16 0 0 10 16\n2\n65 86 -1\n65 73 -1\n",
         "kern data not sorted"},
        {"split block",
         "2 16\n65 8 0 8 16 0 0 10 16\n86 8 0 8 16 0 0 10 16\n3\n65 86 -1\n86 65 -1\n65 87 -1\n",
         "kern pair blocks aren't contiguous"},
        {"too many pairs", "1 16\n65 8 0 8 16 0 0 10 16\n70000\n", "nPairs < 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText("Sprites/Font/bad.txt", c.text);
        fw::TgaOptions o;
        // The image is valid, so only the metrics can make the load fail.
        WriteTga("Sprites/Font/bad.tga", Solid(32, 16, 255, 255, 255), o);
        EXPECT_FATAL_CONDITION(LoadSpriteAtlas(1, ":Sprites:Font:bad", ATLAS_FLAG_FONT),
                               std::string(c.condition) + "\n:Sprites:Font:bad.txt");
        // A load that fails halfway must have freed what it had allocated. Checking in each round
        // shows which text leaks.
        EXPECT_EQ(gNumPointers, pointersBefore);
    }
    // Neither file exists here, and the error names the .tga, not the metrics.
    EXPECT_FATAL_CONDITION(LoadSpriteAtlas(1, ":Sprites:Nowhere", ATLAS_FLAG_FONT), "err == noErr\n:Sprites:Nowhere.tga");

    // Codepoints outside the pages, negative ones included, and pairs naming
    // them are skipped.
    WriteText("Sprites/Font/wide.txt",
              "3 16\n-5 0 0 4 16 0 0 8 16\n70000 0 0 4 16 0 0 8 16\n65 8 0 8 16 0 0 10 16\n2\n65 70000 1\n70000 65 1\n");
    fw::TgaOptions o;
    WriteTga("Sprites/Font/wide.tga", Solid(32, 16, 255, 255, 255), o);
    LoadSpriteAtlas(1, ":Sprites:Font:wide", ATLAS_FLAG_FONT);
    // Only the A is left of the three glyph lines. Both pairs name 70000, one as the second and
    // one as the first codepoint, so neither is counted.
    EXPECT_EQ(GetAtlasGlyph(1, 'A')->numKernPairs, 0);
    EXPECT_EQ(GetAtlasGlyph(1, 70000), nullptr);
}

TEST_F(EngineAssets, SpriteSeriesAndTextureFormatsByFileDepth) {
    const int depths[3] = {24, 16, 32};
    // The depth of the file picks the texture format: 24 bits give RGB without alpha, 16 bits one
    // bit of alpha, 32 bits full alpha.
    const GLint formats[3] = {GL_RGB, GL_RGB5_A1, GL_RGBA};
    for (int i = 0; i < 3; i++) {
        fw::TgaOptions o;
        o.bpp = depths[i];
        // The files are named 000 to 002, and the widths 4, 5 and 6 tell them apart, so a series
        // loaded in the wrong order would show up below.
        WriteTga("Sprites/Global/00" + std::to_string(i) + ".tga", Solid(4 + i, 2, 200, 100, 50), o);
    }
    LoadSpriteGroupFromSeries(SPRITE_GROUP_GLOBAL, 3, "Global");
    ASSERT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL], 3);
    for (int i = 0; i < 3; i++) {
        const SpriteRecord& r = gSpriteGroupList[SPRITE_GROUP_GLOBAL][i];
        EXPECT_EQ(r.width, 4 + i);
        EXPECT_EQ(r.height, 2);
        EXPECT_TRUE(r.materialObject->objectData.flags & MO_MATERIAL_ALWAYSBLEND);
        EXPECT_EQ(TextureInternalFormat(r.materialObject->objectData.textureName[0]), formats[i]) << depths[i];
    }
    // A group has to be disposed before it can be loaded again; a second load does not replace it.
    EXPECT_FATAL(LoadSpriteGroupFromSeries(SPRITE_GROUP_GLOBAL, 3, "Global"), "Sprite group already allocated");
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);  // empty: nothing happens
    // Types count from 0, so with three sprites 3 is the first illegal one.
    EXPECT_FATAL(BlendASprite(SPRITE_GROUP_GLOBAL, 3), "BlendASprite: illegal type (group=1, type=3)");
    EXPECT_FATAL(BlendAllSpritesInGroup(SPRITE_GROUP_SCENE), "BlendAllSpritesInGroup: this group is empty");

    // Sprite objects of the object manager.
    InitObjectManager();
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_GLOBAL;
    def.type = 3;
    def.scale = 40;
    def.coord = {320, 240, 0};
    EXPECT_FATAL_CONDITION(MakeSpriteObject(&def), "newObjDef->type < gNumSpritesInGroupList[newObjDef->group]");
    // Type 1 is the second file of the series, hence the width of 5 below.
    def.type = 1;
    ObjNode* obj = MakeSpriteObject(&def);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Genre, SPRITE_GENRE);
    EXPECT_TRUE(obj->StatusBits & STATUS_BIT_NO_DEPTH_TEST);
    ASSERT_NE(obj->SpriteObject, nullptr);
    EXPECT_EQ(obj->SpriteObject->objectData.scaleX, 40);
    EXPECT_EQ(obj->SpriteObject->objectData.width, 5);
    EXPECT_EQ(obj->SpriteObject->objectData.coord.x, 320);
    // Must come before TearDown, which expects no meta objects to remain: the sprite object made
    // above would still be alive.
    DisposeObjectManager();

    // A missing file in a series.
    EXPECT_FATAL_CONDITION(LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "Nowhere"), "err == noErr");
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
}

TEST_F(EngineAssets, TextMeshesGrowToTwiceTheQuadsTheyNeed) {
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    InitObjectManager();
    NewObjectDefinition def = {};
    def.group = 1;
    def.scale = 2;
    def.coord = {100, 50, 0};
    def.slot = 100;
    // The definition's group selects the atlas, here the font in slot 1.
    ObjNode* text = TextMesh_New("AV", TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_TOP, &def);
    EXPECT_EQ(text->Genre, TEXTMESH_GENRE);
    EXPECT_TRUE(text->StatusBits & STATUS_BIT_NO_FOG);
    MOVertexArrayData* mesh = GetQuadMeshWithin(text);
    // Four points and two triangles for each glyph. Two quads are needed and four allocated, which
    // makes 8 triangles of capacity.
    EXPECT_EQ(mesh->numPoints, 8);
    EXPECT_EQ(mesh->numTriangles, 4);
    EXPECT_EQ(mesh->triangleCapacity, 8);  // room for 4 quads
    // The fourth triangle belongs to the second quad, whose points are 4 to 7.
    EXPECT_EQ(mesh->triangles[3].vertexIndices[0], 6u);
    EXPECT_EQ(mesh->points[4].x, 8);  // V after A's advance 10 less 2 of kerning

    OGLRect r = TextMesh_GetExtents(text);
    EXPECT_EQ(r.left, 100);
    // The line is 10 + 10 - 2 = 18 wide before scaling, so at scale 2 it extends 36 from its left
    // edge.
    EXPECT_EQ(r.right, 100 + 2 * 18);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.lower, 50 + 2 * 16);

    TextMesh_Update("AVAVA", TEXTMESH_FLAG_ALIGN_LEFT, text);
    // Five quads do not fit the four allocated, so the mesh grows to twice the new need: ten quads
    // or 20 triangles. The mesh pointer fetched earlier stays valid, as only its arrays change.
    EXPECT_EQ(mesh->triangleCapacity, 20);
    EXPECT_EQ(mesh->numPoints, 20);
    TextMesh_Update("I", TEXTMESH_FLAG_ALIGN_LEFT, text);
    // A shorter text lowers the counts but never the capacity.
    EXPECT_EQ(mesh->triangleCapacity, 20);
    EXPECT_EQ(mesh->numTriangles, 2);
    // The space has an advance but a size of 0 by 0, so it produces no quad.
    TextMesh_Update(" ", TEXTMESH_FLAG_ALIGN_LEFT, text);
    EXPECT_EQ(mesh->numTriangles, 0);

    ObjNode* empty = TextMesh_NewEmpty(3, &def);
    // An empty mesh gets exactly the capacity asked for, 3 quads of 4 points, without the
    // doubling.
    EXPECT_EQ(GetQuadMeshWithin(empty)->pointCapacity, 12);
    EXPECT_EQ(GetQuadMeshWithin(empty)->numPoints, 0);

    NewObjectDefinition plain = {};
    plain.genre = EVENT_GENRE;
    plain.scale = 1;
    ObjNode* event = MakeNewObject(&plain);
    // A node of another genre has no quad mesh, and asking for one is fatal instead of returning
    // null.
    EXPECT_FATAL_CONDITION(GetQuadMeshWithin(event),
                           "node->Genre == TEXTMESH_GENRE || node->Genre == QUADMESH_GENRE");
    DisposeObjectManager();
}

TEST_F(EngineAssets, ModelTexturesAreSwappedOnceAndConvertedOnUpload) {
    fw::Qv3dModel model;
    model.materials.resize(2);
    fw::Qv3dTexture t16;
    t16.width = 2;
    t16.height = 1;
    t16.srcFormat = fw::kQv3dGL_1_5_5_5_REV;
    t16.pixels = {0x80, 0x1F, 0xFC, 0x00};  // opaque blue, opaque red, big-endian
    model.materials[0].flags = fw::kQv3dTextured;
    model.materials[0].maps = {t16, t16};     // the second map is read but never uploaded
    fw::Qv3dTexture rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.srcFormat = fw::kQv3dGL_RGB;
    rgb.destFormat = fw::kQv3dGL_RGB5_A1;
    rgb.pixels = {255, 128, 0};
    model.materials[1].flags = fw::kQv3dTextured;
    model.materials[1].maps = {rgb};
    const float mn[3] = {0, 0, 0}, mx[3] = {1, 1, 1};
    model.models.push_back(fw::Qv3dGeometryNode(fw::Qv3dBox(mn, mx, 0)));
    ASSERT_TRUE(fw::WriteQv3d((folder / "Models/Tex.qv3d").string(), model));

    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Tex.qv3d", &spec);
    ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_GLOBAL), 1);
    QV3DContainer* c = gQV3DContainerList[MODELGROUP_GLOBAL];
    const MOMaterialData& m0 = c->materials[0]->objectData;
    // Both maps are counted although only the first becomes a texture.
    EXPECT_EQ(m0.numMipmaps, 2);
    // The pixels from the file are released once they have been uploaded.
    EXPECT_EQ(m0.texturePixels[0], nullptr);
    // The file holds 0x801F and 0xFC00 with the high byte first: the alpha bit plus full blue, and
    // the alpha bit plus full red. Without the swap, or with a second one, the first would read as
    // 0x1F80, a transparent green with some red.
    std::vector<uint8_t> px = TextureRGBA(m0.textureName[0], 2);
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4, px.end()), (std::vector<uint8_t>{255, 0, 0, 255}));

    px = TextureRGBA(c->materials[1]->objectData.textureName[0], 1);
    EXPECT_EQ(px[0], 255);
    // Stored with 5 bits, green 128 rounds to 16 of 31, which reads back as about 131.
    EXPECT_NEAR(px[1], 131, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 255);
}

namespace {

// The draw callback takes no arguments, so the test selects the lit or the dark scene through this
// global.
bool gSceneLit = true;

// The model and the text each get their own pushed state, so that switching the light off for one
// and lighting, fog and depth test off for the other does not carry over.
void DrawModelAndText() {
    OGL_PushState();
    // Without the light only the ambient part is left.
    if (!gSceneLit) OGL_Disable(GL_LIGHT0);
    MO_DrawObject(gQV3DGroupList[MODELGROUP_LEVEL][0]);
    OGL_PopState();

    OGL_PushState();
    SetPixelProjection();
    OGL_DisableLighting();
    OGL_Disable(GL_FOG);
    OGL_Disable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    Atlas_DrawString(1, "IAI", 4, 4, 1, 1, TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_TOP);
    OGL_PopState();
}

}  // namespace

TEST_F(EngineAssets, WindowShowsAModelUnderLightsAndFogWithALineOfText) {
    fw::Qv3dModel model;
    model.materials.resize(1);
    // The material's other channels keep their defaults, so clearing green and blue leaves pure
    // red.
    model.materials[0].rgba[1] = 0;
    model.materials[0].rgba[2] = 0;  // red
    // The nearest face lies at z -200, which is the distance used for the fog below.
    const float mn[3] = {-50, -50, -400}, mx[3] = {50, 50, -200};
    model.models.push_back(fw::Qv3dGeometryNode(fw::Qv3dBox(mn, mx, 0)));
    ASSERT_TRUE(fw::WriteQv3d((folder / "Models/Scene.qv3d").string(), model));
    FSSpec spec;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Scene.qv3d", &spec);
    ASSERT_EQ(ImportQV3D(&spec, MODELGROUP_LEVEL), 1);
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);

    ViewDefinition def;
    OGL_NewViewDef(&def);
    def.clearColor = {0, 0, 0.5f, 1};
    def.fogEnabled = 1;
    def.fogStart = 100;
    def.fogEnd = 1000;
    // Meets the front face at 45 degrees, adding about 0.71 to the ambient 0.3. The sum is just
    // over 1 and is clamped.
    def.lightDirection[0] = {1, 0, -1};

    gSceneLit = true;
    DrawFrame(DrawModelAndText, &def);
    // Copied into a vector, so these values do not depend on what the second DrawFrame does to the
    // pixels. The fog factor is (1000 - 200) / (1000 - 100) = 8/9, so red should be near 226 and
    // blue near 14.
    std::vector<uint8_t> lit(Pixel(64, 48), Pixel(64, 48) + 4);
    // Ambient 0.3 plus the light at 45 degrees saturates red; fog at 200 of
    // 100..1000 keeps 8/9 of it and mixes in 1/9 of the fog blue.
    EXPECT_NEAR(lit[0], 255 * 8 / 9, 6);
    EXPECT_EQ(lit[1], 0);
    EXPECT_NEAR(lit[2], 128 / 9, 4);

    gSceneLit = false;
    DrawFrame(DrawModelAndText, &def);
    const uint8_t* dark = Pixel(64, 48);
    // Ambient alone: 255 * 0.3 is 76.5, and 8/9 of that is 68. The fog's share of blue is the same
    // as in the lit frame.
    EXPECT_NEAR(dark[0], 255 * 0.3 * 8 / 9, 6);
    EXPECT_NEAR(dark[2], 128 / 9, 4);

    // The background is the clear colour; the text is I, A, I from x 4.
    const uint8_t* bg = Pixel(120, 90);
    EXPECT_EQ(bg[0], 0);
    EXPECT_NEAR(bg[2], 128, 1);
    std::string row;
    for (int x = 0; x < 40; x++) row += Pixel(x, 12)[0] > 200 && Pixel(x, 12)[1] > 200 ? '#' : '.';
    EXPECT_EQ(row, "....####....########..####..............");
}
