// The frame clock: turns real time into gSecondsPerFrame for every speed and timer.
#pragma once
#include <cstdint>

extern float gSecondsPerFrame;
extern float gFramesPerSecond;

void InitFrameTiming();
void UpdateFrameTiming();

// Tests drive the frame clock by hand: the clock returns microseconds and the
// sleep routine replaces SDL_Delay. Null restores the real ones.
using FrameClock = uint64_t (*)();
using FrameSleep = void (*)(uint32_t milliseconds);
void SetFrameClock(FrameClock clock, FrameSleep sleep);
