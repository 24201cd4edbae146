// The real game under a private X server, played by keys into the generated
// garden: the hero walks straight ahead onto the free life that lies two
// tiles before the start, and the infobar shows one more spare life.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/x11_window.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Picture LoadPng(const std::string& path) {
    Picture p;
    int channels = 0;
    if (uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3)) {
        p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
        stbi_image_free(data);
    }
    return p;
}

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

class GardenPOW : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(GAME_EXE_PATH).empty()) GTEST_SKIP() << "game not built";
        work = MakeTempFolder("garden-pow");
        ASSERT_FALSE(work.empty());
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        env = {{"XDG_CONFIG_HOME", work + "/config"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", x.display()}};
    }
    void TearDown() override {
        if (!work.empty()) fs::remove_all(work);
    }

    int Run(const std::string& command) {
        const std::string line = "DISPLAY=" + x.display() + " timeout 20 " + command + " >/dev/null 2>&1";
        return std::system(line.c_str());
    }
    static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000))); }
    // Held long enough for a frame or two even of a slow (sanitizer) build.
    void Key(const std::string& key) {
        Run("xdotool keydown " + key);
        Wait(0.3);
        Run("xdotool keyup " + key);
        Wait(0.3);
    }
    Picture Shot() {
        const std::string png = work + "/shot.png";
        fs::remove(png);
        Run("import -window " + std::to_string(window) + " " + png);
        return LoadPng(png);
    }

    PrivateXServer x;
    std::string work;
    std::map<std::string, std::string> env;
    ChildProcess game;
    unsigned long window = 0;
};

}  // namespace

TEST_F(GardenPOW, WalkingOntoTheFreeLifeAddsASpareLifeToTheInfobar) {
    game = StartProcess({GAME_EXE_PATH}, work, env);
    window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    // The window opens partly off the screen, where a shot of it is cut.
    const std::string id = std::to_string(window);
    Run("xdotool windowmove " + id + " 0 0 windowsize " + id + " 640 480");
    for (int i = 0; i < 100 && Run("xdotool search --name '^Bramblet 2 \\(4.0.0\\)$' windowfocus --sync"); i++)
        Wait(0.1);
    Wait(2);
    Key("Return");  // the splash
    Wait(2);
    Key("Return");  // the title
    Wait(3);
    Run("xdotool keydown KP_1");  // play from the garden
    Key("Return");
    Run("xdotool keyup KP_1");
    Wait(5);
    Key("Return");  // past the garden's intro
    // The level shows once the infobar does; a slow build may still have been
    // fading the intro in, which then takes the key again.
    Picture start;
    for (int i = 0; i < 60 && GreenShare(start, HeadX(0), kHeadInset, kHeadSquare) < 0.3f; i++) {
        if (i == 30) Key("Return");
        Wait(0.5);
        start = Shot();
    }
    ASSERT_GT(start.width, 0);
    ASSERT_GT(GreenShare(start, HeadX(0), kHeadInset, kHeadSquare), 0.3f) << "the first spare life shows";
    Wait(1);  // the fade-in ends
    start = Shot();
    const int spares = GreenShare(start, HeadX(2), kHeadInset, kHeadSquare) > 0.3f ? 3 : 2;
    ASSERT_LT(GreenShare(start, HeadX(spares), kHeadInset, kHeadSquare), 0.05f);

    // Straight ahead until the new head shows, however slow the frames are.
    Run("xdotool keydown Up");
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        Wait(0.2);
        shown = GreenShare(Shot(), HeadX(spares), kHeadInset, kHeadSquare) > 0.3f;
    }
    Run("xdotool keyup Up");
    EXPECT_TRUE(shown) << "no spare life added after walking onto the free life";

    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
    EXPECT_EQ(ReadWholeFile(game.stderrPath).find("Fatal"), std::string::npos) << ReadWholeFile(game.stderrPath);
}
