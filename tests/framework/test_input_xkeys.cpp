// Real key presses from an X server (xdotool under a private Xvfb, so no
// other test can take the keyboard focus) reach the key and need states
// through SDL's keyboard state.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/input.h"
#include "framework/input_internal.h"
#include "framework/prefs.h"
#include "framework/startup.h"

namespace {

// Returns 0 only when xdotool succeeds; `timeout` makes a search that finds nothing end with an
// error after 5 s. The string goes through a shell, so callers quote arguments that need it.
int RunXdotool(const std::string& args) {
    std::string command = "timeout 5 xdotool " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

// Starts Xvfb on a free display and points DISPLAY at it.
pid_t StartPrivateXServer() {
    // Xvfb picks a free display itself and writes its number to the pipe once it is ready, so the
    // read below also waits for the server to come up.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit keeps the child from running the exit handlers it
        // inherited from the test process.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that dies early gives an end of
    // file and not an endless wait.
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = pid > 0 ? read(fds[0], buf, sizeof(buf) - 1) : -1;
    close(fds[0]);
    if (n <= 0) return -1;
    // The server sends something like "99" and a newline; with the newline removed the display is
    // ":99".
    std::string display = ":" + std::string(buf, size_t(n));
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

class XKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DISPLAY must point at the private server before SDL_Init opens its video connection.
        xserver = StartPrivateXServer();
        ASSERT_GT(xserver, 0) << "could not start Xvfb";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        LoadPrefs();
        ClearInputStates();
        // The process id makes the title unique, so the window search below matches this window
        // only.
        title = "InputKeysTest-" + std::to_string(getpid());
        gSDLWindow = SDL_CreateWindow(title.c_str(), 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(gSDLWindow, nullptr) << SDL_GetError();
        // Runs the event loop so the window is really on screen before xdotool looks for it. Key
        // presses go to the focused window, which is why the focus is set next.
        PumpFor(200);
        ASSERT_EQ(RunXdotool("search --sync --name '^" + title + "$' windowfocus --sync"), 0);
        PumpFor(100);
    }
    // Also runs when SetUp stopped half-way, hence the checks on the window and the server.
    void TearDown() override {
        if (gSDLWindow) {
            // Releases the key in case a test ended between its keydown and keyup.
            RunXdotool("keyup space");
            SDL_DestroyWindow(gSDLWindow);
            gSDLWindow = nullptr;
        }
        // SDL closes its connection while the server is still alive; only then is the server ended
        // and its process collected.
        SDL_Quit();
        if (xserver > 0) {
            kill(xserver, SIGTERM);
            waitpid(xserver, nullptr, 0);
        }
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
        // The state is read after each single update because PRESSED and RELEASED last one frame
        // and would be missed otherwise.
        uint32_t end = SDL_GetTicks() + 3000;
        while (SDL_GetTicks() < end) {
            UpdateInput();
            if (GetScancodeState(key) == state) return true;
            SDL_Delay(5);
        }
        return false;
    }

    std::string title;
    pid_t xserver = -1;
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
    // One more update is enough to turn RELEASED into OFF.
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_OFF);
}

TEST_F(XKeysTest, RemappedKeyDrivesTheNeed) {
    gPrefs.bindings[NEED_JUMP].key[0] = SDL_SCANCODE_K;
    ASSERT_EQ(RunXdotool("keydown k"), 0);
    bool pressed = WaitForKeyState(SDL_SCANCODE_K, KEYSTATE_PRESSED);
    KeyState need = GetNeedState(NEED_JUMP);
    // The key is let go before the assertions: a failed ASSERT would leave the test at once, and
    // TearDown releases only the space bar.
    RunXdotool("keyup k");
    ASSERT_TRUE(pressed);
    EXPECT_EQ(need, KEYSTATE_PRESSED);
    ASSERT_TRUE(WaitForKeyState(SDL_SCANCODE_K, KEYSTATE_OFF));
}

}  // namespace
