// Font and sprite atlases: one texture of glyphs with their metrics and
// kerning, text layout over UTF-8 strings, and immediate drawing of text.
#pragma once
#include <cstdint>

#include "engine/render/metaobjects.h"

constexpr int MAX_ATLASES = 2;
constexpr int MAX_LINEBREAKS_PER_OBJNODE = 16;
constexpr int ATLAS_FONT_PAGES = 37;

enum : uint32_t {
    ATLAS_FLAG_SINGLE_GLYPH = 0x01,
    ATLAS_FLAG_FONT = 0x02,
    ATLAS_FLAG_ALLCAPS = 0x08,
};

enum : uint32_t {
    TEXTMESH_FLAG_ALIGN_LEFT = 0x02,
    TEXTMESH_FLAG_ALIGN_RIGHT = 0x04,
    TEXTMESH_FLAG_ALIGN_TOP = 0x08,
    TEXTMESH_FLAG_ALIGN_LOWER = 0x10,
    TEXTMESH_FLAG_ALLCAPS = 0x80,
    TEXTMESH_FLAG_SMALLCAPS = 0x100,
};

struct AtlasGlyph {
    float width, height;
    float xOffset, yOffset;
    float xAdvance;
    float lineHeight;
    float leftU, topV, rightU, lowerV;
    uint16_t kernTableOffset;
    uint16_t numKernPairs;
};

struct Atlas {
    char name[32];
    MOMaterialObject* material;
    int32_t textureWidth, textureHeight;
    float lineHeight;
    uint32_t numPages;
    AtlasGlyph** pages;
    uint16_t* kernPairs;
    float* kernTracking;
    uint8_t isFont;
    uint8_t allCaps;
};

struct TextMetrics {
    int32_t numQuads;
    int32_t numLines;
    float maxWidth;
    float totalHeight;
    float lineWidth[MAX_LINEBREAKS_PER_OBJNODE];
    float lineHeight[MAX_LINEBREAKS_PER_OBJNODE];
    float lineXOffset[MAX_LINEBREAKS_PER_OBJNODE];
    float lineYOffset[MAX_LINEBREAKS_PER_OBJNODE];
};

extern Atlas* gAtlases[MAX_ATLASES];

void LoadSpriteAtlas(int slot, const char* name, uint32_t flags);
Atlas* Atlas_Load(const char* name, uint32_t flags);
void DisposeAtlas(int slot);
// Frees an atlas record and everything it holds (also a half-built one).
void FreeAtlasRecord(Atlas* atlas);
void DisposeAllAtlases();

void Atlas_SetGlyph(Atlas* atlas, uint32_t codepoint, const AtlasGlyph* glyph);
const AtlasGlyph* GetAtlasGlyph(int slot, uint32_t codepoint);
const AtlasGlyph* Atlas_GetGlyph(const Atlas* atlas, uint32_t codepoint);
float Atlas_GetKerning(const Atlas* atlas, const AtlasGlyph* glyph, const char* rest, uint32_t flags);

void ComputeMetrics(const Atlas* atlas, const char* text, uint32_t flags, TextMetrics* metrics);
void Atlas_GenerateQuads(const Atlas* atlas, const char* text, uint32_t flags, const TextMetrics* metrics,
                         Point3D* positions, TexCoord* uvs);
void Atlas_ImmediateDraw(int slot, const char* text, uint32_t flags);
void Atlas_DrawString(int slot, const char* text, float x, float y, float scaleX, float scaleY, uint32_t flags);

// Decodes one codepoint and advances the cursor; a zero byte (also in place
// of a continuation byte) gives 0 and leaves the cursor where it is.
uint32_t DecodeUTF8Codepoint(const char** cursor);
uint32_t ToUpperCodepoint(uint32_t codepoint);
