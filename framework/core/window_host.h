// What the host's window manager does for the game's window.
#pragma once
#include <SDL.h>

// False on an X display whose window manager does not offer full screen (or
// that has none): a full-screen request then changes nothing on the screen.
bool HostCarriesOutFullscreen(SDL_Window* window);

// True for the video drivers that show the window on a desktop's display.
// With no display SDL falls back on others (offscreen, dummy), which show
// nothing at all.
bool VideoDriverShowsWindows(const char* driver);
