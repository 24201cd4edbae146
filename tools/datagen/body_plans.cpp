// The creatures built to a plan: each part a box or a cylinder on the joint
// that moves it, coloured so that the creature can be told at a glance.
#include "datagen/tables.h"

namespace datagen {

namespace {

constexpr PartShape B = PartShape::Box;
constexpr PartShape C = PartShape::Cylinder;
constexpr float kQuarterTurn = 1.5707963f;

}  // namespace

// The snake's head faces -z: a green skull over a pale jaw, yellow eyes, a
// red forked tongue, and joint 7 deep in the mouth, where a swallowed hero is held.
const BodyPlan& SnakeHeadBody() {
    static const BodyPlan plan = {
        {{0.2f, 0.55f, 0.15f, 1}, {0.75f, 0.8f, 0.45f, 1}, {1, 0.85f, 0.1f, 1}, {0.8f, 0.1f, 0.1f, 1},
         {0.1f, 0.05f, 0.05f, 1}},
        {
            {-1, {0, 24, 0}, B, {30, 16, 34}, {0, 0, 0}, 0},      // 0 skull
            {0, {0, 2, -16}, B, {24, 10, 20}, {0, 0, -6}, 0},     // 1 snout
            {0, {0, -10, -8}, B, {26, 6, 34}, {0, 0, -6}, 1},     // 2 lower jaw
            {1, {-9, 7, 2}, B, {7, 7, 7}, {0, 0, 0}, 2},          // 3 left eye
            {1, {9, 7, 2}, B, {7, 7, 7}, {0, 0, 0}, 2},           // 4 right eye
            {2, {0, 4, -18}, B, {4, 2, 14}, {0, 0, -7}, 3},       // 5 tongue
            {5, {0, 0, -14}, B, {9, 2, 5}, {0, 0, -2}, 3},        // 6 tongue fork
            {2, {0, 6, 4}, B, {14, 6, 14}, {0, 0, 0}, 4},         // 7 gullet
        }};
    return plan;
}

// A green toy soldier with a tan face, a dark helmet and brown boots; joint
// 15 is the right hand that holds the grenade.
const BodyPlan& SoldierBody() {
    static const BodyPlan plan = {
        {{0.25f, 0.45f, 0.15f, 1}, {0.9f, 0.7f, 0.55f, 1}, {0.15f, 0.25f, 0.1f, 1}, {0.35f, 0.2f, 0.1f, 1}},
        {
            {-1, {0, 22, 0}, B, {14, 8, 8}, {0, 0, 0}, 0},       // 0 hips
            {0, {0, 4, 0}, B, {16, 16, 9}, {0, 8, 0}, 0},        // 1 chest
            {1, {0, 18, 0}, B, {9, 9, 9}, {0, 3, 0}, 1},         // 2 head
            {2, {0, 7, 0}, C, {7, 3, 0}, {0, 0, 0}, 2},          // 3 helmet
            {0, {-4, -4, 0}, B, {5, 9, 5}, {0, -4, 0}, 0},       // 4 left thigh
            {4, {0, -9, 0}, B, {5, 8, 5}, {0, -4, 0}, 0},        // 5 left shin
            {5, {0, -8, 0}, B, {6, 3, 9}, {0, 0, -1.5f}, 3},     // 6 left boot
            {0, {4, -4, 0}, B, {5, 9, 5}, {0, -4, 0}, 0},        // 7 right thigh
            {7, {0, -9, 0}, B, {5, 8, 5}, {0, -4, 0}, 0},        // 8 right shin
            {8, {0, -8, 0}, B, {6, 3, 9}, {0, 0, -1.5f}, 3},     // 9 right boot
            {1, {-10, 14, 0}, B, {4, 9, 4}, {0, -4, 0}, 0},      // 10 left upper arm
            {10, {0, -9, 0}, B, {4, 8, 4}, {0, -4, 0}, 0},       // 11 left forearm
            {11, {0, -8, 0}, B, {4, 4, 4}, {0, -2, 0}, 1},       // 12 left hand
            {1, {10, 14, 0}, B, {4, 9, 4}, {0, -4, 0}, 0},       // 13 right upper arm
            {13, {0, -9, 0}, B, {4, 8, 4}, {0, -4, 0}, 0},       // 14 right forearm
            {14, {0, -8, 0}, B, {4, 4, 4}, {0, -2, 0}, 1},       // 15 right hand
        }};
    return plan;
}

// The wind-up toy: a red body on a dark wheel, a silver head with cyan eyes,
// the yellow lamp of joint 2, the spinner's mount on joint 3 and the laser on
// joint 7, whose barrel runs down its -y and is turned to face forward.
const BodyPlan& TobbleToyBody() {
    static const BodyPlan plan = {
        {{0.8f, 0.15f, 0.1f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.75f, 0.75f, 0.8f, 1}, {0.2f, 0.9f, 0.95f, 1},
         {1, 0.9f, 0.2f, 1}},
        {
            {-1, {0, 14, 0}, B, {20, 14, 18}, {0, 0, 0}, 0},     // 0 body
            {0, {0, -9, 0}, C, {8, 6, 0}, {0, 0, 0}, 1},         // 1 wheel
            {0, {0, 16, 2}, B, {4, 4, 4}, {0, 0, 0}, 4},         // 2 lamp
            {0, {0, 4, 9}, B, {6, 6, 3}, {0, 0, 0}, 1},          // 3 spinner mount
            {0, {0, 7, -2}, B, {12, 8, 10}, {0, 4, 0}, 2},       // 4 head
            {4, {-3, 5, -5}, B, {3, 3, 2}, {0, 0, 0}, 3},        // 5 left eye
            {4, {3, 5, -5}, B, {3, 3, 2}, {0, 0, 0}, 3},         // 6 right eye
            {0, {-11, 2, -4}, B, {3, 14, 3}, {0, -7, 0}, 1, kQuarterTurn},  // 7 laser
        }};
    return plan;
}

}  // namespace datagen
