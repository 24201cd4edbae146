// The real game under a private X server, played by keys into the generated
// garden: the hero walks straight ahead onto the free life that lies two
// tiles before the start, and the infobar shows one more spare life.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_process_fixture.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// The infobar is laid out from the window's top-left corner in logical
// units: 640 x 480 of them fill the window's width or its height, whichever
// is reached first.
float LogicalScale(const Picture& p) {
    return std::min(float(p.width) / 640.0f, float(p.height) / 480.0f);
}

// The share of clearly green pixels in a logical square: the spare-life
// heads are green faces on the grey panel.
float GreenShare(const Picture& p, float x0, float y0, float size) {
    const float s = LogicalScale(p);
    const int px0 = int(x0 * s), py0 = int(y0 * s), n = std::max(1, int(size * s));
    if (p.width < px0 + n || p.height < py0 + n) return -1;
    int green = 0;
    for (int y = py0; y < py0 + n; y++)
        for (int x = px0; x < px0 + n; x++) {
            const uint8_t* px = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
            if (px[1] > px[0] + 40 && px[1] > px[2] + 40) green++;
        }
    return float(green) / float(n * n);
}

// Spare life i is drawn 30 wide at x = 170 + 24 i along the top; a square
// inside its face that the next head does not overlap.
constexpr float kHeadInset = 8, kHeadSquare = 14;
float HeadX(int i) { return 170 + 24 * float(i) + kHeadInset; }

class GardenPOW : public GameProcessTest {
protected:
    GardenPOW() : GameProcessTest("garden-pow") {}

    static constexpr int kWidth = 640, kHeight = 480;

    static Picture ToPicture(const std::vector<uint32_t>& pixels, int width) {
        Picture p;
        if (width <= 0 || pixels.size() % size_t(width)) return p;
        p.width = width;
        p.height = int(pixels.size() / size_t(width));
        p.rgb.reserve(pixels.size() * 3);
        for (uint32_t px : pixels) p.rgb.insert(p.rgb.end(), {uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px)});
        return p;
    }
    Picture Shot() {
        int width = 0;
        const std::vector<uint32_t> pixels = watch->Pixels(&width);
        return ToPicture(pixels, width);
    }
    // Waits frame by frame until spare life `i` shows.
    ::testing::AssertionResult UntilHead(int i, double gameSeconds) {
        return Until(
            [&](const std::vector<uint32_t>& pixels) {
                return GreenShare(ToPicture(pixels, kWidth), HeadX(i), kHeadInset, kHeadSquare) > 0.3f;
            },
            gameSeconds);
    }
};

}  // namespace

TEST_F(GardenPOW, WalkingOntoTheFreeLifeAddsASpareLifeToTheInfobar) {
    ASSERT_NO_FATAL_FAILURE(StartGame(kWidth, kHeight));
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the splash
    ASSERT_TRUE(Seconds(2));
    ASSERT_TRUE(Key("Return"));  // the title
    ASSERT_TRUE(Seconds(3));
    ASSERT_TRUE(Down("keydown KP_1"));  // play from the garden
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(Down("keyup KP_1"));
    step = "the garden's intro";
    ASSERT_TRUE(UntilLit(60));
    ASSERT_TRUE(Seconds(1.5));  // faded in: it takes a key now
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(UntilDark(10));
    // The level shows once the infobar does.
    step = "the garden";
    ASSERT_TRUE(UntilHead(0, 30)) << "the first spare life shows";
    ASSERT_TRUE(Seconds(1));  // the fade-in ends
    const Picture start = Shot();
    ASSERT_GT(start.width, 0);
    const int spares = GreenShare(start, HeadX(2), kHeadInset, kHeadSquare) > 0.3f ? 3 : 2;
    ASSERT_LT(GreenShare(start, HeadX(spares), kHeadInset, kHeadSquare), 0.05f);

    // Straight ahead until the new head shows.
    step = "the walk onto the free life";
    Run("xdotool keydown Up");
    const auto shown = UntilHead(spares, 20);
    Run("xdotool keyup Up");
    EXPECT_TRUE(shown) << "no spare life added after walking onto the free life";
    ASSERT_NO_FATAL_FAILURE(Quit());
}
