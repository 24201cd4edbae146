#include "support/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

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
PrivateXServer::PrivateXServer() {
    for (int attempt = 0; attempt < 64 && pid_ < 0; attempt++) {
        int number = 1000 + int((unsigned(getpid()) * 131u + unsigned(attempt) * 977u) % 4000u);
        std::string lockPath = "/tmp/.game-xvfb-" + std::to_string(number) + ".lock";
        int lockFd = open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lockFd < 0) continue;
        std::string serverLock = "/tmp/.X" + std::to_string(number) + "-lock";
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
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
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
        if (!ready) {
            if (!exited) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            close(lockFd);
            continue;
        }
        pid_ = pid;
        lockFd_ = lockFd;
        display_ = display;
    }
}

PrivateXServer::~PrivateXServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (lockFd_ >= 0) close(lockFd_);
}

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
    XSetErrorHandler(previous);
    return found;
}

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
