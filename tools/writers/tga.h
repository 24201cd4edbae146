// TGA images: true colour (16, 24, 32 bits), grey (8) and colour-mapped
// (8-bit indices into a 24-bit palette), raw or run-length encoded, stored
// top row first or lowest row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct TgaImage {
    int width = 0;
    int height = 0;
    // RGBA bytes, top row first, width x height pixels.
    std::vector<uint8_t> rgba;
};

struct TgaOptions {
    // 1 colour-mapped, 2 true colour, 3 grey; 9, 10, 11 the same run-length
    // encoded. Other values are written as given (for refusal tests) with
    // true-colour pixel data.
    int imageType = 2;
    int bpp = 32;             // 8, 16, 24 or 32 for true colour; 8 otherwise
    bool topRowFirst = false;  // descriptor bit 5
    bool alphaBit = false;     // descriptor bit 0: 16-bit pixels carry alpha in bit 15
    int idLength = 0;          // bytes of identification field written after the header
    int paletteEntryBits = 24; // colour-mapped: 24, or 16 to make a refused palette
    // True colour or grey: a colour map of this many entries of
    // paletteEntryBits each, carried between the header and the pixels.
    int carriedMapEntries = 0;
};

// The file's bytes. A colour-mapped image gets a palette of its distinct
// colours (at most 256); a 16-bit pixel keeps alpha >= 128 as bit 15.
std::vector<uint8_t> EncodeTga(const TgaImage& image, const TgaOptions& options);
bool WriteTga(const std::string& path, const TgaImage& image, const TgaOptions& options);

}  // namespace fw
