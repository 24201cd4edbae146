// The game's one random-number generator; all subsystems share its stream.
#pragma once
#include <cstdint>

void SetRandomSeed(uint32_t seed);
void ResetRandomSeed();
uint32_t RandomLong();
float RandomFloat01();
float RandomFloatSigned();
uint16_t RandomIntInRange(uint16_t low, uint16_t high);
