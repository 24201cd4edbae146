// Ring-buffer LZSS (4096-byte window, matches of 3 to 18 bytes) as stored in
// the terrain file's data fork.
#pragma once
#include <cstddef>
#include <cstdint>

// Decodes srcLen bytes of compressed data into dst. Never writes more than
// dstCapacity bytes: a stream that would produce more stops there and the
// result is dstCapacity + 1, so a caller comparing the result with the size it
// expects sees the overrun. Otherwise returns the number of bytes produced.
size_t LZSS_DecodeBuffer(const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstCapacity);


// Reads compressedLength bytes from the open file's current position and
// decodes them into dst, bounded as above. A length beyond what is left in
// the file is fatal.
int32_t LZSS_Decode(int16_t fRefNum, void* dst, int32_t compressedLength, int32_t dstCapacity);
