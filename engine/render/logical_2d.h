// The 640 x 480 logical space all 2D drawing happens in, fitted into the
// window whatever its shape: the whole area always shows, centred, and a
// window of another shape shows extra logical space beside or above it.
#pragma once

// The visible part of the logical space; y grows downward.
struct LogicalRect {
    float top;
    float lower;
    float left;
    float right;
};

// Refreshed by OGL_DrawScene at the start of every frame.
extern LogicalRect g2DLogicalRect;

// The visible rectangle for the window's current drawable size. A scale above
// 1 shrinks the logical size (640 / scale by 480 / scale).
void Calc2DLogicalRect(LogicalRect* rect, float scale);
// The same for a given drawable size in pixels; an empty drawable (a
// minimised window) counts as 4:3.
void Calc2DLogicalRectForDrawable(LogicalRect* rect, float scale, int drawableWidth, int drawableHeight);

// Flat, unlit drawing in the logical space over the visible rectangle.
// Callers wrap it in OGL_PushState / OGL_PopState; the material flags it sets
// are not on that stack, so callers that care put them back.
void Set2DProjection();
// The whole visible rectangle in one colour, blended over what is drawn by
// its alpha (whatever blending an earlier object left), with the GL state and
// the material flags put back.
void Draw2DScreenPane(float red, float green, float blue, float alpha);
