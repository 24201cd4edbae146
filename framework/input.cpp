/*
 * Drains SDL's whole event queue on each update, ending the run on a quit or window-close event;
 * the mouse grab uses SDL's relative mode.
 */
#include "framework/input.h"

#include <SDL.h>

#include "framework/startup.h"

void UpdateInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) ShutdownAndQuit();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            ShutdownAndQuit();
        }
    }
}

void InvalidateAllInputs() {
}

void GrabMouse(bool grab) {
    SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

void ShutdownInput() {
}
