// The TGA reader: every accepted kind of image comes out as RGBA bytes,
// lowest row first.
#pragma once
#include <cstdint>

#include "toolbox/types.h"

constexpr uint8_t TGA_IMAGETYPE_CONVERTED_RGBA = 0xFF;
constexpr OSErr badFileFormat = -206;
// Larger sides are refused; 16384 x 16384 RGBA is already 1 GiB.
constexpr int TGA_MAX_SIDE = 16384;

struct TGAHeader {
    uint8_t idFieldLength;
    uint8_t colorMapType;
    uint8_t imageType;
    uint8_t paletteOriginLo;
    uint8_t paletteOriginHi;
    uint8_t paletteLengthLo;
    uint8_t paletteLengthHi;
    uint8_t paletteBitsPerEntry;
    uint16_t xOrigin;
    uint16_t yOrigin;
    uint16_t width;
    uint16_t height;
    uint8_t bpp;
    uint8_t imageDescriptor;
};

// pixels receives a block from AllocPtr that the caller frees; header and
// sourceDepth may be null.
OSErr ReadTGA(const FSSpec* spec, Ptr* pixels, TGAHeader* header, int* sourceDepth);
