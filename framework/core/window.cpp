#include "framework/core/window.h"

#include <SDL.h>

#include "framework/core/prefs.h"
#include "framework/core/window_host.h"

SDL_Window* gSDLWindow = nullptr;
int32_t gWindowWidth = 640;
int32_t gWindowHeight = 480;

void WindowSizeForUsableArea(int w, int h, int* width, int* height) {
    constexpr float kAspect = 1.7777778f;
    *width = int(float(h) * 0.8f * kAspect);
    *height = int(float(h) * 0.8f);
    // A 16:9 window of 0.8 of the height is wider than a display narrower
    // than about 1.42:1 (5:4, 4:3): size those by the width instead.
    if (w <= h || *width > w) {
        *width = int(float(w) * 0.8f);
        *height = int(float(w) * 0.8f / kAspect);
    }
}

void GetDefaultWindowSize(int display, int* width, int* height) {
    SDL_Rect bounds = {0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        bounds.w = 640;
        bounds.h = 480;
    }
    WindowSizeForUsableArea(bounds.w, bounds.h, width, height);
}

void MoveToPreferredDisplay() {
    int preferred = gPrefs.displayNum;
    if (SDL_GetWindowDisplayIndex(gSDLWindow) == preferred) return;
    int w, h;
    GetDefaultWindowSize(preferred, &w, &h);
    SDL_SetWindowSize(gSDLWindow, w, h);
    SDL_SetWindowPosition(gSDLWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(preferred),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(preferred));
}

namespace {

// Set while the window covers its display by hand (see below).
bool gCoversDisplayByHand = false;

// Where no window manager carries out the full-screen request (a bare X
// server), SDL would take the window for display-sized while it stays as it
// was, and the picture would miss it. The window is sized by hand there:
// full screen covers the display, windowed goes back to the default size.
void SetFullscreenModeByHand(bool moveDisplays) {
    int display = moveDisplays ? gPrefs.displayNum : SDL_GetWindowDisplayIndex(gSDLWindow);
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) display = 0;
    if (gPrefs.fullscreen) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
        SDL_SetWindowPosition(gSDLWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(gSDLWindow, bounds.w, bounds.h);
        gCoversDisplayByHand = true;
    } else if (gCoversDisplayByHand) {
        int w, h;
        GetDefaultWindowSize(display, &w, &h);
        SDL_SetWindowSize(gSDLWindow, w, h);
        SDL_SetWindowPosition(gSDLWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        gCoversDisplayByHand = false;
    } else if (moveDisplays) {
        MoveToPreferredDisplay();
    }
}

}  // namespace

void SetFullscreenMode(bool moveDisplays) {
    if (!HostCarriesOutFullscreen(gSDLWindow)) {
        SetFullscreenModeByHand(moveDisplays);
    } else if (!gPrefs.fullscreen) {
        SDL_SetWindowFullscreen(gSDLWindow, 0);
        if (moveDisplays) MoveToPreferredDisplay();
    } else {
        if (moveDisplays && SDL_GetWindowDisplayIndex(gSDLWindow) != gPrefs.displayNum) {
            SDL_SetWindowFullscreen(gSDLWindow, 0);
            MoveToPreferredDisplay();
        }
        SDL_SetWindowFullscreen(gSDLWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_GL_SetSwapInterval(gPrefs.vsync ? 1 : 0);
}

void UpdateDrawableSize() {
    gWindowWidth = 640;
    gWindowHeight = 480;
    SDL_GL_GetDrawableSize(gSDLWindow, &gWindowWidth, &gWindowHeight);
}
