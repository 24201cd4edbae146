// A small canvas for the drawn sprites: anti-aliased shapes given by their
// signed distance, and text set with FreeType. Coordinates run from 0 to 100
// across and down (y down), whatever the canvas's pixel size; a canvas that is
// not square stretches them.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "writers/tga.h"

namespace datagen {

using Rgba = std::array<float, 4>;

struct Point2 {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height);

    // Paints `colour` over every pixel by the coverage the signed distance
    // (in units, negative inside) gives it.
    void Shape(const std::function<float(float, float)>& distance, const Rgba& colour);
    void Circle(float cx, float cy, float r, const Rgba& colour);
    void Ring(float cx, float cy, float r, float width, const Rgba& colour);
    void Box(float x0, float y0, float x1, float y1, float corner, const Rgba& colour);
    void Line(float x0, float y0, float x1, float y1, float width, const Rgba& colour);
    void Polygon(const std::vector<Point2>& points, const Rgba& colour);
    // Text centred on (cx, cy), `height` units from cap to baseline, shrunk to
    // fit `maxWidth`; a dark outline keeps it readable on any ground.
    void Text(const std::string& utf8, float cx, float cy, float height, float maxWidth, const Rgba& colour,
              bool outline = true);
    // Multiplies every pixel's colour by a value of (x, y) in units.
    void Shade(const std::function<float(float, float)>& factor);

    fw::TgaImage Image() const;

private:
    void Over(int x, int y, const Rgba& colour, float coverage);

    int width_, height_;
    float scaleX_, scaleY_;  // pixels per unit
    float scale_;            // the smaller: pixels per unit of distance
    std::vector<float> rgba_;
};

// Distance helpers for shapes the canvas has no routine for.
float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float corner);
float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1);

}  // namespace datagen
