// The window's default size for a display, and full screen on an X server
// whose window manager does not carry it out (here: none at all).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "framework/core/prefs.h"
#include "framework/core/window.h"
#include "framework/core/window_host.h"
#include "support/x11_window.h"

TEST(WindowSize, SixteenByNineAndAlwaysOnTheDisplay) {
    struct Case {
        int w, h, width, height;
    } cases[] = {
        {1920, 1080, 1536, 864},  // 16:9: 0.8 of the height
        {2560, 1080, 1536, 864},  // wider still: the height decides
        {1440, 900, 1280, 720},   // 16:10 still fits by the height
        {1280, 1024, 1024, 576},  // 5:4 would be 1456 wide: by the width
        {1024, 768, 819, 460},    // 4:3 likewise
        {1080, 1920, 864, 486},   // portrait: by the width
        {640, 480, 512, 288},     // the fallback when SDL has no bounds
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        WindowSizeForUsableArea(c.w, c.h, &width, &height);
        EXPECT_EQ(width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(height, c.height) << c.w << "x" << c.h;
    }
    for (int w = 200; w <= 4000; w += 37) {
        for (int h = 200; h <= 4000; h += 41) {
            int width = 0, height = 0;
            WindowSizeForUsableArea(w, h, &width, &height);
            ASSERT_LE(width, w) << w << "x" << h;
            ASSERT_LE(height, h) << w << "x" << h;
            ASSERT_TRUE(width == int(float(w) * 0.8f) || height == int(float(h) * 0.8f))
                << "0.8 of the limiting side: " << w << "x" << h;
        }
    }
}

namespace {

class BareXWindow : public ::testing::Test {
protected:
    // One server and SDL's video for the whole program: quitting the video
    // unloads X libraries whose leftovers the leak checker could then no
    // longer name, so it stays up until the program ends.
    static void SetUpTestSuite() {
        server = new PrivateXServer("1024x768x24");
        if (server->display().empty()) return;
        setenv("DISPLAY", server->display().c_str(), 1);
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
        ASSERT_TRUE(videoUp) << SDL_GetError();
        SetDefaultPrefs();
        int width, height;
        GetDefaultWindowSize(0, &width, &height);
        gSDLWindow = SDL_CreateWindow("window test", SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                                      SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                          SDL_WINDOW_ALLOW_HIGHDPI);
        ASSERT_NE(gSDLWindow, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(gSDLWindow, &info));
        dpy = info.info.x11.display;
        xwindow = info.info.x11.window;
        Settle();
    }
    void TearDown() override {
        if (gSDLWindow) SDL_DestroyWindow(gSDLWindow);
        gSDLWindow = nullptr;
    }

    void Settle() {
        XSync(dpy, False);
        for (int i = 0; i < 10; i++) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    }
    // The window as the X server has it, and as SDL and the drawing take it.
    SDL_Rect OnServer() {
        XWindowAttributes a;
        XGetWindowAttributes(dpy, xwindow, &a);
        return {a.x, a.y, a.width, a.height};
    }
    SDL_Rect InSDL() {
        SDL_Rect r;
        SDL_GetWindowPosition(gSDLWindow, &r.x, &r.y);
        SDL_GL_GetDrawableSize(gSDLWindow, &r.w, &r.h);
        return r;
    }
    static std::string Text(const SDL_Rect& r) {
        return std::to_string(r.w) + "x" + std::to_string(r.h) + "@" + std::to_string(r.x) + "," + std::to_string(r.y);
    }

    static inline PrivateXServer* server = nullptr;
    static inline bool videoUp = false;
    Display* dpy = nullptr;
    Window xwindow = 0;
};

}  // namespace

TEST_F(BareXWindow, FullScreenCoversTheDisplayAndWindowedFitsOnIt) {
    EXPECT_FALSE(HostCarriesOutFullscreen(gSDLWindow));
    EXPECT_EQ(Text(OnServer()).substr(0, 7), "819x460");

    gPrefs.fullscreen = 1;
    SetFullscreenMode(true);
    Settle();
    EXPECT_EQ(Text(OnServer()), "1024x768@0,0");
    EXPECT_EQ(Text(InSDL()), Text(OnServer())) << "the drawable is the window";

    gPrefs.fullscreen = 0;
    SetFullscreenMode(false);
    Settle();
    const SDL_Rect back = OnServer();
    EXPECT_EQ(Text(back), "819x460@102,154");
    EXPECT_EQ(Text(InSDL()), Text(back));

    // A second windowed call leaves a window the player sized alone.
    XResizeWindow(dpy, xwindow, 600, 400);
    Settle();
    SetFullscreenMode(true);
    Settle();
    EXPECT_EQ(OnServer().w, 600);
    EXPECT_EQ(Text(InSDL()), Text(OnServer()));
}

TEST_F(BareXWindow, AWindowManagerThatOffersFullScreenIsLeftToDoIt) {
    const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
    Atom atoms[2] = {XInternAtom(dpy, "_NET_WM_STATE", False), XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False)};
    XChangeProperty(dpy, DefaultRootWindow(dpy), supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms), 2);
    XSync(dpy, False);
    EXPECT_FALSE(HostCarriesOutFullscreen(gSDLWindow)) << "no full screen among its states";

    atoms[1] = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(dpy, DefaultRootWindow(dpy), supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms), 2);
    XSync(dpy, False);
    EXPECT_TRUE(HostCarriesOutFullscreen(gSDLWindow));
    XDeleteProperty(dpy, DefaultRootWindow(dpy), supported);
    XSync(dpy, False);
}
