// What the host's window manager does for the game's window.
#pragma once
#include <SDL.h>

// False on an X display whose window manager does not offer full screen (or
// that has none): a full-screen request then changes nothing on the screen.
bool HostCarriesOutFullscreen(SDL_Window* window);
