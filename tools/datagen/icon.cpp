// The desktop icon: a bramble berry on its leaf in a round badge, painted
// with the sprites' canvas and written as a PNG, which desktops read.
#include <cstdio>

#include "datagen/datagen.h"
#include "datagen/paint.h"
#include "writers/png.h"

namespace datagen {

bool WriteIcon(const std::string& path, int size) {
    Canvas canvas(size, size);
    canvas.Circle(50, 50, 48, {0.13f, 0.33f, 0.12f, 1});
    canvas.Circle(50, 50, 43, {0.62f, 0.82f, 0.95f, 1});
    canvas.Polygon({{18, 78}, {30, 48}, {52, 30}, {82, 22}, {72, 52}, {50, 72}}, {0.25f, 0.62f, 0.2f, 1});
    canvas.Line(20, 78, 74, 28, 2.5f, {0.15f, 0.4f, 0.12f, 1});
    static const Point2 kDrupelets[] = {{52, 50}, {62, 50}, {47, 59}, {57, 59}, {67, 59},
                                        {52, 68}, {62, 68}, {57, 76}};
    for (const Point2& p : kDrupelets) {
        canvas.Circle(p.x, p.y, 6.5f, {0.3f, 0.05f, 0.35f, 1});
        canvas.Circle(p.x - 1.8f, p.y - 1.8f, 2, {0.75f, 0.55f, 0.85f, 1});
    }
    canvas.Shade([](float x, float y) { return 1.1f - 0.002f * (x + y); });
    return fw::WritePng(path, canvas.Image());
}

}  // namespace datagen
