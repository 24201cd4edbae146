// The real game on a small screen with no window manager: its window fits on
// the screen, and the picture reaches the window's right and bottom edges in
// full screen, windowed, after a resize and after going back to full screen.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/x11_window.h"

namespace {

class WindowFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(GAME_EXE_PATH).empty()) GTEST_SKIP() << "game not built";
        work = MakeTempFolder("window-fit");
        ASSERT_FALSE(work.empty());
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        dpy = XOpenDisplay(x.display().c_str());
        ASSERT_NE(dpy, nullptr);
    }
    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
        if (!work.empty()) std::filesystem::remove_all(work);
    }

    void Run(const std::string& command) {
        const std::string line = "DISPLAY=" + x.display() + " timeout 20 " + command + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << command;
    }
    // Each key goes down two frames after the one before it (the game sees
    // Alt held, then Return pressed) and all stay down for two frames more.
    void Hold(WindowWatch& watch, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            Run("xdotool keydown " + key);
            watch.WaitFrames(2, 30);
        }
        watch.WaitFrames(2, 30);
        for (const std::string& key : keys) Run("xdotool keyup " + key);
    }

    // "WxH@X,Y" of the game's window on the server.
    std::string Geometry() {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, window, &a)) return "gone";
        return std::to_string(a.width) + "x" + std::to_string(a.height) + "@" + std::to_string(a.x) + "," +
               std::to_string(a.y);
    }
    // The last column and the last row of the window are drawn (not black).
    bool PictureReachesTheEdges(WindowWatch& watch) {
        int width = 0;
        const std::vector<uint32_t> pixels = watch.Pixels(&width);
        if (width <= 0 || pixels.size() < size_t(width)) return false;
        const int height = int(pixels.size() / size_t(width));
        int drawn = 0;
        for (int y = 0; y < height; y++) drawn += (pixels[size_t(y) * width + width - 1] & 0xF0F0F0) != 0;
        for (int i = 0; i < width; i++) drawn += (pixels[size_t(height - 1) * width + i] & 0xF0F0F0) != 0;
        return drawn >= (width + height) * 9 / 10;
    }
    // Frame by frame until `done`, for at most `frames` frames.
    bool Until(WindowWatch& watch, int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames; i += 2) {
            if (done()) return true;
            if (!watch.WaitFrames(2, 30)) return done();
        }
        return done();
    }

    PrivateXServer x{"1024x768x24"};
    Display* dpy = nullptr;
    std::string work;
    unsigned long window = 0;
};

}  // namespace

TEST_F(WindowFit, TheWindowFitsAndThePictureFillsItThroughTogglesAndAResize) {
    ChildProcess game = StartProcess(
        {GAME_EXE_PATH}, work,
        {{"XDG_CONFIG_HOME", work + "/config"},
         {"SDL_AUDIODRIVER", "dummy"},
         {"SDL_VIDEODRIVER", "x11"},
         {"DISPLAY", x.display()}});
    window = WaitForWindow(x.display(), "Bramblet 2 (4.0.0)", 30);
    ASSERT_NE(window, 0u) << ReadWholeFile(game.stderrPath);
    Run("xdotool windowfocus --sync " + std::to_string(window));
    WindowWatch watch(x.display(), window);
    ASSERT_TRUE(watch.ok());

    // Full screen by default: the window is the screen. The splash is black
    // at the edges; the main menu's sky and ground reach them.
    EXPECT_TRUE(Until(watch, 20, [&] { return Geometry() == "1024x768@0,0"; })) << Geometry();
    bool filled = false;
    for (int press = 0; press < 4 && !filled; press++) {
        Hold(watch, {"Return"});
        filled = Until(watch, 150, [&] { return PictureReachesTheEdges(watch); });
    }
    EXPECT_TRUE(filled) << "full screen, " << Geometry();

    struct Step {
        const char* action;
        const char* geometry;  // the 4:3 screen's 16:9 window is sized by its width
    } steps[] = {
        {"Alt+Return", "819x460@102,154"},
        {"windowsize", "700x500@102,154"},
        {"Alt+Return", "1024x768@0,0"},
    };
    for (const Step& step : steps) {
        if (std::string(step.action) == "windowsize") {
            Run("xdotool windowsize " + std::to_string(window) + " 700 500");
        } else {
            Hold(watch, {"alt", "Return"});
        }
        EXPECT_TRUE(Until(watch, 60, [&] { return Geometry() == step.geometry; })) << Geometry();
        EXPECT_TRUE(Until(watch, 20, [&] { return PictureReachesTheEdges(watch); })) << "at " << Geometry();
    }

    ASSERT_TRUE(RequestWindowClose(x.display(), window));
    EXPECT_EQ(WaitProcess(game, 30), 0) << ReadWholeFile(game.stderrPath);
}
