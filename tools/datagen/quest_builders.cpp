#include "datagen/quest_builders.h"

#include <cmath>
#include <utility>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

Mesh Coloured(Mesh m, const std::array<float, 4>& colour) {
    m.colour = colour;
    return m;
}

// A flat disc of leaves' kind: a squashed cylinder standing in the x-y plane
// (its face toward +z), so a spinning clover shows its face.
Mesh UprightDisc(const Vec3& centre, float r, float thickness) {
    Mesh m = MakeCylinder({0, 0, 0}, r, thickness, 14);
    for (size_t i = 0; i < m.points.size(); i++) {
        Vec3& p = m.points[i];
        p = {centre[0] + p[0], centre[1] + p[2], centre[2] + p[1]};
        Vec3& n = m.normals[i];
        n = {n[0], n[2], n[1]};
    }
    // Swapping y and z mirrors the mesh: turn the triangles round again.
    for (auto& t : m.triangles) std::swap(t[1], t[2]);
    return m;
}

// The mesh turned a quarter about y: +z goes to +x.
Mesh QuarterTurnAboutY(Mesh m) {
    for (Vec3& p : m.points) p = {p[2], p[1], -p[0]};
    for (Vec3& n : m.normals) n = {n[2], n[1], -n[0]};
    return m;
}

// A puzzle piece: a square tile with a knob on two sides.
Model PuzzlePiece(const std::array<float, 4>& colour, float knobX, float knobZ) {
    Mesh tile = Coloured(MakeBox({0, 6, 0}, {60, 12, 60}), colour);
    Mesh knobs = MakeCylinder({knobX, 6, 0}, 11, 12, 10);
    knobs.Append(MakeCylinder({0, 6, knobZ}, 11, 12, 10));
    knobs = Coloured(std::move(knobs), {colour[0] * 0.8f, colour[1] * 0.8f, colour[2] * 0.8f, 1});
    return Model{{std::move(tile), std::move(knobs)}};
}

}  // namespace

Model BuildSinkingPlatform() {
    // Half under the water line, as it floats: the box reaches 40 up and down at scale 1.7.
    Mesh cork = Coloured(MakeCylinder({0, 0, 0}, 26, 46, 16), {0.72f, 0.55f, 0.34f, 1});
    Mesh rings = MakeCylinder({0, 21, 0}, 27, 3, 16);
    rings.Append(MakeCylinder({0, -10, 0}, 27, 3, 16));
    return Model{{std::move(cork), Coloured(std::move(rings), {0.45f, 0.3f, 0.18f, 1})}};
}

Model BuildReceptacle() {
    // A woven basket open at the top: floor, wall staves and a rim.
    Mesh floor = MakeCylinder({0, 2, 0}, 40, 4, 16);
    constexpr int kStaves = 16;
    for (int i = 0; i < kStaves; i++) {
        const float a = 2 * kPi * float(i) / kStaves;
        Mesh stave = MakeBox({0, 0, 0}, {16, 38, 4});
        for (size_t k = 0; k < stave.points.size(); k++) {
            Vec3& p = stave.points[k];
            const float x = p[0], z = p[2] + 38;
            p = {x * std::cos(a) + z * std::sin(a), p[1] + 21, -x * std::sin(a) + z * std::cos(a)};
            Vec3& n = stave.normals[k];
            n = {n[0] * std::cos(a) + n[2] * std::sin(a), n[1], -n[0] * std::sin(a) + n[2] * std::cos(a)};
        }
        floor.Append(stave);
    }
    Mesh rim = MakeCylinder({0, 40, 0}, 42, 4, 16);
    return Model{{Coloured(std::move(floor), {0.8f, 0.65f, 0.38f, 1}), Coloured(std::move(rim), {0.55f, 0.4f, 0.2f, 1})}};
}

Model BuildPuzzleBase() {
    // The board spans every slot (their offsets reach 146 from the centre),
    // each slot marked by a darker square where its piece goes.
    Mesh board = Coloured(MakeBox({0, 6, 0}, {330, 12, 340}), {0.85f, 0.78f, 0.6f, 1});
    Mesh slots = MakeBox({112, 12.5f, -146}, {62, 1, 62});
    slots.Append(MakeBox({-101, 12.5f, 15}, {62, 1, 62}));
    slots.Append(MakeBox({40, 12.5f, 101}, {62, 1, 62}));
    return Model{{std::move(board), Coloured(std::move(slots), {0.45f, 0.4f, 0.3f, 1})}};
}

Model BuildPuzzlePiece0() { return PuzzlePiece({0.9f, 0.25f, 0.2f, 1}, 36, 0); }
Model BuildPuzzlePiece1() { return PuzzlePiece({0.25f, 0.5f, 0.9f, 1}, -36, 36); }
Model BuildPuzzlePiece2() { return PuzzlePiece({0.95f, 0.8f, 0.2f, 1}, 36, -36); }

Model BuildCloverHanger() {
    // A crossbar at the top and the string down to where the clover hangs.
    Mesh bar = Coloured(MakeBox({0, 0, 0}, {40, 4, 4}), {0.5f, 0.35f, 0.2f, 1});
    Mesh string = Coloured(MakeBox({0, -32, 0}, {1.5f, 64, 1.5f}), {0.9f, 0.9f, 0.85f, 1});
    return Model{{std::move(bar), std::move(string)}};
}

Model BuildRedClover() {
    // It hangs by its stem from the origin: three round leaves below it, facing
    // the viewer, crossed by three more a quarter turn round, so that it is as
    // deep as it is wide: its touch box, taken from its bounds, then meets a
    // hero coming from any side.
    Mesh leaves;
    for (int i = 0; i < 3; i++) {
        const float a = 2 * kPi * float(i) / 3;
        leaves.Append(UprightDisc({26 * std::sin(a), -50 + 26 * std::cos(a), 0}, 24, 6));
    }
    leaves.Append(QuarterTurnAboutY(leaves));
    Mesh stem = MakeBox({0, -12, 0}, {5, 24, 5});
    stem.Append(MakeCylinder({0, -50, 0}, 7, 8, 8));
    return Model{{Coloured(std::move(leaves), {0.85f, 0.12f, 0.2f, 1}), Coloured(std::move(stem), {0.25f, 0.5f, 0.2f, 1})}};
}

}  // namespace datagen
