#include "support/level_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/view/camera.h"
#include "framework/core/frame_timing.h"
#include "framework/game/level_loop.h"
#include "framework/objects/player_status.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/player/gameplay_routines.h"
#include "support/level_managers.h"
#include "support/virtual_controller.h"
#include "toolbox/mixer/softmix.h"

namespace {

uint64_t gFakeMicros = 0;
uint32_t gFakeStep = 0;
void (*gOnClock)() = nullptr;

uint64_t gMixedMicros = 0;  // the part of a sample frame not yet mixed, in micros x rate

// The sound moves on with the fake clock, so a one-shot sound ends after as
// many frames on a busy machine as on a quiet one: what the game does when
// it ends (draw a random pitch for the next, take its channel) stays in step.
uint64_t FakeClock() {
    if (gOnClock) gOnClock();
    gMixedMicros += uint64_t(gFakeStep) * uint64_t(softmix::gMixer.GetSampleRate());
    softmix::MixByHand(int(gMixedMicros / 1000000));
    gMixedMicros %= 1000000;
    return gFakeMicros += gFakeStep;
}
void FakeSleep(uint32_t) {}

// The hooks the game installed, kept while a test has replaced them.
void (*gOwnHooks[NUM_LEVELS])() = {};
bool gHooked[NUM_LEVELS] = {};

}  // namespace

void GeneratedLevelTest::SetUp() {
    GLTest::SetUp();
    StartLevelManagers();
    softmix::StartMixingByHand();
    gMixedMicros = 0;
    SetFixedFrameTime(50000);  // 1/20 s a frame keeps the countdowns short
    gGameOver = false;
    gLevelCompleted = false;
    gFadeLevel = 1;
    gPlayerStatus = {};
}

void GeneratedLevelTest::TearDown() {
    for (int level = 0; level < NUM_LEVELS; level++)
        if (gHooked[level]) {
            gLevelFrameHooks[level] = gOwnHooks[level];
            gHooked[level] = false;
        }
    SetFrameClock(nullptr, nullptr);
    gOnClock = nullptr;
    InitFrameTiming();
    gCurrentLevel = -1;
    gPlayerStatus = {};
    StopLevelManagers();
    GLTest::TearDown();
}

void GeneratedLevelTest::SetFixedFrameTime(uint32_t micros, void (*onClock)()) {
    gFakeStep = micros;
    gOnClock = nullptr;
    SetFrameClock(FakeClock, FakeSleep);
    InitFrameTiming();
    for (int i = 0; i < 20; i++) UpdateFrameTiming();  // fill the average with the fixed step
    gOnClock = onClock;
}

void GeneratedLevelTest::StartLevel(int level) {
    gCurrentLevel = level;
    if (level == LEVEL_NUM_BALSA) LoadSoundBank(SOUND_BANK_BALSA);
    // As the run of levels starts each one: a level finished by an earlier
    // test is not finished again at once.
    gLevelFrameCounter = 0;
    gGameOver = false;
    gLevelCompleted = false;
    InitLevel();
}

void GeneratedLevelTest::HookLevel(int level, void (*hook)()) {
    if (!gHooked[level]) {
        gOwnHooks[level] = gLevelFrameHooks[level];
        gHooked[level] = true;
    }
    gLevelFrameHooks[level] = hook;
}

void RunOwnLevelHook(int level) {
    void (*own)() = gHooked[level] ? gOwnHooks[level] : gLevelFrameHooks[level];
    if (own) own();
}

void PadLevelTest::SetUp() {
    GeneratedLevelTest::SetUp();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    RegisterGameplayRoutines();
    savedPrefs_ = gPrefs;
    SetDefaultPrefs();  // the pad's bindings
    SetFixedFrameTime(16667);
}

void PadLevelTest::TearDown() {
    gPrefs = savedPrefs_;
    GeneratedLevelTest::TearDown();
}

void SteerToward(VirtualController* pad, float dx, float dz, float push) {
    const float len = std::hypot(dx, dz);
    Vector2D stick = {0, 0};
    if (len > 0.001f) {
        Matrix3x3 m;
        SetMatrix3x3Rotate(&m, -gCameraAngle);
        const Vector2D world = {dx / len * push, dz / len * push};
        TransformVector2D(&world, &m, &stick);
    }
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, int16_t(stick.x * 32767));
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, int16_t(stick.y * 32767));
}
