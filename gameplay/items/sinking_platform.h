// What the park's fish needs to know of a sinking platform: which objects are
// platforms, and the upward speed cap that a landing raises above 0.
#pragma once
#include <cstdint>

#include "framework/objects.h"

constexpr int SINKING_PLATFORM_MODEL = 9;
constexpr int16_t SINKING_PLATFORM_SLOT = 9;

inline float& SinkingPlatformSpeedCap(ObjNode* platform) { return platform->SpecialF[0]; }
