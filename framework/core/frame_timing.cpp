/*
 * Measures the time between updates, limits it to a sane range and publishes the mean of the last
 * 16 frames as seconds per frame and its inverse. InitFrameTiming only marks the history as stale;
 * the next update refills it and restarts the clock.
 */
#include "framework/core/frame_timing.h"

#include <SDL.h>

#include <cstdint>

#include "toolbox/core.h"

float gSecondsPerFrame = 1.0f / 60.0f;
float gFramesPerSecond = 60.0f;

namespace {

constexpr int kHistorySize = 16;
constexpr uint32_t kDefaultFrameMicros = 16666;
constexpr uint32_t kLongestFrameMicros = 50000;
constexpr float kMaxFramesPerSecond = 300;

int32_t gFrameHistory[kHistorySize];
int gHistoryIndex = -1;
uint64_t gLastUpdateMicros = 0;

uint64_t ReadToolboxClock() {
    UnsignedWide now;
    Microseconds(&now);
    return (uint64_t(now.hi) << 32) | now.lo;
}

void SleepSDL(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

FrameClock gReadClock = ReadToolboxClock;
FrameSleep gSleep = SleepSDL;

uint64_t ReadClock() {
    return gReadClock();
}

}  // namespace

void SetFrameClock(FrameClock clock, FrameSleep sleep) {
    gReadClock = clock ? clock : ReadToolboxClock;
    gSleep = sleep ? sleep : SleepSDL;
}

void InitFrameTiming() {
    gFramesPerSecond = 60;
    gSecondsPerFrame = 1.0f / 60.0f;
    gHistoryIndex = -1;
}

void UpdateFrameTiming() {
    if (gHistoryIndex < 0) {
        for (int32_t& entry : gFrameHistory) entry = kDefaultFrameMicros;
        gHistoryIndex = 0;
        gLastUpdateMicros = ReadClock();
    }

    uint64_t now = ReadClock();
    // Differences of the low words only, so a wrap of the low word is harmless.
    uint32_t delta = uint32_t(now) - uint32_t(gLastUpdateMicros);
    // Waits until the frame has lasted at least 3334 microseconds, which keeps the rate at or
    // below 300. A delta of 0 takes the default instead of waiting, so a clock that stands still
    // cannot hang the loop.
    for (;;) {
        if (delta == 0) {
            delta = kDefaultFrameMicros;
            break;
        }
        if (delta > kLongestFrameMicros) {
            delta = kLongestFrameMicros;
            break;
        }
        float rate = 1000000.0f / float(delta);
        if (rate <= kMaxFramesPerSecond) break;
        // Sleeps only above 1300 frames per second, under about 770 microseconds; nearer the limit
        // it spins, as a sleep may overshoot.
        if (rate - kMaxFramesPerSecond > 1000) gSleep(1);
        now = ReadClock();
        delta = uint32_t(now) - uint32_t(gLastUpdateMicros);
    }

    gFrameHistory[gHistoryIndex] = int32_t(delta);
    gHistoryIndex = (gHistoryIndex + 1) % kHistorySize;
    gLastUpdateMicros = now;

    float sum = 0;
    for (int32_t entry : gFrameHistory) sum += float(entry);
    // The factor is 1 / (16 * 1000000), mean and unit change in one: 16 entries of 16666 give
    // 0.016666 seconds.
    gSecondsPerFrame = sum * 6.25e-8f;
    gFramesPerSecond = 1.0f / gSecondsPerFrame;
}
