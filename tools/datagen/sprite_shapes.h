// Shapes the scene, effect and icon painters share, on top of the canvas.
#pragma once
#include "datagen/paint.h"

namespace datagen {

constexpr float kSpritePi = 3.14159265f;

Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(const Rgba& c, float alpha);

// An ellipse of half-axes rx, ry turned by `angle`.
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Rgba& colour);
// The same with a dark rim `rim` units wide, so an icon reads on any ground.
void OutlinedEllipse(Canvas& c, float cx, float cy, float rx, float ry, float angle, const Rgba& colour, float rim = 3);
void OutlinedCircle(Canvas& c, float cx, float cy, float r, const Rgba& colour, float rim = 3);
void OutlinedPolygon(Canvas& c, const std::vector<Point2>& points, const Rgba& colour, float rim = 3);

// Soft dark layers that build a shadow darkest where they overlap most.
void ShadowLayers(Canvas& c, int layers, float alpha, void (*layer)(Canvas&, float inset, const Rgba&));

// A vertical band of `colour` from y0 to y1 whose alpha runs from a0 to a1.
void FadingBand(Canvas& c, float x0, float x1, float y0, float y1, float a0, float a1, const Rgba& colour);

}  // namespace datagen
