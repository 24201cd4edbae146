// Flushing part-way through a frame. A software rasteriser starts on a
// frame's triangles only once they are flushed; sending them every quarter
// of a millisecond lets its threads draw the first ones while the rest of
// the frame is still being sent, instead of waiting for the swap.
#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/render/ogl.h"

namespace {

constexpr uint64_t kFlushEveryMicroseconds = 250;

uint64_t gFlushTicks = 0;
uint64_t gLastFlushTick = 0;

}  // namespace

void OGL_StartFrameFlushes() {
    if (gFlushTicks == 0) gFlushTicks = SDL_GetPerformanceFrequency() * kFlushEveryMicroseconds / 1000000 + 1;
    gLastFlushTick = SDL_GetPerformanceCounter();
}

void OGL_FlushIfDue() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (gFlushTicks == 0 || now - gLastFlushTick < gFlushTicks) return;
    gLastFlushTick = now;
    glFlush();
}
