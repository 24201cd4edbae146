#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kHalfPi = 1.5707963f;

// A cylinder lying along z, centred on `centre`.
Mesh CylinderAlongZ(const Vec3& centre, float radius, float length, int sides) {
    return Moved(TurnedX(MakeCylinder({0, 0, 0}, radius, length, sides), kHalfPi), centre);
}

// A butterfly's wing on the +x side of its hinge along z, or the mirror.
Model ButterflyWing(float side) {
    const Colour orange{1, 0.55f, 0.1f, 1}, black{0.1f, 0.08f, 0.08f, 1};
    return Assemble({
        {MakeEllipsoid({side * 22, 0, -7}, 21, 1, 14, 4, 10), orange},
        {MakeEllipsoid({side * 15, 0, 11}, 14, 1, 10, 4, 10), orange},
        {MakeEllipsoid({side * 34, 0.8f, -12}, 6, 1, 4, 3, 6), black},
        {MakeEllipsoid({side * 20, 0.8f, 14}, 4, 1, 3, 3, 6), black},
    });
}

// One membrane of the glide trail beside the hero, on the side of `side`.
Model TrailWing(float side) {
    return Assemble({
        {MakeEllipsoid({side * 32, 0, 0}, 30, 1, 15, 4, 12), {0.85f, 0.95f, 0.8f, 1}},
        {MakeBox({side * 30, 0.6f, 0}, {56, 1, 2}), {0.6f, 0.75f, 0.55f, 1}},
    });
}

}  // namespace

Model BuildShieldBubble(const Vec3&) {
    // Centred on its origin, which the game keeps on the hero's middle.
    return Assemble({
        {MakeEllipsoid({0, 0, 0}, 100, 100, 100, 8, 14), {1, 1, 1, 1}},
        {MakeCylinder({0, 0, 0}, 101, 8, 14), {0.75f, 0.9f, 1, 1}},
    });
}

Model BuildTrailWingLeft(const Vec3&) { return TrailWing(1); }
Model BuildTrailWingRight(const Vec3&) { return TrailWing(-1); }

Model BuildButterflyBody(const Vec3&) {
    const Colour body{0.2f, 0.15f, 0.1f, 1}, feelers{0.05f, 0.05f, 0.05f, 1};
    return Assemble({
        {MakeEllipsoid({0, 0, 2}, 4, 4, 18, 4, 8), body},
        {MakeEllipsoid({0, 1, -19}, 5, 5, 5, 4, 8), body},
        {MakeRod({1, 3, -22}, {6, 8, -36}, 0.8f, 4), feelers},
        {MakeRod({-1, 3, -22}, {-6, 8, -36}, 0.8f, 4), feelers},
    });
}

Model BuildButterflyWingLeft(const Vec3&) { return ButterflyWing(1); }
Model BuildButterflyWingRight(const Vec3&) { return ButterflyWing(-1); }

Model BuildFirecracker(const Vec3&) {
    // Lying along z on the ground; its fuse ends at (16, 52, -164), where the
    // game lights it.
    const Colour red{0.9f, 0.1f, 0.08f, 1}, gold{1, 0.8f, 0.2f, 1};
    return Assemble({
        {CylinderAlongZ({0, 50, 0}, 50, 300, 14), red},
        {CylinderAlongZ({0, 50, -135}, 52, 24, 14), gold},
        {CylinderAlongZ({0, 50, 135}, 52, 24, 14), gold},
        {CylinderAlongZ({0, 50, 0}, 51, 40, 14), gold},
        {MakeRod({0, 52, -150}, {16, 52, -164}, 3, 5), {0.35f, 0.3f, 0.25f, 1}},
    });
}

}  // namespace datagen
