// The synthesised audio of the placeholder set: each effect made from its
// recipe in the sound table, each song a procedural loop of its own.
#pragma once
#include <cstdint>
#include <vector>

namespace datagen {

constexpr double kSoundRate = 22050;

// Mono samples of effect `effectNum` (not a song).
std::vector<int16_t> SynthesiseEffect(int effectNum);

// Interleaved stereo samples of song `songNum`: a tune of at least 30 s that
// loops without a seam.
std::vector<int16_t> SynthesiseSong(int songNum);

}  // namespace datagen
