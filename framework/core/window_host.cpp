/*
 * Answers whether the desktop will really show what the game asks of it. One function searches the
 * X root window's list of supported atoms for full screen, the other compares the driver's name.
 */
#include "framework/core/window_host.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

bool HostCarriesOutFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Full screen is assumed to work for a null window, a failed query or a subsystem other than
    // X11.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;

    // A window manager lists the states it carries out on the root window.
    Display* dpy = info.info.x11.display;
    // Passing True makes XInternAtom look up without creating, so None means no client has named
    // the atom and no window manager can be listing it.
    const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullscreen == None) return false;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            // Xlib returns format 32 items as longs, which is the size of Atom even where a long
            // has 64 bits.
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; i++) found = atoms[i] == fullscreen;
        }
        XFree(data);
    }
    return found;
}

bool VideoDriverShowsWindows(const char* driver) {
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}
