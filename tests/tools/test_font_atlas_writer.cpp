// The font atlas: rasterised glyphs and the metrics text that describes them.
#include <gtest/gtest.h>

#include <sstream>

#include "writers/font_atlas.h"

namespace {

fw::FontAtlasImage SmallAtlas() {
    fw::FontAtlasRequest r;
    r.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    r.pixelSize = 24;
    r.atlasWidth = 128;
    // Given out of order so that the sorting shows; the result runs space, A, V, g, 0xE9, then the
    // circled 0x24B6. The space has no pixels, and g has a descender.
    r.codepoints = {'V', 'A', ' ', 'g', 0xE9};
    r.circled = {{0x24B6, 'A'}};
    return fw::RasteriseFont(r);
}

}  // namespace

TEST(FontAtlasWriter, GlyphsAreSortedPackedAndDrawn) {
    const fw::FontAtlasImage a = SmallAtlas();
    ASSERT_EQ(a.glyphs.size(), 6u);
    EXPECT_EQ(a.glyphs.front().codepoint, uint32_t(' '));
    EXPECT_EQ(a.glyphs.back().codepoint, 0x24B6u);
    EXPECT_EQ(a.width, 128);
    // A power of two shares no bit with the number below it: 128 & 127 is 0, while 96 & 95 leaves
    // 64.
    EXPECT_EQ(a.height & (a.height - 1), 0) << "height is a power of two";
    ASSERT_EQ(a.rgba.size(), size_t(a.width) * size_t(a.height) * 4);
    for (const auto& g : a.glyphs) {
        EXPECT_GE(g.x, 0);
        EXPECT_LE(g.x + g.width, a.width);
        EXPECT_LE(g.y + g.height, a.height);
        EXPECT_GT(g.xAdvance, 0);
        int covered = 0;
        // Four bytes a pixel, row by row, with alpha last; any alpha above zero counts as covered.
        for (int y = g.y; y < g.y + g.height; y++)
            for (int x = g.x; x < g.x + g.width; x++) covered += a.rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4 + 3] > 0;
        if (g.codepoint == ' ')
            EXPECT_EQ(g.width, 0);
        else
            EXPECT_GT(covered, g.width * g.height / 10) << g.codepoint;
    }
    // The descender of g reaches below the baseline that A sits on.
    const auto& A = a.glyphs[1];
    // Indices 1 and 3 follow from the sorted order, and the two asserts below fail first if the
    // request changes.
    const auto& g = a.glyphs[3];
    ASSERT_EQ(A.codepoint, uint32_t('A'));
    ASSERT_EQ(g.codepoint, uint32_t('g'));
    EXPECT_GT(g.yOffset + float(g.height), A.yOffset + float(A.height));
}

TEST(FontAtlasWriter, MetricsTextListsGlyphsThenKerning) {
    const fw::FontAtlasImage a = SmallAtlas();
    std::istringstream in(fw::FontMetricsText(a));
    size_t n;
    float lineHeight;
    in >> n >> lineHeight;
    EXPECT_EQ(n, a.glyphs.size());
    EXPECT_EQ(lineHeight, a.lineHeight);
    // Each glyph is its code point followed by eight numbers, of which the first is x and the
    // third the width.
    for (size_t i = 0; i < n; i++) {
        uint32_t cp;
        float v[8];
        in >> cp;
        for (float& f : v) in >> f;
        EXPECT_EQ(cp, a.glyphs[i].codepoint);
        EXPECT_EQ(v[0], float(a.glyphs[i].x));
        EXPECT_EQ(v[2], float(a.glyphs[i].width));
    }
    size_t pairs;
    in >> pairs;
    EXPECT_EQ(pairs, a.kerning.size());
    // Starting at 1 keeps an empty or single-entry list valid. The strict comparison also rules
    // out a pair listed twice.
    for (size_t i = 1; i < a.kerning.size(); i++) {
        const auto &p = a.kerning[i - 1], &q = a.kerning[i];
        EXPECT_TRUE(p.first < q.first || (p.first == q.first && p.second < q.second));
    }
    // A failed read leaves the stream failed, so this one check covers every read above.
    EXPECT_TRUE(in) << "the text parsed whole";
}

TEST(FontAtlasWriter, MissingGlyphOrFontIsAnError) {
    fw::FontAtlasRequest r;
    r.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    r.codepoints = {0x24B6};
    EXPECT_THROW(fw::RasteriseFont(r), std::runtime_error);
    r.fontPath = "/nonexistent.ttf";
    // A letter the first font does have, so that only the path can be the cause.
    r.codepoints = {'A'};
    EXPECT_THROW(fw::RasteriseFont(r), std::runtime_error);
}
