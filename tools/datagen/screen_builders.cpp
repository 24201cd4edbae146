/*
 * Builds the clover icons, the bonus stage and the win lawn from coloured primitives. Each builder
 * gathers parts, a mesh with its colour, and joins them with Assemble. The clovers and the stage
 * are laid out at about unit size and go through Fitted with the caller's extents, while the lawn
 * is written directly in its final coordinates.
 */
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A four-leaf clover standing up in the x-y plane: heart-shaped leaves round
// the top and a curved stem.
Model Clover(const Vec3& e, const Colour& leaves, const Colour& stem) {
    std::vector<Part> parts;
    for (int i = 0; i < 4; i++) {
        // The extra eighth of a turn puts the leaves on the diagonals, clear of the stem: i = 0
        // gives a centre of about (0.14, 0.79).
        const float a = kTwoPi * float(i) / 4 + kTwoPi / 8;
        const float cx = 0.2f * std::sin(a), cy = 0.65f + 0.2f * std::cos(a);
        // At right angles to the leaf's direction, so its two lobes sit 0.18 apart and, at radius
        // 0.13, overlap into a heart.
        const float px = -0.09f * std::cos(a), py = 0.09f * std::sin(a);
        parts.push_back({MakeEllipsoid({cx + px, cy + py, 0}, 0.13f, 0.13f, 0.06f, 3, 8), leaves});
        parts.push_back({MakeEllipsoid({cx - px, cy - py, 0}, 0.13f, 0.13f, 0.06f, 3, 8), leaves});
    }
    parts.push_back({MakeRod({0, 0.65f, 0}, {0.08f, 0.3f, 0}, 0.03f, 4), stem});
    parts.push_back({MakeRod({0.08f, 0.3f, 0}, {0, 0, 0}, 0.03f, 4), stem});
    // The depth is taken from e[0] too; e[2] is not read.
    return Fitted(Assemble(std::move(parts)), {e[0], e[1], e[0]});
}

}  // namespace

Model BuildCloverIcon(const Vec3& e) { return Clover(e, {0.2f, 0.8f, 0.25f, 1}, {0.1f, 0.45f, 0.1f, 1}); }
Model BuildGoldCloverIcon(const Vec3& e) { return Clover(e, {1, 0.8f, 0.1f, 1}, {0.7f, 0.45f, 0.05f, 1}); }
Model BuildBlueCloverIcon(const Vec3& e) { return Clover(e, {0.25f, 0.55f, 1, 1}, {0.1f, 0.25f, 0.6f, 1}); }

Model BuildBonusStage(const Vec3& e) {
    const Colour purple{0.45f, 0.2f, 0.65f, 1}, gold{1, 0.8f, 0.2f, 1};
    // The lower band's radius of 0.505 keeps its side off the purple one at 0.5, where coinciding
    // faces would flicker.
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.45f, 0}, 0.5f, 0.9f, 16), purple},
                      {MakeCylinder({0, 0.95f, 0}, 0.5f, 0.1f, 16), gold},
                      {MakeCylinder({0, 0.1f, 0}, 0.505f, 0.08f, 16), gold},
                  }),
                  e);
}

// The extents are ignored. The soil's top must stay at the hero's height: 2 + 60 / 2 = 32.
Model BuildWinLawn(const Vec3&) {
    // A round lawn the hero stands on at his spot (0, 32, -132) at the scale of 2.5.
    const Colour grass{0.3f, 0.7f, 0.25f, 1}, soil{0.45f, 0.3f, 0.15f, 1}, bloom{1, 0.9f, 0.2f, 1};
    std::vector<Part> parts = {{MakeCylinder({0, 2, 0}, 200, 60, 20), soil},
                               {MakeDisc({0, 32, 0}, 196, 2, 20), grass}};
    for (int i = 0; i < 8; i++) {
        // Without the 0.3 offset, bloom 4 would stand straight behind the hero's spot, at x = 0, z
        // = -160.
        const float a = kTwoPi * float(i) / 8 + 0.3f;
        parts.push_back({MakeEllipsoid({160 * std::sin(a), 38, 160 * std::cos(a)}, 6, 4, 6, 3, 6), bloom});
    }
    return Assemble(std::move(parts));
}

}  // namespace datagen
