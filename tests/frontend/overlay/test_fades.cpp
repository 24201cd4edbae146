// The fit of the logical 2D space into drawables of every shape, and the fade
// object's level over time with a fixed frame time.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "engine/render/logical_2d.h"

namespace {

// Needs no window: the fades are driven by move passes alone, with the frame time set by hand. The
// globals are put back afterwards, including the usual 60th of a second.
class Fades : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectManager();
        gGamePaused = false;
        gFadeLevel = 1;
    }
    void TearDown() override {
        DisposeObjectManager();
        gGamePaused = false;
        gFadeLevel = 1;
        gSecondsPerFrame = 1.0f / 60.0f;
    }

    // Recognises fade objects by their move call, so the tests can check how many there are as
    // well as which one.
    static std::vector<ObjNode*> FadeObjects() {
        std::vector<ObjNode*> found;
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
            if (n->MoveCall == MoveFadeEvent) found.push_back(n);
        }
        return found;
    }

    // The fade level after each of `frames` move passes.
    static std::vector<float> LevelsOver(int frames) {
        std::vector<float> levels;
        for (int i = 0; i < frames; i++) {
            MoveObjects();
            levels.push_back(gFadeLevel);
        }
        return levels;
    }
};

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test carries on.
void ExpectLevels(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i;
}

}  // namespace

TEST(LogicalRect, FitsTheWholeAreaCentredInEveryDrawableShape) {
    struct Case {
        const char* name;
        float scale;
        int width, height;
        LogicalRect want;  // top, lower, left, right
    };
    // The 640 x 480 area, divided by the scale, is fitted whole and the spare room split evenly.
    // At 16:9, 480 units of height need 853.33 of width, 213.33 too many, so 106.67 go on each
    // side. At scale 2 the area is 320 x 240; 8:3 makes it 640 wide, 160 extra on each side. A
    // zero width or height gives the plain area.
    const Case cases[] = {
        {"4:3", 1, 640, 480, {0, 480, 0, 640}},
        {"4:3 large", 1, 1600, 1200, {0, 480, 0, 640}},
        {"16:9", 1, 1920, 1080, {0, 480, -106.6667f, 746.6667f}},
        {"portrait", 1, 480, 640, {-186.6667f, 666.6667f, 0, 640}},
        {"taller than 4:3", 1, 800, 800, {-80, 560, 0, 640}},
        {"zero size", 1, 0, 0, {0, 480, 0, 640}},
        {"zero height", 1, 1024, 0, {0, 480, 0, 640}},
        {"scale 2, 8:3", 2, 1280, 480, {0, 240, -160, 480}},
    };
    for (const Case& c : cases) {
        // No expected edge is -1, so a field the function leaves unwritten fails the comparison,
        // also in the zero-size cases.
        LogicalRect r = {-1, -1, -1, -1};
        Calc2DLogicalRectForDrawable(&r, c.scale, c.width, c.height);
        EXPECT_NEAR(r.top, c.want.top, 1e-3f) << c.name;
        EXPECT_NEAR(r.lower, c.want.lower, 1e-3f) << c.name;
        EXPECT_NEAR(r.left, c.want.left, 1e-3f) << c.name;
        EXPECT_NEAR(r.right, c.want.right, 1e-3f) << c.name;
    }
}

TEST_F(Fades, FadeInRisesAtItsSpeedThenTheObjectGoes) {
    struct Case {
        float speed;
        float secondsPerFrame;
        std::vector<float> levels;
    };
    const Case cases[] = {
        // 1.5 units a second at speed 1: 0.15 a frame of 0.1 s.
        {1, 0.1f, {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1, 1}},
        {2, 0.1f, {0.3f, 0.6f, 0.9f, 1, 1}},
        {1, 0.5f, {0.75f, 1, 1}},
    };
    // The cases share one object list, so each must end with it empty for the next to find exactly
    // one fade object.
    for (const Case& c : cases) {
        gSecondsPerFrame = c.secondsPerFrame;
        MakeFadeEvent(true, c.speed);
        // Starting a fade-in drops the level to 0 at once, before any move pass.
        EXPECT_EQ(gFadeLevel, 0);
        std::vector<ObjNode*> fades = FadeObjects();
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0]->Genre, CUSTOM_GENRE);
        EXPECT_EQ(fades[0]->Slot, FADE_OBJECT_SLOT);
        EXPECT_EQ(fades[0]->StatusBits, STATUS_BIT_NO_CULL | STATUS_BIT_MOVE_IN_PAUSE);
        EXPECT_EQ(fades[0]->CustomDraw, DrawFadePane);

        // Each list ends with a second 1: the pass after the fade has finished must leave the
        // level alone.
        ExpectLevels(LevelsOver(int(c.levels.size())), c.levels);
        EXPECT_TRUE(FadeObjects().empty()) << "speed " << c.speed;
        EXPECT_EQ(gNumObjectNodes, 0);
    }
}

TEST_F(Fades, FadeOutStopsAtBlackAndStaysUntilTheNextFade) {
    gSecondsPerFrame = 0.25f;
    MakeFadeEvent(false, 1);
    EXPECT_EQ(gFadeLevel, 1);
    ObjNode* fade = FadeObjects().at(0);
    EXPECT_EQ(fade->Mode, FADE_MODE_OUT);

    // At 1.5 units a second a frame of 0.25 s takes 0.375: 1, 0.625, 0.25, then -0.125, which is
    // held at 0.
    ExpectLevels(LevelsOver(5), {0.625f, 0.25f, 0, 0, 0});
    ASSERT_EQ(FadeObjects().size(), 1u);
    EXPECT_EQ(fade->Mode, FADE_MODE_DONE);
    // The finished object stays in the list but is no longer moved, which keeps the screen black.
    EXPECT_TRUE(fade->StatusBits & STATUS_BIT_NO_MOVE);

    // The next fade takes the same object and lifts its stop.
    MakeFadeEvent(true, 1);
    ASSERT_EQ(FadeObjects(), std::vector<ObjNode*>{fade});
    // An exact match: the reused object has lost the no-move bit, and it doesn't carry the
    // move-in-pause bit that a newly made one has.
    EXPECT_EQ(fade->StatusBits, STATUS_BIT_NO_CULL);
    EXPECT_EQ(fade->Mode, FADE_MODE_IN);
    ExpectLevels(LevelsOver(3), {0.375f, 0.75f, 1});
    EXPECT_TRUE(FadeObjects().empty());

    // A finished fade-out goes with everything else.
    MakeFadeEvent(false, 4);
    // Speed 4 is 6 units a second, 1.5 in one frame, so the first pass already reaches black and
    // the second finds it finished.
    LevelsOver(2);
    EXPECT_EQ(gFadeLevel, 0);
    DeleteAllObjects();
    EXPECT_TRUE(FadeObjects().empty());
}

TEST_F(Fades, EveryStartRetargetsTheOneFadeObject) {
    gSecondsPerFrame = 0.1f;
    MakeFadeEvent(true, 1);
    ObjNode* fade = FadeObjects().at(0);
    LevelsOver(2);
    EXPECT_NEAR(gFadeLevel, 0.3f, 1e-5f);

    // Two more starts while the first fade is still running. The last one wins: the level jumps to
    // 1 for the fade-out, and the rate becomes 2 * 1.5 = 3, or 0.3 a frame.
    MakeFadeEvent(true, 1);
    MakeFadeEvent(false, 2);
    ASSERT_EQ(FadeObjects(), std::vector<ObjNode*>{fade});
    EXPECT_EQ(gNumObjectNodes, 1);
    EXPECT_EQ(gFadeLevel, 1);
    EXPECT_EQ(fade->Mode, FADE_MODE_OUT);
    EXPECT_FLOAT_EQ(fade->FadeRate, 3);
    ExpectLevels(LevelsOver(2), {0.7f, 0.4f});
}

TEST_F(Fades, ANewFadeRunsWhileTheGameIsPaused) {
    gSecondsPerFrame = 0.1f;
    MakeFadeEvent(false, 1);
    // Paused only after the fade was made. The list was empty, so this is a new object with the
    // move-in-pause bit, and it keeps falling by 0.15 a frame.
    gGamePaused = true;
    ExpectLevels(LevelsOver(2), {0.85f, 0.7f});
}
