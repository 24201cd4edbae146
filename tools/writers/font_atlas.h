// Font atlases: glyphs rasterised from a TrueType font into one white-on-clear
// RGBA image, and the metrics text that describes each glyph's rectangle,
// offsets and advance plus the kerning pairs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct AtlasGlyph {
    uint32_t codepoint;
    int x, y, width, height;  // pixel rectangle in the image, y from the top
    float xOffset, yOffset;   // from the pen position and the line's top
    float xAdvance, lineHeight;
};

struct AtlasKernPair {
    uint32_t first, second;
    float adjust;  // pixels
};

struct FontAtlasImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, 4 bytes a pixel
    float lineHeight = 0;
    std::vector<AtlasGlyph> glyphs;       // in codepoint order
    std::vector<AtlasKernPair> kerning;   // between printable ASCII; sorted by first, then second
};

struct CircledGlyph {
    uint32_t codepoint;  // the symbol, such as a circled capital
    uint32_t letter;     // the font's letter drawn inside a ring
};

struct FontAtlasRequest {
    std::string fontPath;
    int pixelSize = 48;
    int atlasWidth = 1024;
    std::vector<uint32_t> codepoints;  // taken from the font
    std::vector<CircledGlyph> circled;  // drawn as a ring around a small letter
};

// Rasterises every glyph into an image `atlasWidth` wide whose height is the
// smallest power of two that fits. Throws std::runtime_error when the font
// cannot be read or lacks one of the glyphs.
FontAtlasImage RasteriseFont(const FontAtlasRequest& request);

// The metrics text: header, one line per glyph, then the kerning count and pairs.
std::string FontMetricsText(const FontAtlasImage& atlas);

}  // namespace fw
