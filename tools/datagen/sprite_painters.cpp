/*
 * Draws the menu, HUD, title and texture pictures from simple shapes. Positions run from 0 to 100
 * across and down, with y growing downwards. Each painter lays its shapes from back to front, so
 * the order of calls inside it decides what covers what; outlines are mostly a larger dark shape
 * with a smaller coloured one on top. The helpers in the unnamed namespace build the motifs that
 * several painters share. No painter keeps state between calls, so the canvas passed in is the one
 * thing it changes, and painters can run in any order.
 */
#include "datagen/sprite_painters.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kGameName = "Bramblet 2";

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.08f, 0.08f, 0.09f, 1};
const Rgba kLeaf{0.25f, 0.62f, 0.2f, 1};
const Rgba kGold{0.98f, 0.8f, 0.2f, 1};

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    // Blends all four channels in a straight line, alpha included: t = 0 gives a, t = 1 gives b.
    // White towards kInk at 0.5 has red 1 + (0.08 - 1) * 0.5 = 0.54. t is not clamped, so keep it
    // within 0 to 1.
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t};
}

// An ellipse of half-axes rx, ry turned by `angle`.
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Rgba& colour) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    c.Shape(
        [=](float x, float y) {
            // Turns the point back by the angle into the ellipse's own axes and divides by the
            // half-axes, so the outline becomes the unit circle. Neither half-axis may be zero.
            const float u = ((x - cx) * ca + (y - cy) * sa) / rx, v = (-(x - cx) * sa + (y - cy) * ca) / ry;
            // A signed distance, negative inside, which is the form Shape works with. It is exact
            // for a circle and otherwise an estimate that never exceeds the true distance: with
            // half-axes 14 and 22, a point 33 from the centre along the long axis gives (1.5 - 1)
            // * 14 = 7, though it lies 11 outside. The outline itself stays exact.
            return (std::hypot(u, v) - 1) * std::min(rx, ry);
        },
        colour);
}

// A menu icon: a rounded badge shaded from light to dark, the picture on
// its upper part and the word across the lower band.
void IconBadge(Canvas& c, const Rgba& colour) {
    c.Box(3, 3, 97, 97, 14, Mix(colour, kInk, 0.55f));
    c.Box(6, 6, 94, 94, 11, colour);
    // The factor falls from 1.25 at the top through 1 at y = 50 to 0.75 at the bottom. It is
    // applied before the word's band and before the caller adds its picture.
    c.Shade([](float, float y) { return 1.25f - 0.5f * y / 100.0f; });
    c.Box(10, 70, 90, 92, 8, {0, 0, 0, 0.35f});
}

void IconWord(Canvas& c, const char* word) { c.Text(word, 50, 81, 12, 82, kWhite); }

void Heart(Canvas& c, float cx, float cy, float s, const Rgba& colour) {
    // Two overlapping discs make the lobes and the triangle the point. The whole reaches 1.05 s to
    // either side, 0.8 s above cy and 1.1 s below it, so it hangs slightly low around its centre.
    c.Circle(cx - 0.5f * s, cy - 0.25f * s, 0.55f * s, colour);
    c.Circle(cx + 0.5f * s, cy - 0.25f * s, 0.55f * s, colour);
    c.Polygon({{cx - 1.02f * s, cy - 0.05f * s}, {cx + 1.02f * s, cy - 0.05f * s}, {cx, cy + 1.1f * s}}, colour);
}

// A four-leaf clover with `lit` of its leaves in colour, the others faint.
void Clover(Canvas& c, int lit, const Rgba& colour) {
    c.Line(50, 55, 62, 92, 6, Mix(colour, kInk, 0.4f));
    for (int i = 0; i < 4; i++) {
        const float a = kPi / 4 + kPi / 2 * float(i);
        const Rgba leaf = i < lit ? colour : Rgba{0.6f, 0.6f, 0.6f, 0.35f};
        // Subtracting the sine turns the angle counter-clockwise on a canvas whose y grows
        // downwards. The leaves light up from the upper right, at about (63, 37), then upper left,
        // lower left and lower right.
        const float cx = 50 + 19 * std::cos(a), cy = 50 - 19 * std::sin(a);
        // The dark edge takes the leaf's own alpha, so an unlit leaf's outline is as faint as its
        // fill.
        Heart(c, cx, cy, 11, {0.05f, 0.12f, 0.05f, leaf[3]});
        Heart(c, cx, cy, 9.5f, leaf);
    }
}

void Key(Canvas& c, const Rgba& colour) {
    const Rgba rim = Mix(colour, kInk, 0.5f);
    c.Ring(30, 50, 16, 12, rim);
    c.Ring(30, 50, 16, 8, colour);
    c.Box(44, 45, 92, 56, 2, rim);
    c.Box(45, 46.5f, 91, 54.5f, 1.5f, colour);
    c.Box(72, 54, 80, 70, 1.5f, rim);
    c.Box(84, 54, 92, 66, 1.5f, rim);
}

// The game's name in gold over a leafy green plate.
void NameLogo(Canvas& c, float cy, float height) {
    Ellipse(c, 50, cy, 47, height * 1.1f, 0, Mix(kLeaf, kInk, 0.5f));
    Ellipse(c, 50, cy, 45, height * 0.95f, 0, kLeaf);
    // The six small leaves sit at x = 12 to 88, evenly about the middle. Only the vertical sizes
    // follow `height`; the widths are fixed.
    for (int i = 0; i < 6; i++) Ellipse(c, 12 + 15.2f * float(i), cy - height * 0.95f, 5, 2.5f, 0.5f, {0.4f, 0.78f, 0.3f, 1});
    c.Text(kGameName, 50, cy, height, 86, kGold);
}

void Grasshopper(Canvas& c, float cx, float cy, float s) {
    const Rgba body{0.35f, 0.72f, 0.22f, 1}, dark{0.15f, 0.38f, 0.1f, 1};
    // Faces right, with s as the unit of size. The hind leg reaches 2.6 s left of cx but the
    // feeler only 1.6 s right, so cx is not the middle of the figure; a caller wanting it centred
    // must shift it right.
    c.Line(cx - 1.2f * s, cy + 0.2f * s, cx - 2.2f * s, cy - 0.9f * s, 0.25f * s, dark);
    c.Line(cx - 2.2f * s, cy - 0.9f * s, cx - 2.6f * s, cy + 0.8f * s, 0.2f * s, dark);
    Ellipse(c, cx - 0.9f * s, cy, 1.4f * s, 0.55f * s, -0.1f, body);
    Ellipse(c, cx + 0.7f * s, cy - 0.15f * s, 0.6f * s, 0.5f * s, 0, body);
    c.Circle(cx + 0.95f * s, cy - 0.3f * s, 0.18f * s, kWhite);
    c.Circle(cx + 1.0f * s, cy - 0.3f * s, 0.09f * s, kInk);
    c.Line(cx + 0.9f * s, cy - 0.6f * s, cx + 1.6f * s, cy - 1.6f * s, 0.08f * s, dark);
    c.Line(cx + 0.7f * s, cy - 0.6f * s, cx + 1.0f * s, cy - 1.7f * s, 0.08f * s, dark);
    c.Line(cx - 0.2f * s, cy + 0.4f * s, cx - 0.4f * s, cy + 1.0f * s, 0.12f * s, dark);
    c.Line(cx + 0.4f * s, cy + 0.4f * s, cx + 0.5f * s, cy + 1.0f * s, 0.12f * s, dark);
}

void Fly(Canvas& c) {
    Ellipse(c, 35, 35, 22, 12, -0.6f, {0.85f, 0.92f, 1.0f, 0.6f});
    Ellipse(c, 65, 35, 22, 12, 0.6f, {0.85f, 0.92f, 1.0f, 0.6f});
    Ellipse(c, 50, 58, 14, 22, 0, {0.15f, 0.15f, 0.18f, 1});
    c.Circle(50, 34, 11, {0.2f, 0.2f, 0.22f, 1});
    c.Circle(43, 31, 5, {0.75f, 0.1f, 0.1f, 1});
    c.Circle(57, 31, 5, {0.75f, 0.1f, 0.1f, 1});
}

// A panel text stands on: neutral and dark, so light menu text keeps its contrast.
void TextPlate(Canvas& c, float y0, float y1, float alpha) {
    c.Box(1, y0, 99, y1, 6, {0.55f, 0.55f, 0.58f, alpha});
    c.Box(2, y0 + 1, 98, y1 - 1, 5, {0.1f, 0.1f, 0.11f, alpha});
}

}  // namespace

void PaintMenuCentre(Canvas& c) {
    for (int i = 0; i < 28; i++) {
        const float a = 2 * kPi * float(i) / 28;
        // Each leaf follows the ring's tangent, a + kPi / 2, with 0.5 radians of extra tilt. An
        // even number of leaves keeps the two greens alternating where the ring closes.
        Ellipse(c, 50 + 29 * std::cos(a), 50 + 29 * std::sin(a), 3.2f, 1.6f, a + kPi / 2 + 0.5f,
                i % 2 ? kLeaf : Rgba{0.4f, 0.75f, 0.3f, 1});
    }
    c.Ring(50, 50, 29, 0.8f, {0.35f, 0.22f, 0.1f, 1});
    Grasshopper(c, 52, 40, 5);
    c.Text(kGameName, 50, 58, 6, 40, kGold);
}

void PaintMenuIdleHint(Canvas& c) {
    TextPlate(c, 25, 75, 0.8f);
    c.Text("Arrow keys: choose", 50, 41, 8, 90, kWhite, false);
    c.Text("Enter: select", 50, 60, 8, 90, kWhite, false);
}

void PaintMenuPlay(Canvas& c) {
    IconBadge(c, {0.2f, 0.65f, 0.2f, 1});
    c.Polygon({{36, 16}, {36, 62}, {72, 39}}, kWhite);
    IconWord(c, "Play");
}

void PaintMenuSavedGames(Canvas& c) {
    const Rgba blue{0.2f, 0.4f, 0.85f, 1};
    IconBadge(c, blue);
    c.Polygon({{28, 14}, {64, 14}, {72, 22}, {72, 64}, {28, 64}}, kWhite);
    c.Box(37, 14, 60, 30, 1, Mix(blue, kInk, 0.3f));
    c.Box(52, 17, 57, 27, 1, kWhite);
    c.Box(34, 40, 66, 62, 2, Mix(blue, kWhite, 0.6f));
    IconWord(c, "Saved games");
}

void PaintMenuSettings(Canvas& c) {
    const Rgba violet{0.5f, 0.3f, 0.75f, 1};
    IconBadge(c, violet);
    for (int i = 0; i < 8; i++) {
        const float a = kPi / 4 * float(i);
        // The spokes start at the centre and run out to 24; the disc of radius 18 drawn next hides
        // all but the last 6 units, which remain as the teeth.
        c.Line(50, 39, 50 + 24 * std::cos(a), 39 + 24 * std::sin(a), 9, kWhite);
    }
    c.Circle(50, 39, 18, kWhite);
    c.Circle(50, 39, 8, Mix(violet, kWhite, 0.1f));
    IconWord(c, "Settings");
}

void PaintMenuHighScores(Canvas& c) {
    const Rgba gold{0.85f, 0.6f, 0.1f, 1};
    IconBadge(c, gold);
    c.Ring(30, 28, 8, 4, kWhite);
    c.Ring(70, 28, 8, 4, kWhite);
    // The larger of two distances keeps only what lies in both: the disc of radius 22 round (50,
    // 18) and the half-plane below y = 18. That leaves the cup's bowl, from y = 18 to 40. At (50,
    // 28) it is max(-12, -10) = -10, inside; at (50, 10) it is max(-14, 8) = 8, outside.
    c.Shape([](float x, float y) { return std::max(std::hypot(x - 50, y - 18) - 22, 18 - y); }, kWhite);
    c.Box(46, 38, 54, 54, 1, kWhite);
    c.Box(36, 54, 64, 62, 2, kWhite);
    c.Text("1", 50, 26, 12, 20, gold, false);
    IconWord(c, "High scores");
}

void PaintMenuCredits(Canvas& c) {
    const Rgba rose{0.8f, 0.3f, 0.55f, 1};
    IconBadge(c, rose);
    c.Circle(36, 28, 8, kWhite);
    c.Box(23, 39, 49, 64, 9, kWhite);
    c.Circle(64, 28, 8, Mix(kWhite, rose, 0.25f));
    c.Box(51, 39, 77, 64, 9, Mix(kWhite, rose, 0.25f));
    IconWord(c, "Credits");
}

void PaintMenuQuit(Canvas& c) {
    const Rgba red{0.8f, 0.18f, 0.15f, 1};
    IconBadge(c, red);
    c.Box(22, 14, 50, 64, 2, kWhite);
    c.Box(26, 18, 46, 64, 1, Mix(red, kInk, 0.3f));
    c.Circle(42, 42, 2, kWhite);
    c.Line(50, 39, 70, 39, 7, kWhite);
    c.Polygon({{66, 27}, {80, 39}, {66, 51}}, kWhite);
    IconWord(c, "Quit");
}

// Drawn 230 wide from 7 above the HUD's top: a band along the top for the
// spare lives and the key, and under its left end a lobe down to the HUD's
// top + 100 for the two meters, which hang from there at a slant, and
// above the goal counters that start below it.
void PaintHudLeftPanel(Canvas& c) {
    const auto panel = [](float inset) {
        // The inset is captured by value because the returned function outlives this call. The
        // smaller of the two distances joins band and lobe into one shape, so the translucent
        // colour is laid once where they overlap; two separate boxes would show a darker patch
        // there. The corner radius shrinks with the inset to keep the rim even round the corners.
        return [inset](float x, float y) {
            return std::min(BoxDistance(x, y, 1 + inset, 1 + inset, 99 - inset, 60 - inset, 6 - inset),
                            BoxDistance(x, y, 1 + inset, 1 + inset, 47 - inset, 99 - inset, 6 - inset));
        };
    };
    c.Shape(panel(0), {0.55f, 0.55f, 0.58f, 0.55f});
    c.Shape(panel(1), {0.1f, 0.1f, 0.11f, 0.55f});
}

void PaintHudRightPanel(Canvas& c) { TextPlate(c, 4, 96, 0.55f); }

void PaintHealthDot(Canvas& c) {
    Heart(c, 50, 48, 36, {0.35f, 0.02f, 0.02f, 1});
    Heart(c, 50, 47, 30, {0.92f, 0.15f, 0.15f, 1});
    c.Circle(34, 30, 8, {1, 0.7f, 0.7f, 0.8f});
}

void PaintGlideDot(Canvas& c) {
    Ellipse(c, 50, 50, 44, 22, -0.5f, {0.1f, 0.25f, 0.45f, 1});
    Ellipse(c, 50, 50, 40, 18, -0.5f, {0.45f, 0.75f, 1.0f, 1});
    c.Line(18, 68, 80, 34, 3, {0.9f, 0.97f, 1, 1});
}

void PaintLifeIcon(Canvas& c) {
    const Rgba green{0.35f, 0.72f, 0.22f, 1};
    c.Line(38, 30, 26, 4, 5, kInk);
    c.Line(62, 30, 74, 4, 5, kInk);
    // Drawn after the feelers so that the head covers their lower ends, which start inside it.
    c.Circle(50, 56, 38, kInk);
    c.Circle(50, 56, 35, green);
    c.Circle(36, 48, 11, kWhite);
    c.Circle(64, 48, 11, kWhite);
    c.Circle(38, 50, 5, kInk);
    c.Circle(62, 50, 5, kInk);
    c.Line(38, 74, 62, 74, 4, Mix(green, kInk, 0.6f));
}

void PaintMapArrow(Canvas& c) {
    c.Polygon({{50, 4}, {88, 92}, {50, 72}, {12, 92}}, kInk);
    c.Polygon({{50, 14}, {80, 84}, {50, 65}, {20, 84}}, {1, 0.9f, 0.2f, 1});
}

void PaintTextPanel(Canvas& c) {
    c.Box(0, 0, 100, 100, 8, {0.6f, 0.6f, 0.62f, 0.95f});
    c.Box(1.5f, 1.5f, 98.5f, 98.5f, 7, {0.08f, 0.08f, 0.09f, 0.92f});
}

void PaintHelpPanel(Canvas& c) { TextPlate(c, 2, 98, 0.8f); }

void PaintMouseIcon(Canvas& c) {
    const Rgba fur{0.62f, 0.6f, 0.58f, 1}, pink{0.95f, 0.6f, 0.65f, 1};
    c.Circle(25, 30, 20, kInk);
    c.Circle(75, 30, 20, kInk);
    c.Circle(25, 30, 17, fur);
    c.Circle(75, 30, 17, fur);
    c.Circle(25, 30, 10, pink);
    c.Circle(75, 30, 10, pink);
    Ellipse(c, 50, 60, 30, 32, 0, kInk);
    Ellipse(c, 50, 60, 27, 29, 0, fur);
    c.Circle(40, 55, 5, kInk);
    c.Circle(60, 55, 5, kInk);
    c.Circle(50, 80, 6, pink);
}

// The digit is the number of leaves lit, and A or B picks green or gold. Each variant is a
// function of its own so that it has the same signature as the other painters.
void PaintCloverA1(Canvas& c) { Clover(c, 1, kLeaf); }
void PaintCloverA2(Canvas& c) { Clover(c, 2, kLeaf); }
void PaintCloverA3(Canvas& c) { Clover(c, 3, kLeaf); }
void PaintCloverA4(Canvas& c) { Clover(c, 4, kLeaf); }
void PaintCloverB1(Canvas& c) { Clover(c, 1, kGold); }
void PaintCloverB2(Canvas& c) { Clover(c, 2, kGold); }
void PaintCloverB3(Canvas& c) { Clover(c, 3, kGold); }
void PaintCloverB4(Canvas& c) { Clover(c, 4, kGold); }

void PaintKeyGold(Canvas& c) { Key(c, kGold); }
void PaintKeySilver(Canvas& c) { Key(c, {0.8f, 0.82f, 0.88f, 1}); }
void PaintKeyRed(Canvas& c) { Key(c, {0.9f, 0.3f, 0.25f, 1}); }

void PaintFencePlanks(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.25f, 0.16f, 0.08f, 1});
    for (int i = 0; i < 4; i++) {
        // Each plank takes 22 of its 25 units, with 1.5 free on either side. The gap across the
        // texture's left and right edges is thus 3, the same as between planks, and the fence
        // repeats sideways.
        const float x0 = 25 * float(i) + 1.5f, x1 = x0 + 22;
        c.Box(x0, 4, x1, 100, 1, {0.62f, 0.44f, 0.25f, 1});
        c.Polygon({{x0, 6}, {x1, 6}, {(x0 + x1) / 2, 0}}, {0.62f, 0.44f, 0.25f, 1});
        for (int k = 0; k < 5; k++)
            c.Line(x0 + 3 + 4 * float(k), 10, x0 + 4 + 4 * float(k), 96, 0.6f, {0.5f, 0.34f, 0.18f, 1});
    }
    c.Box(0, 25, 100, 33, 0, {0.48f, 0.32f, 0.17f, 1});
    c.Box(0, 70, 100, 78, 0, {0.48f, 0.32f, 0.17f, 1});
}

// Water scrolls, so its ripples repeat exactly across the texture's edges.
void Water(Canvas& c, const Rgba& deep, const Rgba& light) {
    c.Box(0, 0, 100, 100, 0, deep);
    c.Shape(
        [](float x, float y) {
            const float t = 2 * kPi / 100;
            // The factors on x and y inside the sines must stay whole numbers: with t one full
            // turn per 100 units, only those bring each wave back to its start at the opposite
            // edge. The inner sines bend the ripples without breaking that.
            const float w = std::sin(t * (2 * x + 8 * std::sin(t * 3 * y))) + std::sin(t * (3 * y + 6 * std::sin(t * 2 * x)));
            // Negative, and so painted light, only where the summed waves exceed 1.3 of their
            // possible 2, which leaves narrow crests on the deep colour. A lower threshold gives
            // wider ripples.
            return (1.3f - w) * 3;
        },
        light);
}

void PaintWaterClear(Canvas& c) { Water(c, {0.12f, 0.35f, 0.7f, 1}, {0.55f, 0.8f, 1, 0.8f}); }
// Water that drains the hero's health: a sickly bright green no clear pond
// has, with scum and bubbles on it, so a player reads it as poison before he
// wades in. The bubbles keep off the edges, so the texture still tiles.
void PaintWaterMurky(Canvas& c) {
    Water(c, {0.3f, 0.52f, 0.04f, 1}, {0.72f, 0.9f, 0.12f, 0.85f});
    // Each entry is x, y and radius. The closest to an edge stays 10.5 units away, at 14 - 3.5
    // from the top; keep new ones clear of the edges too.
    constexpr float kBubbles[][3] = {{18, 22, 5}, {62, 14, 3.5f}, {80, 55, 6}, {35, 70, 4.5f}, {55, 42, 2.5f},
                                     {14, 84, 3}, {74, 84, 2.5f}};
    for (const auto& b : kBubbles) {
        c.Circle(b[0], b[1], b[2], {0.55f, 0.75f, 0.1f, 0.9f});
        c.Ring(b[0], b[1], b[2], 1.2f, {0.9f, 1, 0.45f, 1});
        c.Circle(b[0] - b[2] * 0.35f, b[1] - b[2] * 0.35f, b[2] * 0.25f, {1, 1, 0.8f, 0.9f});
    }
}
void PaintWaterGlow(Canvas& c) { Water(c, {0.02f, 0.08f, 0.15f, 1}, {0.4f, 0.9f, 1, 0.9f}); }

// Shadows: soft dark shapes laid on the ground under their owners, darkest in
// the middle.
void PaintShadow(Canvas& c) {
    // The radii shrink from 48 to 9.5, so the faint layers pile up towards the centre. With
    // ordinary alpha blending, twelve layers of 0.09 reach about 1 - 0.91^12 = 0.68 there, against
    // 0.09 at the rim.
    for (int i = 0; i < 12; i++) c.Circle(50, 50, 48 - float(i) * 3.5f, {0, 0, 0, 0.09f});
}

// The model plane's: its wings across, its body along.
void PaintPlaneShadow(Canvas& c) {
    for (int i = 0; i < 6; i++) {
        const float in = float(i) * 2;
        c.Box(4 + in, 38 + in, 96 - in, 58 - in, 8, {0, 0, 0, 0.12f});
        c.Box(42 + in, 6 + in, 58 - in, 94 - in, 8, {0, 0, 0, 0.12f});
    }
}

void PaintMenuCursor(Canvas& c) {
    c.Polygon({{10, 8}, {90, 50}, {10, 92}, {28, 50}}, kInk);
    c.Polygon({{16, 18}, {78, 50}, {16, 82}, {31, 50}}, kGold);
}

void PaintSplashLogo(Canvas& c) {
    Grasshopper(c, 50, 22, 9);
    NameLogo(c, 52, 11);
}

void PaintTitleLogo(Canvas& c) { NameLogo(c, 50, 16); }

void PaintTitleSecondLogo(Canvas& c) {
    // Higher and smaller than on the plain title logo, ending near y = 55, which leaves room for
    // the prompt below.
    NameLogo(c, 40, 14);
    c.Text("Press any key", 50, 75, 7, 70, kWhite);
}

void PaintTitleFly(Canvas& c) { Fly(c); }

void PaintTitleBackdrop(Canvas& c) {
    c.Box(0, 0, 100, 100, 0, {0.45f, 0.7f, 0.95f, 1});
    c.Shade([](float, float y) { return 0.75f + 0.45f * y / 100.0f; });
    c.Circle(80, 18, 9, {1, 0.95f, 0.6f, 1});
    // Crest height minus y is negative below the crest, so the ground fills from there to the
    // bottom. The two waves keep the crest between y = 72 and 84.
    c.Shape([](float x, float y) { return (78 + 4 * std::sin(x * 0.21f) + 2 * std::sin(x * 0.63f)) - y; },
            {0.3f, 0.6f, 0.2f, 1});
    for (int i = 0; i < 40; i++) {
        const float x = 2.5f * float(i) + 1;
        // Sines of the index stand in for random numbers: the blades look uneven, yet the picture
        // is the same on each run. Tips lie between y = 70 and 76 and lean at most 1.5 sideways.
        c.Line(x, 100, x + 1.5f * std::sin(float(i) * 2.3f), 76 - 6 * std::fabs(std::sin(float(i) * 1.7f)), 1,
               {0.2f, 0.5f, 0.15f, 1});
    }
}

void PaintTitleSwatter(Canvas& c) {
    c.Line(50, 60, 50, 98, 6, {0.55f, 0.35f, 0.15f, 1});
    // Drawn after the handle, whose top at y = 60 disappears under the head, which ends at 62.
    c.Box(20, 4, 80, 62, 6, {0.85f, 0.2f, 0.2f, 1});
    for (int i = 1; i < 6; i++) {
        c.Line(20 + 10 * float(i), 6, 20 + 10 * float(i), 60, 1.2f, {0.55f, 0.1f, 0.1f, 1});
        c.Line(22, 4 + 9.6f * float(i), 78, 4 + 9.6f * float(i), 1.2f, {0.55f, 0.1f, 0.1f, 1});
    }
}

void PaintLoseScreen(Canvas& c) {
    c.Text("Game over", 50, 50, 14, 94, {0.95f, 0.45f, 0.35f, 1});
}

void PaintWinScreen(Canvas& c) {
    Grasshopper(c, 50, 30, 8);
    c.Text("You win!", 50, 62, 14, 94, kGold);
}

}  // namespace datagen
