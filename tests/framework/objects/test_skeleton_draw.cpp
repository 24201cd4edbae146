// A skeleton object drawn through its type's skinned meshes, with and
// without a material override.
#include <gtest/gtest.h>

#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "framework/core/data_file.h"
#include "support/gl_fixture.h"
#include "support/skeleton_fixture.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"

namespace {

// Held at file scope because DrawSnailInPixels takes no arguments; SetUp fills it and TearDown
// clears it before the managers go.
ObjNode* gSnail = nullptr;

// The projection maps one unit to one pixel with y running down, so world coordinates can be read
// as pixel positions. That flip mirrors the winding, hence culling is off; lighting is off so that
// the colours don't depend on normals.
void DrawSnailInPixels() {
    OGL_MatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, GLTest::kWidth, GLTest::kHeight, 0, -100, 100);
    OGL_MatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    OGL_Disable(GL_LIGHTING);
    OGL_Disable(GL_CULL_FACE);
    OGL_Disable(GL_DEPTH_TEST);
    DrawSkeleton(gSnail);
    CaptureFrameNow();
}

class SkeletonDraw : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Files::Init();
        // The data folder has to be set, and the files written into it, before LoadASkeleton looks
        // for them.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(folder / "System");
        WriteSnailFiles(folder.path(), TwoJointSkeleton());
        InitQV3DManager();
        InitSkeletonManager();
        InitObjectManager();
        gSecondsPerFrame = 0;
        LoadASkeleton(SKELETON_TYPE_SNAIL);
        NewObjectDefinition def = {};
        def.type = SKELETON_TYPE_SNAIL;
        def.coord = {40, 40, 0};
        def.slot = 100;
        def.scale = 1;
        gSnail = MakeNewSkeletonBaseData(&def);
    }
    void TearDown() override {
        gSnail = nullptr;
        // Managers are torn down in the reverse of the order SetUp started them, with the GL
        // fixture last.
        DisposeObjectManager();
        DisposeSkeletonManager();
        DisposeAllQV3DContainers();
        GLTest::TearDown();
    }
    TempFolder folder;
};

}  // namespace

TEST_F(SkeletonDraw, SkinnedMeshDrawsInWorldSpaceAndTheOverrideIsPutBack) {
    ASSERT_NE(gSnail, nullptr);
    DrawFrame(DrawSnailInPixels);
    // The triangle spans (40, 40), (50, 40), (40, 45) in pixels: white.
    const uint8_t* inside = Pixel(42, 41);
    EXPECT_GT(inside[0], 200);
    EXPECT_GT(inside[1], 200);
    // A pixel outside the triangle must stay darker, otherwise a white background would satisfy
    // the checks above.
    EXPECT_LT(Pixel(60, 60)[0], 200);

    MOMaterialData red = {};
    red.diffuseColor = {1, 0, 0, 1};
    MOMaterialObject* override = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &red));
    MOVertexArrayData& mesh = gLocalTriMeshesOfSkelType[SKELETON_TYPE_SNAIL][0];
    MOMaterialObject* own = mesh.materials[0];
    gSnail->Skeleton->textureOverride[0] = override;
    DrawFrame(DrawSnailInPixels);
    inside = Pixel(42, 41);
    EXPECT_GT(inside[0], 200);
    // Low green is what separates the override from the white material, which would also pass the
    // red check.
    EXPECT_LT(inside[1], 50);
    EXPECT_EQ(mesh.materials[0], own);
    // The slot is cleared before the test drops its reference, so the skeleton isn't left pointing
    // at the material.
    gSnail->Skeleton->textureOverride[0] = nullptr;
    MO_DisposeObjectReference(override);
}
