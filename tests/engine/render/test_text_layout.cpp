// Text layout over an atlas built in memory: alignment, tabs, line breaks,
// small caps, kerning, and the UTF-8 and upper-case tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/atlas.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_condition.h"

namespace {

// A font atlas whose glyphs are 10 wide with an advance of 12 ('i' is 4 wide,
// advance 6; space has no quad), line height 20, and one kerning pair A-V.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        atlas = static_cast<Atlas*>(AllocPtrClear(sizeof(Atlas)));
        atlas->isFont = 1;
        atlas->numPages = ATLAS_FONT_PAGES;
        atlas->pages = static_cast<AtlasGlyph**>(AllocPtrClear(sizeof(AtlasGlyph*) * ATLAS_FONT_PAGES));
        atlas->lineHeight = 20;
        for (uint32_t c = 'A'; c <= 'Z'; c++) Set(c, 10, 12);
        for (uint32_t c = 'a'; c <= 'z'; c++) Set(c, 10, 12);
        Set('i', 4, 6);
        Set(' ', 0, 8);
        Set(0xC9, 10, 12);  // É
        atlas->kernPairs = static_cast<uint16_t*>(AllocPtrClear(sizeof(uint16_t)));
        atlas->kernTracking = static_cast<float*>(AllocPtrClear(sizeof(float)));
        atlas->kernPairs[0] = 'V';
        atlas->kernTracking[0] = -3;
        AtlasGlyph* a = &atlas->pages[0][int('A')];
        a->kernTableOffset = 0;
        a->numKernPairs = 1;
        gAtlases[0] = atlas;
    }
    void TearDown() override { DisposeAtlas(0); }

    void Set(uint32_t c, float width, float advance) {
        AtlasGlyph g = {};
        g.width = width;
        g.height = width ? 16 : 0;
        g.yOffset = 2;
        g.xAdvance = advance;
        g.lineHeight = 20;
        g.leftU = 0.1f;
        g.rightU = 0.2f;
        g.topV = 0.9f;
        g.lowerV = 0.8f;
        Atlas_SetGlyph(atlas, c, &g);
    }

    TextMetrics Metrics(const char* text, uint32_t flags) {
        TextMetrics m;
        ComputeMetrics(atlas, text, flags, &m);
        return m;
    }

    Atlas* atlas = nullptr;
};

constexpr uint32_t kLeftTop = TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_TOP;

}  // namespace

TEST_F(TextLayout, LinesAndAlignment) {
    TextMetrics m = Metrics("AB\nC", kLeftTop);
    EXPECT_EQ(m.numLines, 2);
    EXPECT_EQ(m.numQuads, 3);
    EXPECT_EQ(m.lineYOffset[0], 0);
    EXPECT_EQ(m.lineYOffset[1], 20);
    EXPECT_EQ(m.lineXOffset[0], 0);
    EXPECT_EQ(m.lineXOffset[1], 0);
    EXPECT_EQ(m.maxWidth, 24);
    EXPECT_EQ(m.totalHeight, 40);

    struct Case {
        uint32_t flags;
        float x0, x1, y0;
    };
    const Case cases[] = {
        {TEXTMESH_FLAG_ALIGN_RIGHT | TEXTMESH_FLAG_ALIGN_LOWER, -24, -12, -40},
        {0, -12, -6, -20},
        {TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_RIGHT | TEXTMESH_FLAG_ALIGN_TOP | TEXTMESH_FLAG_ALIGN_LOWER,
         -12, -6, -20},
        {TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_LOWER, 0, 0, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        m = Metrics("AB\nC", c.flags);
        EXPECT_EQ(m.lineXOffset[0], c.x0);
        EXPECT_EQ(m.lineXOffset[1], c.x1);
        EXPECT_EQ(m.lineYOffset[0], c.y0);
        EXPECT_EQ(m.lineYOffset[1], c.y0 + 20);
    }
}

TEST_F(TextLayout, TabsSpacesAndKerning) {
    // 10 x 12 + 2 x 6 = 132 wide: the tab moves the pen to 256.
    EXPECT_EQ(Metrics("AAAAAAAAAAii\tA", kLeftTop).lineWidth[0], 256 + 12);
    // 128 exactly (8 x 12 + 4 x 8 spaces) still moves on to 256.
    EXPECT_EQ(Metrics("AAAAAAAA    \t", kLeftTop).lineWidth[0], 256);
    EXPECT_EQ(Metrics("\t", kLeftTop).lineWidth[0], 128);

    TextMetrics spaces = Metrics("A  A", kLeftTop);
    EXPECT_EQ(spaces.numQuads, 2);
    EXPECT_EQ(spaces.lineWidth[0], 40);

    // The pair A-V pulls V in by 3; with small caps the next letter is
    // looked up in upper case.
    EXPECT_EQ(Metrics("AV", kLeftTop).lineWidth[0], 21);
    EXPECT_EQ(Metrics("AW", kLeftTop).lineWidth[0], 24);
    EXPECT_EQ(Metrics("Av", kLeftTop).lineWidth[0], 24);
    EXPECT_NEAR(Metrics("Av", kLeftTop | TEXTMESH_FLAG_SMALLCAPS).lineWidth[0], 9 + 12 * 0.8f, 1e-4f);

    std::vector<Point3D> pos(8);
    std::vector<TexCoord> uv(8);
    TextMetrics m = Metrics("A V", kLeftTop);
    Atlas_GenerateQuads(atlas, "A V", kLeftTop, &m, pos.data(), uv.data());
    // The space's own advance is unscaled and unkerned: V starts at 12 + 8.
    EXPECT_EQ(pos[4].x, 20);
    EXPECT_EQ(pos[0].y, 18);  // lower edge: yOffset 2 + height 16
    EXPECT_EQ(pos[2].y, 2);
    EXPECT_EQ(uv[0].v, 0.8f);
    EXPECT_EQ(uv[2].u, 0.2f);
}

TEST_F(TextLayout, SmallCapsAllCapsAndSizeControls) {
    TextMetrics m = Metrics("Ab", kLeftTop | TEXTMESH_FLAG_SMALLCAPS);
    std::vector<Point3D> pos(8);
    std::vector<TexCoord> uv(8);
    Atlas_GenerateQuads(atlas, "Ab", kLeftTop | TEXTMESH_FLAG_SMALLCAPS, &m, pos.data(), uv.data());
    EXPECT_EQ(pos[1].x - pos[0].x, 10);  // full-size A
    EXPECT_NEAR(pos[5].x - pos[4].x, 8, 1e-5f);  // B at 0.8
    EXPECT_NEAR(pos[6].y, 20 * 0.16000003f + 2 * 0.8f, 1e-4f);
    EXPECT_EQ(pos[2].y, 2);

    // All caps maps through the upper-case table, so é draws as É.
    EXPECT_EQ(Metrics("\xC3\xA9", kLeftTop | TEXTMESH_FLAG_ALLCAPS).numQuads, 1);
    EXPECT_EQ(Metrics("\xC3\xA9", kLeftTop).numQuads, 0);
    atlas->allCaps = 1;
    EXPECT_EQ(Metrics("\xC3\xA9", kLeftTop).numQuads, 1);
    atlas->allCaps = 0;

    // A vertical tab shrinks what follows; a carriage return restores it.
    EXPECT_NEAR(Metrics("A\vA\rA", kLeftTop).lineWidth[0], 12 + 9.6f + 12, 1e-4f);
}

TEST_F(TextLayout, SixteenLinesAndNoMore) {
    std::string sixteen = "A";
    for (int i = 1; i < 16; i++) sixteen += "\nA";
    EXPECT_EQ(Metrics(sixteen.c_str(), kLeftTop).numLines, 16);
    std::string seventeen = sixteen + "\nA";
    EXPECT_FATAL_CONDITION(Metrics(seventeen.c_str(), kLeftTop), "currentLine < MAX_LINEBREAKS_PER_OBJNODE");
}

TEST_F(TextLayout, CodepointsWithoutAPageAreSkipped) {
    AtlasGlyph g = {};
    g.width = 10;
    Atlas_SetGlyph(atlas, 37 * 256, &g);       // first codepoint past the pages
    Atlas_SetGlyph(atlas, 0xFFFFFFFFu, &g);    // what a negative number becomes
    EXPECT_EQ(Atlas_GetGlyph(atlas, 37 * 256), nullptr);
    EXPECT_EQ(GetAtlasGlyph(0, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(GetAtlasGlyph(0, 0x4E00), nullptr);  // beyond the 37 pages
    EXPECT_EQ(GetAtlasGlyph(0, 0x100), nullptr);   // a page with nothing stored
    EXPECT_EQ(GetAtlasGlyph(5, 'A'), nullptr);     // no such slot
    // U+1F600 has no page: the text lays out as if it were not there.
    EXPECT_EQ(Metrics("A\xF0\x9F\x98\x80" "A", kLeftTop).lineWidth[0], 24);
}

TEST(UTF8, DecodeTable) {
    struct Case {
        const char* text;
        uint32_t codepoint;
        int consumed;
    };
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"", 0, 0},
        {"\xC3", 0, 0},            // cut short by the terminator
        {"\xE2\x82", 0, 0},
        {"\xF0\x9F\x98", 0, 0},
        {"\x80\x80\x80\x80", 0, 4},  // a stray continuation byte reads as a 4-byte lead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        EXPECT_EQ(DecodeUTF8Codepoint(&cursor), c.codepoint);
        EXPECT_EQ(cursor - c.text, c.consumed);
    }
}

TEST(UTF8, UpperCaseTable) {
    const uint32_t cases[][2] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {224, 192}, {246, 214}, {247, 247},
                                 {248, 216}, {254, 222}, {255, 376}, {256, 256}, {257, 256}, {311, 310},
                                 {312, 312}, {313, 313}, {314, 315}, {328, 329}, {329, 329}, {331, 330},
                                 {375, 374}, {378, 379}, {383, 383}, {'1', '1'}};
    for (const auto& c : cases) EXPECT_EQ(ToUpperCodepoint(c[0]), c[1]) << c[0];
}
