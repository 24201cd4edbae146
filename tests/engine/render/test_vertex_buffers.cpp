// Vertex arrays kept in GL buffer objects must draw exactly what the same
// arrays draw from client memory, follow a change once they are told of it,
// leave the client-array draws after them reading their own arrays, and
// give their buffers back with their owner.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/draw_batch.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

namespace {

// A quad of two triangles, with every kind of array the draw can read.
struct QuadArrays {
    Point3D points[4];
    Vector3D normals[4];
    TexCoord uvs[4];
    ColorRGBA8 colorsByte[4];
    ColorRGBA colorsFloat[4];
    MOTriangleIndices triangles[2] = {{{0, 1, 2}}, {{0, 2, 3}}};

    void Place(float x, float y, float size) {
        const float xs[4] = {x, x + size, x + size, x}, ys[4] = {y, y, y + size, y + size};
        for (int i = 0; i < 4; i++) {
            points[i] = {xs[i], ys[i], 0};
            normals[i] = {0, 0, 1};
            uvs[i] = {float(i & 1), float(i >> 1)};
            colorsByte[i] = {uint8_t(200 - 40 * i), uint8_t(60 + 50 * i), 90, 255};
            colorsFloat[i] = {0.2f * float(i), 0.9f, 0.3f, 1};
        }
    }
};

enum class Look { kByteColours, kLitFloatColours, kTextured };

struct Scene {
    QuadArrays arrays;
    MOVertexArrayData data;
    Look look;
    bool lit;
};

Scene gScene;
MOMaterialObject* gTexture = nullptr;

MOVertexArrayData MakeQuad(QuadArrays* a, Look look) {
    MOVertexArrayData d{};
    d.numPoints = 4;
    d.numTriangles = 2;
    d.points = a->points;
    d.triangles = a->triangles;
    d.colorsByte = look == Look::kByteColours ? a->colorsByte : nullptr;
    d.colorsFloat = look == Look::kLitFloatColours ? a->colorsFloat : nullptr;
    d.normals = look == Look::kLitFloatColours ? a->normals : nullptr;
    if (look == Look::kTextured) {
        d.uvs[0] = a->uvs;
        d.numMaterials = 1;
        d.materials[0] = gTexture;
    }
    return d;
}

void FlatState() {
    SetPixelProjection();
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_DEPTH_TEST);
    OGL_Disable(GL_BLEND);
}

void DrawScene() {
    FlatState();
    if (gScene.lit)
        OGL_EnableLighting();
    else
        OGL_DisableLighting();
    MO_DrawGeometry_VertexArray(&gScene.data);
}

using IsBufferProc = GLboolean (*)(GLuint);

bool IsBuffer(GLuint name) {
    static const auto isBuffer = reinterpret_cast<IsBufferProc>(SDL_GL_GetProcAddress("glIsBuffer"));
    return isBuffer(name) == GL_TRUE;
}

class VertexBuffers : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        texels_.assign(size_t(4) * 4 * 4, 0);
        for (size_t i = 0; i < texels_.size(); i += 4) {
            texels_[i] = uint8_t(40 * (i / 4));
            texels_[i + 1] = 180;
            texels_[i + 2] = uint8_t(255 - 12 * (i / 4));
            texels_[i + 3] = 255;
        }
        gTexture = MO_CreateTextureMaterialOpaqueAsRGB(4, 4, texels_.data());
        gScene = {};
    }
    void TearDown() override {
        MO_ReleaseVertexArrayInGL(&gScene.data);
        MO_DisposeObjectReference(gTexture);
        gTexture = nullptr;
        GLTest::TearDown();
    }

    std::vector<uint8_t> texels_;
    FatalAlertCapture fatalsThrow_;
};

}  // namespace

TEST_F(VertexBuffers, AKeptArrayDrawsWhatItsClientArraysDraw) {
    const struct {
        Look look;
        bool lit;
        const char* name;
    } kCases[] = {
        {Look::kByteColours, false, "byte colours, unlit"},
        {Look::kLitFloatColours, true, "float colours and normals, lit"},
        {Look::kTextured, false, "texture coordinates"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gScene.arrays.Place(20, 16, 60);
        gScene.data = MakeQuad(&gScene.arrays, c.look);
        gScene.lit = c.lit;
        DrawFrame(DrawScene);
        const std::vector<uint8_t> fromClient = frame_;
        ASSERT_FALSE(gScene.data.inGL);

        MO_KeepVertexArrayInGL(&gScene.data);
        DrawFrame(DrawScene);
        ASSERT_TRUE(gScene.data.inGL);
        EXPECT_NE(gScene.data.inGL->arrays, 0u);
        EXPECT_FALSE(gScene.data.inGL->stale);
        EXPECT_TRUE(frame_ == fromClient) << "the frame drawn from the buffers differs";
        // Drawn at all: the quad's middle is not the clear colour.
        const uint8_t* inside = Pixel(50, 46);
        const uint8_t* outside = Pixel(5, 5);
        EXPECT_TRUE(inside[0] != outside[0] || inside[1] != outside[1] || inside[2] != outside[2]);
        MO_ReleaseVertexArrayInGL(&gScene.data);
    }
}

TEST_F(VertexBuffers, AChangedArrayIsUploadedAgainAndACopySharesTheBuffers) {
    gScene.arrays.Place(4, 4, 30);
    gScene.data = MakeQuad(&gScene.arrays, Look::kByteColours);
    MO_KeepVertexArrayInGL(&gScene.data);
    DrawFrame(DrawScene);
    const std::vector<uint8_t> left = frame_;
    const GLuint arrays = gScene.data.inGL->arrays;

    // Moved in the client arrays: the buffer still holds the old place until
    // the owner says so.
    gScene.arrays.Place(90, 60, 30);
    DrawFrame(DrawScene);
    EXPECT_TRUE(frame_ == left);

    MO_VertexArrayChanged(&gScene.data);
    DrawFrame(DrawScene);
    // The old place is as bare as a place neither quad covers, and the new
    // place shows what the old one did.
    for (int ch = 0; ch < 3; ch++) {
        EXPECT_EQ(Pixel(10, 10)[ch], Pixel(60, 50)[ch]);
        EXPECT_EQ(Pixel(96, 66)[ch], left[size_t((kHeight - 1 - 10) * kWidth + 10) * 4 + size_t(ch)]);
    }
    EXPECT_NE(Pixel(96, 66)[0], Pixel(60, 50)[0]);
    EXPECT_EQ(gScene.data.inGL->arrays, arrays) << "the same buffer name takes the new arrays";

    // A copy drawn with another look (as the tunnel's water is) uploads into
    // the record it shares, so nothing is made that its owner would not free.
    MO_VertexArrayChanged(&gScene.data);
    static MOVertexArrayData copy;
    copy = gScene.data;
    copy.numMaterials = 1;
    copy.materials[0] = gTexture;
    copy.uvs[0] = gScene.arrays.uvs;
    DrawFrame([] {
        FlatState();
        MO_DrawGeometry_VertexArray(&copy);
    });
    EXPECT_FALSE(gScene.data.inGL->stale);
    EXPECT_EQ(gScene.data.inGL->arrays, arrays);
}

TEST_F(VertexBuffers, ArraysLeftOutAreReadFromClientMemoryAtEveryDraw) {
    // As the fences' colours, whose alpha the distance fade rewrites.
    gScene.arrays.Place(20, 16, 60);
    gScene.data = MakeQuad(&gScene.arrays, Look::kByteColours);
    MO_KeepVertexArrayInGL(&gScene.data, MO_BUFFERED_COLORS_BYTE);
    DrawFrame(DrawScene);
    EXPECT_EQ(gScene.data.inGL->inBuffer, MO_BUFFERED_POINTS);
    for (ColorRGBA8& c : gScene.arrays.colorsByte) c = {10, 250, 10, 255};
    DrawFrame(DrawScene);
    EXPECT_LT(Pixel(50, 46)[0], 40);
    EXPECT_GT(Pixel(50, 46)[1], 200);
}

TEST_F(VertexBuffers, ClientArrayDrawsAfterABufferedDrawReadTheirOwnArrays) {
    static QuadArrays kept, client;
    static MOVertexArrayData keptData, clientData;
    kept.Place(4, 4, 30);
    client.Place(50, 4, 30);
    keptData = MakeQuad(&kept, Look::kByteColours);
    clientData = MakeQuad(&client, Look::kByteColours);
    MO_KeepVertexArrayInGL(&keptData);
    DrawFrame([] {
        FlatState();
        OGL_DisableLighting();
        MO_DrawGeometry_VertexArray(&keptData);
        MO_DrawGeometry_VertexArray(&clientData);
        const ColorRGBA8 c = {30, 240, 30, 255};
        const BatchVertex quad[4] = {{90, 50, 0, 0, 0, c}, {120, 50, 0, 1, 0, c}, {120, 80, 0, 1, 1, c},
                                     {90, 80, 0, 0, 1, c}};
        BatchVertices({gTexture, GL_QUADS, true, false, 0, 0, true}, quad, 4);
        FlushBatch();
    });
    MO_ReleaseVertexArrayInGL(&keptData);
    // Each quad where its own arrays put it, in its own colours.
    EXPECT_EQ(Pixel(6, 6)[0], Pixel(52, 6)[0]);
    EXPECT_EQ(Pixel(6, 6)[1], Pixel(52, 6)[1]);
    EXPECT_GT(Pixel(52, 6)[0], 120);
    EXPECT_GT(Pixel(100, 60)[1], 120);
}

TEST_F(VertexBuffers, TheBuffersGoWithTheirOwner) {
    // Released by hand, as supertiles, fences and back walls are.
    gScene.arrays.Place(4, 4, 30);
    gScene.data = MakeQuad(&gScene.arrays, Look::kByteColours);
    MO_KeepVertexArrayInGL(&gScene.data);
    DrawFrame(DrawScene);
    GLuint names[2] = {gScene.data.inGL->arrays, gScene.data.inGL->indices};
    EXPECT_TRUE(IsBuffer(names[0]) && IsBuffer(names[1]));
    MO_ReleaseVertexArrayInGL(&gScene.data);
    EXPECT_FALSE(gScene.data.inGL);
    EXPECT_FALSE(IsBuffer(names[0]) || IsBuffer(names[1]));
    MO_ReleaseVertexArrayInGL(&gScene.data);  // a second release is harmless

    // A display object's with the object, as a model's are.
    MOVertexArrayData owned{};
    MO_DuplicateVertexArrayData(&gScene.data, &owned);
    EXPECT_FALSE(owned.inGL) << "a duplicate owns no buffers of its original";
    static MOVertexArrayObject* object;
    object = static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &owned));
    MO_KeepVertexArrayInGL(&object->objectData);
    DrawFrame([] {
        FlatState();
        OGL_DisableLighting();
        MO_DrawObject(object);
    });
    names[0] = object->objectData.inGL->arrays;
    names[1] = object->objectData.inGL->indices;
    EXPECT_TRUE(IsBuffer(names[0]));
    MO_DisposeObjectReference(object);
    EXPECT_FALSE(IsBuffer(names[0]) || IsBuffer(names[1]));
}
