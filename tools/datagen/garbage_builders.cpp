#include "datagen/garbage_builders.h"

#include <cmath>
#include <utility>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

Mesh Coloured(Mesh m, const std::array<float, 4>& colour) {
    m.colour = colour;
    return m;
}

Model Two(Mesh a, const std::array<float, 4>& ca, Mesh b, const std::array<float, 4>& cb) {
    return Model{{Coloured(std::move(a), ca), Coloured(std::move(b), cb)}};
}

// Two blades across a hub, in the x-y plane, spinning about z.
Mesh Blades(float length, float width) {
    Mesh m = MakeBox({0, 0, 0}, {length, width, 2});
    m.Append(MakeBox({0, 0, 0}, {width, length, 2}));
    return m;
}

}  // namespace

Model BuildSodaCan() {
    // 196 tall, its opening near the -z edge of the top.
    Mesh body = MakeCylinder({0, 96, 0}, 66, 192, 20);
    Mesh rims = MakeCylinder({0, 194, 0}, 60, 4, 20);
    rims.Append(MakeCylinder({0, 2, 0}, 60, 4, 20));
    return Two(std::move(body), {0.85f, 0.15f, 0.15f, 1}, std::move(rims), {0.8f, 0.8f, 0.82f, 1});
}

Model BuildSodaCanTab() {
    // A flat ring held by a rivet at its origin, its loop toward +z.
    Mesh ring = MakeBox({-8, 1, 8}, {3, 2, 22});
    ring.Append(MakeBox({8, 1, 8}, {3, 2, 22}));
    ring.Append(MakeBox({0, 1, 18}, {19, 2, 3}));
    ring.Append(MakeBox({0, 1, -2}, {19, 2, 3}));
    Mesh rivet = MakeCylinder({0, 2, 0}, 3, 4, 8);
    return Two(std::move(ring), {0.85f, 0.85f, 0.9f, 1}, std::move(rivet), {0.6f, 0.6f, 0.65f, 1});
}

Model BuildSodaCanLid() {
    // The flap over the opening, hinged at (0, 194, -6) in the can's space.
    Mesh flap = MakeBox({0, 195, -23}, {24, 2, 34});
    Mesh edge = MakeBox({0, 196.5f, -23}, {20, 1, 30});
    return Two(std::move(flap), {0.7f, 0.7f, 0.75f, 1}, std::move(edge), {0.55f, 0.55f, 0.6f, 1});
}

Model BuildBottleCap() {
    Mesh cap = MakeCylinder({0, 8, 0}, 30, 16, 21);
    Mesh top = MakeCylinder({0, 16.5f, 0}, 26, 1, 21);
    return Two(std::move(cap), {0.9f, 0.75f, 0.2f, 1}, std::move(top), {0.8f, 0.15f, 0.15f, 1});
}

Model BuildCrumpledPaper() {
    // Lumps of paper round a middle.
    Mesh lump = MakeBox({0, 25, 0}, {50, 50, 45});
    Mesh folds;
    for (int i = 0; i < 6; i++) {
        const float a = 2 * kPi * float(i) / 6;
        folds.Append(MakeWedge({22 * std::sin(a), 20 + 8 * float(i % 2), 22 * std::cos(a)}, {28, 26, 24}));
    }
    return Two(std::move(lump), {0.92f, 0.92f, 0.88f, 1}, std::move(folds), {0.85f, 0.85f, 0.8f, 1});
}

Model BuildTin() {
    Mesh tin = MakeCylinder({0, 30, 0}, 28, 60, 16);
    Mesh label = MakeCylinder({0, 30, 0}, 28.5f, 30, 16);
    return Two(std::move(tin), {0.7f, 0.7f, 0.72f, 1}, std::move(label), {0.2f, 0.45f, 0.8f, 1});
}

Model BuildMilkCarton() {
    Mesh box = MakeBox({0, 40, 0}, {44, 80, 44});
    Mesh roof = MakeWedge({0, 92, 0}, {44, 24, 44});
    return Two(std::move(box), {0.95f, 0.95f, 0.95f, 1}, std::move(roof), {0.3f, 0.5f, 0.9f, 1});
}

Model BuildCerealBox() {
    Mesh box = MakeBox({0, 60, 0}, {80, 120, 26});
    Mesh panel = MakeBox({0, 70, 13.5f}, {60, 60, 1});
    return Two(std::move(box), {0.95f, 0.6f, 0.15f, 1}, std::move(panel), {0.9f, 0.2f, 0.2f, 1});
}

Model BuildEggCarton() {
    Mesh tray = MakeBox({0, 8, 0}, {90, 16, 46});
    Mesh cups;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 4; c++) cups.Append(MakeCylinder({-33 + 22 * float(c), 20, -11 + 22 * float(r)}, 9, 8, 8));
    return Two(std::move(tray), {0.75f, 0.7f, 0.6f, 1}, std::move(cups), {0.7f, 0.65f, 0.55f, 1});
}

Model BuildJar() {
    Mesh jar = MakeCylinder({0, 35, 0}, 25, 70, 16);
    Mesh lid = MakeCylinder({0, 75, 0}, 20, 10, 16);
    return Two(std::move(jar), {0.6f, 0.8f, 0.7f, 0.8f}, std::move(lid), {0.85f, 0.8f, 0.2f, 1});
}

Model BuildPizzaBox() {
    Mesh box = MakeBox({0, 8, 0}, {120, 16, 120});
    Mesh print = MakeCylinder({0, 16.5f, 0}, 40, 1, 16);
    return Two(std::move(box), {0.8f, 0.65f, 0.45f, 1}, std::move(print), {0.8f, 0.2f, 0.15f, 1});
}

Model BuildCrate() {
    Mesh slats;
    for (int i = 0; i < 4; i++) {
        slats.Append(MakeBox({0, 8 + 18 * float(i), 36}, {80, 12, 4}));
        slats.Append(MakeBox({0, 8 + 18 * float(i), -36}, {80, 12, 4}));
        slats.Append(MakeBox({38, 8 + 18 * float(i), 0}, {4, 12, 72}));
        slats.Append(MakeBox({-38, 8 + 18 * float(i), 0}, {4, 12, 72}));
    }
    Mesh posts = MakeBox({0, 2, 0}, {80, 4, 76});
    for (int i = 0; i < 4; i++) posts.Append(MakeBox({i % 2 ? 37.0f : -37.0f, 37, i / 2 ? 35.0f : -35.0f}, {6, 74, 6}));
    return Two(std::move(slats), {0.75f, 0.6f, 0.4f, 1}, std::move(posts), {0.55f, 0.42f, 0.28f, 1});
}

Model BuildGliderBody() {
    // A balsa stick from the nose (z -20) back to the tail (z -160), with a
    // block under the wing slots and a pylon for the nose propeller.
    Mesh stick = MakeBox({0, 24, -90}, {10, 12, 140});
    stick.Append(MakeBox({0, 8, -104}, {26, 14, 34}));
    stick.colour = {0.9f, 0.8f, 0.55f, 1};
    Mesh nose = MakeBox({0, 36, -28}, {8, 20, 8});
    nose.Append(MakeWedge({0, 38, -150}, {4, 22, 24}));
    nose.colour = {0.75f, 0.3f, 0.2f, 1};
    // Where the parts go, plain before they are there: a spar out to a
    // white-tipped post at each wing slot, and a grey hub on the fin at the
    // tail's. A part carried up to its mark fits.
    Mesh marks = MakeBox({0, 3, -104}, {128, 3, 5});
    marks.Append(MakeCylinder({0, 46, -138}, 5, 8, 10));
    marks.colour = {0.3f, 0.3f, 0.32f, 1};
    Mesh tips;
    for (float x : {-64.0f, 64.0f}) tips.Append(MakeBox({x, 12, -104}, {5, 24, 5}));
    tips.colour = {0.97f, 0.97f, 0.95f, 1};
    return Model{{std::move(stick), std::move(nose), std::move(marks), std::move(tips)}};
}

Model BuildGliderWing() {
    // Span along y, so the quarter turn it gets when fitted lays it flat.
    // Its origin lies near its foot: standing on the ground, the wing is
    // grabbed by where its origin is, within 120 of the hero (at scale 3.5).
    Mesh wing = MakeBox({0, 20, 0}, {3, 64, 36});
    Mesh spar = MakeBox({1.5f, 20, -6}, {2, 60, 4});
    return Two(std::move(wing), {0.95f, 0.92f, 0.8f, 1}, std::move(spar), {0.6f, 0.45f, 0.3f, 1});
}

// It spins about its origin once fitted, so the origin stays at the hub;
// standing on the ground the hub is where the grab reaches from (120 from
// the hero at scale 3.5), so the blades are short enough to keep it low.
Model BuildGliderTail() {
    Mesh blades = Blades(36, 7);
    Mesh hub = MakeCylinder({0, 0, 0}, 5, 6, 10);
    return Two(std::move(blades), {0.8f, 0.25f, 0.2f, 1}, std::move(hub), {0.3f, 0.3f, 0.3f, 1});
}

Model BuildGliderPropeller() {
    Mesh blades = Blades(44, 7);
    Mesh hub = MakeCylinder({0, 0, 0}, 4, 5, 10);
    return Two(std::move(blades), {0.3f, 0.5f, 0.85f, 1}, std::move(hub), {0.25f, 0.25f, 0.25f, 1});
}

}  // namespace datagen
