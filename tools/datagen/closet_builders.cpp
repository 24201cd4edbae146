/*
 * Builds small closet props out of coloured primitives: boxes, ellipsoids, cylinders and rods.
 * Each builder lays its parts out in a frame of roughly one unit, with the floor at y = 0 and x
 * and z centred on 0, joins them with Assemble and hands the result to Fitted with a size taken
 * from `e` (x, height, z). The coordinates below are therefore proportions, not world units. The
 * builders share only constants and the chip helper, so they can be called in any order.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707963f;
const Colour kLeather{0.35f, 0.2f, 0.1f, 1}, kSole{0.12f, 0.1f, 0.08f, 1}, kSilver{0.8f, 0.8f, 0.85f, 1};

// A computer chip: a black body with silver legs and a coloured mark.
Model Chip(const Colour& mark) {
    // The mark spans y 0.79 to 0.83 and the body ends at 0.8, so the mark sinks in slightly and
    // leaves no gap.
    std::vector<Part> parts = {{MakeBox({0, 0.55f, 0}, {0.8f, 0.5f, 1}), {0.1f, 0.1f, 0.12f, 1}},
                               {MakeBox({0, 0.81f, 0}, {0.62f, 0.04f, 0.82f}), mark}};
    // Four legs a side, at z = -0.36, -0.12, 0.12 and 0.36. Their inner faces at x = 0.4 meet the
    // body's sides, and they carry its underside 0.3 above the floor.
    for (int i = 0; i < 4; i++) {
        const float z = -0.36f + 0.24f * float(i);
        parts.push_back({MakeBox({0.45f, 0.3f, z}, {0.1f, 0.6f, 0.08f}), kSilver});
        parts.push_back({MakeBox({-0.45f, 0.3f, z}, {0.1f, 0.6f, 0.08f}), kSilver});
    }
    return Assemble(std::move(parts));
}

}  // namespace

Model BuildMothBall(const Vec3& e) {
    // The width serves for all three axes to keep the ball round; the height and depth in `e` are
    // ignored.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.5f, 0}, 0.5f, 0.5f, 0.5f, 7, 10), {0.97f, 0.97f, 1, 1}},
                      {MakeEllipsoid({0.2f, 0.8f, 0.2f}, 0.1f, 0.06f, 0.1f, 3, 6), {0.7f, 0.8f, 1, 1}},
                  }),
                  {e[0], e[0], e[0]});
}

Model BuildShoe(const Vec3& e) {
    // Both leather ellipsoids start below the sole's top at 0.1, which hides the joint.
    return Fitted(Assemble({
                      {MakeBox({0, 0.05f, 0}, {0.7f, 0.1f, 1}), kSole},
                      {MakeEllipsoid({0, 0.28f, 0.15f}, 0.33f, 0.25f, 0.35f, 5, 10), kLeather},
                      {MakeEllipsoid({0, 0.35f, -0.25f}, 0.32f, 0.3f, 0.25f, 5, 10), kLeather},
                      {MakeBox({0, 0.55f, -0.05f}, {0.3f, 0.04f, 0.3f}), {0.9f, 0.85f, 0.7f, 1}},
                  }),
                  e);
}

Model BuildBoot(const Vec3& e) {
    const Colour rubber{0.15f, 0.45f, 0.2f, 1};
    // The yellow cuff is wider than the shaft (0.3 against 0.28) and ends above it, at 0.97
    // against 0.95, so it covers the rim.
    return Fitted(Assemble({
                      {MakeBox({0, 0.04f, 0.05f}, {0.6f, 0.08f, 0.9f}), kSole},
                      {MakeEllipsoid({0, 0.15f, 0.2f}, 0.28f, 0.12f, 0.3f, 4, 8), rubber},
                      {MakeCylinder({0, 0.5f, -0.15f}, 0.28f, 0.9f, 10), rubber},
                      {MakeCylinder({0, 0.93f, -0.15f}, 0.3f, 0.08f, 10), {0.9f, 0.8f, 0.2f, 1}},
                  }),
                  e);
}

Model BuildHatBox(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.4f, 0}, 0.48f, 0.8f, 14), {0.95f, 0.6f, 0.75f, 1}},
                      {MakeCylinder({0, 0.87f, 0}, 0.5f, 0.14f, 14), {0.9f, 0.3f, 0.5f, 1}},
                      {MakeBox({0, 0.97f, 0}, {0.3f, 0.06f, 0.08f}), {0.9f, 0.3f, 0.5f, 1}},
                  }),
                  e);
}

Model BuildFoldedSweater(const Vec3& e) {
    const Colour wool{0.2f, 0.5f, 0.8f, 1}, stripe{0.95f, 0.95f, 0.9f, 1};
    // The stripe round the lower fold is 0.02 larger than the wool in x and z, so it stands 0.01
    // proud on each side instead of sharing its faces.
    return Fitted(Assemble({
                      {MakeBox({0, 0.35f, 0}, {1, 0.7f, 0.9f}), wool},
                      {MakeBox({0, 0.85f, 0}, {0.96f, 0.3f, 0.86f}), wool},
                      {MakeBox({0, 0.5f, 0}, {1.02f, 0.12f, 0.92f}), stripe},
                      {MakeBox({0, 0.85f, 0.44f}, {0.3f, 0.12f, 0.04f}), stripe},
                  }),
                  e);
}

Model BuildTowelStack(const Vec3& e) {
    const Colour colours[3] = {{0.95f, 0.4f, 0.35f, 1}, {0.95f, 0.9f, 0.45f, 1}, {0.4f, 0.8f, 0.7f, 1}};
    std::vector<Part> parts;
    // Layers sit at 0.167, 0.5 and 0.833, each 0.3 thick, leaving a thin gap between towels. The
    // edge roll's radius is half that thickness. It is turned before it is moved, because turning
    // afterwards would swing its offset about the x axis too.
    for (int i = 0; i < 3; i++) {
        parts.push_back({MakeBox({0, 0.167f + 0.333f * float(i), 0}, {1, 0.3f, 0.9f}), colours[i]});
        // The folded edge, rolled along z.
        parts.push_back({Moved(TurnedX(MakeCylinder({0, 0, 0}, 0.15f, 0.9f, 6), kHalfPi),
                               {0.42f, 0.167f + 0.333f * float(i), 0}),
                         colours[i]});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildBeltCoil(const Vec3& e) {
    std::vector<Part> parts;
    // Radii shrink 0.5, 0.4, 0.3 going up, so the coil rises in steps.
    for (int i = 0; i < 3; i++)
        parts.push_back({MakeCylinder({0, 0.15f + 0.3f * float(i), 0}, 0.5f - 0.1f * float(i), 0.28f, 14),
                         {0.3f, 0.18f, 0.08f, 1}});
    parts.push_back({MakeBox({0.46f, 0.3f, 0}, {0.12f, 0.35f, 0.3f}), {0.95f, 0.8f, 0.25f, 1}});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildMine(const Vec3& e) {
    // The dome's squashed underside rests on the ground.
    std::vector<Part> parts = {{MakeEllipsoid({0, 0.06f, 0}, 0.42f, 0.3f, 0.42f, 0.2f, 5, 10), {0.3f, 0.32f, 0.3f, 1}},
                               {MakeEllipsoid({0, 0.38f, 0}, 0.08f, 0.08f, 0.08f, 3, 6), {1, 0.1f, 0.05f, 1}}};
    // Six prongs, 60 degrees apart. Each starts inside the dome at radius 0.3 and rises outwards
    // to 0.5; for i = 1 the tip is near (0.43, 0.26, 0.25).
    for (int i = 0; i < 6; i++) {
        const float a = kTwoPi * float(i) / 6;
        parts.push_back({MakeRod({0.3f * std::sin(a), 0.11f, 0.3f * std::cos(a)},
                                 {0.5f * std::sin(a), 0.26f, 0.5f * std::cos(a)}, 0.03f, 4),
                         {0.75f, 0.75f, 0.1f, 1}});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

// The three chips differ only in the mark's colour, so a change to Chip alters them all.
Model BuildChipRed(const Vec3& e) { return Fitted(Chip({1, 0.15f, 0.1f, 1}), e); }
Model BuildChipGreen(const Vec3& e) { return Fitted(Chip({0.2f, 1, 0.2f, 1}), e); }
Model BuildChipBlue(const Vec3& e) { return Fitted(Chip({0.2f, 0.5f, 1, 1}), e); }

Model BuildClosetMap(const Vec3& e) {
    // The closet's map POW: an unfolded sheet standing up, with its routes.
    std::vector<Part> parts = {{MakeBox({-0.25f, 0.5f, 0.02f}, {0.5f, 1, 0.04f}), {0.95f, 0.92f, 0.75f, 1}},
                               {TurnedY(MakeBox({0.25f, 0.5f, 0}, {0.5f, 1, 0.04f}), -0.3f), {0.9f, 0.85f, 0.65f, 1}},
                               {MakeBox({-0.2f, 0.55f, 0.05f}, {0.35f, 0.05f, 0.02f}), {0.9f, 0.1f, 0.1f, 1}},
                               {MakeBox({-0.1f, 0.35f, 0.05f}, {0.05f, 0.4f, 0.02f}), {0.1f, 0.3f, 0.9f, 1}},
                               {MakeEllipsoid({-0.3f, 0.75f, 0.05f}, 0.06f, 0.06f, 0.02f, 3, 6), {0.9f, 0.1f, 0.1f, 1}}};
    // The depth is half the width, not e[2]. The right-hand sheet was turned about x = 0, where it
    // meets the left one, so the fold stays closed.
    return Fitted(Assemble(std::move(parts)), {e[0], e[1], e[0] * 0.5f});
}

Model BuildSweaterPile(const Vec3& e) {
    // The rod begins inside the lower heap and shares its red, so it reads as a sleeve trailing to
    // the floor.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.35f, 0}, 0.5f, 0.35f, 0.45f, 0.3f, 5, 10), {0.8f, 0.25f, 0.3f, 1}},
                      {MakeEllipsoid({0.1f, 0.7f, -0.05f}, 0.3f, 0.3f, 0.3f, 4, 8), {0.3f, 0.6f, 0.35f, 1}},
                      {MakeRod({-0.2f, 0.4f, 0.2f}, {-0.5f, 0.05f, 0.45f}, 0.08f, 6), {0.8f, 0.25f, 0.3f, 1}},
                  }),
                  e);
}

Model BuildSock(const Vec3& e) {
    const Colour wool{0.95f, 0.95f, 0.9f, 1}, stripe{0.9f, 0.15f, 0.15f, 1};
    // The stripes' radius of 0.19 clears the leg's 0.18, so they show as bands around it.
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.55f, -0.2f}, 0.18f, 0.9f, 10), wool},
                      {MakeEllipsoid({0, 0.15f, 0.15f}, 0.2f, 0.15f, 0.35f, 4, 8), wool},
                      {MakeCylinder({0, 0.85f, -0.2f}, 0.19f, 0.1f, 10), stripe},
                      {MakeCylinder({0, 0.65f, -0.2f}, 0.19f, 0.1f, 10), stripe},
                  }),
                  e);
}

}  // namespace datagen
