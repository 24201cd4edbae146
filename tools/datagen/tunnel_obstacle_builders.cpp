/*
 * Each builder makes one fixed-size model from coloured primitives listed as parts and hands the
 * list to Assemble. The Vec3 argument is unnamed and ignored, so a caller cannot resize anything
 * here. The builders share only the constants below, so they can run in any order.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
const Colour kSteel{0.75f, 0.77f, 0.8f, 1}, kDarkSteel{0.45f, 0.47f, 0.5f, 1};

}  // namespace

// The cone is flipped at the origin before it is moved; its base then meets the shaft at y -15 and
// its tip reaches -19.
Model BuildNail(const Vec3&) {
    // Point down at y -19, head up at y 20.
    return Assemble({
        {MakeCylinder({0, 2, 0}, 1.6f, 34, 6), kDarkSteel},
        {Moved(TurnedX(MakeCone({0, 0, 0}, 1.6f, 4, 6), 3.14159265f), {0, -15, 0}), kDarkSteel},
        {MakeDisc({0, 18.5f, 0}, 4.5f, 2.5f, 10), kSteel},
    });
}

// Both bubble centres lie inside the body, so only their outer parts break the surface.
Model BuildSludgeBlob(const Vec3&) {
    const Colour sludge{0.35f, 0.5f, 0.1f, 1}, bubble{0.6f, 0.75f, 0.2f, 1};
    return Assemble({
        {MakeEllipsoid({0, 0, 0}, 8.5f, 7, 8.5f, 4, 8), sludge},
        {MakeEllipsoid({4, 5, 3}, 2.5f, 2.5f, 2.5f, 3, 6), bubble},
        {MakeEllipsoid({-4, 4, -3}, 2, 2, 2, 3, 6), bubble},
    });
}

Model BuildHealthPickUp(const Vec3&) {
    // A white pill-box with a raised red cross on every side.
    const Colour red{1, 0.1f, 0.1f, 1}, white{1, 1, 1, 1};
    // The rods cross at the body's centre and outreach its radius of 13, by 2 along x and y and 5
    // along z.
    return Assemble({
        {MakeEllipsoid({0, 2, 0}, 13, 13, 13, 6, 12), white},
        {MakeRod({-15, 2, 0}, {15, 2, 0}, 4.5f, 8), red},
        {MakeRod({0, -13, 0}, {0, 17, 0}, 4.5f, 8), red},
        {MakeRod({0, 2, -18}, {0, 2, 18}, 4.5f, 8), red},
    });
}

Model BuildNailRing(const Vec3&) {
    // A round steel band about the x axis, 42 out, with nails pointing in from it.
    std::vector<Part> parts;
    constexpr int kBandSides = 16;
    // The last rod ends at a full turn, which closes both hoops.
    for (int i = 0; i < kBandSides; i++) {
        const float a0 = kTwoPi * float(i) / kBandSides, a1 = kTwoPi * float(i + 1) / kBandSides;
        for (float x : {-17.0f, 17.0f})
            parts.push_back({MakeRod({x, 42 * std::cos(a0), 42 * std::sin(a0)}, {x, 42 * std::cos(a1), 42 * std::sin(a1)},
                                     3.5f, 6),
                             kDarkSteel});
    }
    // The half step puts the crossbars at 45, 135, 225 and 315 degrees, on hoop corners 2, 6, 10
    // and 14.
    for (int i = 0; i < 4; i++) {
        const float a = kTwoPi * (float(i) + 0.5f) / 4;
        parts.push_back({MakeRod({-17, 42 * std::cos(a), 42 * std::sin(a)}, {17, 42 * std::cos(a), 42 * std::sin(a)}, 2.5f, 6),
                         kDarkSteel});
    }
    for (int i = 0; i < 8; i++) {
        const float a = kTwoPi * float(i) / 8;
        const float y0 = 39 * std::cos(a), z0 = 39 * std::sin(a), y1 = 24 * std::cos(a), z1 = 24 * std::sin(a);
        // Odd and even nails alternate between x -8 and 8.
        parts.push_back({MakeRod({i % 2 ? -8.0f : 8.0f, y0, z0}, {i % 2 ? -8.0f : 8.0f, y1, z1}, 1.5f, 4), kSteel});
    }
    return Assemble(std::move(parts));
}

Model BuildPineConeObstacle(const Vec3&) {
    const Colour cone{0.5f, 0.3f, 0.12f, 1}, scales{0.35f, 0.2f, 0.08f, 1};
    std::vector<Part> parts = {{MakeEllipsoid({0, 0, 0}, 17, 23, 17, 5, 8), cone}};
    for (int i = 0; i < 4; i++) {
        const float y = -15 + 10 * float(i);
        // The body's radius at this height plus 2.5, so the scales stand out: y 15 gives about
        // 12.9 + 2.5 = 15.4. The root needs y within 23 of zero.
        const float r = 17 * std::sqrt(1 - (y / 23) * (y / 23)) + 2.5f;
        parts.push_back({MakeCone({0, y, 0}, r, 6, 8), scales});
    }
    return Assemble(std::move(parts));
}

// The rib is centred at y 1.5 so that it shows above the leaf's top at y 2.
Model BuildGutterLeaf(const Vec3&) {
    return Assemble({
        {MakeEllipsoid({0, 0, 0}, 30, 2, 23, 3, 10), {0.85f, 0.45f, 0.1f, 1}},
        {MakeBox({0, 1.5f, 0}, {58, 2, 3}), {0.55f, 0.3f, 0.08f, 1}},
    });
}

}  // namespace datagen
