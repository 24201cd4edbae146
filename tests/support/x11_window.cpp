#include "support/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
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

PrivateXServer::PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               (char*)nullptr);
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof(buf) - 1);
    close(fds[0]);
    if (n > 0) {
        std::string number(buf, size_t(n));
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        display_ = ":" + number;
    }
}

PrivateXServer::~PrivateXServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

unsigned long WaitForWindow(const std::string& display, const std::string& title, double timeoutSeconds) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) return 0;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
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
