/*
 * Builds small scenery models, from coins and berries to a scarecrow, as lists of coloured
 * primitives joined by Assemble. Many are laid out about one unit across and handed with the
 * block's extent e to Fitted, so their parts need only agree with each other. Others, such as the
 * coins, lily pad, twig and leaf, compute sizes from e themselves and skip Fitted, which keeps
 * discs round and lets some thicknesses be absolute. The scarecrow pieces ignore e and use fixed
 * dimensions. The builders share no state beyond constant colours and angles.
 */
#include <algorithm>
#include <cmath>

#include "datagen/fitted_models.h"
#include "datagen/model_kit.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kHalfPi = 1.5707963f;

const Colour kBark{0.45f, 0.28f, 0.12f, 1}, kLeaf{0.25f, 0.6f, 0.2f, 1}, kBrick{0.72f, 0.22f, 0.15f, 1},
    kMortar{0.8f, 0.78f, 0.7f, 1};

// A flat round thing lying on the ground (a coin, a pad): as wide as the
// block, `thick` of its width high.
Model Coin(const Vec3& e, const Colour& face, const Colour& rim, float thick) {
    // Taking the smaller side keeps the coin round inside an oblong block. For a 40 by 60
    // footprint r is 20, the rim gets a height of 2.4 and the face a radius of 16.
    const float r = std::min(e[0], e[2]) / 2;
    return Assemble({
        {MakeDisc({0, 0, 0}, r, r * thick, 18), rim},
        {MakeDisc({0, r * thick, 0}, r * 0.8f, r * 0.05f, 18), face},
    });
}

}  // namespace

Model BuildEvilSeed(const Vec3& e) {
    // The cone starts at 0.8, below the ellipsoid's top at 0.9, so the two overlap without a gap.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.45f, 0}, 0.4f, 0.45f, 0.5f, 6, 10), {0.4f, 0.75f, 0.1f, 1}},
                      {MakeCone({0, 0.8f, 0}, 0.12f, 0.15f, 6), {0.35f, 0.1f, 0.3f, 1}},
                  }),
                  e);
}

// The scarecrow stands 250 tall; its head fills the top of that and its hat
// is set on the top of its box.
Model BuildScarecrowBody(const Vec3&) {
    const Colour plaid{0.85f, 0.2f, 0.15f, 1}, denim{0.2f, 0.3f, 0.7f, 1}, straw{0.95f, 0.8f, 0.3f, 1};
    // The parts are placed to meet: the legs reach up to 130 and the torso starts at 125, while
    // the sleeves begin at x = 35 on either side, just where the torso ends. Move one and its
    // neighbours must follow.
    return Assemble({
        {MakeCylinder({0, 125, 0}, 6, 250, 6), kBark},
        {MakeBox({0, 165, 0}, {170, 10, 10}), kBark},
        {MakeBox({0, 160, 0}, {70, 70, 32}), plaid},
        {MakeBox({-55, 165, 0}, {40, 22, 24}), plaid},
        {MakeBox({55, 165, 0}, {40, 22, 24}), plaid},
        {MakeBox({-16, 95, 0}, {26, 70, 26}), denim},
        {MakeBox({16, 95, 0}, {26, 70, 26}), denim},
        {MakeCone({-84, 155, 0}, 10, 22, 5), straw},
        {MakeCone({84, 155, 0}, 10, 22, 5), straw},
    });
}

Model BuildScarecrowHead(const Vec3&) {
    const Colour sack{0.85f, 0.72f, 0.5f, 1}, stitch{0.1f, 0.08f, 0.06f, 1};
    // Uses the body's coordinates, so both pieces line up at one origin: the sack spans 196 to
    // 248, just above the torso's top at 195. The stitches reach z = 26, enough to stand out of
    // the curved face.
    return Assemble({
        {MakeEllipsoid({0, 222, 0}, 26, 26, 26, 6, 10), sack},
        {MakeBox({-9, 228, 24}, {7, 7, 4}), stitch},
        {MakeBox({9, 228, 24}, {7, 7, 4}), stitch},
        {MakeBox({0, 212, 24}, {22, 3, 4}), stitch},
    });
}

Model BuildScarecrowHat(const Vec3&) {
    // The snail's quest piece: a straw hat resting on its origin.
    return Assemble({
        {MakeDisc({0, 0, 0}, 42, 4, 14), {0.95f, 0.82f, 0.35f, 1}},
        {MakeCylinder({0, 20, 0}, 24, 36, 12), {0.95f, 0.82f, 0.35f, 1}},
        {MakeCylinder({0, 10, 0}, 25, 8, 12), {0.8f, 0.1f, 0.1f, 1}},
    });
}

Model BuildFlowerPot(const Vec3& e) {
    // The soil disc is narrower than the pot's rim, 0.44 against 0.5, which leaves a visible lip.
    // The stem starts at 0.7, just under the soil's height, so it seems to grow out of it.
    return Fitted(Assemble({
                      {MakeCylinder({0, 0.3f, 0}, 0.4f, 0.6f, 12), {0.8f, 0.42f, 0.2f, 1}},
                      {MakeCylinder({0, 0.65f, 0}, 0.5f, 0.12f, 12), {0.7f, 0.35f, 0.17f, 1}},
                      {MakeDisc({0, 0.71f, 0}, 0.44f, 0.02f, 12), {0.25f, 0.15f, 0.08f, 1}},
                      {MakeRod({0, 0.7f, 0}, {0.15f, 1, 0.05f}, 0.03f, 4), kLeaf},
                      {MakeEllipsoid({0.16f, 0.95f, 0.05f}, 0.12f, 0.04f, 0.07f, 3, 6), kLeaf},
                  }),
                  e);
}

Model BuildBoulder(const Vec3& e) {
    // The centre height matches the vertical radius times the extra argument, 0.77 * 0.3 = 0.231,
    // and BuildGumBlob keeps the same relation with 0.3 * 0.2 = 0.06. Change these numbers
    // together.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.23f, 0}, 0.48f, 0.77f, 0.46f, 0.3f, 5, 8), {0.55f, 0.55f, 0.52f, 1}},
                      {MakeEllipsoid({0.2f, 0.72f, 0.1f}, 0.2f, 0.26f, 0.24f, 4, 6), {0.42f, 0.42f, 0.4f, 1}},
                  }),
                  e);
}

Model BuildBrickPile(const Vec3& e) {
    std::vector<Part> parts;
    for (int row = 0; row < 3; row++)
        for (int i = 0; i < 3 - row; i++) {
            // Rows hold three, two and one bricks, each row shifted half a brick: x is -0.33, 0,
            // 0.33, then -0.165, 0.165, then 0.
            const float x = -0.33f + 0.33f * float(i) + 0.165f * float(row);
            parts.push_back({MakeBox({x, 0.165f + 0.333f * float(row), 0}, {0.31f, 0.31f, 0.9f}), kBrick});
            // Mortar slabs are as wide as the 0.33 spacing, so they join up within a row, and
            // slightly deeper than the bricks, so their edges show.
            parts.push_back({MakeBox({x, 0.333f * float(row) + 0.01f, 0}, {0.33f, 0.02f, 0.92f}), kMortar});
        }
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildTreeStump(const Vec3& e) {
    std::vector<Part> parts = {{MakeCylinder({0, 0.45f, 0}, 0.4f, 0.9f, 10), kBark},
                               {MakeDisc({0, 0.9f, 0}, 0.36f, 0.04f, 10), {0.85f, 0.68f, 0.42f, 1}}};
    for (int i = 0; i < 4; i++) {
        // Both ends of a root use the same angle, so it runs straight outward, from inside the
        // trunk at radius 0.3 down to the ground at 0.48.
        const float a = kTwoPi * float(i) / 4 + 0.4f;
        parts.push_back({MakeRod({0.3f * std::sin(a), 0.2f, 0.3f * std::cos(a)},
                                 {0.48f * std::sin(a), 0, 0.48f * std::cos(a)}, 0.06f, 5),
                         kBark});
    }
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildGlassPebble(const Vec3& e) {
    // The pale highlight is centred under the pebble's surface, so just a thin cap of it shows.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.4f, 0}, 0.5f, 0.4f, 0.45f, 6, 10), {0.3f, 0.8f, 0.75f, 1}},
                      {MakeEllipsoid({0.15f, 0.72f, 0.1f}, 0.12f, 0.06f, 0.1f, 3, 6), {0.9f, 1, 1, 1}},
                  }),
                  e);
}

Model BuildLilyPad(const Vec3& e) {
    // Flat on the water, its top the floor the hero lands on.
    const float r = std::min(e[0], e[2]) / 2;
    std::vector<Part> parts = {{MakeDisc({0, 0, 0}, r, 6, 16), {0.2f, 0.62f, 0.2f, 1}}};
    // Each vein is a box lying from 0.025 r to 0.875 r along z, then turned about the pad's
    // centre; it must be offset before turning or the veins would not radiate.
    for (int i = 0; i < 5; i++)
        parts.push_back({TurnedY(MakeBox({0, 6.5f, r * 0.45f}, {3, 1, r * 0.85f}), kTwoPi * float(i) / 5 + 0.6f),
                         {0.55f, 0.85f, 0.35f, 1}});
    return Assemble(std::move(parts));
}

Model BuildFloatingTwig(const Vec3& e) {
    // The radius is 7% of the length but at least 4, so twigs shorter than about 57 do not get
    // thinner. The other sizes follow from these two.
    const float len = e[0], r = std::max(4.0f, e[0] * 0.07f);
    return Assemble({
        {TurnedZ(MakeCylinder({0, 0, 0}, r, len, 7), kHalfPi), kBark},
        {MakeRod({len * 0.1f, 0, 0}, {len * 0.3f, r, len * 0.25f}, r * 0.5f, 5), kBark},
        {MakeEllipsoid({len * 0.32f, r, len * 0.32f}, len * 0.12f, 1.5f, len * 0.07f, 3, 8), kLeaf},
    });
}

Model BuildBigBrick(const Vec3& e) {
    std::vector<Part> parts = {{MakeBox({0, 0.5f, 0}, {1, 1, 1}), kBrick}};
    // The dark cylinders are 1.02 high in a brick 1 high, so their ends stand 0.01 proud and are
    // not lost in the brick's own faces.
    for (float x : {-0.28f, 0.0f, 0.28f})
        parts.push_back({MakeCylinder({x, 0.5f, 0}, 0.09f, 1.02f, 8), {0.3f, 0.1f, 0.08f, 1}});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildSilverCoin(const Vec3& e) { return Coin(e, {0.9f, 0.9f, 0.95f, 1}, {0.7f, 0.7f, 0.75f, 1}, 0.12f); }
Model BuildCopperCoin(const Vec3& e) { return Coin(e, {0.9f, 0.5f, 0.25f, 1}, {0.7f, 0.36f, 0.16f, 1}, 0.12f); }

Model BuildMarbleScenery(const Vec3& e) {
    // The width is passed as the height too, so e[1] has no effect and a square footprint gives a
    // true ball.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.5f, 0}, 0.5f, 0.5f, 0.5f, 8, 12), {0.35f, 0.55f, 1, 1}},
                      {TurnedX(MakeCylinder({0, 0, 0}, 0.505f, 0.12f, 12), 0.7f), {1, 0.5f, 0.1f, 1}},
                  }),
                  {e[0], e[0], e[2]});
}

Model BuildGumBlob(const Vec3& e) {
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.06f, 0}, 0.5f, 0.3f, 0.45f, 0.2f, 5, 10), {1, 0.45f, 0.7f, 1}},
                      {MakeEllipsoid({-0.1f, 0.31f, 0.05f}, 0.25f, 0.2f, 0.22f, 4, 8), {1, 0.6f, 0.8f, 1}},
                  }),
                  e);
}

Model BuildPebblePile(const Vec3& e) {
    const Colour grey{0.6f, 0.58f, 0.55f, 1}, sand{0.78f, 0.7f, 0.55f, 1};
    // The upper stone's underside, at 0.3, lies below the tops of the lower two, at 0.5 and 0.4,
    // so it sits between them.
    return Fitted(Assemble({
                      {MakeEllipsoid({-0.2f, 0.25f, -0.1f}, 0.3f, 0.25f, 0.3f, 4, 8), grey},
                      {MakeEllipsoid({0.22f, 0.2f, 0.15f}, 0.26f, 0.2f, 0.28f, 4, 8), sand},
                      {MakeEllipsoid({0.05f, 0.6f, 0}, 0.22f, 0.3f, 0.22f, 4, 8), grey},
                  }),
                  e);
}

Model BuildFloatingLeaf(const Vec3& e) {
    const float l = e[0] / 2, w = e[2] * 0.35f;
    return Assemble({
        {MakeEllipsoid({0, 3, 0}, l, 3, w, 3, 12), {0.85f, 0.55f, 0.15f, 1}},
        {MakeBox({0, 6, 0}, {l * 1.9f, 1.5f, 3}), {0.6f, 0.35f, 0.1f, 1}},
    });
}

Model BuildBerry(const Vec3& e) {
    std::vector<Part> parts;
    for (int i = 0; i < 7; i++) {
        const float a = kTwoPi * float(i) / 7;
        // Odd beads are raised by 0.1 to roughen the ring. With seven beads the last and the first
        // are both low.
        parts.push_back({MakeEllipsoid({0.25f * std::sin(a), 0.22f + 0.1f * float(i % 2), 0.25f * std::cos(a)}, 0.22f,
                                       0.22f, 0.22f, 4, 6),
                         {0.8f, 0.05f, 0.25f, 1}});
    }
    parts.push_back({MakeEllipsoid({0, 0.42f, 0}, 0.3f, 0.3f, 0.3f, 4, 8), {0.8f, 0.05f, 0.25f, 1}});
    parts.push_back({MakeCone({0, 0.67f, 0}, 0.18f, 0.2f, 5), kLeaf});
    return Fitted(Assemble(std::move(parts)), e);
}

Model BuildSquishedBerry(const Vec3& e) {
    // Height is capped at 15% of the width so the berry looks flat even in a tall block: a 40
    // wide, 30 high block gives 6.
    return Fitted(Assemble({
                      {MakeEllipsoid({0, 0.1f, 0}, 0.5f, 0.1f, 0.45f, 3, 12), {0.65f, 0.02f, 0.2f, 1}},
                      {MakeEllipsoid({0.1f, 0.2f, 0.05f}, 0.2f, 0.08f, 0.18f, 3, 8), {0.9f, 0.2f, 0.4f, 1}},
                  }),
                  {e[0], std::min(e[1], e[0] * 0.15f), e[2]});
}

}  // namespace datagen
