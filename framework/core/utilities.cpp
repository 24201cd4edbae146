/*
 * Converts colours between RGB and HSV, with the hue in degrees and the saturation as a fraction
 * of 1.
 */
#include "framework/core/utilities.h"

#include <algorithm>
#include <cmath>


void ConvertRGBToHSV(float r, float g, float b, float* h, float* s, float* v) {
    float maxc = std::max(r, std::max(g, b));
    float minc = std::min(r, std::min(g, b));
    float range = maxc - minc;
    *v = maxc;
    // Black has no hue, marked by -1, and returning here avoids dividing by zero.
    if (maxc == 0) {
        *s = 0;
        *h = -1;
        return;
    }
    *s = range / maxc;
    float hue;
    if (r == maxc)
        hue = (g - b) / range;
    else if (g == maxc)
        hue = 2 + (b - r) / range;
    else
        hue = 4 + (r - g) / range;
    hue *= 60;
    // Red 1, green 0, blue 0.5 gives -0.5 * 60 = -30, which becomes 330.
    if (hue < 0) hue += 360;
    *h = hue;
}

void ConvertHSVToRGB(float* r, float* g, float* b, float h, float s, float v) {
    if (s == 0) {
        *r = *g = *b = v;
        return;
    }
    // Splits the hue into a 60-degree sector i and the position f within it. Hue 90 with s and v
    // at 1 gives i = 1 and f = 0.5, so q is 0.5 and the colour is (0.5, 1, 0).
    h /= 60;
    float i = std::floor(h);
    float f = h - i;
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (int(i)) {
        case 0: *r = v; *g = t; *b = p; break;
        case 1: *r = q; *g = v; *b = p; break;
        case 2: *r = p; *g = v; *b = t; break;
        case 3: *r = p; *g = q; *b = v; break;
        case 4: *r = t; *g = p; *b = v; break;
        default: *r = v; *g = p; *b = q; break;
    }
}
