#include <cmath>

#include "datagen/scene_sprites.h"
#include "datagen/sprite_shapes.h"

namespace datagen {

namespace {

// Running water that tiles: every wave has a whole number of periods across
// the picture, and the six frames of the pipe step its phase round once,
// so the frames loop.
void RunningWater(Canvas& c, float phase, const Rgba& deep, const Rgba& crest, const Rgba& foam) {
    c.Box(0, 0, 100, 100, 0, deep);
    const float t = 2 * kSpritePi / 100;
    c.Shape(
        [=](float x, float y) {
            const float w = std::sin(t * (2 * y + 6 * std::sin(t * x + phase)) + phase) +
                            0.6f * std::sin(t * (3 * x + 4 * y) - 2 * phase);
            return (1.0f - w) * 4;
        },
        crest);
    c.Shape(
        [=](float x, float y) {
            const float w = std::sin(t * (4 * y + 3 * std::sin(2 * t * x - phase)) + 2 * phase);
            return (0.92f - w) * 12;
        },
        foam);
}

void PipeWater(Canvas& c, int frame) {
    RunningWater(c, 2 * kSpritePi * float(frame) / 6, {0.15f, 0.3f, 0.25f, 1}, {0.3f, 0.5f, 0.4f, 0.8f},
                 {0.7f, 0.8f, 0.7f, 0.8f});
}

}  // namespace

void PaintPipeWater0(Canvas& c) { PipeWater(c, 0); }
void PaintPipeWater1(Canvas& c) { PipeWater(c, 1); }
void PaintPipeWater2(Canvas& c) { PipeWater(c, 2); }
void PaintPipeWater3(Canvas& c) { PipeWater(c, 3); }
void PaintPipeWater4(Canvas& c) { PipeWater(c, 4); }
void PaintPipeWater5(Canvas& c) { PipeWater(c, 5); }

// The gutter's rain water: muddy brown with pale foam and a few leaves.
void PaintGutterWater(Canvas& c) {
    RunningWater(c, 0, {0.3f, 0.24f, 0.14f, 1}, {0.45f, 0.38f, 0.24f, 0.8f}, {0.85f, 0.8f, 0.7f, 0.7f});
    Ellipse(c, 24, 30, 7, 3.5f, 0.6f, {0.55f, 0.5f, 0.12f, 1});
    Ellipse(c, 70, 72, 6, 3, -0.4f, {0.6f, 0.3f, 0.1f, 1});
}

}  // namespace datagen
