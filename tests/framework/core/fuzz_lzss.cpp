// Hostile compressed streams must never write past the destination slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/core/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t capacity = data[0] * 8u;  // small slots so overruns are common
    std::vector<uint8_t> dst(capacity);
    const size_t n = LZSS_DecodeBuffer(data + 1, size - 1, dst.data(), capacity);
    if (n > capacity + 1) std::abort();
    return 0;
}
