// The rain's splashes drawn as runs must look exactly as each splash drawn
// by itself through its display group.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/pool.h"
#include "framework/objects.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"
#include "world/rain.h"
#include "world/rain_splashes.h"

namespace {

// Puts the elements in an AllocPtr block, because NewBox hands raw pointers to the vertex array
// object while its vectors are gone when it returns.
template <typename T>
T* Copy(const std::vector<T>& v) {
    T* p = static_cast<T*>(AllocPtr(int32_t(sizeof(T) * v.size())));
    for (size_t i = 0; i < v.size(); i++) p[i] = v[i];
    return p;
}

// A box of 12 triangles between the corners, with UVs and, if asked, a
// colour of its own at every corner.
MOVertexArrayObject* NewBox(Point3D lo, Point3D hi, MOMaterialObject* material, bool vertexColors) {
    std::vector<Point3D> points;
    std::vector<TexCoord> uvs;
    std::vector<ColorRGBA8> colors;
    // The bits of i pick the corner: bit 0 chooses x, bit 1 y and bit 2 z. Corner 5 (binary 101)
    // is hi.x, lo.y, hi.z. The triangle indices below depend on this numbering.
    for (int i = 0; i < 8; i++) {
        points.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        uvs.push_back({float(i & 1), float((i >> 1) & 1)});
        // Every channel stays within a byte: corner 7 gets 235, 110, 128 and alpha 205.
        colors.push_back({uint8_t(60 + 25 * i), uint8_t(250 - 20 * i), 128, uint8_t(100 + 15 * i)});
    }
    const std::vector<MOTriangleIndices> triangles = {
        {{0, 1, 3}}, {{0, 3, 2}}, {{4, 7, 5}}, {{4, 6, 7}}, {{0, 4, 5}}, {{0, 5, 1}},
        {{2, 3, 7}}, {{2, 7, 6}}, {{0, 2, 6}}, {{0, 6, 4}}, {{1, 5, 7}}, {{1, 7, 3}},
    };
    // Zeroed so that what is not set here stays null, such as colorsByte for a box without its own
    // colours.
    MOVertexArrayData d = {};
    d.numMaterials = 1;
    d.materials[0] = material;
    d.numPoints = 8;
    d.points = Copy(points);
    d.uvs[0] = Copy(uvs);
    if (vertexColors) d.colorsByte = Copy(colors);
    d.numTriangles = int32_t(triangles.size());
    d.triangles = Copy(triangles);
    return static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &d));
}

// The reference way: one matrix and one group draw per live drop, in pool order. The translation
// comes before the scale in the calls, so a splash grows about its own origin and not about the
// world's.
void OldSplashes() {
    for (int32_t i = Pool_First(gRainGroundDropPool); i >= 0; i = Pool_Next(gRainGroundDropPool, i)) {
        const RainGroundDrop& d = gRainGroundDrops[i];
        glPushMatrix();
        glTranslatef(d.x, d.y, d.z);
        glScalef(d.scale, d.scale, d.scale);
        // This global keeps the last drop's alpha after the loop, so DrawSplashes sets it back to
        // 1.
        gDrawTransparency = d.alpha;
        MO_DrawObject(gQV3DGroupList[MODELGROUP_GLOBAL][9]);
        glPopMatrix();
    }
}

bool gBatched = false;

// Sets the same GL state for both ways, so that a difference in the picture can only come from the
// drawing of the drops. With depth writes off, overlapping splashes blend instead of hiding each
// other, which makes a changed order visible.
void DrawSplashes() {
    OGL_DisableLighting();
    OGL_Disable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (gBatched)
        DrawRainGroundDrops();
    else
        OldSplashes();
    gDrawTransparency = 1;
    glDepthMask(GL_TRUE);
}

class RainSplashes : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitObjectManager();
        InitRain();
        std::vector<uint8_t> px(size_t(4) * 4 * 4);
        // Every fourth byte is alpha, rising from 90 for pixel 0 to 240 for pixel 15. The colour
        // bytes repeat with period five against four bytes per pixel, so neighbouring texels
        // differ.
        for (size_t i = 0; i < px.size(); i++) px[i] = uint8_t(i % 4 == 3 ? 90 + 10 * (i / 4) : 40 * (i % 5));
        textured_ = MO_CreateTextureMaterialFromPixels(4, 4, px.data());
        textured_->objectData.diffuseColor = {0.9f, 1, 0.7f, 0.8f};
        MOMaterialData plain = {};
        plain.diffuseColor = {1, 1, 1, 1};
        plain_ = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &plain));

        // A turned, shifted part and a part with its own colours.
        model_ = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
        MOGroupObject* turned = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
        Matrix4x4 m;
        SetMatrixRotateXYZ(&m, 0.3f, 0.8f, 0.1f);
        // In OpenGL's column order element 13 is the shift along y.
        m.value[13] = 2;
        MetaObjectPtr matrix = MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &m);
        MO_AppendToGroup(turned, matrix);
        // The group keeps what was appended, so the local reference can go at once. The box, the
        // turned group and the crown are handled the same way; only model_ and the two materials
        // are held until TearDown.
        MO_DisposeObjectReference(matrix);
        MOVertexArrayObject* box = NewBox({-6, 0, -6}, {6, 1, 6}, textured_, false);
        MO_AppendToGroup(turned, box);
        MO_DisposeObjectReference(box);
        MO_AppendToGroup(model_, turned);
        MO_DisposeObjectReference(turned);
        MOVertexArrayObject* crown = NewBox({-2, 1, -2}, {2, 5, 2}, plain_, true);
        MO_AppendToGroup(model_, crown);
        MO_DisposeObjectReference(crown);

        // The test takes over slot 9 and the count of a shared list, so both are kept for
        // TearDown.
        savedCount_ = gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL];
        for (int i = 0; i < 10; i++) saved_[i] = gQV3DGroupList[MODELGROUP_GLOBAL][i];
        gQV3DGroupList[MODELGROUP_GLOBAL][9] = model_;
        gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] = 10;
    }
    void TearDown() override {
        // The list gets its old entries back before model_ is released, so it never points to a
        // disposed group.
        for (int i = 0; i < 10; i++) gQV3DGroupList[MODELGROUP_GLOBAL][i] = saved_[i];
        gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] = savedCount_;
        MO_DisposeObjectReference(model_);
        MO_DisposeObjectReference(textured_);
        MO_DisposeObjectReference(plain_);
        DisposeRain();
        DeleteAllObjects();
        DisposeObjectManager();
        GLTest::TearDown();
    }

    static void AddDrop(float x, float y, float z, float scale, float alpha) {
        const int32_t i = Pool_AllocateIndex(gRainGroundDropPool);
        ASSERT_GE(i, 0);
        // The fields are stored with alpha before scale, the reverse of the parameter order.
        gRainGroundDrops[i] = {x, y, z, alpha, scale};
    }

    MOGroupObject* model_ = nullptr;
    MOMaterialObject* textured_ = nullptr;
    MOMaterialObject* plain_ = nullptr;
    MetaObjectPtr saved_[10] = {};
    int16_t savedCount_ = 0;
    FatalAlertCapture fatalsThrow_;
};

}  // namespace

TEST_F(RainSplashes, RunsDrawWhatEachSplashDrawsByItself) {
    // Overlapping ones whose order shows, one across the window's edge, one
    // far out of sight and one behind the camera.
    AddDrop(0, -20, -100, 2, 0.9f);
    AddDrop(4, -18, -95, 3, 0.5f);
    AddDrop(-10, -25, -110, 1.5f, 0.99f);
    AddDrop(-58, -20, -100, 2, 0.7f);
    AddDrop(3000, 0, -100, 2, 0.7f);
    AddDrop(0, 0, 300, 2, 0.7f);
    ViewDefinition view;
    OGL_NewViewDef(&view);
    view.cameraFrom = {0, 0, 0};
    view.cameraTo = {0, -20, -100};

    gBatched = false;
    DrawFrame(DrawSplashes, &view);
    // A copy is needed because the next DrawFrame fills frame_ again.
    const std::vector<uint8_t> eachByItself = frame_;
    gBatched = true;
    DrawFrame(DrawSplashes, &view);
    int differ = 0, lit = 0;
    for (size_t i = 0; i < frame_.size(); i += 4) {
        // The comparison is one bool, so a pixel counts once however many channels differ. Alpha
        // is not compared.
        differ += frame_[i] != eachByItself[i] || frame_[i + 1] != eachByItself[i + 1] ||
                  frame_[i + 2] != eachByItself[i + 2];
        // The sum is compared with 0 before it is added, so this counts lit pixels and not
        // brightness. Without that count two black frames would pass as equal.
        lit += eachByItself[i] + eachByItself[i + 1] + eachByItself[i + 2] > 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 500);  // the splashes are really in sight
}
