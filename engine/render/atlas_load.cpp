// Loading an atlas: its texture and its metrics text with glyphs and kerning.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/memory.h"

namespace {

// Walks a text one line at a time; a line ends at LF, CR or CR LF.
struct LineReader {
    // The text is bounded by end, so it needs no terminating zero.
    const char* p;
    const char* end;
    // Holds 511 characters and a terminating zero.
    char line[512];

    // Copies the next line into `line`; false at the end of the text.
    bool next() {
        // The buffer is emptied at the end, so a caller that ignores the result parses an empty
        // line and not the previous one again.
        if (p >= end) {
            line[0] = 0;
            return false;
        }
        const char* start = p;
        while (p < end && *p != '\n' && *p != '\r') p++;
        size_t n = size_t(p - start);
        // The rest of an overlong line is dropped, since p already stands at its end.
        if (n >= sizeof(line)) n = sizeof(line) - 1;
        std::memcpy(line, start, n);
        line[n] = 0;
        if (p < end && *p == '\r') {
            p++;
            // Takes CR LF as one ending; otherwise each such line would be followed by an empty
            // one.
            if (p < end && *p == '\n') p++;
        } else if (p < end && *p == '\n') {
            p++;
        }
        return true;
    }
};

// Frees the metrics text however loading ends.
struct TextGuard {
    Ptr text = nullptr;
    ~TextGuard() {
        if (text) SafeDisposePtr(text);
    }
};

// Releases a half-built atlas when a fatal check unwinds out of loading.
struct AtlasGuard {
    // Set to null once loading has succeeded, which leaves the atlas to the caller.
    Atlas* atlas = nullptr;
    ~AtlasGuard() {
        if (atlas) FreeAtlasRecord(atlas);
    }
};

// Reads a count and then one pair a line: first codepoint, second codepoint, tracking. Each first
// glyph gets the start and length of its block in two parallel arrays. The pairs 65 86, 65 87 and
// 84 65 give glyph 65 offset 0 and length 2, and glyph 84 offset 2 and length 1. A missing or
// unreadable count means no kerning.
void ParseKerning(Atlas* atlas, LineReader& lines) {
    if (!lines.next()) return;
    int nPairs = 0;
    if (std::sscanf(lines.line, "%d", &nPairs) != 1) return;
    // Glyphs keep their offset and pair count in 16 bits.
    GAME_ASSERT(nPairs < 65535);
    GAME_ASSERT(!atlas->kernPairs);
    GAME_ASSERT(!atlas->kernTracking);
    if (nPairs <= 0) return;
    atlas->kernPairs = static_cast<uint16_t*>(AllocPtrClear(int32_t(sizeof(uint16_t)) * nPairs));
    atlas->kernTracking = static_cast<float*>(AllocPtrClear(int32_t(sizeof(float)) * nPairs));
    GAME_ASSERT(atlas->kernPairs && atlas->kernTracking);

    // Counts stored pairs, while the loop counts lines. Skipped lines leave no gap, so a glyph's
    // block stays contiguous.
    int i = 0;
    for (int pair = 0; pair < nPairs; pair++) {
        // If the text ends early the line is empty, and the argument check below fails.
        lines.next();
        long codepoint1 = 0, codepoint2 = 0;
        float tracking = 0;
        int nArgs = std::sscanf(lines.line, "%ld %ld %f", &codepoint1, &codepoint2, &tracking);
        GAME_ASSERT(nArgs == 3);
        GAME_ASSERT(codepoint1 != 0);
        GAME_ASSERT(codepoint2 != 0);
        if (codepoint1 < 0 || codepoint2 < 0 || codepoint1 > 0xFFFF || codepoint2 > 0xFFFF) continue;
        AtlasGlyph* g = const_cast<AtlasGlyph*>(Atlas_GetGlyph(atlas, uint32_t(codepoint1)));
        if (!g) continue;
        if (g->numKernPairs > 0) {
            // Atlas_GetKerning searches the block by halves, so the second codepoints must
            // strictly rise; a duplicate fails too.
            GAME_ASSERT_MESSAGE(codepoint2 > atlas->kernPairs[g->kernTableOffset + g->numKernPairs - 1],
                                "kern data not sorted");
        } else {
            GAME_ASSERT(g->kernTableOffset == 0);
            g->kernTableOffset = uint16_t(i);
        }
        // A glyph's pairs must follow one another. If glyph A has pair 0 and glyph B pair 1,
        // another pair for A at 2 fails, as A's length is 1 and not 2.
        GAME_ASSERT_MESSAGE(g->numKernPairs == i - g->kernTableOffset, "kern pair blocks aren't contiguous");
        int kernTableOffset = i;
        GAME_ASSERT(kernTableOffset < 65535);
        atlas->kernPairs[i] = uint16_t(codepoint2);
        atlas->kernTracking[i] = tracking;
        g->numKernPairs++;
        i++;
    }
}

// Expects a line with the glyph count and line height, then one line a glyph, then the kerning of
// a font. The texture's size must already be set, because the texture coordinates are divided by
// it.
void ParseMetrics(Atlas* atlas, const char* text, int32_t size) {
    LineReader lines = {text, text + size, {}};
    lines.next();
    int numGlyphs = 0;
    float lineHeight = 0;
    int nArgs = std::sscanf(lines.line, "%d %f", &numGlyphs, &lineHeight);
    GAME_ASSERT(nArgs == 2);
    atlas->lineHeight = lineHeight;

    const float tw = float(atlas->textureWidth), th = float(atlas->textureHeight);
    for (int i = 0; i < numGlyphs; i++) {
        lines.next();
        long codepoint = 0;
        float x, y, w, h, xo, yo, adv, lh;
        nArgs = std::sscanf(lines.line, "%ld %f %f %f %f %f %f %f %f", &codepoint, &x, &y, &w, &h, &xo, &yo, &adv, &lh);
        GAME_ASSERT(nArgs == 9);
        // Codepoints the atlas has no page for are skipped, never stored.
        if (codepoint < 0 || codepoint >= long(atlas->numPages) * 256) {
            SDL_Log("WARNING: codepoint 0x%lx exceeds supported maximum (0x%x)\n", codepoint,
                    atlas->numPages * 256 - 1);
            continue;
        }
        AtlasGlyph g = {};
        g.width = w;
        g.height = h;
        g.xOffset = xo;
        g.yOffset = yo;
        g.xAdvance = adv;
        g.lineHeight = lh;
        g.leftU = x / tw;
        g.rightU = (x + w) / tw;
        // Glyph positions are measured from the top of the picture, while V is 1 there. In a
        // texture 256 high, a glyph at y 64 with height 32 spans V from 0.75 down to 0.625.
        g.topV = 1 - y / th;
        g.lowerV = 1 - (y + h) / th;
        Atlas_SetGlyph(atlas, uint32_t(codepoint), &g);
    }
    // Must come after the glyphs, since each pair is attached to a glyph already stored.
    if (atlas->isFont) ParseKerning(atlas, lines);
}

}  // namespace

// Builds the record, its texture and its glyphs, and returns an atlas that the caller must release
// with FreeAtlasRecord.
Atlas* Atlas_Load(const char* name, uint32_t flags) {
    AtlasGuard guard;
    Atlas* atlas = static_cast<Atlas*>(AllocPtrClear(sizeof(Atlas)));
    GAME_ASSERT(atlas);
    // From here on, an exception releases whatever has been built so far.
    guard.atlas = atlas;
    if (flags & ATLAS_FLAG_FONT) {
        atlas->isFont = 1;
        atlas->allCaps = (flags & ATLAS_FLAG_ALLCAPS) ? 1 : 0;
        // 37 pages cover codepoints up to 0x24FF; the single page of a sprite atlas covers 0 to
        // 255.
        atlas->numPages = ATLAS_FONT_PAGES;
    } else {
        atlas->numPages = 1;
    }
    // Starts as null pointers, which Atlas_SetGlyph takes as pages still to be allocated.
    atlas->pages = static_cast<AtlasGlyph**>(AllocPtrClear(int32_t(sizeof(AtlasGlyph*) * atlas->numPages)));
    GAME_ASSERT(atlas->pages);
    std::snprintf(atlas->name, sizeof(atlas->name), "%s", name);

    char path[256];
    std::snprintf(path, sizeof(path), "%s.tga", name);
    int w = 0, h = 0;
    DataFileScope textureScope(path);
    GLuint texture = OGL_TextureMap_LoadTGA(path, &w, &h);
    atlas->textureWidth = w;
    atlas->textureHeight = h;
    GAME_ASSERT(atlas->textureWidth != 0);
    GAME_ASSERT(atlas->textureHeight != 0);

    MOMaterialData m = {};
    // Clamping keeps filtering at a glyph on the texture's edge from picking up texels of the
    // opposite edge.
    m.flags = MO_MATERIAL_TEXTURED | MO_MATERIAL_ALWAYSBLEND | MO_MATERIAL_CLAMPU | MO_MATERIAL_CLAMPV;
    m.diffuseColor = {1, 1, 1, 1};
    m.numMipmaps = 1;
    m.width = uint32_t(w);
    m.height = uint32_t(h);
    m.srcPixelFormat = GL_RGBA;
    m.destPixelFormat = GL_RGBA;
    m.textureName[0] = texture;
    atlas->material = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));

    // The whole picture becomes glyph 1, so a text holding the byte 1 draws it, and no metrics
    // file is read.
    if (flags & ATLAS_FLAG_SINGLE_GLYPH) {
        AtlasGlyph g = {};
        g.width = float(w);
        g.height = float(h);
        g.xAdvance = float(w);
        g.lineHeight = float(h);
        g.leftU = 0;
        g.rightU = 1;
        g.topV = 1;
        g.lowerV = 0;
        Atlas_SetGlyph(atlas, 1, &g);
    } else {
        std::snprintf(path, sizeof(path), "%s.txt", name);
        TextGuard data;
        int32_t size = 0;
        DataFileScope metricsScope(path);
        data.text = LoadDataFile(path, &size);
        GAME_ASSERT_MESSAGE(data.text, "data");
        ParseMetrics(atlas, data.text, size);
    }
    // Disarms the guard; without this the returned atlas would already be freed.
    guard.atlas = nullptr;
    return atlas;
}

void LoadSpriteAtlas(int slot, const char* name, uint32_t flags) {
    GAME_ASSERT(slot >= 0 && slot < MAX_ATLASES);
    // An atlas already in the slot under this name is kept, and the flags are not compared.
    if (gAtlases[slot] && std::strncmp(gAtlases[slot]->name, name, sizeof(gAtlases[slot]->name)) == 0) return;
    // The old atlas goes first, so if loading fails the slot is left empty.
    DisposeAtlas(slot);
    if (gAtlases[slot]) ShowFatalAlert("Sprite group already loaded!");
    gAtlases[slot] = Atlas_Load(name, flags);
}
