#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

// A cheap repeatable jitter for placing strands and spots.
float Jitter(int i, int salt) { return std::fmod(std::fabs(std::sin(float(i * 12.9898f + salt * 78.233f)) * 43758.55f), 1.0f); }

// Fences repeat along their length, so what crosses the right edge is drawn
// again at the left.
template <typename F>
void Wrapped(F draw) {
    draw(0.0f);
    draw(-100.0f);
    draw(100.0f);
}

}  // namespace

// The tall wall of the global fences: courses of brick under a stone coping.
void PaintBrickWall(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.55f, 0.52f, 0.48f, 1});
    for (int row = 0; row < 9; row++) {
        const float y0 = 10 + 10 * float(row);
        for (int k = -1; k < 5; k++) {
            const float x0 = 25 * float(k) + (row % 2 ? 12.5f : 0) + 1;
            const float shade = 0.85f + 0.3f * Jitter(row * 7 + k + 2, 3);
            c.Box(x0, y0 + 1, x0 + 23, y0 + 9, 1, {0.62f * shade, 0.27f * shade, 0.18f * shade, 1});
        }
    }
    c.Box(0, 0, 100, 10, 0, {0.7f, 0.68f, 0.63f, 1});
    c.Box(0, 8.5f, 100, 10, 0, {0.35f, 0.33f, 0.3f, 1});
}

// Tall garden grass: blades from the foot to ragged tips against the sky.
void PaintGrassHedge(Canvas& c) {
    c.Box(0, 70, 100, 100, 0, {0.16f, 0.36f, 0.1f, 1});
    for (int i = 0; i < 34; i++) {
        const float x = 3 * float(i) + 2 * Jitter(i, 1), top = 8 + 40 * Jitter(i, 2), lean = 10 * (Jitter(i, 3) - 0.5f);
        const Rgba blade{0.2f + 0.2f * Jitter(i, 4), 0.5f + 0.25f * Jitter(i, 5), 0.15f, 1};
        Wrapped([&](float dx) { c.Line(x + dx, 100, x + dx + lean, top, 3.2f, blade); });
    }
}

// The snake's hide: rows of overlapping scales, dark-edged, yellow underneath.
void PaintSnakeSkin(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.12f, 0.3f, 0.1f, 1});
    for (int row = 0; row < 11; row++)
        for (int k = -1; k < 9; k++) {
            const float x = 12.5f * float(k) + (row % 2 ? 6.25f : 0), y = 10 * float(row);
            const float belly = std::fabs(y - 50) < 15 ? 1.0f : 0.0f;
            const Rgba scale = Mix({0.3f, 0.6f, 0.2f, 1}, {0.85f, 0.78f, 0.3f, 1}, belly);
            Ellipse(c, x, y, 7, 7, 0, {0.08f, 0.2f, 0.06f, 1});
            Ellipse(c, x, y - 1, 5.5f, 5.5f, 0, scale);
        }
}

// A berry bush: leaves from the foot up, the berries shining in them.
void PaintBerryBush(Canvas& c) {
    for (int i = 0; i < 40; i++) {
        const float x = 100 * Jitter(i, 1), y = 30 + 70 * Jitter(i, 2);
        const Rgba leaf{0.15f + 0.15f * Jitter(i, 3), 0.42f + 0.2f * Jitter(i, 4), 0.12f, 1};
        Wrapped([&](float dx) { Ellipse(c, x + dx, y, 11, 6, Jitter(i, 5) * 3, leaf); });
    }
    for (int i = 0; i < 12; i++) {
        const float x = 100 * Jitter(i, 7), y = 40 + 50 * Jitter(i, 8);
        Wrapped([&](float dx) {
            OutlinedCircle(c, x + dx, y, 5, {0.75f, 0.08f, 0.2f, 1}, 1.2f);
            c.Circle(x + dx - 1.5f, y - 1.5f, 1.5f, {1, 0.7f, 0.75f, 1});
        });
    }
}

// The dog's long hairs: wavy translucent strands rising from a dense foot.
void PaintLongHairs(Canvas& c) {
    for (int i = 0; i < 22; i++) {
        const float x = 4.6f * float(i), phase = 6 * Jitter(i, 1), top = 4 + 20 * Jitter(i, 2);
        const Rgba hair{0.62f + 0.2f * Jitter(i, 3), 0.45f + 0.15f * Jitter(i, 3), 0.25f, 0.85f};
        for (int s = 0; s < 10; s++) {
            const float y0 = 100 - (100 - top) * float(s) / 10, y1 = 100 - (100 - top) * float(s + 1) / 10;
            Wrapped([&](float dx) {
                c.Line(x + dx + 4 * std::sin(phase + 0.06f * y0), y0, x + dx + 4 * std::sin(phase + 0.06f * y1), y1, 1.8f, hair);
            });
        }
    }
}

// Curled hairs piled into a clump.
void PaintCurlyHairs(Canvas& c) {
    c.Box(0, 80, 100, 100, 0, {0.35f, 0.24f, 0.14f, 1});
    for (int i = 0; i < 30; i++) {
        const float x = 100 * Jitter(i, 1), y = 25 + 65 * Jitter(i, 2), r = 6 + 6 * Jitter(i, 3);
        const Rgba hair{0.55f + 0.25f * Jitter(i, 4), 0.38f + 0.15f * Jitter(i, 4), 0.2f, 0.9f};
        Wrapped([&](float dx) { c.Ring(x + dx, y, r, 1.8f, hair); });
    }
}

// A low tuft of fur the hero can hop over.
void PaintFurTuft(Canvas& c) {
    c.Box(0, 55, 100, 100, 0, {0.42f, 0.3f, 0.18f, 1});
    for (int i = 0; i < 40; i++) {
        const float x = 2.5f * float(i), top = 25 + 25 * Jitter(i, 1), lean = 12 * (Jitter(i, 2) - 0.5f);
        const Rgba fur{0.6f + 0.2f * Jitter(i, 3), 0.45f + 0.1f * Jitter(i, 3), 0.28f, 1};
        Wrapped([&](float dx) { c.Line(x + dx, 100, x + dx + lean, top, 2.4f, fur); });
    }
}

// A wall of stacked letter blocks in bright colours. A fence shows its
// picture from both sides, mirrored from one, so its letters are ones that
// read the same either way round.
void PaintToyBlocks(Canvas& c) {
    static const Rgba kColours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.95f, 0.8f, 0.15f, 1},
                                    {0.25f, 0.7f, 0.3f, 1}};
    static const char* const kLetters[] = {"A", "H", "O", "X"};
    for (int row = 0; row < 2; row++)
        for (int k = 0; k < 2; k++) {
            const int n = (row * 2 + k + row) % 4;
            const float x0 = 50 * float(k), y0 = 50 * float(row);
            c.Box(x0 + 1, y0 + 1, x0 + 49, y0 + 49, 4, Mix(kColours[n], {0, 0, 0, 1}, 0.45f));
            c.Box(x0 + 4, y0 + 4, x0 + 46, y0 + 46, 3, kColours[n]);
            c.Text(kLetters[n], x0 + 25, y0 + 25, 24, 40, {1, 1, 1, 1});
        }
}

// Crayons standing side by side, points up.
void PaintCrayons(Canvas& c) {
    static const Rgba kColours[] = {{0.85f, 0.15f, 0.15f, 1}, {0.95f, 0.55f, 0.1f, 1}, {0.95f, 0.85f, 0.2f, 1},
                                    {0.2f, 0.65f, 0.25f, 1},  {0.2f, 0.4f, 0.85f, 1},  {0.55f, 0.25f, 0.7f, 1}};
    for (int i = 0; i < 6; i++) {
        const float x0 = 100.0f / 6 * float(i) + 1, x1 = x0 + 100.0f / 6 - 2, mid = (x0 + x1) / 2;
        const Rgba& col = kColours[i];
        c.Polygon({{x0, 24}, {mid, 4}, {x1, 24}}, Mix(col, {0, 0, 0, 1}, 0.2f));
        c.Box(x0, 22, x1, 100, 1, col);
        c.Box(x0, 40, x1, 70, 0, Mix(col, {1, 1, 1, 1}, 0.35f));
        c.Line(x0 + 2, 43, x1 - 2, 43, 1.5f, Mix(col, {0, 0, 0, 1}, 0.5f));
        c.Line(x0 + 2, 67, x1 - 2, 67, 1.5f, Mix(col, {0, 0, 0, 1}, 0.5f));
    }
}

// Shirts on hangers along a rail, the floor showing under them.
void PaintHangingClothes(Canvas& c) {
    static const Rgba kColours[] = {{0.3f, 0.4f, 0.7f, 1}, {0.75f, 0.3f, 0.3f, 1}, {0.85f, 0.85f, 0.8f, 1},
                                    {0.3f, 0.55f, 0.35f, 1}};
    c.Line(0, 6, 100, 6, 3, {0.6f, 0.6f, 0.62f, 1});
    for (int i = 0; i < 4; i++) {
        const float cx = 12.5f + 25 * float(i);
        const Rgba& col = kColours[i];
        c.Line(cx, 6, cx, 12, 1.5f, {0.6f, 0.6f, 0.62f, 1});
        c.Polygon({{cx - 10, 18}, {cx, 12}, {cx + 10, 18}, {cx + 11, 72}, {cx - 11, 72}}, col);
        c.Polygon({{cx - 10, 18}, {cx - 13, 20}, {cx - 13, 40}, {cx - 9, 40}}, Mix(col, {0, 0, 0, 1}, 0.2f));
        c.Polygon({{cx + 10, 18}, {cx + 13, 20}, {cx + 13, 40}, {cx + 9, 40}}, Mix(col, {0, 0, 0, 1}, 0.2f));
        c.Line(cx, 14, cx, 72, 0.8f, Mix(col, {0, 0, 0, 1}, 0.35f));
    }
}

// Shoes in pairs on a rack's two shelves.
void PaintShoeRack(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.3f, 0.22f, 0.15f, 1});
    for (int shelf = 0; shelf < 2; shelf++) {
        const float y = 48 + 50 * float(shelf);
        c.Box(0, y - 4, 100, y, 0, {0.6f, 0.45f, 0.28f, 1});
        for (int k = 0; k < 4; k++) {
            const Rgba shoe = k % 2 ? Rgba{0.15f, 0.12f, 0.1f, 1} : Rgba{0.7f, 0.25f, 0.2f, 1};
            const float x = 4 + 25 * float(k);
            Ellipse(c, x + 9, y - 10, 10, 6, 0, shoe);
            c.Box(x, y - 22, x + 8, y - 6, 3, shoe);
        }
    }
}

// Shelves of stacked boards with folded sweaters on them.
void PaintShelfBoards(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.52f, 0.38f, 0.24f, 1});
    for (int i = 0; i < 3; i++) {
        const float y = 33 * float(i + 1);
        c.Box(0, y - 3, 100, y, 0, {0.35f, 0.24f, 0.14f, 1});
        for (int k = 0; k < 3; k++) {
            const Rgba wool{0.3f + 0.5f * Jitter(i * 3 + k, 1), 0.3f + 0.4f * Jitter(i * 3 + k, 2),
                            0.3f + 0.5f * Jitter(i * 3 + k, 3), 1};
            const float x = 4 + 33 * float(k);
            c.Box(x, y - 15, x + 26, y - 3, 3, wool);
            c.Line(x + 2, y - 9, x + 24, y - 9, 1, Mix(wool, {0, 0, 0, 1}, 0.3f));
        }
    }
    c.Box(0, 0, 100, 3, 0, {0.35f, 0.24f, 0.14f, 1});
}

// Shoe-box cardboard with a strip of tape and a printed arrow.
void PaintCardboard(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.72f, 0.55f, 0.34f, 1});
    for (int i = 0; i < 20; i++) c.Line(0, 5 * float(i) + 2, 100, 5 * float(i) + 2, 0.6f, {0.62f, 0.46f, 0.27f, 1});
    c.Box(0, 0, 100, 6, 0, {0.55f, 0.4f, 0.24f, 1});
    c.Box(0, 40, 100, 52, 0, {0.85f, 0.78f, 0.6f, 0.85f});
    c.Polygon({{30, 88}, {50, 66}, {70, 88}, {58, 88}, {58, 96}, {42, 96}, {42, 88}}, {0.3f, 0.2f, 0.12f, 1});
}

// Chain-link wire between two posts, see-through between the wires.
void PaintChainLink(Canvas& c) {
    const Rgba wire{0.62f, 0.64f, 0.66f, 1};
    for (int i = -6; i <= 6; i++) {
        const float x = 12.5f * float(i);
        c.Line(x, 100, x + 100, 0, 1.8f, wire);
        c.Line(x, 0, x + 100, 100, 1.8f, wire);
    }
    c.Line(0, 3, 100, 3, 3, Mix(wire, {0, 0, 0, 1}, 0.3f));
    c.Box(0, 0, 5, 100, 0, {0.45f, 0.47f, 0.5f, 1});
    c.Box(95, 0, 100, 100, 0, {0.45f, 0.47f, 0.5f, 1});
}

// Corrugated sheet metal, ribbed and rusting at the foot.
void PaintCorrugatedMetal(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.6f, 0.62f, 0.6f, 1});
    c.Shade([](float x, float) { return 0.75f + 0.35f * std::sin(x * 2 * kSpritePi / 12.5f); });
    for (int i = 0; i < 18; i++) {
        const float x = 100 * Jitter(i, 1), y = 70 + 30 * Jitter(i, 2);
        Ellipse(c, x, y, 4 + 5 * Jitter(i, 3), 3 + 4 * Jitter(i, 4), 0, {0.5f, 0.25f, 0.1f, 0.6f});
    }
    for (int i = 0; i < 4; i++) c.Circle(12.5f + 25 * float(i), 8, 1.5f, {0.3f, 0.3f, 0.3f, 1});
}

// A park's wooden railing: posts and two rails, the grass showing through.
void PaintParkRailing(Canvas& c) {
    const Rgba wood{0.5f, 0.32f, 0.16f, 1}, dark{0.3f, 0.18f, 0.08f, 1};
    for (float x : {10.0f, 60.0f}) {
        c.Box(x - 6, 4, x + 6, 100, 2, dark);
        c.Box(x - 4.5f, 5, x + 4.5f, 100, 1.5f, wood);
        c.Polygon({{x - 6, 6}, {x, 0}, {x + 6, 6}}, wood);
    }
    for (float y : {22.0f, 58.0f}) {
        c.Box(0, y, 100, y + 10, 0, dark);
        c.Box(0, y + 1.5f, 100, y + 8.5f, 0, wood);
    }
}

}  // namespace datagen
