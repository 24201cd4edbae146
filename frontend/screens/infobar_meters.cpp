// The glide-power and health meters: wavy rows of nine dots, lit up to the
// meter's value, the dot at the edge lit by the fraction.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "frontend/screens/infobar.h"
#include "frontend/screens/infobar_internal.h"
#include "gameplay/player/player.h"

float gGlideMeterPhase = 0;
float gHealthMeterPhase = 0;

namespace {

constexpr int kNumDots = 9;

struct MeterLook {
    float x0;  // from the left anchor
    float amplitude;
    float angle;
    int sprite;
};

void DrawMeter(const InfobarAnchors& a, float value, float* phase, const MeterLook& look) {
    *phase += 1.5f * InfobarFrameStep();
    Point2D dots[kNumDots];
    for (int i = 0; i < kNumDots; i++)
        dots[i] = {a.left + look.x0 + 8 * float(i), a.top + 20 + look.amplitude * std::sin(*phase + 1.1f * float(i))};
    Matrix3x3 m;
    const Point2D pivot = dots[0];
    SetMatrix3x3RotateAboutPoint(&m, &pivot, look.angle);
    TransformPoints2D(dots, &m, dots, kNumDots);

    const float v = value * kNumDots;
    const float lit = std::floor(v);
    for (int i = 0; i < kNumDots; i++) {
        const float dot = float(i);
        gDrawTransparency = dot < lit ? 1.0f : dot == lit ? 0.2f + 0.8f * (v - lit) : 0.2f;
        DrawInfobarSpriteCentered(dots[i].x, dots[i].y, 16, look.sprite);
    }
    gDrawTransparency = 1;
}

}  // namespace

void DrawGlideMeter(const InfobarAnchors& a) {
    DrawMeter(a, gPlayerStatus.glidePower, &gGlideMeterPhase, {88, 4, 1.5f, 3});
}

void DrawHealthMeter(const InfobarAnchors& a) {
    DrawMeter(a, gPlayerStatus.health, &gHealthMeterPhase, {22, 7, 1.1f, 2});
}
