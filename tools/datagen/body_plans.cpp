#include "datagen/body_plans.h"

#include <array>
#include <cmath>
#include <utility>

namespace datagen {

namespace {

using Colour = std::array<float, 4>;

class Builder {
public:
    int Joint(int parent, const Vec3& at) {
        plan_.parent.push_back(parent);
        plan_.joints.push_back(at);
        return int(plan_.joints.size()) - 1;
    }
    void Part(int joint, int geometry, Mesh mesh, const Colour& colour) {
        mesh.colour = colour;
        plan_.parts.push_back({joint, geometry, std::move(mesh)});
    }
    BodyPlan Take() { return std::move(plan_); }

private:
    BodyPlan plan_;
};

// A limb or feeler from a to b: a row of small blocks.
Mesh Rod(const Vec3& a, const Vec3& b, float thickness, int blocks) {
    Mesh m;
    for (int i = 0; i < blocks; i++) {
        const float t = (float(i) + 0.5f) / float(blocks);
        const Vec3 at = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        m.Append(MakeBox(at, {thickness, thickness, thickness}));
    }
    return m;
}

// Few sides: the skinning merges the pole's vertices into one point of at most ten uses.
Mesh Blob(const Vec3& at, float rx, float ry, float rz) { return MakeEllipsoid(at, rx, ry, rz, 1, 6, 8); }

// The same part on both sides of the body (x mirrored), each bound to its own joint.
template <class Make>
void Pair(Builder& b, int left, int right, int geometry, const Colour& colour, Make make) {
    b.Part(left, geometry, make(-1.0f), colour);
    b.Part(right, geometry, make(1.0f), colour);
}

}  // namespace

// A grey, bristly fly with big red eyes (geometry 0, which the game shuts
// with the blink sprite) and pale wings.
BodyPlan HouseFlyBody() {
    Builder b;
    const int thorax = b.Joint(-1, {0, 14, 0});
    const int head = b.Joint(thorax, {0, 15, -9});
    const int abdomen = b.Joint(thorax, {0, 13, 9});
    const int wingL = b.Joint(thorax, {-4, 20, 2});
    const int wingR = b.Joint(thorax, {4, 20, 2});
    const int legs = b.Joint(thorax, {0, 7, 0});
    const Colour eyes = {0.8f, 0.1f, 0.08f, 1}, grey = {0.3f, 0.3f, 0.32f, 1}, dark = {0.15f, 0.15f, 0.17f, 1};
    Pair(b, head, head, 0, eyes, [](float s) { return Blob({s * 4.5f, 16.5f, -12}, 4, 4.5f, 3.5f); });
    b.Part(thorax, 1, Blob({0, 14, 0}, 7, 6, 7), grey);
    b.Part(head, 1, Blob({0, 15, -10}, 5, 5, 4), dark);
    b.Part(abdomen, 1, Blob({0, 13, 11}, 6, 5, 9), dark);
    Pair(b, wingL, wingR, 1, {0.85f, 0.9f, 0.95f, 0.6f},
         [](float s) { return Blob({s * 12, 21, 7}, 10, 0.6f, 5); });
    for (float z : {-4.0f, 0.0f, 4.0f})
        Pair(b, legs, legs, 1, dark, [z](float s) { return Rod({s * 5, 10, z}, {s * 10, 0.5f, z - 2}, 1.4f, 5); });
    return b.Take();
}

// A reddish-brown flea, humped, with big jumping legs behind, a small head
// in front and a hand (joint 10) before its face for the cap.
BodyPlan FleaBody() {
    Builder b;
    const int body = b.Joint(-1, {0, 24, 0});
    const int abdomen = b.Joint(body, {0, 27, 14});
    const int hipL = b.Joint(body, {-11, 18, 8});
    const int hipR = b.Joint(body, {11, 18, 8});
    const int head = b.Joint(body, {0, 24, -12});
    const int frontL = b.Joint(body, {-9, 16, -8});
    const int frontR = b.Joint(body, {9, 16, -8});
    const int footL = b.Joint(hipL, {-15, 3, 16});
    const int footR = b.Joint(hipR, {15, 3, 16});
    const int arm = b.Joint(body, {10, 22, -14});
    const int hand = b.Joint(arm, {12, 18, -24});
    const Colour shell = {0.55f, 0.22f, 0.12f, 1}, dark = {0.35f, 0.13f, 0.07f, 1}, legs = {0.75f, 0.5f, 0.3f, 1};
    b.Part(body, 0, Blob({0, 24, -2}, 11, 12, 12), shell);
    b.Part(abdomen, 0, Blob({0, 27, 15}, 13, 15, 15), dark);
    b.Part(head, 0, Blob({0, 24, -30}, 9, 9, 10), shell);
    b.Part(head, 0, Rod({0, 20, -36}, {0, 9, -40}, 2, 4), dark);
    Pair(b, hipL, hipR, 1, legs, [](float s) { return Rod({s * 11, 18, 8}, {s * 16, 8, 20}, 4.5f, 5); });
    Pair(b, footL, footR, 1, legs, [](float s) { return Rod({s * 16, 8, 20}, {s * 15, 1.5f, 8}, 3, 4); });
    Pair(b, frontL, frontR, 1, legs, [](float s) { return Rod({s * 9, 16, -8}, {s * 12, 1.5f, -14}, 2.5f, 5); });
    b.Part(arm, 1, Rod({10, 22, -14}, {12, 18, -24}, 2.5f, 4), legs);
    b.Part(hand, 1, MakeBox({12, 18, -25}, {4, 4, 4}), legs);
    return b.Take();
}

// A tick swollen grey-blue behind a small dark shield and head, on eight
// short legs; the head (joint 6) holds the eyes and the mouth.
BodyPlan TickBody() {
    Builder b;
    const int body = b.Joint(-1, {0, 18, 0});
    const int frontL = b.Joint(body, {-16, 10, -8});
    const int frontR = b.Joint(body, {16, 10, -8});
    const int backL = b.Joint(body, {-16, 10, 10});
    const int backR = b.Joint(body, {16, 10, 10});
    const int abdomen = b.Joint(body, {0, 22, 14});
    const int head = b.Joint(body, {0, 16, -6});
    const Colour swollen = {0.55f, 0.6f, 0.7f, 1}, shield = {0.3f, 0.18f, 0.1f, 1}, legs = {0.25f, 0.15f, 0.08f, 1};
    b.Part(abdomen, 0, Blob({0, 22, 8}, 22, 18, 24), swollen);
    b.Part(body, 0, Blob({0, 19, -14}, 14, 9, 10), shield);
    b.Part(head, 0, Blob({0, 16, -32}, 8, 6, 9), shield);
    b.Part(head, 0, MakeBox({0, 9, -38}, {4, 5, 6}), legs);
    for (float z : {-16.0f, -6.0f})
        Pair(b, frontL, frontR, 1, legs, [z](float s) { return Rod({s * 12, 12, z}, {s * 28, 1.5f, z - 4}, 3, 5); });
    for (float z : {6.0f, 16.0f})
        Pair(b, backL, backR, 1, legs, [z](float s) { return Rod({s * 14, 12, z}, {s * 30, 1.5f, z + 4}, 3, 5); });
    return b.Take();
}

// A flat, glossy brown roach: long feelers, six jointed legs, wing cases
// over the abdomen, and a hand (joint 19) on the front left leg for the cap.
BodyPlan RoachBody() {
    Builder b;
    const int thorax = b.Joint(-1, {0, 10, 0});
    const int abdomen = b.Joint(thorax, {0, 10, 18});
    const int head = b.Joint(thorax, {0, 10, -18});
    const int feelerL = b.Joint(head, {-3, 12, -26});
    const int feelerR = b.Joint(head, {3, 12, -26});
    const int tipL = b.Joint(feelerL, {-14, 18, -52});
    const int tipR = b.Joint(feelerR, {14, 18, -52});
    int hips[6], feet[6];
    for (int k = 0; k < 6; k++) {
        const float side = k % 2 ? 1.0f : -1.0f, z = -10 + 12 * float(k / 2);
        hips[k] = b.Joint(thorax, {side * 9, 8, z});
        feet[k] = b.Joint(hips[k], {side * 22, 2, z + float(k / 2 - 1) * 6});
    }
    const int hand = b.Joint(hips[0], {-12, 9, -20});
    const Colour shell = {0.45f, 0.22f, 0.08f, 1}, wings = {0.6f, 0.3f, 0.12f, 1}, legs = {0.3f, 0.15f, 0.06f, 1};
    b.Part(thorax, 0, Blob({0, 10, -2}, 11, 6, 10), shell);
    b.Part(abdomen, 0, Blob({0, 9, 18}, 13, 6, 16), shell);
    b.Part(head, 0, Blob({0, 9, -20}, 6, 5, 6), legs);
    Pair(b, abdomen, abdomen, 0, wings, [](float s) { return Blob({s * 6, 14, 14}, 7, 1.5f, 18); });
    Pair(b, feelerL, feelerR, 1, legs, [](float s) { return Rod({s * 3, 12, -26}, {s * 8, 15, -39}, 1.5f, 4); });
    Pair(b, tipL, tipR, 1, legs, [](float s) { return Rod({s * 8, 15, -39}, {s * 14, 18, -52}, 1.2f, 4); });
    for (int k = 0; k < 6; k++) {
        const float side = k % 2 ? 1.0f : -1.0f, z = -10 + 12 * float(k / 2), zFoot = z + float(k / 2 - 1) * 6;
        b.Part(hips[k], 1, Rod({side * 9, 8, z}, {side * 16, 10, (z + zFoot) / 2}, 2.2f, 3), legs);
        b.Part(feet[k], 1, Rod({side * 16, 10, (z + zFoot) / 2}, {side * 22, 1.2f, zFoot}, 2, 4), legs);
    }
    b.Part(hand, 1, MakeBox({-12, 9, -21}, {3, 3, 3}), legs);
    return b.Take();
}

}  // namespace datagen
