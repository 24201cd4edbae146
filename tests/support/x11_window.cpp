/*
 * Gives a test its own X server and lets it find, control and watch a program's window there.
 * PrivateXServer starts Xvfb on a reserved display, WaitForWindow turns a title into a window ID,
 * and the other calls take that ID. Each helper opens its own connection for the one request,
 * while a WindowWatch keeps one open to count redraws and read pixels. CountColours and
 * ChangedShare then judge those pixels.
 */
#include "support/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <unordered_set>

namespace {

// Searches depth first and returns the first window whose title matches exactly, or 0. The search
// goes below the top level because a window manager may wrap a program's window in a frame of its
// own.
Window FindByTitle(Display* dpy, Window root, const std::string& title) {
    Window rootRet, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, root, &rootRet, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; i++) {
        // Titles may be stored as STRING or COMPOUND_TEXT; an ASCII title
        // reads the same in both.
        XTextProperty prop;
        if (XGetWMName(dpy, children[i], &prop) && prop.value) {
            if (title == std::string(reinterpret_cast<char*>(prop.value), prop.nitems)) found = children[i];
            XFree(prop.value);
        }
        if (!found) found = FindByTitle(dpy, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// A window can vanish between listing it and reading its title (the game and
// the GL driver make short-lived windows); ignore that instead of exiting.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Many servers start at once while tests run in parallel, and Xvfb's own
// choice of a free display (-displayfd) races there: a server can lose its
// socket to another one. Display numbers are taken here instead, each held by
// a lock file for the server's life, from a range no automatic choice reaches.
// -noreset: by default the server resets when its last client leaves (SDL's
// start-up probe is one), dropping connections made meanwhile.
PrivateXServer::PrivateXServer(const std::string& screen) {
    for (int attempt = 0; attempt < 64 && pid_ < 0; attempt++) {
        // Numbers run from 1000 to 4999. The pid spreads parallel tests apart, and the stride
        // moves each retry elsewhere: pid 1000 tries 4000, then 4977, then 1954.
        int number = 1000 + int((unsigned(getpid()) * 131u + unsigned(attempt) * 977u) % 4000u);
        std::string lockPath = "/tmp/.game-xvfb-" + std::to_string(number) + ".lock";
        int lockFd = open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lockFd < 0) continue;
        std::string serverLock = "/tmp/.X" + std::to_string(number) + "-lock";
        // The lock keeps out other tests that use this scheme; the second check finds servers
        // started in some other way. Without LOCK_NB a taken number would block here instead of
        // leading to the next one.
        if (flock(lockFd, LOCK_EX | LOCK_NB) != 0 || access(serverLock.c_str(), F_OK) == 0) {
            close(lockFd);
            continue;
        }
        std::string display = ":" + std::to_string(number);
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                   (char*)nullptr);
            _exit(127);
        }
        if (pid < 0) {
            close(lockFd);
            return;
        }
        // Ready once a client gets through; a server that exits lost the number.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool ready = false, exited = false;
        while (!ready && !exited && std::chrono::steady_clock::now() < deadline) {
            if (Display* dpy = XOpenDisplay(display.c_str())) {
                XCloseDisplay(dpy);
                ready = true;
            } else if (waitpid(pid, nullptr, WNOHANG) == pid) {
                exited = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // A server that is still running but never answered is ended and reaped before its number
        // is given up.
        if (!ready) {
            if (!exited) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            close(lockFd);
            continue;
        }
        // Setting pid_ also ends the loop; if every attempt fails it stays negative.
        pid_ = pid;
        lockFd_ = lockFd;
        display_ = display;
    }
}

PrivateXServer::~PrivateXServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits until the server is gone before the lock is released, so nobody takes the number
        // while it is still in use.
        waitpid(pid_, nullptr, 0);
    }
    if (lockFd_ >= 0) close(lockFd_);
}

// One deadline covers both connecting and searching. The result is 0 when either does not succeed
// in time.
unsigned long WaitForWindow(const std::string& display, const std::string& title, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Under a loaded machine the fresh server can refuse the first connections.
    Display* dpy = XOpenDisplay(display.c_str());
    while (!dpy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dpy = XOpenDisplay(display.c_str());
    }
    if (!dpy) return 0;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    Window found = 0;
    while (!found && std::chrono::steady_clock::now() < deadline) {
        found = FindByTitle(dpy, DefaultRootWindow(dpy), title);
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(dpy);
    // The old handler comes back only after the connection is closed, so late errors from vanished
    // windows are still ignored.
    XSetErrorHandler(previous);
    return found;
}

// Sends the message a window manager sends when the user clicks the close button, so the program
// can quit in its own way. It goes straight to the window's client and needs no window manager.
// True means only that the event was sent, not that the window closed.
bool RequestWindowClose(const std::string& display, unsigned long window) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return false;
    XEvent ev = {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(dpy, window, False, NoEventMask, &ev);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return ok != 0;
}

bool SetWindowMapped(const std::string& display, unsigned long window, bool mapped) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return false;
    if (mapped) {
        XMapWindow(dpy, window);
    } else {
        XUnmapWindow(dpy, window);
    }
    // Waits until the server has handled the request, so the change is made before the caller goes
    // on.
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}

bool TakeKeyboardFocusAway(const std::string& display) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return false;
    // With the focus on None the server discards key presses until some window gets the focus
    // again.
    XSetInputFocus(dpy, None, RevertToNone, CurrentTime);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}

WindowWatch::WindowWatch(const std::string& display, unsigned long window) : window_(window) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return;
    dpy_ = dpy;
    // The game's window goes when it quits or dies; the errors that follow
    // are failures the test reports, not a reason for Xlib to exit.
    XSetErrorHandler(IgnoreXError);
    int error = 0;
    // Event numbers of an extension are assigned by the server, so the base is kept for WaitUntil
    // to compare with.
    if (!XDamageQueryExtension(dpy, &damageEvent_, &error)) return;
    // Reports only when the damage goes from empty to not empty, so WaitUntil must clear it to
    // hear of the next redraw.
    damage_ = XDamageCreate(dpy, window, XDamageReportNonEmpty);
    XSync(dpy, False);
}

WindowWatch::~WindowWatch() {
    if (dpy_) XCloseDisplay(static_cast<Display*>(dpy_));
}

// Calls `onFrame` for each damage report with the seconds since the one before, or since the start
// for the first. Returns true as soon as `onFrame` does, and false at the deadline.
template <typename OnFrame>
bool WindowWatch::WaitUntil(double timeoutSeconds, OnFrame onFrame) {
    if (!ok()) return false;
    Display* dpy = static_cast<Display*>(dpy_);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    auto last = start;
    for (;;) {
        // Events may already sit in Xlib's own queue, where poll on the socket would not see them,
        // so the queue is emptied first. XPending also sends out requests still waiting, such as
        // the last XDamageSubtract.
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type != damageEvent_ + XDamageNotify) continue;
            XDamageSubtract(dpy, damage_, None, None);
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            if (onFrame(seconds)) return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        // Rounded up by one, so a remainder below a millisecond does not become a zero wait that
        // spins. The cap of 100 ms makes the loop look again regularly.
        const int ms = int(std::chrono::duration<double, std::milli>(deadline - now).count()) + 1;
        poll(&fd, 1, std::min(ms, 100));
    }
}

bool WindowWatch::WaitFrames(int frames, double timeoutSeconds, double* gameSeconds) {
    int seen = 0;
    return frames <= 0 || WaitUntil(timeoutSeconds, [&](double dt) {
               // A gap counts for at most 0.05 s: frames 0.016 s and 0.2 s apart add 0.066 s. The
               // sum is added to what `gameSeconds` already holds, so the caller sets its start
               // value.
               if (gameSeconds) *gameSeconds += std::min(dt, 0.05);
               return ++seen >= frames;
           });
}

bool WindowWatch::WaitGameSeconds(double seconds, double timeoutSeconds) {
    double passed = 0;
    return seconds <= 0 || WaitUntil(timeoutSeconds, [&](double dt) {
               // The same cap applies here, so one long stall cannot use up the wait: a full
               // second takes about 20 frames or more.
               passed += std::min(dt, 0.05);
               return passed >= seconds;
           });
}

// Rows follow each other from the top, so pixel (x, y) is at y * width + x. On failure the result
// is empty and `width` is left alone.
std::vector<uint32_t> WindowWatch::Pixels(int* width) {
    std::vector<uint32_t> pixels;
    if (!dpy_) return pixels;
    Display* dpy = static_cast<Display*>(dpy_);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, window_, &attrs) || attrs.width <= 0 || attrs.height <= 0) return pixels;
    XImage* image = XGetImage(dpy, window_, 0, 0, unsigned(attrs.width), unsigned(attrs.height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(size_t(attrs.width) * size_t(attrs.height));
    for (int y = 0; y < attrs.height; y++) {
        // Drops the bits above the low 24, which may differ between pixels of the same colour.
        for (int x = 0; x < attrs.width; x++) pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    if (width) *width = attrs.width;
    return pixels;
}

// Stops counting at `enough`, so a picture with many colours need not be read to the end; the
// result is then a lower bound.
int CountColours(const std::vector<uint32_t>& pixels, int enough) {
    std::unordered_set<uint32_t> seen;
    for (uint32_t p : pixels) {
        seen.insert(p);
        if (int(seen.size()) >= enough) break;
    }
    return int(seen.size());
}

double ChangedShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Pictures of different sizes, or two empty ones, count as wholly changed. Otherwise one
    // differing pixel in four gives 0.25.
    if (a.size() != b.size() || a.empty()) return 1;
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); i++) changed += a[i] != b[i];
    return double(changed) / double(a.size());
}
