/*
 * Replaces the frame clock so that a reading runs the test's step and moves time on. The script
 * lives in file-wide variables that the plain clock function reads, so only one ScriptedFrames can
 * be in force at a time.
 */
#include "support/scripted_frames.h"

#include <cstdint>

#include "framework/core/frame_timing.h"
#include "framework/objects/input_internal.h"
#include "frontend/menu/menu_internal.h"

namespace {

std::function<void()> gStep;
uint64_t gMicros = 0;
int gFrames = 0;
bool gInStep = false;

uint64_t ScriptClock() {
    gFrames++;
    // A step that reads the clock itself still moves time on, but does not start another step
    // inside the first.
    if (gStep && !gInStep) {
        gInStep = true;
        gStep();
        gInStep = false;
    }
    // Carries on across scripts, so time does not run backwards when a new one starts.
    return gMicros += 20000;
}

void NoSleep(uint32_t) {}

void Apply(const uint8_t* keys) {
    InputFrameSample sample = {keys, SDL_NUM_SCANCODES, 0, 0, 0};
    ApplyInputFrame(sample);
}

}  // namespace

ScriptedFrames::ScriptedFrames(std::function<void()> step) {
    gStep = std::move(step);
    gFrames = 0;
    SetFrameClock(ScriptClock, NoSleep);
}

ScriptedFrames::~ScriptedFrames() {
    SetFrameClock(nullptr, nullptr);
    gStep = nullptr;
}

int ScriptedFrames::frames() { return gFrames; }

void PressKeyForMenu(SDL_Scancode key) {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    keys[key] = 1;
    Apply(keys);
    NavigateMenu();
    keys[key] = 0;
    Apply(keys);
}
