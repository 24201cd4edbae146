// Interim stand-in for the sound-effect manager until it exists: no channel
// plays, so stopping one only forgets it.
#pragma once
#include <cstdint>

void StopEffectChannel(int16_t* channel);
