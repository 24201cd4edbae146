// Real key presses and pointer moves from an X server (xdotool under a
// private Xvfb, so no other test can take the focus) reach the key and need
// states, the pointer queries and the mouse grab.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"
#include "engine/render/logical_2d.h"
#include "support/x11_window.h"

namespace {

int RunXdotool(const std::string& args) {
    std::string command = "timeout 10 xdotool " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

class XKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(xserver.display().empty()) << "could not start Xvfb";
        setenv("DISPLAY", xserver.display().c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);  // no quiet fallback
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SetDefaultPrefs();
        ClearInputStates();
        title = "InputKeysTest-" + std::to_string(getpid());
        gSDLWindow = SDL_CreateWindow(title.c_str(), 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(gSDLWindow, nullptr) << SDL_GetError();
        // Under load the window may be found before it is mapped, and focusing
        // an unmapped window fails: keep trying for a while.
        bool focused = false;
        for (uint32_t end = SDL_GetTicks() + 20000; !focused && SDL_GetTicks() < end;) {
            PumpFor(100);
            focused = RunXdotool("search --name '^" + title + "$' windowfocus --sync") == 0;
        }
        ASSERT_TRUE(focused) << "could not focus the test window";
        PumpFor(100);
    }
    void TearDown() override {
        if (gSDLWindow) {
            RunXdotool("keyup space");
            SDL_DestroyWindow(gSDLWindow);
            gSDLWindow = nullptr;
        }
        SDL_Quit();
    }

    void PumpFor(uint32_t ms) {
        uint32_t end = SDL_GetTicks() + ms;
        while (SDL_GetTicks() < end) {
            UpdateInput();
            SDL_Delay(5);
        }
    }

    // Runs frames until the key reaches the state or the time is up.
    bool WaitForKeyState(SDL_Scancode key, KeyState state) {
        uint32_t end = SDL_GetTicks() + 10000;
        while (SDL_GetTicks() < end) {
            UpdateInput();
            if (GetScancodeState(key) == state) return true;
            SDL_Delay(5);
        }
        return false;
    }

    std::string title;
    PrivateXServer xserver;
};

TEST_F(XKeysTest, HeldKeyIsPressedThenHeldThenReleased) {
    ASSERT_EQ(RunXdotool("keydown space"), 0);
    ASSERT_TRUE(WaitForKeyState(SDL_SCANCODE_SPACE, KEYSTATE_PRESSED));
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_PRESSED);
    for (int frame = 0; frame < 3; frame++) {
        SDL_Delay(10);
        UpdateInput();
        EXPECT_EQ(GetScancodeState(SDL_SCANCODE_SPACE), KEYSTATE_HELD) << "frame " << frame;
        EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_HELD) << "frame " << frame;
    }
    ASSERT_EQ(RunXdotool("keyup space"), 0);
    ASSERT_TRUE(WaitForKeyState(SDL_SCANCODE_SPACE, KEYSTATE_RELEASED));
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_RELEASED);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_OFF);
}

TEST_F(XKeysTest, RemappedKeyDrivesTheNeed) {
    gPrefs.bindings[NEED_JUMP].key[0] = SDL_SCANCODE_K;
    ASSERT_EQ(RunXdotool("keydown k"), 0);
    bool pressed = WaitForKeyState(SDL_SCANCODE_K, KEYSTATE_PRESSED);
    KeyState need = GetNeedState(NEED_JUMP);
    RunXdotool("keyup k");
    ASSERT_TRUE(pressed);
    EXPECT_EQ(need, KEYSTATE_PRESSED);
    ASSERT_TRUE(WaitForKeyState(SDL_SCANCODE_K, KEYSTATE_OFF));
}

TEST_F(XKeysTest, PointerMapsOntoTheLogicalSpaceAndReturnsAfterAGrab) {
    auto moveTo = [&](int x, int y) {
        return RunXdotool("mousemove --window $(xdotool search --name '^" + title + "$') " + std::to_string(x) + " " +
                          std::to_string(y)) == 0;
    };
    auto waitForPointer = [&](int x, int y) {
        for (uint32_t end = SDL_GetTicks() + 10000; SDL_GetTicks() < end;) {
            UpdateInput();
            int px, py;
            SDL_GetMouseState(&px, &py);
            if (px == x && py == y) return true;
            SDL_Delay(5);
        }
        return false;
    };

    g2DLogicalRect = {0, 480, 0, 640};
    ASSERT_TRUE(moveTo(80, 60));
    ASSERT_TRUE(waitForPointer(80, 60));
    float x, y;
    GetMouse2DCoords(&x, &y);
    EXPECT_FLOAT_EQ(x, 160);
    EXPECT_FLOAT_EQ(y, 120);

    // A wider logical rect (a wide window shows more than 640 units).
    g2DLogicalRect = {0, 480, -80, 720};
    GetMouse2DCoords(&x, &y);
    EXPECT_FLOAT_EQ(x, 120);

    // The grab hides the pointer in relative mode; letting go puts it back
    // where the grab began.
    g2DLogicalRect = {0, 480, 0, 640};
    GrabMouse(true);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    PumpFor(50);
    SDL_WarpMouseInWindow(gSDLWindow, 300, 200);
    PumpFor(50);
    GrabMouse(false);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_TRUE(waitForPointer(80, 60));
}

}  // namespace
