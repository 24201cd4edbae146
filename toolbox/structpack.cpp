/*
 * Reverses the bytes of multi-byte values in place, either by walking a format string or across a
 * plain array of equal-width integers. One walk both measures and swaps a record, so the array
 * version runs it first with a null record for the size, then once per record. The format's first
 * character alone decides whether to swap; the host's byte order is not consulted.
 */
#include "toolbox/structpack.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

int FieldSize(char code) {
    switch (code) {
        case '?': case 'B': case 'b': case 'c': case 'x': return 1;
        case 'H': case 'h': return 2;
        case 'I': case 'L': case 'f': case 'i': case 'l': return 4;
        case 'Q': case 'd': case 'q': return 8;
        default: return 0;
    }
}

}  // namespace

size_t ByteswapStruct(const char* format, void* record) {
    if (!format) throw std::invalid_argument("can't unpack without a format");
    const char order = format[0];
    if (order != '<' && order != '>') throw std::invalid_argument("first format char must be endianness indicator");
    const bool swap = order == '>' && record != nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(record);
    size_t total = 0;
    size_t repeat = 0;
    for (const char* p = format + 1; *p; p++) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c >= '0' && c <= '9') {
            repeat = repeat * 10 + size_t(c - '0');
            continue;
        }
        const int size = FieldSize(c);
        if (size == 0) throw std::invalid_argument("unknown format char in structpack format");
        // No padding is inserted: a field must start at a multiple of its own size. "<bi" throws
        // at offset 1, while "<b3xi" reaches offset 4 and totals 8.
        if (total % size_t(size) != 0) throw std::invalid_argument("illegal word alignment in structpack format");
        const size_t n = repeat == 0 ? 1 : repeat;
        if (swap && size > 1) {
            for (size_t i = 0; i < n; i++) std::reverse(bytes + total + i * size, bytes + total + (i + 1) * size);
        }
        total += n * size_t(size);
        repeat = 0;
    }
    return total;
}

size_t ByteswapStructs(const char* format, size_t recordSize, size_t count, void* records) {
    // Measured first, so a format that does not fit the records swaps nothing.
    const size_t formatSize = ByteswapStruct(format, nullptr);
    // With no records a size mismatch is accepted, but a malformed format has already thrown
    // above.
    if (count > 0 && formatSize != recordSize) throw std::invalid_argument("unexpected length after byteswap");
    uint8_t* bytes = static_cast<uint8_t*>(records);
    for (size_t i = 0; i < count; i++) ByteswapStruct(format, bytes + i * recordSize);
    return formatSize * count;
}

// Reverses unconditionally; a width of 1 leaves the data untouched.
size_t ByteswapInts(size_t width, size_t count, void* data) {
    uint8_t* bytes = static_cast<uint8_t*>(data);
    if (width > 1) {
        for (size_t i = 0; i < count; i++) std::reverse(bytes + i * width, bytes + (i + 1) * width);
    }
    return width * count;
}
