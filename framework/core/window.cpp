#include "framework/core/window.h"

#include <SDL.h>

#include "framework/core/prefs.h"

SDL_Window* gSDLWindow = nullptr;
int32_t gWindowWidth = 640;
int32_t gWindowHeight = 480;

void WindowSizeForUsableArea(int w, int h, int* width, int* height) {
    constexpr float kAspect = 1.7777778f;
    if (w > h) {
        *width = int(float(h) * 0.8f * kAspect);
        *height = int(float(h) * 0.8f);
    } else {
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

void SetFullscreenMode(bool moveDisplays) {
    if (!gPrefs.fullscreen) {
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
