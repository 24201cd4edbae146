// A private X server per test, finding a top-level window by title on it and
// asking that window to close as a window manager would (WM_DELETE_WINDOW).
// Each test that runs the game gets its own server, so windows of tests
// running in parallel never mix.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

class PrivateXServer {
public:
    // Starts Xvfb with one screen of `screen` (WxHxDepth); display() is empty
    // when it failed.
    explicit PrivateXServer(const std::string& screen = "1280x1024x24");
    ~PrivateXServer();  // ends it by its pid
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    int lockFd_ = -1;
    std::string display_;
};

// Waits up to `timeoutSeconds` for a window titled `title` on `display`;
// returns its id or 0.
unsigned long WaitForWindow(const std::string& display, const std::string& title, double timeoutSeconds);
bool RequestWindowClose(const std::string& display, unsigned long window);
// What a window manager does when the player leaves the game. Iconifying
// unmaps the window (with no window manager on the test servers, the unmap is
// what SDL sees: hidden and minimised) and restoring maps it back; the focus
// goes to no window at all. Each waits until the server has done it.
bool SetWindowMapped(const std::string& display, unsigned long window, bool mapped);
bool TakeKeyboardFocusAway(const std::string& display);

// Watches one window: counts the frames it shows (each buffer swap damages
// it) and reads its pixels. Waits count frames, not wall time, so a slow
// build or a loaded machine only makes a run longer.
class WindowWatch {
public:
    WindowWatch(const std::string& display, unsigned long window);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    bool ok() const { return damage_ != 0; }

    // False when fewer than `frames` frames came within `timeoutSeconds`;
    // adds the game time they took to `*gameSeconds`.
    bool WaitFrames(int frames, double timeoutSeconds, double* gameSeconds = nullptr);
    // Waits for `seconds` of the game's own time: the time between frames,
    // each frame counted at most 1/20 s as the game's clock does (the first
    // frame of a wait counts from the start of the wait).
    bool WaitGameSeconds(double seconds, double timeoutSeconds);
    // The window's pixels as 0xRRGGBB, row by row; empty when unreadable.
    std::vector<uint32_t> Pixels(int* width = nullptr);

private:
    // Frames seen until `deadline`, each with the seconds since the last one.
    template <typename OnFrame>
    bool WaitUntil(double timeoutSeconds, OnFrame onFrame);

    void* dpy_ = nullptr;
    unsigned long window_ = 0;
    unsigned long damage_ = 0;
    int damageEvent_ = 0;
};

// How a picture differs from one colour and from another picture.
int CountColours(const std::vector<uint32_t>& pixels, int enough);
// The share (0..1) of pixels that differ; 1 when the sizes differ.
double ChangedShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
