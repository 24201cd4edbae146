// The OpenGL layer and display-object drawing, checked by reading back what
// Mesa's software renderer drew under the test X server.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/prefs.h"
#include "support/fatal_condition.h"
#include "support/gl_fixture.h"

namespace {

// The draw callbacks take no arguments, so a test hands them their data through these globals and
// must fill them before calling DrawFrame.
MOVertexArrayData gGeometry;
MOSpriteObject* gSprite = nullptr;
const char* gText = nullptr;
// No pass has the number -1, so DrawWhiteOnOnePass draws nothing until a test picks a pass.
int gDrawOnPass = -1;

// A vertex array over the whole window, with UVs running v = 1 at the top.
void BuildWindowQuad(MOVertexArrayData* d, MOMaterialObject* mat) {
    // The arrays are static because d keeps pointers to them after the return. Each call fills the
    // same storage, so only one such quad is in use at a time.
    static Point3D pts[4];
    static TexCoord uvs[4];
    static MOTriangleIndices tris[2] = {{{0, 1, 2}}, {{2, 3, 0}}};
    const float w = GLTest::kWidth, h = GLTest::kHeight;
    pts[0] = {0, h, 0};
    pts[1] = {w, h, 0};
    pts[2] = {w, 0, 0};
    pts[3] = {0, 0, 0};
    // The y = h edge gets v = 0 and the y = 0 edge v = 1. The first row of the pixel data
    // therefore lands at y = h, the bottom of the window.
    uvs[0] = {0, 0};
    uvs[1] = {1, 0};
    uvs[2] = {1, 1};
    uvs[3] = {0, 1};
    *d = {};
    d->numMaterials = mat ? 1 : 0;
    // No reference is taken, so the caller must keep the material until the frame has been drawn.
    // The pointer left behind afterwards does no harm as long as the quad is rebuilt before the
    // next draw.
    d->materials[0] = mat;
    d->numPoints = 4;
    d->numTriangles = 2;
    d->points = pts;
    d->uvs[0] = uvs;
    d->triangles = tris;
}

void Draw2DSetup() {
    SetPixelProjection();
    // With lighting on, the current colour would not reach the pixels unchanged.
    OGL_DisableLighting();
    // Without culling, the winding of the test shapes does not matter under the pixel projection.
    OGL_Disable(GL_CULL_FACE);
}

void DrawGeometry() {
    Draw2DSetup();
    // Red is what an untextured shape must show. A textured one must not be tinted by it, which
    // the green, blue and white quadrants prove.
    glColor4f(1, 0, 0, 1);
    MO_DrawGeometry_VertexArray(&gGeometry);
}

void DrawSprite() {
    Draw2DSetup();
    MO_DrawObject(gSprite);
}

void DrawText() {
    Draw2DSetup();
    Atlas_DrawString(0, gText, 10, 10, 2, 2, TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_TOP);
}

void DrawWhiteOnOnePass() {
    // The callback runs once for each eye. Drawing for one eye only leaves the other's channels
    // black, so the colour mask of a single pass can be read from the final frame.
    if (gAnaglyphPass != gDrawOnPass) return;
    Draw2DSetup();
    glColor4f(1, 1, 1, 1);
    MO_DrawGeometry_VertexArray(&gGeometry);
}

std::vector<uint8_t> SolidPixels(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // The cast comes first so that the whole product is worked out in size_t.
    std::vector<uint8_t> p(size_t(w) * h * 4);
    for (size_t i = 0; i < p.size(); i += 4) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
        p[i + 3] = 255;
    }
    return p;
}

void ExpectRGB(const uint8_t* p, int r, int g, int b) {
    // Linear filtering blends a few per cent across texel edges.
    EXPECT_NEAR(p[0], r, 8);
    EXPECT_NEAR(p[1], g, 8);
    EXPECT_NEAR(p[2], b, 8);
}

class OGLPixels : public GLTest {};

}  // namespace

TEST_F(OGLPixels, UntexturedTriangleTakesTheCurrentColour) {
    // A point is inside when x/64 + y/96 is below 1. (5, 5) gives about 0.13, while (40, 80) gives
    // about 1.46 and falls beyond the slanted edge though it is within the triangle's bounds.
    static Point3D pts[3] = {{0, 0, 0}, {64, 0, 0}, {0, 96, 0}};
    static MOTriangleIndices tri = {{0, 1, 2}};
    gGeometry = {};
    gGeometry.numPoints = 3;
    gGeometry.numTriangles = 1;
    gGeometry.points = pts;
    gGeometry.triangles = &tri;
    gTriangleCount = 0;
    DrawFrame(DrawGeometry);
    ExpectRGB(Pixel(5, 5), 255, 0, 0);
    ExpectRGB(Pixel(120, 90), 0, 0, 0);
    ExpectRGB(Pixel(40, 80), 0, 0, 0);
    EXPECT_EQ(gTriangleCount, 1);
}

TEST_F(OGLPixels, TexturedQuadShowsEachQuadrant) {
    // Rows lowest first: red, green / blue, white.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    MOMaterialObject* mat = MO_CreateTextureMaterialFromPixels(2, 2, px.data());
    BuildWindowQuad(&gGeometry, mat);
    DrawFrame(DrawGeometry);
    // Pixel rows count down from the top of the window, so the first texture row, red and green,
    // is looked for at y 72 and the second at y 24.
    ExpectRGB(Pixel(32, 72), 255, 0, 0);
    ExpectRGB(Pixel(96, 72), 0, 255, 0);
    ExpectRGB(Pixel(32, 24), 0, 0, 255);
    ExpectRGB(Pixel(96, 24), 255, 255, 255);
    MO_DisposeObjectReference(mat);
}

TEST_F(OGLPixels, SpriteQuadTakesItsProportionsFromTheTexture) {
    InitSpriteManager();
    std::vector<uint8_t> px = SolidPixels(64, 32, 255, 255, 255);
    SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_SCENE, 1);
    rec->width = 64;
    rec->height = 32;
    // The record holds the material's first reference, which goes when the group is disposed of.
    // The sprite must have taken its own by then.
    rec->materialObject = MO_CreateTextureMaterialFromPixels(64, 32, px.data());
    MOSpriteSetupData setup = {SPRITE_GROUP_SCENE, 0};
    gSprite = static_cast<MOSpriteObject*>(MO_CreateNewObjectOfType(MO_TYPE_SPRITE, &setup));
    gSprite->objectData.coord = {64, 48, 0};
    // Scale 100 is the width in pixels, and the height follows the texture: 100 x 32 / 64 = 50.
    gSprite->objectData.scaleX = gSprite->objectData.scaleY = 100;

    // The sprite keeps its material after its group is gone.
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DrawFrame(DrawSprite);

    int across = 0, down = 0;
    // The row and the column both pass through the sprite's centre at (64, 48), so the white
    // pixels counted are its full width and height.
    for (int x = 0; x < kWidth; x++) across += Pixel(x, 48)[0] > 128;
    for (int y = 0; y < kHeight; y++) down += Pixel(64, y)[0] > 128;
    EXPECT_EQ(across, 100);
    EXPECT_EQ(down, 50);
    MO_DisposeObjectReference(gSprite);
}

TEST_F(OGLPixels, TextDrawsOneColumnOfPixelsPerGlyph) {
    std::vector<uint8_t> px = SolidPixels(8, 8, 255, 255, 255);
    Atlas* atlas = static_cast<Atlas*>(AllocPtrClear(sizeof(Atlas)));
    atlas->isFont = 1;
    atlas->numPages = ATLAS_FONT_PAGES;
    // The page table is zeroed, so characters never given a glyph have nothing to find.
    atlas->pages = static_cast<AtlasGlyph**>(AllocPtrClear(sizeof(AtlasGlyph*) * ATLAS_FONT_PAGES));
    atlas->lineHeight = 8;
    atlas->material = MO_CreateTextureMaterialFromPixels(8, 8, px.data());
    // The bar is 4 by 8 units with a step of 8. At scale 2 that is 8 pixels wide, 16 high, and 16
    // from one glyph to the next.
    AtlasGlyph bar = {4, 8, 0, 0, 8, 8, 0, 1, 0.5f, 0, 0, 0};
    // The space has no size but the same step, so it moves the pen without drawing.
    AtlasGlyph space = {0, 0, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0};
    Atlas_SetGlyph(atlas, 'I', &bar);
    Atlas_SetGlyph(atlas, ' ', &space);
    gAtlases[0] = atlas;

    gText = "II I";
    DrawFrame(DrawText);
    // At scale 2 from x 10: glyphs 8 wide every 16, the space leaves a gap.
    std::string row;
    for (int x = 0; x < 64; x++) row += Pixel(x, 14)[0] > 128 ? '#' : '.';
    // The bars start at x 10, 26 and 58. After the second ends at 33 come 8 dark pixels of its
    // step and 16 of the space, 24 in all, and the sample stops at column 64, six pixels into the
    // last bar.
    EXPECT_EQ(row, std::string(10, '.') + "########........########" + std::string(24, '.') + "######");
    // The text is aligned to its top at y 10 and is 16 high, so rows 10 to 25 are lit and rows 9
    // and 26 are not.
    ExpectRGB(Pixel(12, 9), 0, 0, 0);
    ExpectRGB(Pixel(12, 25), 255, 255, 255);
    ExpectRGB(Pixel(12, 26), 0, 0, 0);
    DisposeAtlas(0);
}

TEST_F(OGLPixels, AnaglyphEyesWriteOnlyTheirColourChannels) {
    struct Case {
        uint8_t mode;
        int pass;
        int r, g, b;
    };
    // In mode 1 the second eye writes green and blue; in mode 2 it writes blue alone. The first
    // eye writes red in both.
    const Case cases[] = {{1, 0, 255, 0, 0}, {1, 1, 0, 255, 255}, {2, 0, 255, 0, 0}, {2, 1, 0, 0, 255}};
    BuildWindowQuad(&gGeometry, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " pass " << c.pass);
        gPrefs.anaglyph = c.mode;
        gDrawOnPass = c.pass;
        DrawFrame(DrawWhiteOnOnePass);
        ExpectRGB(Pixel(64, 48), c.r, c.g, c.b);
        // The pass counter has run past both eyes, 0 and 1, by the time the frame is done.
        EXPECT_EQ(gAnaglyphPass, 2);
    }
}

TEST_F(OGLPixels, StateStackRestoresFlagsAndReportsOverflowAndUnderflow) {
    OGL_Enable(GL_BLEND);
    OGL_Disable(GL_FOG);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    // The first push saves the blend, fog and colour set above, and each later one saves the
    // changed values. Only popping the whole stack brings the first set back.
    for (int i = 0; i < STATE_STACK_SIZE; i++) {
        OGL_PushState();
        OGL_Disable(GL_BLEND);
        OGL_Enable(GL_FOG);
        glColor4f(1, 0, 0, 1);
    }
    // The refused push must leave the depth as it was, since the same number of pops follows.
    EXPECT_FATAL(OGL_PushState(), "OGL_PushState: stack overflow");
    for (int i = 0; i < STATE_STACK_SIZE; i++) OGL_PopState();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[1], 0.5f);
    EXPECT_FATAL(OGL_PopState(), "OGL_PopState: stack underflow!");
    // The failed pop must not take the depth below zero.
    EXPECT_EQ(OGL_StateStackDepth(), 0);
}

TEST_F(OGLPixels, ErrorCheckNamesTheErrorAndTheCaller) {
    // No capability has this value, so GL records an invalid enum.
    glEnable(0xFFFF);
    EXPECT_FATAL(OGL_CheckError_Impl("MO_DrawMatrix", 42), "OpenGL error 0x500 (invalid enum)\nin MO_DrawMatrix:42");
    // The matrix stack is at its last entry, which GL will not pop. GL keeps the first error until
    // it is read, so getting the new code also shows that the earlier check cleared the old one.
    glPopMatrix();
    EXPECT_FATAL(OGL_CheckError_Impl("OGL_Boot", 7), "OpenGL error 0x504 (stack underflow)\nin OGL_Boot:7");
}

TEST_F(OGLPixels, MaterialBlendingAndTheTextureBindCache) {
    MOMaterialData m = {};
    m.diffuseColor = {1, 1, 1, 1};
    MOMaterialObject* plain = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
    MO_DrawMaterial(plain);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The material itself is opaque; a global transparency below 1 is enough to turn blending on.
    gDrawTransparency = 0.5f;
    MO_DrawMaterial(plain);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    gDrawTransparency = 1;

    std::vector<uint8_t> px = SolidPixels(2, 2, 9, 9, 9);
    MOMaterialObject* tex = MO_CreateTextureMaterialFromPixels(2, 2, px.data());
    // Clearing the remembered material makes sure the first draw really binds the texture.
    gLastMaterialDrawn = nullptr;
    MO_DrawMaterial(tex);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), tex->objectData.textureName[0]);
    // Drawn again straight after, the bind is skipped.
    OGL_BindTexture2D(0);
    // gLastMaterialDrawn still names this material, so the binding stays at 0. Code that binds
    // another texture itself has to clear that variable before drawing the same material again.
    MO_DrawMaterial(tex);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));  // an RGBA texture counts as having alpha

    // Textured but without UVs: texturing on, coordinate array off.
    static Point3D pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    static MOTriangleIndices tri = {{0, 1, 2}};
    MOVertexArrayData d = {};
    d.numMaterials = 1;
    d.materials[0] = tex;
    d.numPoints = 3;
    d.numTriangles = 1;
    d.points = pts;
    d.triangles = &tri;
    // The array is switched on beforehand so that finding it off afterwards proves the draw did
    // it. Left on, GL would read coordinates the geometry does not have.
    OGL_SetClientState(GL_TEXTURE_COORD_ARRAY, true);
    MO_DrawGeometry_VertexArray(&d);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));

    MO_DisposeObjectReference(tex);
    MO_DisposeObjectReference(plain);
}

TEST_F(OGLPixels, AnAllOpaqueTextureIsStoredWithoutAlphaAndDrawsTheSamePicture) {
    // Rows lowest first: red, green / blue, white with the given alpha.
    struct Case {
        uint8_t lastAlpha;
        bool opaqueAsRGB;
        GLint format;
    } cases[] = {{255, true, GL_RGB}, {255, false, GL_RGBA}, {254, true, GL_RGBA}};
    // The three cases are the opaque-as-RGB route with every alpha 255, the plain route with the
    // same pixels, and the opaque route with one texel at 254. That one texel is enough to keep
    // the alpha channel.
    std::vector<uint8_t> pictures[3];
    for (int i = 0; i < 3; i++) {
        const Case& c = cases[i];
        std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, c.lastAlpha};
        MOMaterialObject* mat = c.opaqueAsRGB ? MO_CreateTextureMaterialOpaqueAsRGB(2, 2, px.data())
                                              : MO_CreateTextureMaterialFromPixels(2, 2, px.data());
        EXPECT_EQ(mat->objectData.destPixelFormat, c.format) << i;
        BuildWindowQuad(&gGeometry, mat);
        DrawFrame(DrawGeometry);
        // The blend state is still the one the quad's material left behind, and it must be on
        // exactly when the stored format has alpha.
        EXPECT_EQ(glIsEnabled(GL_BLEND) != GL_FALSE, c.format == GL_RGBA) << i;
        pictures[i] = frame_;
        MO_DisposeObjectReference(mat);
    }
    // Unblended without alpha, the opaque texture draws what it drew blended.
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(OGLPixels, NewViewDefDefaultsAndSetupFillsTheGameView) {
    ViewDefinition def;
    OGL_NewViewDef(&def);
    EXPECT_EQ(def.clearColorBuffer, 1);
    EXPECT_EQ(def.fogMode, GL_LINEAR);
    EXPECT_EQ(def.farClip, 4000);
    EXPECT_FLOAT_EQ(def.fov, 1.1f);
    // Both components are 1/√2, whose squares add up to 1, so the default direction is a unit
    // vector with no y part.
    EXPECT_NEAR(def.lightDirection[0].x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(def.lightDirection[0].z, -0.70710678f, 1e-6f);
    def.numLights = 2;
    // The length of 3 is deliberate: setup must scale the direction to 1, and it writes the result
    // back into the caller's definition as well as into the view.
    def.lightDirection[1] = {0, -3, 0};
    def.farClip = 1234;
    OGL_SetupWindow(&def, &gGameView);
    EXPECT_EQ(gGameView.isActive, 1);
    EXPECT_EQ(gGameView.farClip, 1234);
    EXPECT_EQ(gGameView.numLights, 2);
    EXPECT_FLOAT_EQ(gGameView.lightDirection[1].y, -1);
    EXPECT_FLOAT_EQ(def.lightDirection[1].y, -1);
    // Two lights means numbers 0 and 1, so light 2 is the first that must stay off.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_EQ(gAnaglyphGreyTable[255], 255);
    EXPECT_EQ(gAnaglyphGreyTable[0], 0);

    gGameView.isActive = 0;
    EXPECT_FATAL_CONDITION(OGL_DrawScene(nullptr), "gGameView.isActive");
}

TEST_F(OGLPixels, AnaglyphFiltersRecolourEachPixelLayout) {
    // Colour mode keeps 60% of the saturation: pure red becomes (255, 101, 101), the
    // channels truncated.
    uint8_t red[4] = {255, 0, 0, 9};
    AnaglyphColorFilterPixels(red, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 101);
    EXPECT_EQ(red[2], 101);
    EXPECT_EQ(red[3], 9);
    uint32_t word = 0x40FF0000;  // alpha 0x40, red in bits 16-23
    // This layout keeps blue in the lowest byte of the word. The same red therefore gives
    // 0xFF6565, as 101 is 0x65, with alpha 0x40 untouched.
    AnaglyphColorFilterPixels(&word, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV);
    EXPECT_EQ(word, 0x40FF6565u);

    // Grey mode: the red channel is 216/255 of the curve value, green and
    // blue the value itself, alpha kept; near-white stays near-white.
    uint8_t white[8] = {255, 255, 255, 77, 0, 0, 0, 5};
    AnaglyphGreyFilterPixels(white, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    EXPECT_GE(white[1], 254);
    EXPECT_EQ(white[2], white[1]);
    // The division drops the remainder: a value of 254 gives 254 x 216 / 255 = 215.
    EXPECT_EQ(white[0], white[1] * 216 / 255);
    EXPECT_EQ(white[3], 77);
    EXPECT_EQ(white[4], 0);
    EXPECT_EQ(white[7], 5);
    uint16_t packed = 0xFFFF;
    AnaglyphGreyFilterPixels(&packed, 1, 1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
    // The alpha bit is bit 15, red is bits 10 to 14 and blue bits 0 to 4. Five-bit channels hold
    // the value divided by 8, so red is 215 / 8 = 26 and blue 254 / 8 = 31.
    EXPECT_EQ(packed & 0x8000, 0x8000);
    EXPECT_EQ((packed >> 10) & 0x1F, 26);  // 254 x 216 / 255 / 8
    EXPECT_EQ(packed & 0x1F, 31);

    // Other layouts are left alone.
    uint8_t rgb[3] = {255, 0, 0};
    // Had this layout been filtered, green would have become 101 as above.
    AnaglyphColorFilterPixels(rgb, 1, 1, GL_RGB, GL_UNSIGNED_BYTE);
    EXPECT_EQ(rgb[1], 0);
}

TEST_F(OGLPixels, DebugOverlayDrawsItsCountersInText) {
    std::vector<uint8_t> px = SolidPixels(8, 8, 255, 255, 255);
    Atlas* font = static_cast<Atlas*>(AllocPtrClear(sizeof(Atlas)));
    font->isFont = 1;
    font->numPages = ATLAS_FONT_PAGES;
    font->pages = static_cast<AtlasGlyph**>(AllocPtrClear(sizeof(AtlasGlyph*) * ATLAS_FONT_PAGES));
    font->lineHeight = 8;
    font->material = MO_CreateTextureMaterialFromPixels(8, 8, px.data());
    AtlasGlyph g = {4, 8, 0, 0, 6, 8, 0, 1, 1, 0, 0, 0};
    // Codes 33 to 126 all share one glyph, so whatever digits the counters show will be drawn.
    for (uint32_t c = 33; c < 127; c++) Atlas_SetGlyph(font, c, &g);
    gAtlases[1] = font;

    gDebugMode = 1;
    // With no scene callback, the triangles counted come from the overlay. Each glyph is a quad of
    // two triangles, and the count is only a lower bound because the values vary in length.
    DrawFrame(nullptr);
    // "fps:", "tris:", "objs:" and "ptrs:" are 17 glyphs, each value at least one more.
    EXPECT_GE(gTriangleCount, 2 * (17 + 4));
    EXPECT_GE(gTextureBytesThisFrame, kWidth * kHeight * 6);
    // The mode is global and would otherwise put the overlay into later tests' frames.
    gDebugMode = 0;
    DisposeAtlas(1);
}
