/*
 * Reads a compressed block from an open file into a temporary buffer and decodes it. A result of
 * dstCapacity + 1 is passed on unchanged, so the caller must compare it with the expected size.
 */
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/lzss.h"
#include "toolbox/files.h"

int32_t LZSS_Decode(int16_t fRefNum, void* dst, int32_t compressedLength, int32_t dstCapacity) {
    int32_t eof = 0, position = 0;
    GAME_ASSERT(GetEOF(fRefNum, &eof) == noErr && GetFPos(fRefNum, &position) == noErr);
    GAME_ASSERT(compressedLength >= 0 && compressedLength <= eof - position);
    GAME_ASSERT(dstCapacity >= 0);

    auto* source = static_cast<uint8_t*>(AllocPtr(compressedLength));
    int32_t count = compressedLength;
    // The count goes in as the bytes wanted and comes back as the bytes read.
    const OSErr err = FSRead(fRefNum, &count, source);
    GAME_ASSERT(err == noErr && count == compressedLength);
    const size_t produced = LZSS_DecodeBuffer(source, size_t(compressedLength), static_cast<uint8_t*>(dst), size_t(dstCapacity));
    SafeDisposePtr(source);
    return int32_t(produced);
}
