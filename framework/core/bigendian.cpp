/*
 * Turns big-endian bytes, from memory or from an open file, into values in the host's byte order.
 * The readers share one routine that assembles the bytes, and the file readers put a checked read
 * in front of it; the typed functions then only narrow the result or reinterpret its bits.
 */
#include "framework/core/bigendian.h"

#include <cstring>

#include "framework/core/alerts.h"
#include "toolbox/files.h"

namespace {

// Builds the value from the first byte on, so the result depends neither on the host's byte order
// nor on the alignment of p: 01 02 gives 0x0102, or 258. The result holds at most 8 bytes.
uint64_t ReadBE(const void* p, int bytes) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    uint64_t v = 0;
    for (int i = 0; i < bytes; i++) v = (v << 8) | b[i];
    return v;
}

// Each 4-byte word is read as big-endian and stored back in host order, so on a little-endian host
// a second call on the same data would undo the first.
void SwapWordsInPlace(void* p, int count) {
    uint8_t* b = static_cast<uint8_t*>(p);
    for (int i = 0; i < count; i++, b += 4) {
        uint32_t v = uint32_t(ReadBE(b, 4));
        std::memcpy(b, &v, 4);
    }
}

// bytes must not exceed 8, the size of the buffer. On failure the value is set to 0, so the
// caller's variable is not left unset.
OSErr FSReadBE(int16_t refNum, int bytes, uint64_t* value) {
    uint8_t buffer[8];
    int32_t count = bytes;
    OSErr err = FSRead(refNum, &count, buffer);
    *value = err == noErr ? ReadBE(buffer, bytes) : 0;
    return err;
}

}  // namespace

// A short file or any other read error is fatal.
float FSReadBEFloat(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 4, &v);
    GAME_ASSERT(err == noErr);
    uint32_t word = uint32_t(v);
    float f;
    // The bits are copied, not converted as a number: 3F 80 00 00 becomes 1.0.
    std::memcpy(&f, &word, 4);
    return f;
}

int32_t FSReadBELong(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 4, &v);
    GAME_ASSERT(err == noErr);
    // Narrowing to 32 bits before the signed cast brings the sign back: FF FF FF FE is 4294967294
    // and becomes -2.
    return int32_t(uint32_t(v));
}

uint32_t FSReadBEULong(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 4, &v);
    GAME_ASSERT(err == noErr);
    return uint32_t(v);
}

int16_t FSReadBEShort(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 2, &v);
    GAME_ASSERT(err == noErr);
    return int16_t(uint16_t(v));
}

uint16_t FSReadBEUShort(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 2, &v);
    GAME_ASSERT(err == noErr);
    return uint16_t(v);
}

uint8_t FSReadByte(int16_t refNum) {
    uint64_t v;
    OSErr err = FSReadBE(refNum, 1, &v);
    GAME_ASSERT(err == noErr);
    return uint8_t(v);
}

float ByteSwapFloat(const void* p) {
    uint32_t v = uint32_t(ReadBE(p, 4));
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

int32_t ByteSwapInt32(const void* p) { return int32_t(uint32_t(ReadBE(p, 4))); }
uint32_t ByteSwapUInt32(const void* p) { return uint32_t(ReadBE(p, 4)); }
int16_t ByteSwapInt16(const void* p) { return int16_t(uint16_t(ReadBE(p, 2))); }
uint16_t ByteSwapUInt16(const void* p) { return uint16_t(ReadBE(p, 2)); }
int64_t ByteSwapInt64(const void* p) { return int64_t(ReadBE(p, 8)); }
void ByteSwapPair32(void* p) { SwapWordsInPlace(p, 2); }
void ByteSwapPoint3D(void* p) { SwapWordsInPlace(p, 3); }
void ByteSwapVector3D(void* p) { SwapWordsInPlace(p, 3); }
