/*
 * Builds plants from simple solids, as lists of coloured parts laid out in a box about one unit
 * high with the ground at y 0. Each public builder joins its parts with Assemble and passes the
 * result to Fitted with the requested extent, so proportions are set here and final size comes
 * from the caller. The four flowers share one shape and differ only in two colours. Nothing is
 * random, so the same extent gives the same parts on each run.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
// Shared by every plant here except the mushroom, so a change recolours them together.
const Colour kStem{0.25f, 0.55f, 0.15f, 1};

// A flower in the unit box: a stem, a ring of petals and a bright middle.
Model Flower(const Colour& petals, const Colour& middle) {
    // The stalk is centred at 0.4 and 0.8 high, so it runs from the ground to 0.8, where the
    // middle's underside begins (0.9 - 0.1).
    std::vector<Part> parts = {{MakeCylinder({0, 0.4f, 0}, 0.035f, 0.8f, 6), kStem},
                               {MakeEllipsoid({0.14f, 0.35f, 0}, 0.16f, 0.03f, 0.07f, 3, 8), kStem}};
    // Petal centres 60 degrees apart on a radius of 0.3 are 0.3 from each other, less than a
    // petal's width of 0.32, so neighbours overlap and the ring closes.
    for (int i = 0; i < 6; i++) {
        const float a = kTwoPi * float(i) / 6;
        parts.push_back({MakeEllipsoid({0.3f * std::sin(a), 0.86f, 0.3f * std::cos(a)}, 0.16f, 0.05f, 0.16f, 3, 8),
                         petals});
    }
    parts.push_back({MakeEllipsoid({0, 0.9f, 0}, 0.14f, 0.1f, 0.14f, 4, 8), middle});
    return Assemble(std::move(parts));
}

}  // namespace

Model BuildGrassTuft(const Vec3& e) {
    // Blades leaning out from one clump, with a seed head on the tallest.
    std::vector<Part> parts;
    for (int i = 0; i < 7; i++) {
        // The lean repeats every three blades and the height every four, so no two of the seven
        // match: blade 5 leans 0.5 and rises 0.65.
        const float a = kTwoPi * float(i) / 7, lean = 0.3f + 0.1f * float(i % 3);
        parts.push_back({MakeRod({0, 0, 0}, {lean * std::sin(a), 0.6f + 0.05f * float(i % 4), lean * std::cos(a)},
                                 0.03f, 4),
                         kStem});
    }
    parts.push_back({MakeRod({0, 0, 0}, {0, 0.9f, 0}, 0.03f, 4), {0.45f, 0.65f, 0.2f, 1}});
    // Spans 0.84 to 1.0, covering the tip of the upright blade at 0.9 and setting the tuft's top.
    parts.push_back({MakeEllipsoid({0, 0.92f, 0}, 0.05f, 0.08f, 0.05f, 3, 6), {0.75f, 0.7f, 0.35f, 1}});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildDandelion(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.42f, 0}, 0.03f, 0.84f, 6), kStem},
                      {MakeEllipsoid({0.2f, 0.04f, 0}, 0.25f, 0.03f, 0.08f, 3, 8), kStem},
                      {MakeEllipsoid({-0.18f, 0.04f, 0.08f}, 0.22f, 0.03f, 0.08f, 3, 8), kStem},
                      {MakeEllipsoid({0, 0.88f, 0}, 0.2f, 0.12f, 0.2f, 5, 10), {1, 0.85f, 0.05f, 1}},
                  }),
                  e);
}

Model BuildThistle(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.4f, 0}, 0.04f, 0.8f, 6), kStem},
                      {MakeCone({0, 0.15f, 0}, 0.4f, 0.25f, 6), {0.2f, 0.45f, 0.2f, 1}},
                      {MakeEllipsoid({0, 0.82f, 0}, 0.12f, 0.1f, 0.12f, 4, 8), kStem},
                      {MakeCone({0, 0.88f, 0}, 0.13f, 0.12f, 8), {0.7f, 0.2f, 0.75f, 1}},
                  }),
                  e);
}

Model BuildRedFlower(const Vec3& e) { return Fitted(Flower({0.95f, 0.15f, 0.15f, 1}, {1, 0.9f, 0.2f, 1}), e); }
Model BuildYellowFlower(const Vec3& e) { return Fitted(Flower({1, 0.85f, 0.1f, 1}, {0.55f, 0.3f, 0.1f, 1}), e); }
Model BuildBlueFlower(const Vec3& e) { return Fitted(Flower({0.3f, 0.4f, 1, 1}, {1, 1, 0.6f, 1}), e); }
Model BuildWhiteFlower(const Vec3& e) { return Fitted(Flower({0.97f, 0.97f, 0.95f, 1}, {1, 0.75f, 0.1f, 1}), e); }

Model BuildMushroom(const Vec3& e) {
    const Colour cap{0.85f, 0.1f, 0.1f, 1}, dots{1, 1, 0.95f, 1};
    std::vector<Part> parts = {{MakeCylinder({0, 0.3f, 0}, 0.14f, 0.6f, 8), dots},
                               {MakeEllipsoid({0, 0.62f, 0}, 0.5f, 0.38f, 0.5f, 0.15f, 6, 12), cap}};
    for (int i = 0; i < 5; i++) {
        // The cast comes before the division; in integers i / 5 would be 0 for all five dots and
        // stack them at one spot.
        const float a = kTwoPi * float(i) / 5;
        parts.push_back({MakeEllipsoid({0.3f * std::sin(a), 0.88f, 0.3f * std::cos(a)}, 0.07f, 0.04f, 0.07f, 3, 6),
                         dots});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildCattail(const Vec3& e) {
    // The brown head spans 0.66 to 0.9 around the stalk, which leaves the last 0.1 of it bare as a
    // tip.
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.5f, 0}, 0.03f, 1, 5), kStem},
                      {MakeRod({0, 0, 0}, {0.35f, 0.7f, 0.1f}, 0.025f, 4), kStem},
                      {MakeRod({0, 0, 0}, {-0.3f, 0.6f, -0.15f}, 0.025f, 4), kStem},
                      {MakeCylinder({0, 0.78f, 0}, 0.08f, 0.24f, 8), {0.45f, 0.25f, 0.1f, 1}},
                  }),
                  e);
}

}  // namespace datagen
