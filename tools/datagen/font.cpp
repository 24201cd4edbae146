#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "datagen/datagen.h"
#include "writers/font_atlas.h"
#include "writers/tga.h"

namespace datagen {

namespace {

// ASCII, Latin-1 and Latin Extended-A (the languages of the strings table),
// typographic punctuation, and the symbols the menus show for keys and pad
// buttons.
std::vector<uint32_t> FontCodepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; c++) cps.push_back(c);
    for (uint32_t c = 160; c < 384; c++) cps.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x21E7u,
                       0x2318u})
        cps.push_back(c);
    return cps;
}

fw::FontAtlasImage RasterisePlaceholderFont() {
    fw::FontAtlasRequest request;
    request.fontPath = DATAGEN_FONT_PATH;
    request.pixelSize = 48;
    request.atlasWidth = 1024;
    request.codepoints = FontCodepoints();
    // The pad's face buttons; the free font has no circled letters of its own.
    request.circled = {{0x24B6, 'A'}, {0x24B7, 'B'}, {0x24CD, 'X'}, {0x24CE, 'Y'}};
    return fw::RasteriseFont(request);
}

}  // namespace

void WriteFont(const std::string& root) {
    fw::FontAtlasImage atlas;
    try {
        atlas = RasterisePlaceholderFont();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        std::exit(1);
    }
    fw::TgaOptions options;
    options.imageType = 2;
    options.bpp = 32;
    WriteDataFile(root, ":Sprites:Font:font.tga", fw::EncodeTga({atlas.width, atlas.height, atlas.rgba}, options));
    WriteDataFile(root, ":Sprites:Font:font.txt", fw::FontMetricsText(atlas));
}

}  // namespace datagen
