/*
 * Builds static props out of simple solids: a circuit-board door, a bulb and its halo, boxes, toy
 * blocks, a crayon, a lamp post and tables. Each public builder takes no arguments, shapes two
 * meshes in model space and passes them to Two, which colours them and packs them as the model's
 * two geometries. A geometry has one colour, so parts that share a colour are appended to one mesh
 * first. Variants of a prop call one helper with different sizes or colours.
 */
#include "datagen/later_builders.h"

#include <cmath>
#include <utility>

namespace datagen {

namespace {

Mesh Coloured(Mesh m, const std::array<float, 4>& colour) {
    m.colour = colour;
    return m;
}

// The argument order fixes the geometry order: a becomes geometry 0 and b geometry 1.
Model Two(Mesh a, const std::array<float, 4>& ca, Mesh b, const std::array<float, 4>& cb) {
    return Model{{Coloured(std::move(a), ca), Coloured(std::move(b), cb)}};
}

// A sphere of flat bands round `centre`.
Mesh Ball(const Vec3& centre, float r, int rings, int sides) {
    constexpr float kPi = 3.14159265f;
    Mesh m;
    // Both loops run one step past the band count. The last column lies on the first but carries u
    // = 1 instead of 0, so the texture does not run backwards across the closing band. With 10
    // rings and 16 sides that makes 11 * 17 = 187 points.
    for (int i = 0; i <= rings; i++)
        for (int s = 0; s <= sides; s++) {
            const float el = kPi * (float(i) / float(rings) - 0.5f), az = 2 * kPi * float(s) / float(sides);
            const Vec3 n{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
            m.points.push_back({centre[0] + r * n[0], centre[1] + r * n[1], centre[2] + r * n[2]});
            m.normals.push_back(n);
            m.uvs.push_back({float(s) / float(sides), float(i) / float(rings)});
        }
    for (int i = 0; i < rings; i++)
        for (int s = 0; s < sides; s++) {
            // A row holds sides + 1 points, so with 16 sides the point above a is a + 17. The
            // corners run counter-clockwise seen from outside.
            const uint32_t a = uint32_t(i * (sides + 1) + s), up = a + uint32_t(sides + 1);
            m.triangles.push_back({a, a + 1, up});
            m.triangles.push_back({a + 1, up + 1, up});
        }
    return m;
}

// A box of unit width standing on y = 0, with its lid as the second geometry.
Model ShoeBox(float height, float depth, const std::array<float, 4>& colour) {
    // The box takes the lower nine tenths and the lid the rest: at height 0.75 they meet at 0.675.
    Mesh box = MakeBox({0, height * 0.45f, 0}, {1, height * 0.9f, depth});
    Mesh lid = MakeBox({0, height * 0.95f, 0}, {1.04f, height * 0.1f, depth * 1.04f});
    return Two(std::move(box), colour, std::move(lid), {colour[0] * 0.7f, colour[1] * 0.7f, colour[2] * 0.7f, 1});
}

// A toy block with a letter's raised square on each side.
Model ToyBlock(const std::array<float, 4>& colour) {
    Mesh block = MakeBox({0, 40, 0}, {80, 80, 80});
    // Three bars, each 86 long, pass through the 80-unit block and stand 3 out of every face, so
    // the lowest point is y = -3.
    Mesh marks = MakeBox({0, 40, 0}, {86, 40, 40});
    marks.Append(MakeBox({0, 40, 0}, {40, 40, 86}));
    marks.Append(MakeBox({0, 40, 0}, {40, 86, 40}));
    return Two(std::move(block), colour, std::move(marks), {0.95f, 0.95f, 0.9f, 1});
}

// A post with a round top, their heights as the boxes give them at scale 1.2.
Model ParkTable(float postTop, float topBottom, float topTop, float radius) {
    Mesh post = MakeCylinder({0, postTop / 2, 0}, 18, postTop, 10);
    Mesh top = MakeCylinder({0, (topBottom + topTop) / 2, 0}, radius, topTop - topBottom, 20);
    // A thin neck bridges any gap between post and top: 395 and 645 give one 250 tall, centred at
    // 520. At 180 and 170 the two already overlap and none is added.
    if (topBottom > postTop) post.Append(MakeCylinder({0, (postTop + topBottom) / 2, 0}, 6, topBottom - postTop, 8));
    return Two(std::move(post), {0.45f, 0.32f, 0.2f, 1}, std::move(top), {0.6f, 0.45f, 0.28f, 1});
}

}  // namespace

Model BuildSiliconDoor() {
    // A circuit board hinged at its origin, spanning +x; the sockets sit
    // where the chips plug in.
    Mesh board = MakeBox({250, 210, 7}, {500, 420, 14});
    // The board's front face is z = 14, so these sockets, spanning 13 to 17, are sunk 1 into it.
    Mesh sockets = MakeBox({105, 325, 15}, {70, 40, 4});
    sockets.Append(MakeBox({105, 80, 15}, {70, 40, 4}));
    sockets.Append(MakeBox({400, 75, 17}, {40, 70, 6}));
    for (int i = 0; i < 5; i++) sockets.Append(MakeBox({250, 140 + 40 * float(i), 14.5f}, {300, 4, 1}));
    return Two(std::move(board), {0.15f, 0.45f, 0.2f, 1}, std::move(sockets), {0.85f, 0.7f, 0.25f, 1});
}

Model BuildGlowBulb() {
    // The glass spans y = 30 to 110, its lowest point touching the top of the base.
    Mesh glass = Ball({0, 70, 0}, 40, 10, 16);
    Mesh base = MakeCylinder({0, 15, 0}, 20, 30, 12);
    return Two(std::move(glass), {1, 0.95f, 0.7f, 1}, std::move(base), {0.6f, 0.6f, 0.62f, 1});
}

Model BuildGlowHalo() {
    // Both translucent shells share the bulb's centre, and even the inner radius of 55 clears its
    // glass at 40.
    Mesh outer = Ball({0, 70, 0}, 70, 8, 16);
    Mesh inner = Ball({0, 70, 0}, 55, 8, 16);
    return Two(std::move(outer), {0.4f, 0.5f, 0.8f, 0.35f}, std::move(inner), {0.6f, 0.7f, 0.9f, 0.35f});
}

Model BuildShoeBox0() { return ShoeBox(0.75f, 0.6f, {0.9f, 0.85f, 0.75f, 1}); }
Model BuildShoeBox1() { return ShoeBox(0.75f, 0.55f, {0.35f, 0.35f, 0.4f, 1}); }
Model BuildShoeBox2() { return ShoeBox(0.75f, 0.65f, {0.75f, 0.3f, 0.25f, 1}); }
Model BuildShoeBox3() { return ShoeBox(0.75f, 0.5f, {0.3f, 0.5f, 0.7f, 1}); }

Model BuildFlatBoard() {
    Mesh cover = MakeBox({0, 0.22f, 0}, {1, 0.44f, 0.8f});
    // Shifted by 0.02, the pages show 0.01 past the cover at +x but stay 0.03 inside it at -x,
    // like a spine.
    Mesh pages = MakeBox({0.02f, 0.22f, 0}, {0.98f, 0.38f, 0.82f});
    return Two(std::move(cover), {0.55f, 0.2f, 0.2f, 1}, std::move(pages), {0.95f, 0.93f, 0.85f, 1});
}

Model BuildToyBlock0() { return ToyBlock({0.9f, 0.2f, 0.2f, 1}); }
Model BuildToyBlock1() { return ToyBlock({0.2f, 0.4f, 0.9f, 1}); }
Model BuildToyBlock2() { return ToyBlock({0.2f, 0.75f, 0.3f, 1}); }
Model BuildToyBlock3() { return ToyBlock({0.95f, 0.8f, 0.15f, 1}); }

Model BuildCrayon() {
    // Lying along z from its blunt end at +134 to its tip.
    Mesh body = MakeCylinder({0, 0, 0}, 14, 240, 8);
    // Exchanging y and z lays the upright cylinder down, and the 14 shifts it to z = -106 to 134.
    for (auto& p : body.points) p = {p[0], p[2], p[1] + 14};
    for (auto& n : body.normals) n = {n[0], n[2], n[1]};
    // Exchanging two axes mirrors the mesh, so the winding is reversed to keep the faces outward.
    for (auto& t : body.triangles) std::swap(t[1], t[2]);
    Mesh tip = MakeWedge({0, 0, -118}, {20, 20, 32});
    return Two(std::move(body), {1, 1, 1, 1}, std::move(tip), {0.9f, 0.9f, 0.9f, 1});
}

Model BuildTallPost() {
    Mesh post = MakeCylinder({0, 400, 0}, 25, 800, 10);
    // The lamp starts at y = 795, overlapping the post by 5 so that no gap shows.
    Mesh lamp = MakeCylinder({0, 810, 0}, 45, 30, 10);
    return Two(std::move(post), {0.3f, 0.3f, 0.32f, 1}, std::move(lamp), {0.9f, 0.85f, 0.5f, 1});
}

Model BuildParkTable0() { return ParkTable(180, 170, 218, 165); }
Model BuildParkTable1() { return ParkTable(395, 400, 448, 160); }
Model BuildParkTable2() { return ParkTable(395, 645, 685, 160); }

}  // namespace datagen
