// The darken pane fades in to 0.75 at three units a second, fades out and
// deletes itself once asked, and darkens the whole window by its opacity.
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "frontend/overlay/darken_pane.h"
#include "support/gl_fixture.h"

namespace {

// Every test starts with an empty object list and the game unpaused. The window from GLTest is set
// up before the object manager and outlives it, so objects are disposed while the GL state is
// still there.
class DarkenPane : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InitObjectManager();
        gGamePaused = false;
    }
    void TearDown() override {
        DisposeObjectManager();
        GLTest::TearDown();
    }
    // Compares addresses only and never reads through the argument, so it can be asked about a
    // pane that has already been deleted.
    static bool PaneExists(const ObjNode* pane) {
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
            if (n == pane) return true;
        }
        return false;
    }
};

TEST_F(DarkenPane, FadesInToItsCapThenOutAndDeletesItself) {
    ObjNode* pane = MakeDarkenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Slot, DARKEN_PANE_SLOT);
    EXPECT_EQ(pane->Genre, CUSTOM_GENRE);
    EXPECT_EQ(pane->Mode, 0);
    EXPECT_FLOAT_EQ(pane->ColorFilter.a, 0);

    // Three units a second at 0.1 s is 0.3 a frame. The third step would reach 0.9 and is held at
    // 0.75; the fourth shows that it stays there.
    gSecondsPerFrame = 0.1f;
    const float fadeIn[] = {0.3f, 0.6f, 0.75f, 0.75f};
    for (float expected : fadeIn) {
        MoveObjects();
        EXPECT_NEAR(pane->ColorFilter.a, expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(pane->ColorFilter.r + pane->ColorFilter.g + pane->ColorFilter.b, 0) << "black";

    // Mode 1 asks for the fade-out, which falls at the same 0.3 a frame: 0.75, 0.45, 0.15.
    pane->Mode = 1;
    const float fadeOut[] = {0.45f, 0.15f};
    for (float expected : fadeOut) {
        MoveObjects();
        ASSERT_TRUE(PaneExists(pane));
        EXPECT_NEAR(pane->ColorFilter.a, expected, 1e-5f);
    }
    // The next step goes to -0.15, which ends the pane. The delete queue is flushed before the
    // list is searched.
    MoveObjects();
    FlushObjectDeleteQueue();
    EXPECT_FALSE(PaneExists(pane)) << "gone once its opacity fell below 0";
}

TEST_F(DarkenPane, DarkensEveryPixelByItsOpacity) {
    ObjNode* pane = MakeDarkenPane();
    // Set by hand, so no move passes are needed to reach full darkness.
    pane->ColorFilter.a = DARKEN_PANE_MAX_OPACITY;
    ViewDefinition def;
    OGL_NewViewDef(&def);
    // Over a white background, an opacity of 0.75 leaves 255 * 0.25 = 63.75, hence the 64 expected
    // below.
    def.clearColor = {1, 1, 1, 1};
    DrawFrame(DrawAllObjects, &def);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}}) {
        const uint8_t* p = Pixel(x, y);
        for (int c = 0; c < 3; c++) EXPECT_NEAR(p[c], 64, 3) << "pixel " << x << "," << y;
    }
}

}  // namespace
