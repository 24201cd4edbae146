// The window's size, display and full-screen state.
#pragma once
#include <SDL.h>

#include <cstdint>

// The game's one window; start-up makes it.
extern SDL_Window* gSDLWindow;

extern int32_t gWindowWidth;
extern int32_t gWindowHeight;

void GetDefaultWindowSize(int display, int* width, int* height);
// The window size for a usable display area of w x h.
void WindowSizeForUsableArea(int w, int h, int* width, int* height);
void MoveToPreferredDisplay();
void SetFullscreenMode(bool moveDisplays);
void UpdateDrawableSize();
