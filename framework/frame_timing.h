// The frame clock: turns real time into gSecondsPerFrame for every speed and timer.
#pragma once

extern float gSecondsPerFrame;
extern float gFramesPerSecond;

void InitFrameTiming();
void UpdateFrameTiming();
