#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "framework/core/lzss.h"

namespace {

constexpr size_t kRingSize = 4096;
constexpr size_t kMaxMatch = 18;
constexpr size_t kThreshold = 2;
constexpr size_t kStartPosition = kRingSize - kMaxMatch;  // 4078

// How far back a match at position p of the ring starts when out bytes have
// been produced: 1 to kRingSize bytes.
size_t MatchDistance(size_t p, size_t out) {
    const size_t r = (kStartPosition + out) & (kRingSize - 1);
    return ((r - p - 1) & (kRingSize - 1)) + 1;
}

// Before the stream has filled a whole window, a match may reach into the
// ring's starting fill: spaces, then zeros for the kMaxMatch bytes before the
// start.
void CopyFromStart(uint8_t* dst, size_t out, size_t back, size_t length) {
    for (size_t k = 0; k < length; k++) {
        const ptrdiff_t at = ptrdiff_t(out + k) - ptrdiff_t(back);
        dst[out + k] = at >= 0 ? dst[at] : (at >= -ptrdiff_t(kStartPosition) ? uint8_t(' ') : uint8_t(0));
    }
}

// A match closer than 8 bytes repeats its last back bytes: one 8-byte word of
// that pattern, stored every whole number of periods. Periods of one and four
// bytes (and two, in the decoder's loop) read exactly their own bytes, which
// the store that wrote them hands straight on, and widen them in a register;
// a wider read would straddle stores still in flight and stall.
uint64_t PeriodWord(const uint8_t* to, size_t back) {
    if (back == 1) return to[-1] * 0x0101010101010101ull;
    if (back == 4) {
        uint32_t pair;
        std::memcpy(&pair, to - 4, 4);
        return pair * 0x0000000100000001ull;
    }
    uint8_t pattern[8];
    for (size_t j = 0; j < 8; j++) pattern[j] = j < back ? to[ptrdiff_t(j) - ptrdiff_t(back)] : pattern[j - back];
    uint64_t word;
    std::memcpy(&word, pattern, 8);
    return word;
}

void CopyShortPeriod(uint8_t* to, size_t back, size_t length) {
    static constexpr uint8_t kStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};
    const uint64_t pattern = PeriodWord(to, back);
    for (size_t k = 0; k < length; k += kStep[back]) std::memcpy(to + k, &pattern, 8);
}

}  // namespace

// No ring is kept: a match is a copy from what dst already holds.
size_t LZSS_DecodeBuffer(const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstCapacity) {
    size_t in = 0;
    size_t out = 0;

    // Whole groups of eight items while a group cannot run past either end
    // (with 8 bytes to spare for fixed-size copies): no bounds checks per
    // item, runs of literals copied at once and matches copied in whole
    // words (what lies beyond a copy's length is rewritten by what follows).
    constexpr size_t kGroupIn = 1 + 8 * 2 + 8, kGroupOut = 8 * kMaxMatch + 8;
    while (srcLen - in >= kGroupIn && dstCapacity >= kGroupOut && out <= dstCapacity - kGroupOut) {
        unsigned flags = src[in++] | 0xFF00u;
        for (unsigned item = 0; item < 8;) {
            if (flags & 1) {
                const unsigned run = std::min(unsigned(std::countr_one(flags)), 8 - item);
                std::memcpy(dst + out, src + in, 8);
                in += run;
                out += run;
                item += run;
                flags >>= run;
                continue;
            }
            const unsigned i = src[in++];
            const unsigned j = src[in++];
            const size_t length = (j & 0x0Fu) + kThreshold + 1;
            const size_t back = MatchDistance(i | ((j & 0xF0u) << 4), out);
            uint8_t* to = dst + out;
            if (back == 2 && out >= 2) {
                // One texel repeated, the most common match of a flat
                // texture: three stores cover the longest match.
                uint16_t texel;
                std::memcpy(&texel, to - 2, 2);
                const uint64_t word = texel * 0x0001000100010001ull;
                std::memcpy(to, &word, 8);
                std::memcpy(to + 8, &word, 8);
                std::memcpy(to + 16, &word, 8);
            } else if (back > out) {
                CopyFromStart(dst, out, back, length);
            } else if (back >= kMaxMatch) {
                std::memcpy(to, to - back, kMaxMatch);
            } else if (back >= 8) {
                // Each 8-byte step reads only bytes already written.
                for (size_t k = 0; k < length; k += 8) std::memcpy(to + k, to + k - back, 8);
            } else {
                CopyShortPeriod(to, back, length);
            }
            out += length;
            item++;
            flags >>= 1;
        }
    }

    unsigned flags = 0;
    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= srcLen) break;
            flags = src[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= srcLen) break;
            if (out >= dstCapacity) return dstCapacity + 1;
            dst[out++] = src[in++];
        } else {
            if (in + 1 >= srcLen) break;  // a pair cut short ends the stream
            const unsigned i = src[in++];
            const unsigned j = src[in++];
            const size_t length = (j & 0x0Fu) + kThreshold + 1;
            if (length > dstCapacity - out) return dstCapacity + 1;
            const size_t back = MatchDistance(i | ((j & 0xF0u) << 4), out);
            if (back > out) {
                CopyFromStart(dst, out, back, length);
            } else {
                uint8_t* to = dst + out;
                const uint8_t* from = to - back;
                for (size_t k = 0; k < length; k++) to[k] = from[k];
            }
            out += length;
        }
    }
    return out;
}
