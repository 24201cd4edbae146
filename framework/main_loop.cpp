#include "framework/main_loop.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "framework/frame_timing.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/startup.h"
#include "framework/window.h"
#include "toolbox/core.h"

namespace {

SDL_GLContext gInterimContext = nullptr;

}  // namespace

void DisposeInterimContext() {
    if (gInterimContext) {
        SDL_GL_DeleteContext(gInterimContext);
        gInterimContext = nullptr;
    }
}

void RunGame() {
    TryOpenControllerSilently();
    gInterimContext = SDL_GL_CreateContext(gSDLWindow);
    UpdateDrawableSize();

    uint32_t seed;
    GetDateTime(&seed);
    SetRandomSeed(seed);

    InitFrameTiming();
    for (;;) {
        UpdateInput();
        UpdateDrawableSize();
        glViewport(0, 0, gWindowWidth, gWindowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(gSDLWindow);
        UpdateFrameTiming();
    }
}
