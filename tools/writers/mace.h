// MACE 3:1 packets from 16-bit samples. The encoder carries its own model of
// the decoder, built from the codec's byte layout and table shapes, and
// searches each 2-byte packet for the codes whose decode follows the samples
// best.
#pragma once
#include <cstdint>
#include <vector>

namespace fw {

// Interleaved samples into one 2-byte packet per channel per 6 frames, in
// packet groups of every channel in order; a short last group is padded with
// silence.
std::vector<uint8_t> EncodeMACE3(const std::vector<int16_t>& interleaved, int channels);

}  // namespace fw
