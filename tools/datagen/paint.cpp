/*
 * Composites shapes and text into a float RGBA buffer, then rounds it to bytes. The shape methods
 * hand a signed distance to Shape, which turns it into coverage for each pixel; Text rasterises a
 * line into a mask and takes coverage from that. Both end in Over, which blends one pixel, so
 * calls stack in the order they are made: later paint covers earlier, and Shade alters just what
 * is already there.
 */
#include "datagen/paint.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace datagen {

namespace {

// The bold face of the build's free font, opened once for the whole run.
FT_Face SpriteFace() {
    // The statics give all callers one face, so a size set on it lasts until the next
    // FT_Set_Pixel_Sizes; RenderLine sets its own first.
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    if (!face) {
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, DATAGEN_BOLD_FONT_PATH, 0, &face)) {
            std::fprintf(stderr, "datagen: cannot open %s\n", DATAGEN_BOLD_FONT_PATH);
            std::exit(1);
        }
    }
    return face;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = uint8_t(s[i]);
        // The lead byte alone fixes the sequence length, so the input must be well-formed UTF-8.
        // For C3 A9, extra is 1, the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        for (int k = 1; k <= extra && i + size_t(k) < s.size(); k++) cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3Fu);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// A line of text as a coverage mask, `width` x `height` pixels, baseline at `baseline`.
struct TextMask {
    int width = 0, height = 0, baseline = 0;
    std::vector<float> cover;
};

TextMask RenderLine(const std::vector<uint32_t>& cps, int pixelSize) {
    FT_Face face = SpriteFace();
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    const int ascent = int(face->size->metrics.ascender >> 6), descent = int(-(face->size->metrics.descender >> 6));
    int penWidth = 0;
    for (uint32_t cp : cps)
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) penWidth += int(face->glyph->advance.x >> 6);
    // Leaves one spare pixel on each side, which is why the pen starts at 1 and the baseline sits
    // at ascent + 1.
    TextMask m{penWidth + 2, ascent + descent + 2, ascent + 1, {}};
    m.cover.assign(size_t(m.width) * size_t(m.height), 0.0f);
    int pen = 1;
    for (uint32_t cp : cps) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; row++)
            for (unsigned col = 0; col < g->bitmap.width; col++) {
                const int x = pen + g->bitmap_left + int(col), y = m.baseline - g->bitmap_top + int(row);
                if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
                float& c = m.cover[size_t(y) * size_t(m.width) + size_t(x)];
                c = std::max(c, float(g->bitmap.buffer[int(row) * g->bitmap.pitch + int(col)]) / 255.0f);
            }
        pen += int(g->advance.x >> 6);
    }
    return m;
}

}  // namespace

// The buffer starts transparent black. scale_ reads scaleX_ and scaleY_, so it must stay declared
// after them in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      scaleX_(float(width) / 100.0f),
      scaleY_(float(height) / 100.0f),
      scale_(std::min(scaleX_, scaleY_)),
      rgba_(size_t(width) * size_t(height) * 4, 0.0f) {}

void Canvas::Over(int x, int y, const Rgba& c, float coverage) {
    const float a = std::clamp(coverage, 0.0f, 1.0f) * c[3];
    if (a <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    const float outA = a + p[3] * (1 - a);
    // Stored colours are not premultiplied, so the weighted sum is divided by the new alpha. White
    // at a = 0.5 over opaque black gives mid grey with alpha 1; over an empty pixel it stays white
    // with alpha 0.5.
    for (int k = 0; k < 3; k++) p[k] = outA > 0 ? (c[size_t(k)] * a + p[k] * p[3] * (1 - a)) / outA : 0;
    p[3] = outA;
}

void Canvas::Shape(const std::function<float(float, float)>& distance, const Rgba& colour) {
    for (int y = 0; y < height_; y++)
        for (int x = 0; x < width_; x++) {
            const float d = distance((float(x) + 0.5f) / scaleX_, (float(y) + 0.5f) / scaleY_) * scale_;
            // Here d is in pixels, measured from the pixel's centre, so coverage falls from 1 to 0
            // over one pixel across the edge: d = 0 gives 0.5, d = 0.2 gives 0.3.
            Over(x, y, colour, 0.5f - d);
        }
}

// The half sizes are shrunk by corner and the result grown by it again, which rounds the corners.
// For a box 0..20 by 0..10 with corner 2, the point (30, 5) has qx = 12 and qy = -3, giving 12 - 2
// = 10, its gap to the right edge.
float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float corner) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - corner, hy = (y1 - y0) / 2 - corner;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // The nearest point is clamped to the segment's ends, which gives Line its round caps; a
    // zero-length segment acts as a point.
    const float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(x - x0 - t * dx, y - y0 - t * dy);
}

void Canvas::Circle(float cx, float cy, float r, const Rgba& colour) {
    Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, colour);
}

void Canvas::Ring(float cx, float cy, float r, float width, const Rgba& colour) {
    Shape([=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; }, colour);
}

void Canvas::Box(float x0, float y0, float x1, float y1, float corner, const Rgba& colour) {
    Shape([=](float x, float y) { return BoxDistance(x, y, x0, y0, x1, y1, corner); }, colour);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Rgba& colour) {
    Shape([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - width / 2; }, colour);
}

void Canvas::Polygon(const std::vector<Point2>& pts, const Rgba& colour) {
    Shape(
        [&pts](float x, float y) {
            float best = 1e9f;
            bool inside = false;
            // Each edge feeds both the nearest distance and an even-odd crossing count. With no
            // points the loop is skipped, best stays huge and nothing is painted.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point2 a = pts[i], b = pts[j];
                best = std::min(best, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
                // The first test fails for a level edge, so the division by b.y - a.y never meets
                // zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -best : best;
        },
        colour);
}

void Canvas::Text(const std::string& utf8, float cx, float cy, float height, float maxWidth, const Rgba& colour,
                  bool outline) {
    const std::vector<uint32_t> cps = DecodeUtf8(utf8);
    // DejaVu's capitals stand about 0.73 em tall.
    int pixelSize = std::max(6, int(height * scaleY_ / 0.73f + 0.5f));
    TextMask m = RenderLine(cps, pixelSize);
    const float maxPx = maxWidth * scaleX_;
    if (float(m.width) > maxPx) {
        pixelSize = std::max(6, int(float(pixelSize) * maxPx / float(m.width)));
        m = RenderLine(cps, pixelSize);
    }
    const int cap = int(float(pixelSize) * 0.73f + 0.5f);
    const int left = int(std::lround(cx * scaleX_ - float(m.width) / 2));
    // Centres the capitals, not the mask, on cy: the baseline goes half a cap height below it.
    const int top = int(std::lround(cy * scaleY_ + float(cap) / 2)) - m.baseline;
    const int r = outline ? std::max(1, pixelSize / 12) : 0;
    if (outline) {
        const Rgba dark{0.05f, 0.05f, 0.05f, colour[3]};
        // Each pixel takes the strongest coverage within a disc of radius r, and the loops overrun
        // the mask by r to hold the rim this adds. The extra r in the disc test rounds it: at r =
        // 2 the offset (1, 2) counts and (2, 2) does not.
        for (int y = -r; y < m.height + r; y++)
            for (int x = -r; x < m.width + r; x++) {
                float c = 0;
                for (int dy = -r; dy <= r; dy++)
                    for (int dx = -r; dx <= r; dx++) {
                        const int sx = x + dx, sy = y + dy;
                        if (dx * dx + dy * dy > r * r + r || sx < 0 || sy < 0 || sx >= m.width || sy >= m.height)
                            continue;
                        c = std::max(c, m.cover[size_t(sy) * size_t(m.width) + size_t(sx)]);
                    }
                Over(left + x, top + y, dark, c);
            }
    }
    for (int y = 0; y < m.height; y++)
        for (int x = 0; x < m.width; x++) Over(left + x, top + y, colour, m.cover[size_t(y) * size_t(m.width) + size_t(x)]);
}

void Canvas::Shade(const std::function<float(float, float)>& factor) {
    for (int y = 0; y < height_; y++)
        for (int x = 0; x < width_; x++) {
            const float f = factor((float(x) + 0.5f) / scaleX_, (float(y) + 0.5f) / scaleY_);
            float* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            for (int k = 0; k < 3; k++) p[k] = std::clamp(p[k] * f, 0.0f, 1.0f);
        }
}

fw::TgaImage Canvas::Image() const {
    fw::TgaImage img{width_, height_, std::vector<uint8_t>(rgba_.size())};
    for (size_t i = 0; i < rgba_.size(); i++) img.rgba[i] = uint8_t(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return img;
}

}  // namespace datagen
