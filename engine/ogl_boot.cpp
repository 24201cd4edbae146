// The GL context's life and the GL error check.
#include <SDL.h>

#include <cmath>

#include "engine/ogl.h"
#include "framework/alerts.h"
#include "framework/startup.h"

GameView gGameView = {};
GlActiveTextureProc gGlActiveTextureProc = nullptr;
GlActiveTextureProc gGlClientActiveTextureProc = nullptr;
uint8_t gAnaglyphGreyTable[256];

namespace {

SDL_GLContext gAGLContext = nullptr;

// Fills the table with a quarter of a sine wave. The step is pi / 510, so 255 steps reach pi / 2:
// entry 0 is 0, entry 128 is 180 rather than 128, and the curve flattens towards the end.
void BuildAnaglyphCurve() {
    float angle = 0;
    for (int i = 0; i < 256; i++) {
        gAnaglyphGreyTable[i] = uint8_t(255.0f * std::sin(angle));
        angle += 0.0061599857666913204f;
    }
}

// An unlisted code gives an empty string; the alert still shows its number.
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

}  // namespace

// Needs the window to exist and no context to be alive, so a second boot has to follow
// OGL_DisposeContext. The context must be current before the queries and lookups below.
void OGL_Boot() {
    BuildAnaglyphCurve();
    GAME_ASSERT_MESSAGE(!gAGLContext, "GL context already exists");
    GAME_ASSERT_MESSAGE(gSDLWindow, "Window must be created before the DC!");

    gAGLContext = SDL_GL_CreateContext(gSDLWindow);
    if (!gAGLContext) ShowFatalAlert("%s", SDL_GetError());
    if (SDL_GL_MakeCurrent(gSDLWindow, gAGLContext) != 0) GAME_ASSERT_MESSAGE(false, SDL_GetError());

    // Stays 0 if the query writes nothing, which then fails the size check.
    GLint maxTexSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexSize);
    if (maxTexSize < 1024)
        ShowFatalAlert(
            "Your video card cannot do 1024x1024 textures, so it is below the game's minimum system requirements.");

    // Looked up after the context is current, because on some platforms the address depends on it.
    gGlActiveTextureProc = reinterpret_cast<GlActiveTextureProc>(SDL_GL_GetProcAddress("glActiveTexture"));
    GAME_ASSERT(gGlActiveTextureProc);
    gGlClientActiveTextureProc = reinterpret_cast<GlActiveTextureProc>(SDL_GL_GetProcAddress("glClientActiveTexture"));
    GAME_ASSERT(gGlClientActiveTextureProc);

    OGL_CheckError();
}

// Can be called again, since the handle is cleared. The view is marked inactive even when there
// was no context.
void OGL_DisposeContext(GameView* gameView) {
    if (gAGLContext) {
        SDL_GL_MakeCurrent(gSDLWindow, nullptr);
        SDL_GL_DeleteContext(gAGLContext);
        gAGLContext = nullptr;
    }
    if (gameView) gameView->isActive = 0;
}

bool OGL_HasContext() { return gAGLContext != nullptr; }

// glGetError returns one error flag and resets it, so the error reported may come from any GL call
// since the previous check, not necessarily from the line before.
void OGL_CheckError_Impl(const char* name, int line) {
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) ShowFatalAlert("OpenGL error 0x%x (%s)\nin %s:%d", err, GLErrorName(err), name, line);
}
