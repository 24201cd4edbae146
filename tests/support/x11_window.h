// A private X server per test, finding a top-level window by title on it and
// asking that window to close as a window manager would (WM_DELETE_WINDOW).
// Each test that runs the game gets its own server, so windows of tests
// running in parallel never mix.
#pragma once
#include <sys/types.h>

#include <string>

class PrivateXServer {
public:
    PrivateXServer();   // starts Xvfb; display() is empty when it failed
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
