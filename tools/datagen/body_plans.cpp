#include "datagen/tables.h"

namespace datagen {

namespace {

constexpr Prim B = Prim::Box;
constexpr Prim O = Prim::Ball;

// The same part on the left (-x) and the right of the joint.
void Pair(std::vector<BodyPart>& parts, int left, int right, Prim prim, std::array<float, 3> centre,
          std::array<float, 3> size, int geometry) {
    parts.push_back({left, prim, {-centre[0], centre[1], centre[2]}, size, geometry});
    parts.push_back({right, prim, centre, size, geometry});
}

}  // namespace

// Heads face -z. Each creature has its own outline and colours, so it can be
// told at a glance in the running game.

// A fuzzy pale body under four broad dusty wings; its eyes sit ahead of the
// head (joint 6).
const BodyPlan& MothBody() {
    static const BodyPlan plan = [] {
        BodyPlan p;
        p.parent = {-1, 0, 0, 0, 0, 0, 0};
        p.offset = {{0, 20, 0}, {0, -2, 14}, {-8, 4, -2}, {8, 4, -2}, {-6, 3, 10}, {6, 3, 10}, {0, 2, -14}};
        p.parts = {
            {0, O, {0, 0, 0}, {18, 16, 26}, 0},
            {1, O, {0, 0, 14}, {16, 14, 34}, 0},
            {6, O, {0, 0, -12}, {18, 14, 20}, 0},
        };
        Pair(p.parts, 2, 3, B, {36, 0, 0}, {72, 2, 44}, 1);
        Pair(p.parts, 4, 5, B, {26, 0, 8}, {52, 2, 32}, 1);
        Pair(p.parts, 6, 6, B, {6, 8, -22}, {2, 2, 16}, 1);
        p.colours = {{{0.82f, 0.74f, 0.58f, 1}, {0.52f, 0.45f, 0.38f, 1}}};
        return p;
    }();
    return plan;
}

// A flat green circuit board on six silver legs with a heat sink on its
// back; the two lights sit on the corners of its head (joint 8).
const BodyPlan& ComputerBugBody() {
    static const BodyPlan plan = [] {
        BodyPlan p;
        p.parent = {-1, 0, 0, 0, 0, 0, 0, 0, 0};
        p.offset = {{0, 16, 0},   {0, 5, 22},  {-15, -2, -14}, {15, -2, -14}, {-15, -2, 0},
                    {15, -2, 0}, {-15, -2, 14}, {15, -2, 14},  {0, 2, -22}};
        p.parts = {
            {0, B, {0, 0, 0}, {30, 8, 44}, 0},
            {0, B, {0, 7, 2}, {18, 6, 20}, 1},
            {1, B, {0, 6, 2}, {3, 12, 3}, 1},
            {8, B, {0, 3, -6}, {26, 12, 14}, 0},
        };
        for (int leg = 0; leg < 3; leg++) {
            Pair(p.parts, 2 + 2 * leg, 3 + 2 * leg, B, {8, -3, 0}, {16, 3, 3}, 1);
            Pair(p.parts, 2 + 2 * leg, 3 + 2 * leg, B, {16, -9, 0}, {3, 12, 3}, 1);
        }
        p.colours = {{{0.08f, 0.42f, 0.18f, 1}, {0.78f, 0.8f, 0.84f, 1}}};
        return p;
    }();
    return plan;
}

// A metallic blue thorax and head, a long thin tail, and two pairs of pale
// wings spread flat.
const BodyPlan& DragonFlyBody() {
    static const BodyPlan plan = [] {
        BodyPlan p;
        p.parent = {-1, 0, 0, 0};
        p.offset = {{0, 30, 0}, {0, 0, 30}, {-14, 16, -6}, {14, 16, -6}};
        p.parts = {
            {0, O, {0, 0, 0}, {36, 36, 60}, 0},
            {0, O, {0, 4, -42}, {46, 36, 30}, 0},
            {1, B, {0, 0, 110}, {14, 14, 220}, 0},
        };
        Pair(p.parts, 2, 3, B, {90, 0, -14}, {180, 2, 34}, 1);
        Pair(p.parts, 2, 3, B, {80, 0, 26}, {160, 2, 30}, 1);
        p.colours = {{{0.1f, 0.35f, 0.85f, 1}, {0.78f, 0.92f, 1.0f, 1}}};
        return p;
    }();
    return plan;
}

// A squat green body, a broad head with bulging eyes (joint 2, whose origin
// is the tongue's root), and yellow legs folded at its sides.
const BodyPlan& FrogBody() {
    static const BodyPlan plan = [] {
        BodyPlan p;
        p.parent = {-1, 0, 0, 0};
        p.offset = {{0, 14, 0}, {0, -6, 14}, {0, 4, -22}, {0, -6, -12}};
        p.parts = {
            {0, O, {0, 0, 2}, {36, 22, 40}, 0},
            {2, O, {0, 2, 0}, {30, 16, 22}, 0},
        };
        Pair(p.parts, 2, 2, O, {9, 10, 0}, {9, 9, 9}, 1);
        Pair(p.parts, 1, 1, B, {18, -3, 0}, {12, 10, 26}, 1);
        Pair(p.parts, 3, 3, B, {14, -4, 0}, {5, 12, 5}, 1);
        p.colours = {{{0.2f, 0.62f, 0.16f, 1}, {0.85f, 0.82f, 0.2f, 1}}};
        return p;
    }();
    return plan;
}

// Three dark red beads (head, thorax, gaster) on six black legs, with
// antennae and the mandibles (joint 13) that hold its load.
const BodyPlan& AntBody() {
    static const BodyPlan plan = [] {
        BodyPlan p;
        p.parent = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 1, 2};
        p.offset = {{0, 16, 0},  {0, 2, 16},  {0, 2, -16}, {-6, -2, -8}, {6, -2, -8},
                    {-6, -2, 0}, {6, -2, 0},  {-6, -2, 8}, {6, -2, 8},   {-5, 6, -12},
                    {5, 6, -12}, {0, 0, 10},  {0, 0, 30},  {42, -8, -10}};
        p.parts = {
            {0, O, {0, 0, 0}, {14, 12, 24}, 0},
            {1, O, {0, 2, 16}, {26, 22, 34}, 0},
            {2, O, {0, 2, -8}, {20, 16, 18}, 0},
            {11, B, {0, 0, 0}, {5, 5, 6}, 1},
            {12, B, {0, 0, 2}, {3, 3, 4}, 1},
        };
        for (int leg = 0; leg < 3; leg++) {
            Pair(p.parts, 3 + 2 * leg, 4 + 2 * leg, B, {14, -6, 0}, {24, 3, 3}, 1);
            Pair(p.parts, 3 + 2 * leg, 4 + 2 * leg, B, {26, -12, 0}, {3, 12, 3}, 1);
        }
        Pair(p.parts, 9, 10, B, {3, 6, -6}, {2, 2, 16}, 1);
        // The game's load pose reaches about 42 to the left of the mandibles'
        // joint and 26 ahead of it: the joint sits right of the head so that
        // the load comes to rest just ahead of the jaws.
        p.parts.push_back({13, B, {-46, 6, 4}, {3, 3, 10}, 1});
        p.parts.push_back({13, B, {-38, 6, 4}, {3, 3, 10}, 1});
        p.colours = {{{0.42f, 0.1f, 0.06f, 1}, {0.1f, 0.07f, 0.06f, 1}}};
        return p;
    }();
    return plan;
}

}  // namespace datagen
