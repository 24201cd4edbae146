// Runs of batched quads must draw exactly what the same quads drawn one by
// one draw: same blending per quad, same colour, same order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_batch.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

namespace {

// One row of the table DrawQuads walks. x and y are the corner handed to DrawSprite2D. A turned
// quad needs its centre instead, found as x + width / 2, y + width / 2, which holds because the
// sprites are square: the row at 60, 40 with width 50 turns about 85, 65.
struct Quad {
    int sprite;
    float x, y, width, transparency;
    ColorRGB filter;
    float angle;  // non-zero: drawn turned about its centre
};

// Sprite 0 says it has no alpha channel, so its blending follows the
// transparency alone; sprite 1 is a translucent texture; both half-alpha
// texels, so a quad drawn with the wrong blending shows.
const Quad kQuads[] = {
    {0, 4, 4, 60, 1, {1, 1, 1}, 0},         {0, 30, 10, 60, 0.5f, {1, 1, 1}, 0},
    {0, 50, 20, 40, 1, {1, 1, 1}, 0},       {1, 20, 30, 70, 1, {1, 1, 1}, 0},
    {1, 40, 35, 50, 1, {0.5f, 1, 0.25f}, 0}, {0, 60, 40, 50, 0.3f, {1, 0.5f, 1}, 0.7f},
    {1, 10, 50, 40, 0.6f, {1, 1, 1}, 0},    {0, 5, 45, 30, 1, {1, 1, 1}, 0},
};

// Chooses the path inside DrawQuads and DrawPerspectiveArray. It keeps its value from test to
// test, so a test that uses either function sets it before each DrawFrame.
bool gBatched = false;

// Both paths share this state setup and the same loop; only the begin and end calls differ, so a
// difference between the two frames can come from batching alone.
void DrawQuads() {
    SetPixelProjection();
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (gBatched) BeginSpriteBatch();
    for (const Quad& q : kQuads) {
        // These globals change from quad to quad while the run is open. A batch that read them
        // once for the whole run would give later quads the first one's colour.
        gDrawTransparency = q.transparency;
        gDrawColorFilter = q.filter;
        if (q.angle != 0)
            DrawSprite2DRotated(q.x + q.width / 2, q.y + q.width / 2, q.width, SPRITE_GROUP_SCENE, q.sprite, q.angle);
        else
            DrawSprite2D(q.x, q.y, q.width, SPRITE_GROUP_SCENE, q.sprite);
    }
    if (gBatched) EndSpriteBatch();
    // Both globals outlast the frame, so they go back to opaque white for whatever draws next.
    gDrawTransparency = 1;
    gDrawColorFilter = {1, 1, 1};
}

// Sixteen RGBA texels of one colour. Alpha goes by texel index, 255 for texel 0, 128 for texel 1
// and so on, which makes columns because a row has an even number of texels.
std::vector<uint8_t> Texels(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> p(size_t(4) * 4 * 4);
    for (size_t i = 0; i < p.size(); i += 4) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
        p[i + 3] = (i / 4) % 2 ? 128 : 255;
    }
    return p;
}

class DrawBatch : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitSpriteManager();
        SpriteRecord* rec = AllocSpriteGroup(SPRITE_GROUP_SCENE, 2);
        for (int i = 0; i < 2; i++) {
            // Sprite 0 is mostly red (250, 60, 90) and sprite 1 mostly green (40, 220, 90), so the
            // tests can tell from one channel which of them was drawn.
            texels_[i] = Texels(i ? 40 : 250, i ? 220 : 60, 90);
            rec[i].width = rec[i].height = 4;
            rec[i].materialObject = MO_CreateTextureMaterialFromPixels(4, 4, texels_[i].data());
        }
        // Marked after the material is made from texels that do carry alpha, so the declared
        // format and the pixels disagree on purpose.
        rec[0].materialObject->objectData.destPixelFormat = GL_RGB;
    }
    // Undoes SetUp in reverse: the sprites go while what GLTest::SetUp made is still in place.
    void TearDown() override {
        DisposeSpriteGroup(SPRITE_GROUP_SCENE);
        GLTest::TearDown();
    }

    // Members rather than locals of SetUp, so the pointers given to the materials stay valid until
    // after TearDown.
    std::vector<uint8_t> texels_[2];
    FatalAlertCapture fatalsThrow_;
};

}  // namespace

// The first frame is copied because the second DrawFrame replaces frame_. The triangle counter is
// zeroed before each frame, so each count covers one pass only.
TEST_F(DrawBatch, SpriteQuadsInARunDrawWhatTheyDrawOneByOne) {
    gBatched = false;
    gTriangleCount = 0;
    DrawFrame(DrawQuads);
    const std::vector<uint8_t> oneByOne = frame_;
    const int32_t triangles = gTriangleCount;

    gBatched = true;
    gTriangleCount = 0;
    DrawFrame(DrawQuads);
    EXPECT_TRUE(frame_ == oneByOne) << "the batched frame differs";
    EXPECT_EQ(gTriangleCount, triangles);
    // After EndSpriteBatch nothing may wait to be drawn and no run may stay open, or later draws
    // would join it.
    EXPECT_FALSE(BatchPending());
    EXPECT_FALSE(SpriteBatchOpen());

    // The quads really are there: the first one's corner is its own colour.
    EXPECT_GT(Pixel(5, 5)[0], 200);
}

TEST_F(DrawBatch, ARunOfItsOwnStateIsTwoSidedAndLeavesTheStateAsFound) {
    MOMaterialObject* material = gSpriteGroupList[SPRITE_GROUP_SCENE][1].materialObject;
    // Statics, because the lambda captures nothing and can still reach these.
    static GLboolean cullAfter, blendAfter, textureAfter;
    static GLfloat colourAfter[4];
    static MOMaterialObject* runMaterial;
    runMaterial = material;
    DrawFrame([] {
        SetPixelProjection();
        OGL_DisableLighting();
        OGL_Disable(GL_DEPTH_TEST);
        OGL_Enable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        OGL_Disable(GL_BLEND);
        OGL_Disable(GL_TEXTURE_2D);
        glColor4f(0.1f, 0.2f, 0.3f, 1);
        // Wound one way and then the other: culling would drop one of them.
        const ColorRGBA8 c = {255, 255, 255, 255};
        const BatchVertex quads[8] = {
            {10, 10, 0, 0, 0, c}, {40, 10, 0, 1, 0, c}, {40, 40, 0, 1, 1, c}, {10, 40, 0, 0, 1, c},
            {60, 10, 0, 0, 0, c}, {60, 40, 0, 0, 1, c}, {90, 40, 0, 1, 1, c}, {90, 10, 0, 1, 0, c},
        };
        BatchVertices({runMaterial, GL_QUADS, false, false, 0, 0, true}, quads, 8);
        // The run must be drawn before the state is read back, or the checks would only see what
        // was set above.
        FlushBatch();
        cullAfter = glIsEnabled(GL_CULL_FACE);
        blendAfter = glIsEnabled(GL_BLEND);
        textureAfter = glIsEnabled(GL_TEXTURE_2D);
        glGetFloatv(GL_CURRENT_COLOR, colourAfter);
    });
    // Sprite 1 has green 220. Even blended at alpha 128 over black that leaves about 110, so 80
    // separates drawn from missing.
    EXPECT_GT(Pixel(20, 20)[1], 80);
    EXPECT_GT(Pixel(70, 20)[1], 80);
    // x = 50 lies in the gap between the quads, which end at 40 and start at 60.
    EXPECT_LT(Pixel(50, 20)[1], 10);
    EXPECT_TRUE(cullAfter);
    EXPECT_FALSE(blendAfter);
    EXPECT_FALSE(textureAfter);
    // The vertices are white, so a run that left its own colour behind would give 1 here.
    EXPECT_FLOAT_EQ(colourAfter[2], 0.3f);
    EXPECT_EQ(OGL_StateStackDepth(), 0);
}

namespace {

// Two overlapping quads tilted away from the camera, each corner its own
// byte colour, as a particle group's vertex array holds them.
Point3D gPoints[8];
TexCoord gUVs[8];
ColorRGBA8 gBytes[8];
// Each quad is cut along the diagonal from its corner 0 to its corner 2; the second quad uses the
// same pattern with 4 added.
MOTriangleIndices gTriangles[4] = {{{0, 2, 1}}, {{0, 3, 2}}, {{4, 6, 5}}, {{4, 7, 6}}};
MOVertexArrayData gArray;

// Draws gArray either as a run or through the vertex array call, with additive blending both ways.
// The blend factors in the look must match the glBlendFunc call in the other branch.
void DrawPerspectiveArray() {
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    // The second quad lies further back and is drawn later, so depth written by the first could
    // hide the overlap.
    glDepthMask(GL_FALSE);
    OGL_Enable(GL_BLEND);
    if (gBatched) {
        const BatchLook look = {gArray.materials[0], GL_TRIANGLES, true, true, GL_SRC_ALPHA, GL_ONE, false};
        for (const MOTriangleIndices& t : gTriangles) {
            // The run takes plain vertices, so the indices are resolved here: triangle {0, 3, 2}
            // becomes copies of points 0, 3 and 2, each with its own colour.
            BatchVertex v[3];
            for (int k = 0; k < 3; k++) {
                const uint32_t i = t.vertexIndices[k];
                v[k] = {gPoints[i].x, gPoints[i].y, gPoints[i].z, gUVs[i].u, gUVs[i].v, gBytes[i]};
            }
            BatchVertices(look, v, 3);
        }
        FlushBatch();
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        MO_DrawGeometry_VertexArray(&gArray);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

}  // namespace

TEST_F(DrawBatch, ARunWithVertexColoursDrawsWhatTheColourArrayDrew) {
    for (int q = 0; q < 2; q++)
        for (int c = 0; c < 4; c++) {
            const int i = q * 4 + c;
            // Corners go round from top left: (-30, 25), (-30, -25), (30, -25), (30, 25). The
            // second quad is shifted, so its corner 2 is point 6 at (42, -20, -105).
            const float x = (c == 0 || c == 1) ? -30.0f : 30.0f, y = (c == 1 || c == 2) ? -25.0f : 25.0f;
            gPoints[i] = {x + 12 * float(q), y + 5 * float(q), -100 - 0.6f * y - 20 * float(q)};
            // Integer division gives u = 0, 0, 1, 1 and v = 0, 1, 1, 0 for corners 0 to 3.
            gUVs[i] = {float(c / 2), float((c + 1) / 2 % 2)};
            // Every corner gets a different colour and alpha. At i = 7 red comes to -4 and wraps
            // to 252; the other channels stay below 256.
            gBytes[i] = {uint8_t(255 - 37 * i), uint8_t(30 * i), uint8_t(97 + 19 * i), uint8_t(77 + 23 * i)};
        }
    gArray = {};
    gArray.numMaterials = 1;
    gArray.materials[0] = gSpriteGroupList[SPRITE_GROUP_SCENE][1].materialObject;
    gArray.numPoints = 8;
    gArray.numTriangles = 4;
    gArray.points = gPoints;
    gArray.uvs[0] = gUVs;
    gArray.colorsByte = gBytes;
    gArray.triangles = gTriangles;
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.cameraFrom = {0, 0, 0};
    view.cameraTo = {0, 0, -100};

    gBatched = false;
    DrawFrame(DrawPerspectiveArray, &view);
    const std::vector<uint8_t> fromArray = frame_;
    gBatched = true;
    DrawFrame(DrawPerspectiveArray, &view);
    EXPECT_TRUE(frame_ == fromArray) << "the batched frame differs";
    // Two empty frames would also be equal, so the centre must show something.
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2)[1], 40);
}
