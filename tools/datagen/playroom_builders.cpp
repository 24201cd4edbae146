/*
 * Builds playroom toys as lists of coloured primitives joined by Assemble. The two marble models
 * and the bowling pin ignore their argument and keep the size they are modelled at; the others are
 * drafted about one unit across and go through Fitted. The order of turning and placing matters:
 * the bands on the balls are turned round the origin and then moved, while the rocket's fins are
 * placed first and then turned.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707963f;
const Colour kRed{0.9f, 0.12f, 0.12f, 1}, kBlue{0.15f, 0.35f, 0.95f, 1}, kYellow{1, 0.85f, 0.1f, 1},
    kGreen{0.2f, 0.75f, 0.25f, 1}, kWhite{0.96f, 0.96f, 0.96f, 1}, kWood{0.75f, 0.5f, 0.25f, 1};

// The marble's radius; its shine is drawn round the same centre.
constexpr float kMarbleRadius = 30;

}  // namespace

Model BuildToyDrum(const Vec3& e) {
    std::vector<Part> parts = {{MakeCylinder({0, 0.4f, 0}, 0.5f, 0.8f, 14), kRed},
                               {MakeCylinder({0, 0.05f, 0}, 0.51f, 0.1f, 14), kWhite},
                               {MakeCylinder({0, 0.75f, 0}, 0.51f, 0.1f, 14), kWhite}};
    parts.push_back({MakeRod({-0.1f, 0.8f, 0}, {-0.35f, 1, 0.1f}, 0.02f, 4), kWood});
    parts.push_back({MakeRod({0.1f, 0.8f, 0}, {0.35f, 1, -0.1f}, 0.02f, 4), kWood});
    return Fitted(Assemble(std::move(parts)), e);
}

// Skipping Fitted keeps this shell's radius, 30 * 1.06 = 31.8, in step with the marble's 30, so it
// encloses the marble when both share an origin.
Model BuildMarbleShine(const Vec3&) {
    return Assemble({
        {MakeEllipsoid({0, kMarbleRadius, 0}, kMarbleRadius * 1.06f, kMarbleRadius * 1.06f, kMarbleRadius * 1.06f, 6,
                       10),
         {0.5f, 0.5f, 0.55f, 1}},
        {MakeEllipsoid({10, kMarbleRadius * 1.6f, 10}, 7, 5, 7, 3, 6), kWhite},
    });
}

// The orange band's radius is 30.3, just proud of the ball. It is tilted while centred on the
// origin, then lifted to the ball's centre.
Model BuildGameMarble(const Vec3&) {
    return Assemble({
        {MakeEllipsoid({0, kMarbleRadius, 0}, kMarbleRadius, kMarbleRadius, kMarbleRadius, 8, 12), {0.2f, 0.45f, 1, 1}},
        {Moved(TurnedX(MakeCylinder({0, 0, 0}, kMarbleRadius * 1.01f, 8, 12), 0.6f), {0, kMarbleRadius, 0}),
         {1, 0.55f, 0.1f, 1}},
    });
}

// The neck spans y = 74 to 90, overlapping the body's top at 80 and the head's underside at 87, so
// no gap shows. The red bands' radii of 10 and 9 clear its 8.
Model BuildBowlingPin(const Vec3&) {
    // 112 tall and 36 across: the ten stand 80 apart at the game's scale 0.7.
    return Assemble({
        {MakeEllipsoid({0, 40, 0}, 18, 40, 18, 0.9f, 6, 10), kWhite},
        {MakeCylinder({0, 82, 0}, 8, 16, 8), kWhite},
        {MakeEllipsoid({0, 100, 0}, 11, 13, 11, 5, 8), kWhite},
        {MakeCylinder({0, 78, 0}, 10, 5, 8), kRed},
        {MakeCylinder({0, 86, 0}, 9, 5, 8), kRed},
    });
}

// At the stripe's centre, y = 0.5, the cone has narrowed to 0.38 * (1 - 0.42 / 0.92), about 0.207,
// so a stripe of radius 0.22 stands just outside it. Changing the cone's size means working this
// out again.
Model BuildTrafficCone(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeBox({0, 0.04f, 0}, {1, 0.08f, 1}), {1, 0.4f, 0.05f, 1}},
                      {MakeCone({0, 0.08f, 0}, 0.38f, 0.92f, 10), {1, 0.4f, 0.05f, 1}},
                      {MakeCylinder({0, 0.5f, 0}, 0.22f, 0.12f, 10), kWhite},
                  }),
                  e);
}

// Both bands have radius 0.505, just clear of the 0.5 ball. The turn about z lays one cylinder's
// axis along x and the turn about x lays the other's along z, so the bands cross.
Model BuildBeachBall(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.5f, 0}, 0.5f, 0.5f, 0.5f, 8, 12), kWhite},
                      {Moved(TurnedZ(MakeCylinder({0, 0, 0}, 0.505f, 0.22f, 12), kHalfPi), {0, 0.5f, 0}), kRed},
                      {Moved(TurnedX(MakeCylinder({0, 0, 0}, 0.505f, 0.22f, 12), kHalfPi), {0, 0.5f, 0}), kBlue},
                  }),
                  e);
}

Model BuildToyChest(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeBox({0, 0.35f, 0}, {1, 0.7f, 0.8f}), kWood},
                      {MakeBox({0, 0.8f, 0}, {1.0f, 0.2f, 0.82f}), kRed},
                      {MakeBox({0, 0.6f, 0.41f}, {0.12f, 0.16f, 0.04f}), kYellow},
                      {MakeBox({-0.4f, 0.45f, 0}, {0.06f, 0.9f, 0.84f}), kRed},
                      {MakeBox({0.4f, 0.45f, 0}, {0.06f, 0.9f, 0.84f}), kRed},
                  }),
                  e);
}

Model BuildRingStacker(const Vec3& e) {
    const Colour colours[5] = {kRed, kYellow, kGreen, kBlue, {0.7f, 0.2f, 0.8f, 1}};
    std::vector<Part> parts = {{MakeCylinder({0, 0.5f, 0}, 0.06f, 1, 6), kWood}};
    // Radii shrink from 0.5 to 0.22. Rings 0.14 thick at steps of 0.16 leave gaps of 0.02. The
    // loop count must match the size of colours.
    for (int i = 0; i < 5; i++)
        parts.push_back({MakeCylinder({0, 0.08f + 0.16f * float(i), 0}, 0.5f - 0.07f * float(i), 0.14f, 12),
                         colours[i]});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildJackInTheBox(const Vec3& e) {
    std::vector<Part> parts = {{MakeBox({0, 0.25f, 0}, {0.8f, 0.5f, 0.8f}), kBlue},
                               {MakeEllipsoid({0, 0.85f, 0}, 0.16f, 0.15f, 0.16f, 5, 8), {1, 0.85f, 0.7f, 1}},
                               {MakeCone({0, 0.96f, 0}, 0.12f, 0.04f, 8), kRed},
                               {MakeBox({0.55f, 0.4f, 0}, {0.04f, 0.04f, 0.3f}), kYellow}};
    // Coils at y = 0.53 to 0.71 bridge the box's top at 0.5 and the head's underside at 0.7.
    for (int i = 0; i < 4; i++)
        parts.push_back({MakeCylinder({0, 0.53f + 0.06f * float(i), 0}, 0.1f, 0.02f, 8), kYellow});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildToyHouse(const Vec3& e) {
    Mesh roofA = MakeWedge({0, 0.75f, 0.25f}, {1, 0.4f, 0.5f});
    // Half a turn takes the same wedge's centre from z = 0.25 to -0.25, so the two halves meet at
    // z = 0.
    Mesh roofB = TurnedY(MakeWedge({0, 0.75f, 0.25f}, {1, 0.4f, 0.5f}), kTwoPi / 2);
    return Fitted(Assemble({
                      {MakeBox({0, 0.28f, 0}, {0.9f, 0.56f, 0.9f}), kYellow},
                      {std::move(roofA), kRed},
                      {std::move(roofB), kRed},
                      {MakeBox({0, 0.16f, 0.46f}, {0.2f, 0.32f, 0.02f}), kBlue},
                      {MakeBox({0.28f, 0.36f, 0.46f}, {0.16f, 0.14f, 0.02f}), kBlue},
                  }),
                  e);
}

Model BuildToyRocket(const Vec3& e) {
    std::vector<Part> parts = {{MakeCylinder({0, 0.45f, 0}, 0.2f, 0.6f, 10), kWhite},
                               {MakeCone({0, 0.75f, 0}, 0.2f, 0.25f, 10), kRed},
                               {MakeEllipsoid({0, 0.55f, 0.19f}, 0.07f, 0.07f, 0.03f, 3, 6), kBlue}};
    // Each fin starts off the axis, so the turn carries it round the body, to 0, 120 and 240
    // degrees.
    for (int i = 0; i < 3; i++)
        parts.push_back(
            {TurnedY(MakeWedge({0.32f, 0.15f, 0}, {0.02f, 0.3f, 0.35f}), kTwoPi * float(i) / 3), kRed});
    return Fitted(Assemble(std::move(parts)), e);
}

}  // namespace datagen
