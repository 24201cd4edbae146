// LZSS encoder for the terrain file's supertile textures: 4096-byte ring,
// matches of 3 to 18 bytes, one flag byte per eight items (lowest bit first,
// 1 = literal), a match stored as the ring position's low 8 bits, then its
// high 4 bits over (length - 3).
#pragma once
#include <cstdint>
#include <vector>

namespace fw {

// Greedy encoding that refers only to bytes already output.
std::vector<uint8_t> LzssCompress(const std::vector<uint8_t>& input);

// Every byte as a literal (no matches): handy for hand-made test streams.
std::vector<uint8_t> LzssLiterals(const std::vector<uint8_t>& input);

}  // namespace fw
