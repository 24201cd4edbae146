// The real game played by scripts/screenshots.sh under a private X server,
// judged on its screenshots as a player would see them: the main menu's icons
// tell apart at a glance and the pause menu's text stands out from its panel.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/x11_window.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

Picture LoadPng(const std::string& path) {
    Picture p;
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
        stbi_image_free(data);
    }
    return p;
}

// Relative luminance of an sRGB colour, as the text-contrast guideline defines it.
float Luminance(const uint8_t* px) {
    float l[3];
    for (int c = 0; c < 3; c++) {
        const float v = float(px[c]) / 255.0f;
        l[c] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    }
    return 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2];
}

// A region in the game's logical 640 x 480 screen, which the window shows
// whole, centred, at its full height.
struct Region {
    float x0, y0, x1, y1;
};

std::vector<const uint8_t*> Pixels(const Picture& p, const Region& r) {
    const float scale = float(p.height) / 480.0f, left = (float(p.width) - 640.0f * scale) / 2;
    std::vector<const uint8_t*> out;
    for (int y = std::max(0, int(r.y0 * scale)); y < std::min(p.height, int(r.y1 * scale)); y++)
        for (int x = std::max(0, int(left + r.x0 * scale)); x < std::min(p.width, int(left + r.x1 * scale)); x++)
            out.push_back(p.At(x, y));
    return out;
}

class Screenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::string(GAME_EXE_PATH).empty()) return;
        server_ = new PrivateXServer;
        folder_ = MakeTempFolder("screenshots");
        if (server_->display().empty() || folder_.empty()) return;
        // The menus only: the levels' pictures take minutes.
        ChildProcess script =
            StartProcess({std::string(GAME_SOURCE_DIR) + "/scripts/screenshots.sh", folder_ + "/shots", "menus"},
                         folder_, {{"SHOT_DISPLAY", server_->display()}, {"GAME", GAME_EXE_PATH}});
        status_ = WaitProcess(script, 150);
        log_ = ReadWholeFile(script.stdoutPath) + ReadWholeFile(script.stderrPath);
        menu_ = LoadPng(folder_ + "/shots/main-menu.png");
        pause_ = LoadPng(folder_ + "/shots/pause-menu.png");
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    void SetUp() override {
        if (std::string(GAME_EXE_PATH).empty()) GTEST_SKIP() << "game not built";
        ASSERT_EQ(status_, 0) << log_;
    }

    static PrivateXServer* server_;
    static std::string folder_, log_;
    static int status_;
    static Picture menu_, pause_;
};

PrivateXServer* Screenshots::server_ = nullptr;
std::string Screenshots::folder_, Screenshots::log_;
int Screenshots::status_ = -1;
Picture Screenshots::menu_, Screenshots::pause_;

TEST_F(Screenshots, TheMainMenuIconsDifferInColour) {
    ASSERT_GT(menu_.width, 0);
    // Each icon whole, but for its word band: play, saved games, settings,
    // high scores, credits, quit.
    const float centres[][2] = {{320, 430}, {160, 340}, {160, 165}, {325, 60}, {470, 165}, {470, 330}};
    std::vector<std::array<float, 3>> means;
    for (const auto& c : centres) {
        std::array<float, 3> sum{0, 0, 0};
        const auto px = Pixels(menu_, {c[0] - 50, c[1] - 50, c[0] + 50, c[1] + 20});
        ASSERT_FALSE(px.empty());
        for (const uint8_t* p : px)
            for (int c = 0; c < 3; c++) sum[size_t(c)] += float(p[c]);
        for (float& s : sum) s /= float(px.size());
        means.push_back(sum);
    }
    for (size_t a = 0; a < means.size(); a++)
        for (size_t b = a + 1; b < means.size(); b++) {
            const float d = std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
            EXPECT_GT(d, 30) << "icons " << a << " and " << b << " look alike";
        }
}

TEST_F(Screenshots, ThePauseMenuTextContrastsWithItsPanel) {
    ASSERT_GT(pause_.width, 0);
    // The rows below the highlighted one ("Settings", "Quit") in their idle colour.
    std::vector<float> l;
    for (const uint8_t* p : Pixels(pause_, {265, 225, 345, 265})) l.push_back(Luminance(p));
    std::sort(l.begin(), l.end());
    const float panel = l[l.size() / 2];
    std::vector<float> text;
    for (float v : l)
        if (v > panel * 2 + 0.02f) text.push_back(v);
    ASSERT_GT(text.size(), l.size() / 20) << "no text found on the panel";
    // The body of the letters, past their anti-aliased rims.
    const float ink = text[text.size() * 9 / 10];
    EXPECT_GE((ink + 0.05f) / (panel + 0.05f), 4.5f) << "text " << ink << " on panel " << panel;
}

}  // namespace
