#include "framework/core/prefs.h"
#include "support/gl_fixture.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/render/metaobjects.h"
#include "framework/core/window.h"
#include "framework/core/window.h"

namespace {

std::vector<uint8_t>* gCaptureTarget = nullptr;
void (*gRoutine)() = nullptr;

// The unit tests share one X server, and each new test window takes the
// focus from the others: a level under test must not pause for that. The
// level's own reaction to a window going away is tested on private servers.
int DropFocusAndHiding(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const uint8_t what = event->window.event;
    return what != SDL_WINDOWEVENT_FOCUS_LOST && what != SDL_WINDOWEVENT_HIDDEN && what != SDL_WINDOWEVENT_MINIMIZED;
}

void RoutineThenCapture() {
    if (gRoutine) gRoutine();
    if (!gPrefs.anaglyph || gAnaglyphPass == 1) CaptureFrameNow();
}

}  // namespace

void CaptureFrameNow() {
    if (!gCaptureTarget) return;
    gCaptureTarget->assign(size_t(GLTest::kWidth) * GLTest::kHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GLTest::kWidth, GLTest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, gCaptureTarget->data());
}

void SetPixelProjection() {
    OGL_MatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, GLTest::kWidth, GLTest::kHeight, 0, -1, 1);
    OGL_MatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLTest::SetUp() {
    // Mesa's software renderer starts a thread per core for each context;
    // with many test programs in parallel two are plenty.
    setenv("LP_NUM_THREADS", "2", 0);
    // Only X: were the connection lost, SDL would quietly fall back on its
    // other video drivers and the test would pass without the real window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    gSDLWindow = SDL_CreateWindow("engine test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    ASSERT_NE(gSDLWindow, nullptr) << SDL_GetError();
    SDL_SetEventFilter(DropFocusAndHiding, nullptr);
    OGL_Boot();
    UpdateDrawableSize();
    gPrefs.anaglyph = 0;
    gDebugMode = 0;
}

void GLTest::TearDown() {
    gPrefs.anaglyph = 0;
    OGL_DisposeContext(&gGameView);
    SDL_DestroyWindow(gSDLWindow);
    gSDLWindow = nullptr;
    SDL_SetEventFilter(nullptr, nullptr);
}

void GLTest::DrawFrame(void (*routine)(), ViewDefinition* viewDef) {
    ViewDefinition def;
    if (!viewDef) {
        OGL_NewViewDef(&def);
        viewDef = &def;
    }
    OGL_SetupWindow(viewDef, &gGameView);
    gRoutine = routine;
    gCaptureTarget = &frame_;
    OGL_DrawScene(RoutineThenCapture);
    gCaptureTarget = nullptr;
    gRoutine = nullptr;
}
