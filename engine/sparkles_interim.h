// Interim stand-in for the sparkle pool until it exists: no sparkle can be
// made yet, so there is none to free.
#pragma once
#include <cstdint>

void DeleteSparkle(int16_t index);
