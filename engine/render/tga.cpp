/*
 * Reads a TGA file into a block of 32-bit RGBA pixels. ReadTGA decodes the header, reads the
 * palette or steps over an unused colour map, loads the pixels raw or run-length coded, puts the
 * rows in bottom-up order, expands palette indices and finally converts to RGBA. The header is
 * updated along the way, because later steps go by its type and depth. A file that cannot be
 * opened, a failed header read or an unknown image type comes back as an error code, while failed
 * checks after that are fatal.
 */
#include "engine/render/tga.h"

#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"
#include "framework/core/data_file.h"

namespace {

constexpr size_t kHeaderSize = 18;

// Frees a block and closes a file however the reader leaves, including the
// unwinding of a fatal alert.
struct BlockGuard {
    void* p = nullptr;
    ~BlockGuard() {
        if (p) SafeDisposePtr(p);
    }
    // Hands the block over to the caller, so the destructor no longer frees it.
    void* release() {
        void* r = p;
        p = nullptr;
        return r;
    }
};

struct FileGuard {
    int16_t refNum = -1;
    ~FileGuard() { close(); }
    void close() {
        if (refNum >= 0) FSClose(refNum);
        // Marks the file as closed, so an early close() is not repeated by the destructor.
        refNum = -1;
    }
};

void* Alloc(size_t size) {
    // AllocPtr takes a 32-bit signed size, which a larger value would not fit.
    GAME_ASSERT(size <= size_t(INT32_MAX));
    void* p = AllocPtr(int32_t(size));
    GAME_ASSERT(p);
    return p;
}

// Builds the 16-bit fields from single bytes, low byte first, so neither the host's byte order nor
// struct padding matters. Bytes 40 01 at offset 12 give a width of 0x0140 = 320.
void SwapHeader(const uint8_t* b, TGAHeader* h) {
    h->idFieldLength = b[0];
    h->colorMapType = b[1];
    h->imageType = b[2];
    h->paletteOriginLo = b[3];
    h->paletteOriginHi = b[4];
    h->paletteLengthLo = b[5];
    h->paletteLengthHi = b[6];
    h->paletteBitsPerEntry = b[7];
    h->xOrigin = uint16_t(b[8] | b[9] << 8);
    h->yOrigin = uint16_t(b[10] | b[11] << 8);
    h->width = uint16_t(b[12] | b[13] << 8);
    h->height = uint16_t(b[14] | b[15] << 8);
    h->bpp = b[16];
    h->imageDescriptor = b[17];
}

// Reads from the current file position to the end, so the caller must already have moved past any
// palette or colour map. dest must have room for width * height pixels.
void DecompressRLE(int16_t refNum, const TGAHeader& header, uint8_t* dest, size_t destSize) {
    int32_t eof = 0, pos = 0;
    OSErr err = GetEOF(refNum, &eof);
    if (err == noErr) err = GetFPos(refNum, &pos);
    GAME_ASSERT(err == noErr);
    GAME_ASSERT(eof >= pos);
    int32_t compressedLength = eof - pos;

    BlockGuard buffer;
    buffer.p = Alloc(size_t(compressedLength));
    int32_t count = compressedLength;
    err = FSRead(refNum, &count, buffer.p);
    GAME_ASSERT(err == noErr);
    GAME_ASSERT(compressedLength == eof - pos && count == compressedLength);

    const uint8_t* in = static_cast<const uint8_t*>(buffer.p);
    const uint8_t* eod = in + compressedLength;
    size_t bytesPerPixel = header.bpp / 8;
    size_t pixelCount = size_t(header.width) * header.height;
    size_t pixelsProcessed = 0;
    uint8_t* out = dest;
    // Ends at the pixel count, not at the end of the data, so bytes that follow the last packet
    // are ignored.
    while (pixelsProcessed < pixelCount) {
        GAME_ASSERT(in < eod);
        uint8_t packet = *in++;
        // The low 7 bits hold the length minus 1: both 0x03 and 0x83 stand for 4 pixels.
        size_t packetLength = size_t(packet & 0x7F) + 1;
        // Tested before anything is written, so a packet that runs past the last pixel cannot
        // write beyond dest.
        GAME_ASSERT(pixelsProcessed + packetLength <= pixelCount);
        // With the high bit set, one stored pixel is repeated. At 24 bits, 0x83 and 3 bytes of
        // colour become 12 bytes; 0x03 is instead followed by 12 bytes to copy.
        if (packet & 0x80) {
            GAME_ASSERT(in + bytesPerPixel <= eod);
            for (size_t i = 0; i < packetLength; i++, out += bytesPerPixel) std::memcpy(out, in, bytesPerPixel);
            in += bytesPerPixel;
        } else {
            size_t packetBytes = packetLength * bytesPerPixel;
            GAME_ASSERT(in + packetBytes <= eod);
            std::memcpy(out, in, packetBytes);
            in += packetBytes;
            out += packetBytes;
        }
        pixelsProcessed += packetLength;
    }
    GAME_ASSERT(size_t(out - dest) <= destSize);
}

// Replaces 8-bit indices by their blue, green, red palette entries.
void* ConvertColormappedToBGR(const uint8_t* indices, size_t pixelCount, const uint8_t* palette,
                              size_t paletteColorCount, size_t bytesPerColor) {
    // The copies below use a fixed step of 3, so only 24-bit palette entries are accepted.
    GAME_ASSERT(bytesPerColor == 3);
    BlockGuard out;
    out.p = Alloc(pixelCount * 3);
    uint8_t* o = static_cast<uint8_t*>(out.p);
    for (size_t i = 0; i < pixelCount; i++) {
        size_t colorIndex = indices[i];
        // A palette may have fewer than 256 entries, so an 8-bit index can still point past it.
        GAME_ASSERT(colorIndex < paletteColorCount);
        std::memcpy(o + i * 3, palette + colorIndex * 3, 3);
    }
    return out.release();
}

// Returns the RGBA block: a new one, or for 32-bit pixels (same size in and
// out) the source block itself with red and blue swapped in place.
void* ConvertToRGBA(BlockGuard& pixels, const TGAHeader& header) {
    size_t count = size_t(header.width) * header.height;
    if (header.bpp != 8 && header.bpp != 16 && header.bpp != 24 && header.bpp != 32)
        GAME_ASSERT_MESSAGE(false, "TGA: Unsupported bpp for conversion to RGBA");
    if (header.bpp == 32) {
        uint8_t* p = static_cast<uint8_t*>(pixels.p);
        for (size_t i = 0; i < count; i++) {
            uint32_t v;
            std::memcpy(&v, p + i * 4, 4);
            // Green and alpha stay while the outer two colours change places. On a little-endian
            // host, bytes 10 20 30 FF load as 0xFF302010, become 0xFF102030 and are stored as 30
            // 20 10 FF.
            v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            std::memcpy(p + i * 4, &v, 4);
        }
        // The guard gives the block up, or it would be freed while the caller uses it.
        return pixels.release();
    }
    const uint8_t* src = static_cast<const uint8_t*>(pixels.p);
    BlockGuard out;
    out.p = Alloc(count * 4);
    uint8_t* o = static_cast<uint8_t*>(out.p);
    // Tells whether the top bit of a 16-bit pixel is used as alpha; if not, the pixels are opaque.
    bool alphaBit = header.imageDescriptor & 1;
    switch (header.bpp) {
        case 8:
            for (size_t i = 0; i < count; i++, o += 4) {
                // Grey is repeated in red, green and blue. Palette images do not get here with 8
                // bits, as ReadTGA has already expanded them to 24.
                o[0] = o[1] = o[2] = src[i];
                o[3] = 255;
            }
            break;
        case 16:
            for (size_t i = 0; i < count; i++, o += 4) {
                uint32_t v = uint32_t(src[i * 2]) | uint32_t(src[i * 2 + 1]) << 8;
                // Stretches 5 bits to the full 8-bit range: 31 becomes 255 and 16 becomes 16 * 255
                // / 31 = 131.
                o[0] = uint8_t(((v >> 10) & 0x1F) * 255 / 31);
                o[1] = uint8_t(((v >> 5) & 0x1F) * 255 / 31);
                o[2] = uint8_t((v & 0x1F) * 255 / 31);
                o[3] = (!alphaBit || (v & 0x8000)) ? 255 : 0;
            }
            break;
        default:
            for (size_t i = 0; i < count; i++, o += 4, src += 3) {
                // The source order is blue, green, red.
                o[0] = src[2];
                o[1] = src[1];
                o[2] = src[0];
                o[3] = 255;
            }
            break;
    }
    return out.release();
}

}  // namespace

// On success the caller owns the block in outPixels. outHeader and sourceDepth may be null;
// sourceDepth gets the depth stored in the file, whereas the returned header says 32.
OSErr ReadTGA(const FSSpec* spec, Ptr* outPixels, TGAHeader* outHeader, int* sourceDepth) {
    DataFileScope scope(spec);
    FileGuard file;
    OSErr err = FSpOpenDF(spec, fsRdPerm, &file.refNum);
    if (err != noErr) {
        // Nothing was opened, so the guard must not try to close it.
        file.refNum = -1;
        return err;
    }

    uint8_t raw[kHeaderSize];
    int32_t count = int32_t(kHeaderSize);
    err = FSRead(file.refNum, &count, raw);
    if (err != noErr) return err;
    if (count != int32_t(kHeaderSize)) return eofErr;

    TGAHeader header;
    SwapHeader(raw, &header);

    uint8_t type = header.imageType;
    // 1 is palette, 2 true colour and 3 grey; 9, 10 and 11 are the same with run-length coding,
    // marked by the bit of value 8.
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return badFileFormat;
    if (sourceDepth) *sourceDepth = header.bpp;
    // An ID field would lie between the header and the data, and nothing below steps over one.
    GAME_ASSERT(header.idFieldLength == 0);
    GAME_ASSERT(header.width <= TGA_MAX_SIDE && header.height <= TGA_MAX_SIDE);

    int32_t eof = 0;
    err = GetEOF(file.refNum, &eof);
    GAME_ASSERT(err == noErr);
    // The bytes left after the header, kept at 0 for a short file because an unsigned difference
    // would wrap to a huge number.
    size_t remaining = eof > int32_t(kHeaderSize) ? size_t(eof) - kHeaderSize : 0;

    // Clearing the run-length bit makes 9 into 1, so both palette types match.
    bool mapped = (type & ~8) == 1;
    BlockGuard palette;
    size_t paletteColorCount = 0, bytesPerColor = 0;
    if (mapped) {
        GAME_ASSERT(8 == header.bpp);
        // With an origin of 0, a pixel's index is directly its position in the palette.
        GAME_ASSERT(header.paletteOriginLo == 0 && header.paletteOriginHi == 0);
        paletteColorCount = size_t(header.paletteLengthLo) | size_t(header.paletteLengthHi) << 8;
        GAME_ASSERT(paletteColorCount <= 256);
        bytesPerColor = header.paletteBitsPerEntry / 8;
        size_t paletteBytes = paletteColorCount * bytesPerColor;
        palette.p = Alloc(paletteBytes);
        int32_t readCount = int32_t(paletteBytes);
        err = FSRead(file.refNum, &readCount, palette.p);
        GAME_ASSERT(size_t(readCount) == paletteBytes);
        remaining = remaining > paletteBytes ? remaining - paletteBytes : 0;
    } else if (header.colorMapType != 0) {
        // A true-colour or grey image may still carry a colour map it does not
        // use; its pixels start after it.
        const size_t mapLength = size_t(header.paletteLengthLo) | size_t(header.paletteLengthHi) << 8;
        // Rounds up to whole bytes per entry: 15 bits take (15 + 7) / 8 = 2 bytes.
        const size_t mapBytes = mapLength * ((size_t(header.paletteBitsPerEntry) + 7) / 8);
        GAME_ASSERT(mapBytes <= remaining);
        // Relative to the current position, which is right after the header here.
        err = SetFPos(file.refNum, fsFromMark, int32_t(mapBytes));
        GAME_ASSERT(err == noErr);
        remaining -= mapBytes;
    }

    size_t bytesPerPixel = header.bpp / 8;
    size_t pixelCount = size_t(header.width) * header.height;
    size_t pixelDataLength = bytesPerPixel * pixelCount;
    BlockGuard pixels;
    if (type & 8) {
        // A packet of at most 1 + bytesPerPixel bytes makes at most 128 pixels,
        // so a short file cannot ask for an image far larger than itself.
        GAME_ASSERT(pixelCount <= remaining * 128);
        pixels.p = Alloc(pixelDataLength);
        DecompressRLE(file.refNum, header, static_cast<uint8_t*>(pixels.p), pixelDataLength);
        // The pixels are now unpacked, so the type loses its run-length bit: 10 becomes 2.
        header.imageType = uint8_t(type & ~8);
    } else {
        // Checked before allocating, so a short file never asks for more memory
        // than it could fill.
        GAME_ASSERT_MESSAGE(pixelDataLength <= remaining, "readCount == pixelDataLength");
        pixels.p = Alloc(pixelDataLength);
        int32_t readCount = int32_t(pixelDataLength);
        err = FSRead(file.refNum, &readCount, pixels.p);
        GAME_ASSERT(size_t(readCount) == pixelDataLength);
        GAME_ASSERT(err == noErr);
    }
    // All the data is in memory by now, so the file need not stay open during the conversions.
    file.close();

    // This descriptor bit means that the top row is stored first. Such images are turned over, so
    // that the result starts with the lowest row either way.
    if ((header.imageDescriptor & 0x20) && header.height > 1) {
        size_t rowBytes = bytesPerPixel * header.width;
        BlockGuard rowBuffer;
        rowBuffer.p = Alloc(rowBytes);
        uint8_t* base = static_cast<uint8_t*>(pixels.p);
        // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
        // places, and row 2 stays.
        for (size_t i = 0; i < header.height / 2u; i++) {
            uint8_t* a = base + i * rowBytes;
            uint8_t* b = base + (header.height - 1 - i) * rowBytes;
            std::memcpy(rowBuffer.p, a, rowBytes);
            std::memcpy(a, b, rowBytes);
            std::memcpy(b, rowBuffer.p, rowBytes);
        }
    }

    // Comes after the rows were swapped, which thus moved one byte per pixel instead of three.
    if (mapped) {
        void* bgr = ConvertColormappedToBGR(static_cast<const uint8_t*>(pixels.p), pixelCount,
                                            static_cast<const uint8_t*>(palette.p), paletteColorCount,
                                            bytesPerColor);
        // Frees the index block and empties the guard, which then takes over the expanded pixels.
        SafeDisposePtr(pixels.release());
        pixels.p = bgr;
        // The header has to describe the expanded pixels, or ConvertToRGBA would take them for
        // 8-bit grey.
        header.imageType = 2;
        header.bpp = 24;
    }

    // For 32-bit pixels this is the block that the guard held; otherwise it is a new one, and the
    // guard frees the source on return.
    void* rgba = ConvertToRGBA(pixels, header);
    header.imageType = TGA_IMAGETYPE_CONVERTED_RGBA;
    header.bpp = 32;
    if (outHeader) *outHeader = header;
    *outPixels = static_cast<Ptr>(rgba);
    return noErr;
}
