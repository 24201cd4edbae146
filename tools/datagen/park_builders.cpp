/*
 * Builds park props by listing primitive meshes with their colours, joining them with Assemble and
 * passing the result to Fitted. Parts are laid out with y up from about 0, in a space roughly one
 * unit across. Trim is made slightly larger than the part it decorates, or sunk partly into it, so
 * that it stays visible and leaves no gap.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
const Colour kWood{0.6f, 0.38f, 0.18f, 1}, kIron{0.2f, 0.22f, 0.2f, 1};

}  // namespace

Model BuildAntSeed(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.45f, 0}, 0.4f, 0.45f, 0.5f, 5, 8), {0.55f, 0.35f, 0.15f, 1}},
                      {MakeBox({0, 0.9f, 0}, {0.1f, 0.1f, 0.4f}), {0.3f, 0.18f, 0.08f, 1}},
                  }),
                  e);
}

Model BuildBreadCrumb(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeBox({0, 0.45f, 0}, {0.9f, 0.9f, 0.8f}), {0.95f, 0.85f, 0.6f, 1}},
                      {MakeBox({0.05f, 0.92f, 0}, {0.95f, 0.16f, 0.85f}), {0.7f, 0.45f, 0.15f, 1}},
                  }),
                  e);
}

// The tinted bar is 1 long against the cube's 0.95, so it shows by 0.025 at both x ends and is
// hidden inside elsewhere.
Model BuildSugarCube(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeBox({0, 0.5f, 0}, {0.95f, 0.95f, 0.95f}), {1, 1, 1, 1}},
                      {MakeBox({0, 0.5f, 0}, {1, 0.3f, 0.3f}), {0.85f, 0.9f, 1, 1}},
                  }),
                  e);
}

Model BuildFloatingLilyFlower(const Vec3& e) {
    // A pad on the water with a pink bloom on it.
    std::vector<Part> parts = {{MakeDisc({0, 0, 0}, 0.5f, 0.06f, 14), {0.2f, 0.6f, 0.2f, 1}}};
    for (int i = 0; i < 6; i++) {
        // Petals stand 60 degrees apart on a circle of radius 0.12: i = 0 lies at z = 0.12, i = 1
        // at about x = 0.104, z = 0.06.
        const float a = kTwoPi * float(i) / 6;
        parts.push_back({MakeEllipsoid({0.12f * std::sin(a), 0.2f, 0.12f * std::cos(a)}, 0.1f, 0.14f, 0.1f, 3, 6),
                         {1, 0.55f, 0.75f, 1}});
    }
    parts.push_back({MakeEllipsoid({0, 0.25f, 0}, 0.06f, 0.05f, 0.06f, 3, 6), {1, 0.9f, 0.2f, 1}});
    // The height handed over is half of e[0], and e[1] is not used: {60, 10, 60} becomes {60, 30,
    // 60}.
    return Fitted(Assemble(std::move(parts)), {e[0], e[0] * 0.5f, e[2]});
}

Model BuildParkBench(const Vec3& e) {
    // Long along z, as its shadow is.
    std::vector<Part> parts;
    // Slats are centred at x = -0.3, -0.1 and 0.1; being 0.17 wide, they leave gaps of 0.03.
    for (int i = 0; i < 3; i++)
        parts.push_back({MakeBox({-0.3f + 0.2f * float(i), 0.45f, 0}, {0.17f, 0.06f, 1}), kWood});
    for (int i = 0; i < 2; i++)
        parts.push_back({MakeBox({-0.45f, 0.65f + 0.2f * float(i), 0}, {0.06f, 0.14f, 1}), kWood});
    for (float z : {-0.4f, 0.4f}) {
        parts.push_back({MakeBox({0, 0.2f, z}, {0.7f, 0.4f, 0.06f}), kIron});
        parts.push_back({MakeBox({-0.45f, 0.7f, z}, {0.05f, 0.6f, 0.06f}), kIron});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildTrashBin(const Vec3& e) {
    std::vector<Part> parts = {{MakeCylinder({0, 0.45f, 0}, 0.42f, 0.9f, 12), {0.2f, 0.45f, 0.25f, 1}},
                               {MakeCylinder({0, 0.93f, 0}, 0.46f, 0.06f, 12), {0.7f, 0.7f, 0.7f, 1}},
                               {MakeEllipsoid({0.1f, 0.97f, 0}, 0.2f, 0.05f, 0.15f, 3, 6), {0.9f, 0.9f, 0.3f, 1}}};
    // Hoops sit at y = 0.2, 0.5 and 0.8; radius 0.43 against the body's 0.42 keeps them outside
    // its wall.
    for (int i = 0; i < 3; i++)
        parts.push_back({MakeCylinder({0, 0.2f + 0.3f * float(i), 0}, 0.43f, 0.04f, 12), {0.7f, 0.7f, 0.7f, 1}});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildPicnicBasket(const Vec3& e) {
    const Colour wicker{0.8f, 0.6f, 0.3f, 1}, cloth{0.9f, 0.15f, 0.15f, 1};
    // The three rods share the end points (-0.2, 1) and (0.2, 1) in x and y, forming one unbroken
    // handle that starts and ends on the box's top at 0.6.
    return Fitted(Assemble({
                      {MakeBox({0, 0.3f, 0}, {1, 0.6f, 0.7f}), wicker},
                      {MakeBox({0, 0.63f, 0}, {1.0f, 0.06f, 0.72f}), cloth},
                      {MakeRod({-0.4f, 0.6f, 0}, {-0.2f, 1, 0}, 0.03f, 4), wicker},
                      {MakeRod({-0.2f, 1, 0}, {0.2f, 1, 0}, 0.03f, 4), wicker},
                      {MakeRod({0.2f, 1, 0}, {0.4f, 0.6f, 0}, 0.03f, 4), wicker},
                  }),
                  e);
}

Model BuildBananaPeel(const Vec3& e) {
    const Colour yellow{1, 0.88f, 0.2f, 1}, brown{0.4f, 0.28f, 0.1f, 1};
    std::vector<Part> parts = {{MakeEllipsoid({0, 0.35f, 0}, 0.15f, 0.35f, 0.15f, 4, 8), yellow},
                               {MakeCylinder({0, 0.8f, 0}, 0.05f, 0.2f, 5), brown}};
    for (int i = 0; i < 4; i++) {
        // Quarter turns, offset by 0.4 radians. Each strip slopes from radius 0.1 at y = 0.3 to
        // radius 0.48 at y = 0.03; the first ends near x = 0.19, z = 0.44.
        const float a = kTwoPi * float(i) / 4 + 0.4f;
        parts.push_back({MakeRod({0.1f * std::sin(a), 0.3f, 0.1f * std::cos(a)},
                                 {0.48f * std::sin(a), 0.03f, 0.48f * std::cos(a)}, 0.07f, 5),
                         yellow});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

}  // namespace datagen
