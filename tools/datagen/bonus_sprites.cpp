#include "datagen/bonus_sprites.h"

#include <cmath>
#include <functional>
#include <string>

namespace datagen {

namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold{0.98f, 0.8f, 0.2f, 1};
const Rgba kPlate{0.15f, 0.08f, 0, 0.8f};
const Rgba kDiskBlue{0.2f, 0.4f, 0.85f, 1};
const Rgba kDiskDark{0.08f, 0.16f, 0.4f, 1};
const Rgba kDiskLabel{0.85f, 0.9f, 1, 1};

// The canvas stretches its units to its shape; on a wide canvas a shape
// drawn here keeps its proportions: (u, v) are measured in the canvas's y
// units from (cx, cy), and `xPerY` is how many x units one y unit spans.
void EvenShape(Canvas& c, float cx, float cy, float xPerY, const std::function<float(float, float)>& distance,
               const Rgba& colour) {
    c.Shape([=](float x, float y) { return distance((x - cx) / xPerY, y - cy); }, colour);
}

// A gold cup `s` units tall, its centre at (cx, cy).
void Trophy(Canvas& c, float cx, float cy, float s, float xPerY) {
    const auto cup = [s](float u, float v) {
        const float bowl = std::max(std::hypot(u, v + 0.2f * s) - 0.32f * s, -0.4f * s - v);
        const float handles = std::fabs(std::hypot(std::fabs(u) - 0.3f * s, v + 0.2f * s) - 0.12f * s) - 0.04f * s;
        const float stem = BoxDistance(u, v, -0.05f * s, 0.05f * s, 0.05f * s, 0.3f * s, 0);
        const float base = BoxDistance(u, v, -0.22f * s, 0.3f * s, 0.22f * s, 0.42f * s, 0.03f * s);
        return std::min(std::min(bowl, handles), std::min(stem, base));
    };
    EvenShape(c, cx, cy, xPerY, [&](float u, float v) { return cup(u, v) - 0.04f * s; }, {0.3f, 0.18f, 0, 1});
    EvenShape(c, cx, cy, xPerY, cup, kGold);
}

void Digit(Canvas& c, char d) {
    const std::string s(1, d);
    c.Text(s, 50, 50, 74, 90, {0.15f, 0.08f, 0.0f, 1}, false);
    c.Text(s, 49, 48, 70, 90, kGold);
}

// A save disk on the upper left of the square, its answer in a badge on the
// lower right, so the pair asks "save?" without a word.
void SaveDisk(Canvas& c) {
    c.Polygon({{8, 6}, {62, 6}, {76, 20}, {76, 76}, {8, 76}}, kDiskDark);
    c.Polygon({{12, 10}, {60, 10}, {72, 22}, {72, 72}, {12, 72}}, kDiskBlue);
    c.Box(24, 10, 58, 32, 2, kDiskDark);
    c.Box(46, 14, 53, 28, 1, kWhite);
    c.Box(20, 42, 64, 70, 3, kDiskLabel);
    c.Line(26, 50, 58, 50, 2.5f, {0.5f, 0.55f, 0.7f, 1});
    c.Line(26, 58, 58, 58, 2.5f, {0.5f, 0.55f, 0.7f, 1});
}

void AnswerBadge(Canvas& c, const Rgba& rim, const Rgba& fill) {
    c.Circle(72, 72, 26, rim);
    c.Circle(72, 72, 22, fill);
}

}  // namespace

const std::vector<SpriteSize>& BonusSpriteSizes() {
    // The title sits over the digits and the heading over the table's first
    // row: both wide and short.
    static const std::vector<SpriteSize> sizes = {{0, 256, 64}, {13, 512, 96}};
    return sizes;
}

void PaintScoreTitle(Canvas& c) {
    c.Box(1, 6, 99, 94, 4, kPlate);
    c.Text("Score", 50, 50, 56, 80, kGold);
}

void PaintBonusDigit0(Canvas& c) { Digit(c, '0'); }
void PaintBonusDigit1(Canvas& c) { Digit(c, '1'); }
void PaintBonusDigit2(Canvas& c) { Digit(c, '2'); }
void PaintBonusDigit3(Canvas& c) { Digit(c, '3'); }
void PaintBonusDigit4(Canvas& c) { Digit(c, '4'); }
void PaintBonusDigit5(Canvas& c) { Digit(c, '5'); }
void PaintBonusDigit6(Canvas& c) { Digit(c, '6'); }
void PaintBonusDigit7(Canvas& c) { Digit(c, '7'); }
void PaintBonusDigit8(Canvas& c) { Digit(c, '8'); }
void PaintBonusDigit9(Canvas& c) { Digit(c, '9'); }

void PaintSaveYes(Canvas& c) {
    SaveDisk(c);
    AnswerBadge(c, {0.08f, 0.3f, 0.08f, 1}, {0.25f, 0.72f, 0.25f, 1});
    c.Line(60, 72, 69, 81, 7, kWhite);
    c.Line(69, 81, 85, 62, 7, kWhite);
}

void PaintSaveNo(Canvas& c) {
    SaveDisk(c);
    AnswerBadge(c, {0.4f, 0.05f, 0.05f, 1}, {0.82f, 0.2f, 0.18f, 1});
    c.Line(62, 62, 82, 82, 7, kWhite);
    c.Line(82, 62, 62, 82, 7, kWhite);
}

void PaintHighScoresHeading(Canvas& c) {
    // 512 x 96 pixels: one y unit spans 0.1875 x units.
    constexpr float kXPerY = 96.0f / 512.0f;
    c.Box(1, 5, 99, 95, 2, kPlate);
    Trophy(c, 9, 50, 80, kXPerY);
    Trophy(c, 91, 50, 80, kXPerY);
    c.Text("High Scores", 50, 50, 52, 64, kGold);
}

}  // namespace datagen
