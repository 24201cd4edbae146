// The GL context's life and the GL error check.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cmath>
#include <cstring>

#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/window.h"

GameView gGameView = {};
GlActiveTextureProc gGlActiveTextureProc = nullptr;
GlActiveTextureProc gGlClientActiveTextureProc = nullptr;
uint8_t gAnaglyphGreyTable[256];

namespace {

SDL_GLContext gAGLContext = nullptr;

// The step is a quarter turn divided by 255, so the table follows the sine from 0 up to its peak.
// This lifts the middle values: entry 128 has an angle near 0.788 and stores 180, as the cast cuts
// off the fraction.
void BuildAnaglyphCurve() {
    float angle = 0;
    for (int i = 0; i < 256; i++) {
        gAnaglyphGreyTable[i] = uint8_t(255.0f * std::sin(angle));
        angle += 0.0061599857666913204f;
    }
}

const char* GLErrorName(GLenum err) {
    switch (err) {
        case 0x500: return "invalid enum";
        case 0x501: return "invalid value";
        case 0x502: return "invalid operation";
        case 0x503: return "stack overflow";
        case 0x504: return "stack underflow";
        default: return "";
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_LEAK_CHECKED_BUILD 1
#endif
#endif

#ifdef GAME_LEAK_CHECKED_BUILD
// The GL driver is unloaded when the display closes, after which the leak
// checker can no longer tell the driver's own allocations from the game's.
// Sanitizer builds keep the driver's libraries loaded to the end.
int PinDriverLibrary(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") || std::strstr(name, "libLLVM") ||
                 std::strstr(name, "libGLX_mesa")))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
#endif

}  // namespace

void OGL_Boot() {
    BuildAnaglyphCurve();
    GAME_ASSERT_MESSAGE(!gAGLContext, "GL context already exists");
    GAME_ASSERT_MESSAGE(gSDLWindow, "Window must be created before the DC!");

    gAGLContext = SDL_GL_CreateContext(gSDLWindow);
    if (!gAGLContext) ShowFatalAlert("%s", SDL_GetError());
    if (SDL_GL_MakeCurrent(gSDLWindow, gAGLContext) != 0) GAME_ASSERT_MESSAGE(false, SDL_GetError());
    // A new context starts with GL's default state, so the shadow is reset before anything relies
    // on what it remembers.
    OGL_ResetStateShadow();

    GLint maxTexSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexSize);
    if (maxTexSize < 1024)
        ShowFatalAlert(
            "Your video card cannot do 1024x1024 textures, so it is below the game's minimum system requirements.");

    gGlActiveTextureProc = reinterpret_cast<GlActiveTextureProc>(SDL_GL_GetProcAddress("glActiveTexture"));
    GAME_ASSERT(gGlActiveTextureProc);
    gGlClientActiveTextureProc = reinterpret_cast<GlActiveTextureProc>(SDL_GL_GetProcAddress("glClientActiveTexture"));
    GAME_ASSERT(gGlClientActiveTextureProc);

    OGL_CheckError();
#ifdef GAME_LEAK_CHECKED_BUILD
    // Runs after the context is created, since the driver's libraries have to be loaded before
    // they can be pinned.
    dl_iterate_phdr(PinDriverLibrary, nullptr);
#endif
}

// Clearing the handle makes OGL_HasContext false, so materials disposed later skip their texture
// deletion. A second call leaves GL alone.
void OGL_DisposeContext(GameView* gameView) {
    if (gAGLContext) {
        SDL_GL_MakeCurrent(gSDLWindow, nullptr);
        SDL_GL_DeleteContext(gAGLContext);
        gAGLContext = nullptr;
    }
    if (gameView) gameView->isActive = 0;
}

bool OGL_HasContext() { return gAGLContext != nullptr; }

// glGetError clears the flag it returns. The name and line are those of the check, so the failing
// call may lie anywhere since the previous one.
void OGL_CheckError_Impl(const char* name, int line) {
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) ShowFatalAlert("OpenGL error 0x%x (%s)\nin %s:%d", err, GLErrorName(err), name, line);
}
