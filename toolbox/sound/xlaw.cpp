/*
 * Decodes u-law and A-law sound by looking each code byte up in a 256-entry table built at compile
 * time. The constructor picks the table from the format code, and Decode maps every byte to one
 * 16-bit sample.
 */
#include <array>
#include <stdexcept>

#include "toolbox/sound/codecs.h"

namespace Kestrix::Sound {

namespace {

// G.711 expansion of one code byte.
constexpr int16_t ExpandULaw(int code) {
    // Codes are stored inverted. Code 0 gives u = 0xFF, t = 252 << 7 = 32256, and so 132 - 32256 =
    // -32124.
    const int u = ~code & 0xFF;
    int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return int16_t((u & 0x80) ? (0x84 - t) : (t - 0x84));
}

constexpr int16_t ExpandALaw(int code) {
    // Code 0 gives a = 0x55, segment 5, (80 + 264) << 4 = 5504, negated because bit 7 is clear.
    const int a = code ^ 0x55;
    int t = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    if (segment == 0) {
        t += 8;
    } else {
        t = (t + 0x108) << (segment - 1);
    }
    return int16_t((a & 0x80) ? t : -t);
}

// Every code byte has its own entry, so a sample is one load.
template <int16_t (*Expand)(int)>
constexpr std::array<int16_t, 256> MakeTable() {
    std::array<int16_t, 256> table{};
    for (int i = 0; i < 256; i++) table[size_t(i)] = Expand(i);
    return table;
}

constexpr std::array<int16_t, 256> kULaw = MakeTable<ExpandULaw>();
constexpr std::array<int16_t, 256> kALaw = MakeTable<ExpandALaw>();
static_assert(kULaw[0] == -32124 && kULaw[127] == 0 && kULaw[128] == 32124 && kALaw[0] == -5504 &&
              kALaw[128] == 5504);

}  // namespace

xlaw::xlaw(FourCharCode code) {
    if (code == FourCC("ulaw")) {
        table_ = kULaw.data();
    } else if (code == FourCC("alaw")) {
        table_ = kALaw.data();
    } else {
        throw std::runtime_error("unknown xlaw fourCC");
    }
}

void xlaw::Decode(int, std::span<const uint8_t> input, std::span<int16_t> output) const {
    // Sizes count bytes in and samples out; equality keeps the loop inside both buffers.
    if (input.size() != output.size()) throw std::runtime_error("ulaw: incorrect input/output buffer sizes");
    const uint8_t* in = input.data();
    int16_t* out = output.data();
    const int16_t* table = table_;
    for (size_t i = 0, n = input.size(); i < n; i++) out[i] = table[in[i]];
}

}  // namespace Kestrix::Sound
