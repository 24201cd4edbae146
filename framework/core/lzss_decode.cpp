#include <cstring>

#include "framework/core/lzss.h"

namespace {

constexpr size_t kRingSize = 4096;
constexpr size_t kMaxMatch = 18;
constexpr size_t kThreshold = 2;
constexpr size_t kStartPosition = kRingSize - kMaxMatch;  // 4078

}  // namespace

size_t LZSS_DecodeBuffer(const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstCapacity) {
    uint8_t ring[kRingSize + kMaxMatch - 1];
    std::memset(ring, ' ', kStartPosition);
    std::memset(ring + kStartPosition, 0, sizeof(ring) - kStartPosition);

    size_t r = kStartPosition;
    size_t in = 0;
    size_t out = 0;
    unsigned flags = 0;

    for (;;) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= srcLen) break;
            flags = src[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= srcLen) break;
            const uint8_t c = src[in++];
            if (out >= dstCapacity) return dstCapacity + 1;
            dst[out++] = c;
            ring[r] = c;
            r = (r + 1) & (kRingSize - 1);
        } else {
            if (in + 1 >= srcLen) break;  // a pair cut short ends the stream
            const unsigned i = src[in++];
            const unsigned j = src[in++];
            const size_t p = i | ((j & 0xF0u) << 4);
            const size_t length = (j & 0x0Fu) + kThreshold + 1;
            if (length > dstCapacity - out) return dstCapacity + 1;
            for (size_t k = 0; k < length; k++) {
                const uint8_t c = ring[(p + k) & (kRingSize - 1)];
                dst[out++] = c;
                ring[r] = c;
                r = (r + 1) & (kRingSize - 1);
            }
        }
    }
    return out;
}
