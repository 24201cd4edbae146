// Glyph storage, text layout, quad generation and immediate text drawing.
#include "engine/render/atlas.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

// Each slot owns its atlas, and null means the slot is free.
Atlas* gAtlases[MAX_ATLASES] = {};

namespace {

constexpr int kImmediateQuads = 1024;
constexpr float kSmallCapsDrop = 0.16000003f;
constexpr float kSmallCapsScale = 0.8f;

// Shared by all immediate drawing, four corners a quad; each Atlas_ImmediateDraw overwrites the
// last one's contents.
Point3D gImmediatePositions[kImmediateQuads * 4];
TexCoord gImmediateUVs[kImmediateQuads * 4];

// Tab stops lie 128 units apart. The added 1 carries a position already on a stop to the next one:
// 0 gives 128, and 128 gives 256.
inline float NextTabStop(float x) { return std::ceil((x + 1) / 128.0f) * 128.0f; }

}  // namespace

// The lead byte tells the length and holds the top bits, and each continuation byte adds six more.
// The bytes C3 A9 give 3 << 6 | 0x29, which is 0xE9.
uint32_t DecodeUTF8Codepoint(const char** cursor) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
    uint32_t b0 = p[0];
    if (b0 == 0) return 0;
    int length;
    uint32_t cp;
    if (b0 < 0x80) {
        length = 1;
        cp = b0;
    } else if (b0 >= 0xC0 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else {
        length = 4;
        cp = b0 & 0x07;
    }
    // A zero byte where a continuation belongs ends the string here, so the
    // decoder never reads past the terminator.
    for (int i = 1; i < length; i++) {
        if (p[i] == 0) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    *cursor += length;
    return cp;
}

uint32_t ToUpperCodepoint(uint32_t c) {
    // 247 is left out because it is the division sign, which has no capital.
    if ((c >= 97 && c <= 122) || (c >= 224 && c <= 246) || (c >= 248 && c <= 254)) return c - 32;
    // This letter's capital lies outside Latin-1, so subtracting 32 would not reach it.
    if (c == 255) return 376;
    if ((c >= 256 && c <= 311) || (c >= 330 && c <= 375)) return c & ~1u;
    if ((c >= 313 && c <= 328) || (c >= 377 && c <= 382)) return c | 1u;
    return c;
}

// Glyphs are kept in pages of 256, allocated when their first glyph is stored: codepoint 0x153
// goes to page 1, entry 0x53. The glyph is copied, so the caller's record may be temporary.
void Atlas_SetGlyph(Atlas* atlas, uint32_t codepoint, const AtlasGlyph* glyph) {
    uint32_t page = codepoint >> 8;
    if (page >= atlas->numPages) {
        SDL_Log("WARNING: codepoint 0x%x exceeds supported maximum (0x%x)\n", codepoint, atlas->numPages * 256 - 1);
        return;
    }
    if (!atlas->pages[page]) {
        // Zeroed memory gives the codepoints that are never set no width and no kerning pairs.
        atlas->pages[page] = static_cast<AtlasGlyph*>(AllocPtrClear(int32_t(256 * sizeof(AtlasGlyph))));
        GAME_ASSERT(atlas->pages[page]);
    }
    atlas->pages[page][codepoint & 0xFF] = *glyph;
}

// Null means that the whole page is absent. A codepoint without a glyph on an existing page
// returns a zeroed record, so callers must also look at its width.
const AtlasGlyph* Atlas_GetGlyph(const Atlas* atlas, uint32_t codepoint) {
    uint32_t page = codepoint >> 8;
    if (page >= atlas->numPages || !atlas->pages[page]) return nullptr;
    return &atlas->pages[page][codepoint & 0xFF];
}

const AtlasGlyph* GetAtlasGlyph(int slot, uint32_t codepoint) {
    if (slot < 0 || slot >= MAX_ATLASES || !gAtlases[slot]) return nullptr;
    return Atlas_GetGlyph(gAtlases[slot], codepoint);
}

// Looks up the spacing between a glyph and the character that follows it. The pointer to the rest
// of the text is a copy, so the caller's cursor does not move. The following character is
// capitalised under the same flags as the drawn text, because the pairs are matched by the
// codepoint shown.
float Atlas_GetKerning(const Atlas* atlas, const AtlasGlyph* glyph, const char* rest, uint32_t flags) {
    if (!glyph->numKernPairs || !atlas->kernPairs) return 0;
    uint32_t next = DecodeUTF8Codepoint(&rest);
    if (atlas->allCaps || (flags & (TEXTMESH_FLAG_ALLCAPS | TEXTMESH_FLAG_SMALLCAPS))) next = ToUpperCodepoint(next);
    const uint16_t* block = atlas->kernPairs + glyph->kernTableOffset;
    int n = glyph->numKernPairs;
    // Handles the end of the text, where next is 0 and stored pairs start at 1. It also keeps
    // codepoints above 0xFFFF from being cut to 16 bits in the search below and matching a wrong
    // pair.
    if (next < block[0] || next > block[n - 1]) return 0;
    // Depends on each glyph's block being in ascending order, which ParseKerning checks.
    const uint16_t* found = std::lower_bound(block, block + n, uint16_t(next));
    if (found == block + n || *found != next) return 0;
    // The two arrays run in parallel, so a match at position 2 of a block starting at 10 has its
    // tracking at 12.
    return atlas->kernTracking[glyph->kernTableOffset + (found - block)];
}

// The first of two passes over the text: it measures the lines, counts the quads and derives where
// each line starts. Atlas_GenerateQuads needs these results for the same text and flags, so a
// change to how characters are handled here usually needs its counterpart there.
void ComputeMetrics(const Atlas* atlas, const char* text, uint32_t flags, TextMetrics* m) {
    *m = {};
    m->numLines = 1;
    int line = 0;
    float s = 1;
    const char* cursor = text;
    uint32_t cp;
    while ((cp = DecodeUTF8Codepoint(&cursor)) != 0) {
        if (atlas->isFont) {
            switch (cp) {
                case '\t':
                    m->lineWidth[line] = NextTabStop(m->lineWidth[line]);
                    continue;
                case '\n': {
                    // Closes the line: its width and height go into the totals before the next one
                    // starts from zero.
                    m->maxWidth = std::max(m->maxWidth, m->lineWidth[line]);
                    m->totalHeight += m->lineHeight[line];
                    int currentLine = line + 1;
                    // The metrics hold 16 lines, so a sixteenth line break stops here before it
                    // would index past the arrays.
                    GAME_ASSERT(currentLine < MAX_LINEBREAKS_PER_OBJNODE);
                    line = currentLine;
                    m->lineWidth[line] = 0;
                    m->lineHeight[line] = 0;
                    continue;
                }
                case '\v':
                    // Repeated shifts multiply, 0.8 and then 0.64, until a carriage return sets
                    // the scale back to 1.
                    s *= kSmallCapsScale;
                    continue;
                case '\r':
                    s = 1;
                    continue;
                default:
                    break;
            }
            if (flags & TEXTMESH_FLAG_SMALLCAPS) {
                uint32_t u = ToUpperCodepoint(cp);
                // A character that differs from its capital is shown as the smaller capital;
                // digits, punctuation and real capitals stay at full size.
                s = (u == cp) ? 1 : kSmallCapsScale;
                cp = u;
            } else if ((flags & TEXTMESH_FLAG_ALLCAPS) || atlas->allCaps) {
                cp = ToUpperCodepoint(cp);
            }
        }

        const AtlasGlyph* g = Atlas_GetGlyph(atlas, cp);
        if (!g) continue;

        if (atlas->isFont) {
            m->lineWidth[line] += (Atlas_GetKerning(atlas, g, cursor, flags) + g->xAdvance) * s;
            m->lineHeight[line] = std::max(m->lineHeight[line], atlas->lineHeight);
        } else {
            m->lineWidth[line] += (1 + g->xAdvance) * s;
            m->lineHeight[line] = std::max(m->lineHeight[line], g->lineHeight);
        }
        // Glyphs without width, such as a space, take up room in the line but need no quad.
        if (g->width > 0) m->numQuads++;
    }

    // The last line has no line break to close it, so it is added here.
    m->maxWidth = std::max(m->maxWidth, m->lineWidth[line]);
    m->numLines = line + 1;
    m->totalHeight += m->lineHeight[line];

    uint32_t hAlign = flags & (TEXTMESH_FLAG_ALIGN_LEFT | TEXTMESH_FLAG_ALIGN_RIGHT);
    uint32_t vAlign = flags & (TEXTMESH_FLAG_ALIGN_TOP | TEXTMESH_FLAG_ALIGN_LOWER);
    for (int i = 0; i < m->numLines; i++) {
        if (hAlign == TEXTMESH_FLAG_ALIGN_LEFT)
            m->lineXOffset[i] = 0;
        else if (hAlign == TEXTMESH_FLAG_ALIGN_RIGHT)
            m->lineXOffset[i] = -m->lineWidth[i];
        else
            m->lineXOffset[i] = -m->lineWidth[i] / 2;
    }
    float y;
    if (vAlign == TEXTMESH_FLAG_ALIGN_TOP)
        y = 0;
    else if (vAlign == TEXTMESH_FLAG_ALIGN_LOWER)
        y = -m->totalHeight;
    else
        y = -m->totalHeight / 2;
    // Lines are stacked downwards: two centred lines of height 20 start at -20 and 0.
    for (int i = 0; i < m->numLines; i++) {
        m->lineYOffset[i] = y;
        y += m->lineHeight[i];
    }
}

// The second pass: moves a pen through the text and writes four corners for each visible glyph.
// Both output arrays need room for four times numQuads entries.
void Atlas_GenerateQuads(const Atlas* atlas, const char* text, uint32_t flags, const TextMetrics* m,
                         Point3D* positions, TexCoord* uvs) {
    int line = 0;
    float x = m->lineXOffset[0], y = m->lineYOffset[0], s = 1;
    int quad = 0;
    const char* cursor = text;
    uint32_t cp;
    while ((cp = DecodeUTF8Codepoint(&cursor)) != 0) {
        if (atlas->isFont) {
            switch (cp) {
                case '\t':
                    x = NextTabStop(x);
                    continue;
                case '\n':
                    // The line index is held to the measured lines, so the offsets read below were
                    // filled in by ComputeMetrics.
                    if (line + 1 < m->numLines) line++;
                    x = m->lineXOffset[line];
                    y = m->lineYOffset[line];
                    s = 1;
                    continue;
                case '\v':
                    // Moves smaller letters down by 0.16 of the line height, 8 units for a height
                    // of 50.
                    y += atlas->lineHeight * kSmallCapsDrop;
                    s *= kSmallCapsScale;
                    continue;
                case '\r':
                    y = m->lineYOffset[line];
                    s = 1;
                    continue;
                default:
                    break;
            }
            if (flags & TEXTMESH_FLAG_SMALLCAPS) {
                uint32_t u = ToUpperCodepoint(cp);
                if (u == cp) {
                    y = m->lineYOffset[line];
                    s = 1;
                } else {
                    // Computed from the line's start for each letter, so the drop does not add up
                    // along a word.
                    y = m->lineYOffset[line] + atlas->lineHeight * kSmallCapsDrop;
                    s = kSmallCapsScale;
                }
                cp = u;
            } else if ((flags & TEXTMESH_FLAG_ALLCAPS) || atlas->allCaps) {
                cp = ToUpperCodepoint(cp);
            }
        }

        const AtlasGlyph* g = Atlas_GetGlyph(atlas, cp);
        if (!g) continue;
        if (g->width <= 0) {
            x += g->xAdvance;
            continue;
        }
        // Stops before writing past the arrays the caller sized by numQuads.
        if (quad >= m->numQuads) break;

        float left = x + g->xOffset * s;
        float top = y + g->yOffset * s;
        float right = left + g->width * s;
        float lower = top + g->height * s;
        Point3D* p = positions + quad * 4;
        TexCoord* t = uvs + quad * 4;
        // Corners run lower left, lower right, top right, top left, and the texture coordinates
        // follow the same order. Y grows downwards, so the lower edge has the larger value.
        p[0] = {left, lower, 0};
        p[1] = {right, lower, 0};
        p[2] = {right, top, 0};
        p[3] = {left, top, 0};
        t[0] = {g->leftU, g->lowerV};
        t[1] = {g->rightU, g->lowerV};
        t[2] = {g->rightU, g->topV};
        t[3] = {g->leftU, g->topV};
        quad++;

        // The cursor is already past this glyph, so it points at the character to kern against.
        float kerning = atlas->isFont ? Atlas_GetKerning(atlas, g, cursor, flags) : 0;
        x += (g->xAdvance + kerning) * s;
    }
}

void Atlas_ImmediateDraw(int groupNum, const char* text, uint32_t flags) {
    // The cast turns a negative slot into a huge number, so one comparison rejects both ends of
    // the range.
    GAME_ASSERT((size_t)groupNum < (size_t)MAX_ATLASES);
    const Atlas* font = gAtlases[groupNum];
    GAME_ASSERT(font);

    TextMetrics m;
    ComputeMetrics(font, text, flags, &m);
    // Checked before any quad is written, because the static arrays are of fixed size. The largest
    // text accepted has 1023 quads.
    if (m.numQuads >= kImmediateQuads) ShowFatalAlert("Can't draw this many quads in immediate mode!");
    Atlas_GenerateQuads(font, text, flags, &m, gImmediatePositions, gImmediateUVs);

    if (gDebugMode > 1) {
        // Outlines the measured box from the first line's corner, which shows the layout's width
        // and height.
        float x0 = m.lineXOffset[0], y0 = m.lineYOffset[0];
        OGL_PushState();
        OGL_Disable(GL_TEXTURE_2D);
        glBegin(GL_LINE_LOOP);
        glColor4f(1, 1, 1, 1);
        glVertex2f(x0, y0);
        glVertex2f(x0 + m.maxWidth, y0);
        glColor4f(0, 0.5f, 1, 1);
        glVertex2f(x0 + m.maxWidth, y0 + m.totalHeight);
        glVertex2f(x0, y0 + m.totalHeight);
        glEnd();
        OGL_PopState();
    }

    // Has to come before glBegin, as GL does not allow textures to be bound between glBegin and
    // glEnd.
    MO_DrawMaterial(font->material);
    glBegin(GL_QUADS);
    for (int i = 0; i < m.numQuads * 4; i++) {
        glTexCoord2f(gImmediateUVs[i].u, gImmediateUVs[i].v);
        glVertex3f(gImmediatePositions[i].x, gImmediatePositions[i].y, gImmediatePositions[i].z);
    }
    glEnd();
    gTriangleCount += 2 * m.numQuads;
}

void Atlas_DrawString(int slot, const char* text, float x, float y, float scaleX, float scaleY, uint32_t flags) {
    OGL_PushState();
    // The move comes before the scale, so the text grows around (x, y) and the position itself is
    // not scaled.
    glTranslatef(x, y, 0);
    glScalef(scaleX, scaleY, 1);
    Atlas_ImmediateDraw(slot, text, flags);
    OGL_PopState();
}

void DisposeAtlas(int slot) {
    GAME_ASSERT(slot >= 0 && slot < MAX_ATLASES);
    // A free slot is accepted, which lets DisposeAllAtlases go through all slots and be called
    // more than once.
    if (!gAtlases[slot]) return;
    FreeAtlasRecord(gAtlases[slot]);
    gAtlases[slot] = nullptr;
}

// Each pointer is tested because loading may have stopped at any step. The pages go before the
// table that points to them, and the record goes last.
void FreeAtlasRecord(Atlas* atlas) {
    if (atlas->material) MO_DisposeObjectReference(atlas->material);
    if (atlas->pages) {
        for (uint32_t i = 0; i < atlas->numPages; i++)
            if (atlas->pages[i]) SafeDisposePtr(atlas->pages[i]);
        SafeDisposePtr(atlas->pages);
    }
    if (atlas->kernPairs) SafeDisposePtr(atlas->kernPairs);
    if (atlas->kernTracking) SafeDisposePtr(atlas->kernTracking);
    SafeDisposePtr(atlas);
}

void DisposeAllAtlases() {
    for (int i = 0; i < MAX_ATLASES; i++) DisposeAtlas(i);
}
