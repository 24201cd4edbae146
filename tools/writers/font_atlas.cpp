/*
 * Turns a font file into a packed RGBA atlas and prints its metrics as text. RasteriseFont merges
 * plain and circled codepoints into one sorted list, renders each to an alpha bitmap, places the
 * bitmaps in rows from left to right, and copies them into the image once the height is known.
 * Kerning is read last. The whole run shares one FreeType face, whose pixel size and glyph slot
 * are changing state, so the size must be put back after a circled glyph and slot metrics read
 * before the next load.
 */
#include "writers/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace fw {

namespace {

// Owns the FreeType handles, so they are released on a throw as well as on return. The face goes
// first because it belongs to the library, and a handle still null was never opened.
struct FtLibrary {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~FtLibrary() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

// FreeType gives these metrics in 64ths of a pixel: 96 becomes 1.5.
float Px(FT_Pos v) { return float(v) / 64.0f; }

// %g keeps six significant digits and drops trailing zeros, so 48.0 prints as "48" and 2.4 as
// "2.4".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g", double(v));
    return buf;
}

// Coverage of one glyph, w * h bytes with no padding between rows; a blank glyph such as a space
// may have none.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

Bitmap RenderGlyph(FT_Face face, uint32_t cp) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 is the font's "missing glyph" shape, which would otherwise be drawn without any
    // error.
    if (index == 0) {
        char msg[64];
        std::snprintf(msg, sizeof(msg), "RasteriseFont: no glyph for U+%04X", unsigned(cp));
        throw std::runtime_error(msg);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) throw std::runtime_error("RasteriseFont: cannot render a glyph");
    const FT_GlyphSlot g = face->glyph;
    Bitmap bm{int(g->bitmap.width), int(g->bitmap.rows), {}};
    // The slot's buffer is overwritten by the next load, so the pixels are copied out. Rows are
    // stepped by pitch, which can differ from the width.
    for (int row = 0; row < bm.h; row++) {
        const uint8_t* src = g->bitmap.buffer + row * g->bitmap.pitch;
        bm.alpha.insert(bm.alpha.end(), src, src + bm.w);
    }
    return bm;
}

// A ring with a small letter centred in it.
Bitmap RenderCircled(FT_Face face, int pixelSize, uint32_t letter) {
    // At pixelSize 48 the ring is 43 pixels across, with radius 21.5 and a stroke 3.36 wide.
    const int d = pixelSize * 9 / 10;
    const float r = float(d) / 2.0f, thick = float(pixelSize) * 0.07f;
    Bitmap bm{d, d, std::vector<uint8_t>(size_t(d) * size_t(d), 0)};
    for (int y = 0; y < d; y++)
        for (int x = 0; x < d; x++) {
            float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            float dist = std::sqrt(dx * dx + dy * dy);
            // Coverage falls with distance from the middle of the stroke. At size 48 that middle
            // lies at radius 19.82: there the value is 2.18 and clamps to 1, at the outer edge
            // (21.5) it is 0.5, and from 22 outwards it is 0, which gives a soft edge one pixel
            // wide.
            float cov = thick / 2.0f - std::fabs(dist - (r - thick / 2.0f)) + 0.5f;
            bm.alpha[size_t(y) * size_t(d) + size_t(x)] = uint8_t(std::clamp(cov, 0.0f, 1.0f) * 255.0f);
        }
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize * 55 / 100)))
        throw std::runtime_error("RasteriseFont: cannot set the pixel size");
    Bitmap inner = RenderGlyph(face, letter);
    // Later glyphs and the kerning lookup use the face's current size, so the full size is
    // restored once the small letter has been copied.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    const int ox = (d - inner.w) / 2, oy = (d - inner.h) / 2;
    for (int y = 0; y < inner.h; y++)
        for (int x = 0; x < inner.w; x++) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= d || ty >= d) continue;
            uint8_t& px = bm.alpha[size_t(ty) * size_t(d) + size_t(tx)];
            // Taking the larger value keeps the ring where the letter's empty pixels lie over it.
            px = std::max(px, inner.alpha[size_t(y) * size_t(inner.w) + size_t(x)]);
        }
    return bm;
}

}  // namespace

FontAtlasImage RasteriseFont(const FontAtlasRequest& request) {
    FtLibrary ft;
    if (FT_Init_FreeType(&ft.lib)) throw std::runtime_error("RasteriseFont: cannot start FreeType");
    if (FT_New_Face(ft.lib, request.fontPath.c_str(), 0, &ft.face))
        throw std::runtime_error("RasteriseFont: cannot read " + request.fontPath);
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(request.pixelSize)))
        throw std::runtime_error("RasteriseFont: cannot set the pixel size");

    // `circled` is null for a glyph taken straight from the font; otherwise it points into the
    // request, which outlives the list.
    struct Entry {
        uint32_t cp;
        const CircledGlyph* circled;
    };
    std::vector<Entry> entries;
    for (uint32_t cp : request.codepoints) entries.push_back({cp, nullptr});
    for (const CircledGlyph& c : request.circled) entries.push_back({c.codepoint, &c});
    // Sorting puts duplicates side by side for the check below, and also gives the glyphs and
    // kerning pairs their promised order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.cp < b.cp; });
    for (size_t i = 1; i < entries.size(); i++)
        if (entries[i].cp == entries[i - 1].cp) throw std::runtime_error("RasteriseFont: a codepoint asked for twice");

    FontAtlasImage atlas;
    atlas.width = request.atlasWidth;
    const float ascender = Px(ft.face->size->metrics.ascender);
    atlas.lineHeight = Px(ft.face->size->metrics.height);
    const float px = float(request.pixelSize);

    std::vector<Bitmap> bitmaps;
    const int pad = 2;
    int penX = pad, penY = pad, rowHeight = 0;
    for (const Entry& e : entries) {
        Bitmap bm;
        AtlasGlyph glyph{};
        glyph.codepoint = e.cp;
        glyph.lineHeight = atlas.lineHeight;
        if (e.circled) {
            bm = RenderCircled(ft.face, request.pixelSize, e.circled->letter);
            // Leaves 5% of the size free on both sides and puts the ring's centre 0.365 of the
            // size above the baseline. At size 48 the offset is 2.4 and the advance 43 + 4.8 =
            // 47.8.
            glyph.xOffset = px * 0.05f;
            glyph.yOffset = ascender - px * 0.365f - float(bm.h) / 2.0f;
            glyph.xAdvance = float(bm.w) + px * 0.1f;
        } else {
            bm = RenderGlyph(ft.face, e.cp);
            // The slot still holds the glyph RenderGlyph has just loaded, so its placement can be
            // read without loading it again.
            const FT_GlyphSlot g = ft.face->glyph;
            glyph.xOffset = float(g->bitmap_left);
            glyph.yOffset = ascender - float(g->bitmap_top);
            glyph.xAdvance = Px(g->advance.x);
        }
        // Such a glyph would not fit even on a fresh row, so wrapping could not help.
        if (bm.w + 2 * pad > atlas.width) throw std::runtime_error("RasteriseFont: a glyph wider than the atlas");
        // Starts a new row below the tallest glyph of this one. In a 1024-wide atlas, a 40-wide
        // glyph at penX 990 would need 1032, so it moves to penX 2.
        if (penX + bm.w + pad > atlas.width) {
            penX = pad;
            penY += rowHeight + pad;
            rowHeight = 0;
        }
        glyph.x = penX;
        glyph.y = penY;
        glyph.width = bm.w;
        glyph.height = bm.h;
        atlas.glyphs.push_back(glyph);
        // Kept at the same index as its glyph, since the copy loop below pairs the two lists by
        // position.
        bitmaps.push_back(std::move(bm));
        penX += glyph.width + pad;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    const int needed = penY + rowHeight + pad;
    // Doubles until everything fits: 300 needed rows give 512, and exactly 256 stay 256.
    atlas.height = 1;
    while (atlas.height < needed) atlas.height *= 2;

    atlas.rgba.assign(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
    for (size_t i = 0; i < atlas.glyphs.size(); i++) {
        const AtlasGlyph& g = atlas.glyphs[i];
        for (int row = 0; row < g.height; row++)
            for (int col = 0; col < g.width; col++) {
                uint8_t* p = &atlas.rgba[(size_t(g.y + row) * size_t(atlas.width) + size_t(g.x + col)) * 4];
                // The shape lives in alpha alone: colour is white across the glyph's rectangle,
                // even where alpha is 0.
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmaps[i].alpha[size_t(row) * size_t(g.width) + size_t(col)];
            }
    }

    // Kerning between the printable ASCII characters, where it shows.
    auto kerned = [](const Entry& e) { return !e.circled && e.cp >= 32 && e.cp < 127; };
    if (FT_HAS_KERNING(ft.face)) {
        for (const Entry& a : entries) {
            if (!kerned(a)) continue;
            for (const Entry& b : entries) {
                if (!kerned(b)) continue;
                FT_Vector k;
                // Order matters in a pair, so (A, V) and (V, A) are looked up separately. Pairs
                // with no adjustment are left out; a k.x of -64 is stored as -1 pixel.
                if (FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, a.cp), FT_Get_Char_Index(ft.face, b.cp),
                                   FT_KERNING_DEFAULT, &k) == 0 &&
                    k.x != 0)
                    atlas.kerning.push_back({a.cp, b.cp, Px(k.x)});
            }
        }
    }
    return atlas;
}

std::string FontMetricsText(const FontAtlasImage& atlas) {
    std::string out = std::to_string(atlas.glyphs.size()) + " " + Num(atlas.lineHeight) + "\n";
    for (const AtlasGlyph& g : atlas.glyphs) {
        // Nine fields separated by spaces: codepoint, x, y, width, height, x offset, y offset,
        // advance and line height.
        out += std::to_string(g.codepoint) + " " + std::to_string(g.x) + " " + std::to_string(g.y) + " " +
               std::to_string(g.width) + " " + std::to_string(g.height) + " " + Num(g.xOffset) + " " +
               Num(g.yOffset) + " " + Num(g.xAdvance) + " " + Num(g.lineHeight) + "\n";
    }
    out += std::to_string(atlas.kerning.size()) + "\n";
    for (const AtlasKernPair& k : atlas.kerning)
        out += std::to_string(k.first) + " " + std::to_string(k.second) + " " + Num(k.adjust) + "\n";
    return out;
}

}  // namespace fw
