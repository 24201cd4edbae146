// The creatures built to a plan: each part a box or a cylinder on the joint
// that moves it, coloured so that the creature can be told at a glance.
#include "datagen/tables.h"

namespace datagen {

namespace {

constexpr PartShape B = PartShape::Box;
constexpr PartShape C = PartShape::Cylinder;
constexpr PartShape E = PartShape::Ellipsoid;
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

// The snail without its shell faces -z: a long pale foot, a round head and
// two eye stalks with dark eyes. The game seats the shell 45 above joint 0
// and 5 behind it.
const BodyPlan& SnailBody() {
    static const BodyPlan plan = {
        {{0.86f, 0.76f, 0.5f, 1}, {0.12f, 0.1f, 0.08f, 1}},
        {
            {-1, {0, 8, 0}, E, {12, 8, 34}, {0, 0, -2}, 0},       // 0 foot
            {0, {0, 4, -30}, E, {9, 10, 9}, {0, 6, -8}, 0},       // 1 head
            {1, {-5, 12, -10}, C, {1.6f, 18, 0}, {0, 9, -1}, 0},  // 2 left eye stalk
            {1, {5, 12, -10}, C, {1.6f, 18, 0}, {0, 9, -1}, 0},   // 3 right eye stalk
            {2, {0, 19, -1}, E, {3.2f, 3.2f, 3.2f}, {0, 0, 0}, 1},  // 4 left eye
            {3, {0, 19, -1}, E, {3.2f, 3.2f, 3.2f}, {0, 0, 0}, 1},  // 5 right eye
            {0, {0, -2, 30}, E, {6, 4, 10}, {0, 0, 0}, 0},        // 6 tail
        }};
    return plan;
}

// A grey house fly: big red eyes (colour 0, geometry 0, which the game shuts
// with its blink sprite), a dark head and abdomen and pale wings.
const BodyPlan& HouseFlyBody() {
    static const BodyPlan plan = {
        {{0.8f, 0.1f, 0.08f, 1}, {0.35f, 0.35f, 0.38f, 1}, {0.15f, 0.15f, 0.17f, 1}, {0.85f, 0.9f, 0.95f, 1}},
        {
            {-1, {0, 14, 0}, B, {12, 10, 12}, {0, 0, 0}, 1},     // 0 thorax
            {0, {0, 1, -9}, B, {9, 8, 7}, {0, 0, 0}, 2},         // 1 head
            {1, {-4.5f, 1.5f, -3}, B, {5, 6, 5}, {0, 0, 0}, 0},  // 2 left eye
            {1, {4.5f, 1.5f, -3}, B, {5, 6, 5}, {0, 0, 0}, 0},   // 3 right eye
            {0, {0, -1, 10}, B, {10, 8, 14}, {0, 0, 2}, 2},      // 4 abdomen
            {0, {-5, 6, 2}, B, {18, 1, 8}, {-9, 0, 4}, 3},       // 5 left wing
            {0, {5, 6, 2}, B, {18, 1, 8}, {9, 0, 4}, 3},         // 6 right wing
            {0, {0, -7, 0}, B, {14, 7, 2}, {0, -3, 0}, 2},       // 7 legs
        }};
    return plan;
}

// A humped reddish-brown flea with tan legs, the jumping pair behind; joint
// 4 carries the head and its eyes, joint 10 is the hand before its face.
const BodyPlan& FleaBody() {
    static const BodyPlan plan = {
        {{0.55f, 0.22f, 0.12f, 1}, {0.35f, 0.13f, 0.07f, 1}, {0.75f, 0.5f, 0.3f, 1}},
        {
            {-1, {0, 24, 0}, B, {22, 22, 24}, {0, 0, 0}, 0},     // 0 body
            {0, {0, 3, 14}, B, {24, 26, 22}, {0, 0, 4}, 1},      // 1 abdomen
            {0, {-11, -6, 8}, B, {6, 16, 6}, {-2, -4, 6}, 2},    // 2 left thigh
            {0, {11, -6, 8}, B, {6, 16, 6}, {2, -4, 6}, 2},      // 3 right thigh
            {0, {0, 0, -4}, B, {18, 16, 20}, {0, 0, -30}, 0},    // 4 head
            {0, {-9, -8, -8}, B, {3, 16, 3}, {-1, -7, -2}, 2},   // 5 left foreleg
            {0, {9, -8, -8}, B, {3, 16, 3}, {1, -7, -2}, 2},     // 6 right foreleg
            {2, {-4, -10, 10}, B, {4, 4, 14}, {0, 0, 0}, 2},     // 7 left foot
            {3, {4, -10, 10}, B, {4, 4, 14}, {0, 0, 0}, 2},      // 8 right foot
            {0, {10, -2, -14}, B, {3, 3, 10}, {1, -2, -5}, 2},   // 9 arm
            {9, {2, -4, -10}, B, {4, 4, 4}, {0, 0, 0}, 2},       // 10 hand
        }};
    return plan;
}

// A tick: a round grey-blue belly behind a dark shield and head on black
// legs; joint 6 is the head with its eyes and mouth.
const BodyPlan& TickBody() {
    static const BodyPlan plan = {
        {{0.55f, 0.6f, 0.7f, 1}, {0.3f, 0.18f, 0.1f, 1}, {0.12f, 0.08f, 0.05f, 1}},
        {
            {-1, {0, 16, 0}, B, {26, 12, 20}, {0, 0, -6}, 1},    // 0 shield
            {0, {-12, -6, -8}, B, {20, 3, 12}, {-8, -8, 0}, 2},  // 1 left front legs
            {0, {12, -6, -8}, B, {20, 3, 12}, {8, -8, 0}, 2},    // 2 right front legs
            {0, {-12, -6, 8}, B, {20, 3, 12}, {-8, -8, 0}, 2},   // 3 left back legs
            {0, {12, -6, 8}, B, {20, 3, 12}, {8, -8, 0}, 2},     // 4 right back legs
            {0, {0, 6, 14}, C, {20, 26, 0}, {0, -4, 0}, 0},      // 5 belly
            {0, {0, 0, -4}, B, {12, 8, 18}, {0, -2, -22}, 1},    // 6 head
        }};
    return plan;
}

// A flat glossy roach: brown thorax, reddish wing cases, long feelers and six
// two-part legs; joint 19 is the hand on the front left leg.
const BodyPlan& RoachBody() {
    static const BodyPlan plan = {
        {{0.45f, 0.22f, 0.08f, 1}, {0.6f, 0.3f, 0.12f, 1}, {0.2f, 0.1f, 0.04f, 1}},
        {
            {-1, {0, 10, 0}, B, {20, 10, 18}, {0, 0, 0}, 0},          // 0 thorax
            {0, {0, 0, 18}, B, {24, 9, 30}, {0, -1, 2}, 1},           // 1 wing cases
            {0, {0, -1, -14}, B, {12, 9, 10}, {0, 0, -3}, 2},         // 2 head
            {2, {-3, 2, -8}, B, {2, 2, 14}, {-2, 1, -7}, 2},          // 3 left feeler
            {2, {3, 2, -8}, B, {2, 2, 14}, {2, 1, -7}, 2},            // 4 right feeler
            {3, {-4, 2, -14}, B, {1.5f, 1.5f, 16}, {-3, 2, -8}, 2},   // 5 left feeler tip
            {4, {4, 2, -14}, B, {1.5f, 1.5f, 16}, {3, 2, -8}, 2},     // 6 right feeler tip
            {0, {-9, -2, -8}, B, {10, 2.5f, 2.5f}, {-5, 0, 0}, 2},    // 7 front left hip
            {7, {-10, 0, 0}, B, {2.5f, 10, 2.5f}, {-2, -4, 0}, 2},    // 8 front left foot
            {0, {9, -2, -8}, B, {10, 2.5f, 2.5f}, {5, 0, 0}, 2},      // 9 front right hip
            {9, {10, 0, 0}, B, {2.5f, 10, 2.5f}, {2, -4, 0}, 2},      // 10 front right foot
            {0, {-10, -2, 2}, B, {10, 2.5f, 2.5f}, {-5, 0, 0}, 2},    // 11 mid left hip
            {11, {-10, 0, 0}, B, {2.5f, 10, 2.5f}, {-2, -4, 0}, 2},   // 12 mid left foot
            {0, {10, -2, 2}, B, {10, 2.5f, 2.5f}, {5, 0, 0}, 2},      // 13 mid right hip
            {13, {10, 0, 0}, B, {2.5f, 10, 2.5f}, {2, -4, 0}, 2},     // 14 mid right foot
            {0, {-10, -2, 12}, B, {10, 2.5f, 2.5f}, {-5, 0, 0}, 2},   // 15 back left hip
            {15, {-10, 0, 4}, B, {2.5f, 10, 2.5f}, {-2, -4, 0}, 2},   // 16 back left foot
            {0, {10, -2, 12}, B, {10, 2.5f, 2.5f}, {5, 0, 0}, 2},     // 17 back right hip
            {17, {10, 0, 4}, B, {2.5f, 10, 2.5f}, {2, -4, 0}, 2},     // 18 back right foot
            {7, {-3, 0, -6}, B, {3, 3, 3}, {0, 0, 0}, 2},             // 19 hand
        }};
    return plan;
}

// An orange pond fish: body over a pale belly, head with eyes and a dark
// mouth on joint 2, tail, side fins and a dorsal fin.
const BodyPlan& FishBody() {
    static const BodyPlan plan = {
        {{1.0f, 0.5f, 0.1f, 1}, {1.0f, 0.85f, 0.6f, 1}, {0.8f, 0.25f, 0.05f, 1}, {1, 1, 1, 1}, {0.05f, 0.05f, 0.05f, 1}},
        {
            {-1, {0, 12, 0}, B, {14, 14, 34}, {0, 1, 0}, 0},  // 0 body
            {0, {0, 0, 18}, B, {2, 18, 14}, {0, 0, 7}, 2},  // 1 tail
            {0, {0, 0, -18}, B, {12.5f, 13, 12}, {0, 0, -5}, 0},  // 2 head, the mouth at (0, -10, -20) on it
            {0, {8, -3, -4}, B, {8, 1.5f, 7}, {4, 0, 1}, 2},  // 3 right fin
            {0, {-8, -3, -4}, B, {8, 1.5f, 7}, {-4, 0, 1}, 2},  // 4 left fin
            {0, {0, 8, 2}, B, {1.6f, 8, 13}, {0, 3, 1}, 2},  // 5 dorsal fin
        },
        {
            {0, {0, -6.5f, 0.5f}, {12.2f, 5, 30}, 1},
            {2, {6.6f, 3, -7}, {2.1f, 3.1f, 3.1f}, 3},
            {2, {-6.6f, 3, -7}, {2.1f, 3.1f, 3.1f}, 3},
            {2, {6.9f, 3.2f, -8.1f}, {1.2f, 1.6f, 1.6f}, 4},
            {2, {-6.9f, 3.2f, -8.1f}, {1.2f, 1.6f, 1.6f}, 4},
            {2, {0, -4, -11.6f}, {7, 3.4f, 2.2f}, 4},
        }};
    return plan;
}

// The moth: a pale fuzzy body under four broad dusty wings; its eyes shine
// just ahead of the head (joint 6).
const BodyPlan& MothBody() {
    static const BodyPlan plan = {
        {{0.82f, 0.74f, 0.58f, 1}, {0.52f, 0.45f, 0.38f, 1}},
        {
            {-1, {0, 20, 0}, B, {18, 16, 26}, {0, 0, 0}, 0},     // 0 thorax
            {0, {0, -2, 14}, B, {14, 12, 32}, {0, 0, 14}, 0},    // 1 abdomen
            {0, {-8, 4, -2}, B, {72, 2, 44}, {-36, 0, 0}, 1},    // 2 left forewing
            {0, {8, 4, -2}, B, {72, 2, 44}, {36, 0, 0}, 1},      // 3 right forewing
            {0, {-6, 3, 10}, B, {52, 2, 32}, {-26, 0, 8}, 1},    // 4 left hind wing
            {0, {6, 3, 10}, B, {52, 2, 32}, {26, 0, 8}, 1},      // 5 right hind wing
            {0, {0, 2, -14}, B, {16, 14, 18}, {0, 0, -12}, 0},   // 6 head
        }};
    return plan;
}

// A round yellow bumble bee banded in black, with a black head, two pairs of
// pale wings, antennae, six legs, a stinger and the hook under its thorax
// (joint 23) that the bag hangs from.
const BodyPlan& BumbleBeeBody() {
    static const BodyPlan plan = {
        {{1.0f, 0.82f, 0.1f, 1}, {0.08f, 0.07f, 0.05f, 1}, {0.85f, 0.92f, 1.0f, 1}, {0.35f, 0.2f, 0.1f, 1}, {0.9f, 0.9f, 0.95f, 1}},
        {
            {-1, {0, 22, 0}, B, {11, 11, 11}, {0, 0, 0}, 0},  // 0 thorax
            {0, {0, 0, -9}, B, {8, 8, 7}, {0, 0, -1}, 1},  // 1 head
            {0, {0, -1, 9}, B, {12.2f, 11.2f, 5}, {0, 0, -1.5f}, 0},  // 2 abdomen
            {2, {0, -1, 8}, B, {10.2f, 9.2f, 4.2f}, {0, 0, -1.5f}, 0},  // 3 abdomen tip
            {0, {5, 6, -1}, B, {12, 0.6f, 6.2f}, {6, 0.1f, 0}, 2},  // 4 right wing
            {0, {-5, 6, -1}, B, {12, 0.6f, 6.2f}, {-6, 0.1f, 0}, 2},  // 5 left wing
            {0, {5, 5.5f, 3}, B, {9, 0.5f, 4.6f}, {5, 0, 0.5f}, 2},  // 6 right hind wing
            {0, {-5, 5.5f, 3}, B, {9, 0.5f, 4.6f}, {-5, 0, 0.5f}, 2},  // 7 left hind wing
            {1, {2, 4, -3}, B, {1, 5, 1}, {0.6f, 2.5f, -1}, 1},  // 8 right antenna
            {1, {-2, 4, -3}, B, {1, 5, 1}, {-0.6f, 2.5f, -1}, 1},  // 9 left antenna
            {0, {4, -4, -3}, B, {1.4f, 4, 1.4f}, {0.6f, -2, 0}, 1},  // 10 right front leg
            {0, {-4, -4, -3}, B, {1.4f, 4, 1.4f}, {-0.6f, -2, 0}, 1},  // 11 left front leg
            {0, {4.2f, -4.2f, 0}, B, {1.5f, 4.1f, 1.5f}, {0.7f, -2.1f, 0}, 1},  // 12 right middle leg
            {0, {-4.2f, -4.2f, 0}, B, {1.5f, 4.1f, 1.5f}, {-0.7f, -2.1f, 0}, 1},  // 13 left middle leg
            {0, {4.4f, -4.4f, 3}, B, {1.6f, 4.2f, 1.6f}, {0.8f, -2.2f, 0}, 1},  // 14 right hind leg
            {0, {-4.4f, -4.4f, 3}, B, {1.6f, 4.2f, 1.6f}, {-0.8f, -2.2f, 0}, 1},  // 15 left hind leg
            {10, {1.5f, -4, -0.5f}, B, {1.1f, 4.3f, 1.1f}, {0.3f, -2, 0}, 1},  // 16-21 the lower legs
            {11, {-1.5f, -4, -0.5f}, B, {1.1f, 4.3f, 1.1f}, {-0.3f, -2, 0}, 1},
            {12, {1.6f, -4.1f, 0}, B, {1.15f, 4.4f, 1.15f}, {0.3f, -2.1f, 0}, 1},
            {13, {-1.6f, -4.1f, 0}, B, {1.15f, 4.4f, 1.15f}, {-0.3f, -2.1f, 0}, 1},
            {14, {1.7f, -4.2f, 0.5f}, B, {1.2f, 4.5f, 1.2f}, {0.3f, -2.2f, 0}, 1},
            {15, {-1.7f, -4.2f, 0.5f}, B, {1.2f, 4.5f, 1.2f}, {-0.3f, -2.2f, 0}, 1},
            {3, {0, -0.5f, 5}, B, {1.3f, 1.3f, 3.3f}, {0, 0, 1}, 1},  // 22 stinger
            {0, {0, -7, 1}, B, {1.8f, 1.7f, 1.9f}, {0, -0.4f, 0}, 3},  // 23 bag hook
            {1, {1.5f, -3, -4}, B, {1.05f, 1.25f, 2.1f}, {0, 0, -0.7f}, 3},  // 24 right mandible
            {1, {-1.5f, -3, -4}, B, {1.05f, 1.25f, 2.1f}, {0, 0, -0.7f}, 3},  // 25 left mandible
        },
        {
            {1, {3.7f, 1.2f, -2.2f}, {1.9f, 3.9f, 3.1f}, 4},
            {1, {-3.7f, 1.2f, -2.2f}, {1.9f, 3.9f, 3.1f}, 4},
            {2, {0, 0, 2}, {12.6f, 11.6f, 2.6f}, 1},
            {3, {0, 0, 1.7f}, {8.4f, 7.4f, 2.4f}, 1},
        }};
    return plan;
}

// The computer bug: a flat green circuit board with a silver heat sink on
// its back, on six silver legs; its two lights sit on the corners of its
// head (joint 8).
const BodyPlan& ComputerBugBody() {
    static const BodyPlan plan = {
        {{0.08f, 0.42f, 0.18f, 1}, {0.78f, 0.8f, 0.84f, 1}},
        {
            {-1, {0, 16, 0}, B, {30, 8, 44}, {0, 0, 0}, 0},      // 0 board
            {0, {0, 6, 4}, B, {18, 6, 20}, {0, 0, 0}, 1},        // 1 heat sink
            {0, {-15, -2, -14}, B, {4, 14, 4}, {-3, -6, 0}, 1},  // 2 to 7 legs, left and right
            {0, {15, -2, -14}, B, {4, 14, 4}, {3, -6, 0}, 1},
            {0, {-15, -2, 0}, B, {4, 14, 4}, {-3, -6, 0}, 1},
            {0, {15, -2, 0}, B, {4, 14, 4}, {3, -6, 0}, 1},
            {0, {-15, -2, 14}, B, {4, 14, 4}, {-3, -6, 0}, 1},
            {0, {15, -2, 14}, B, {4, 14, 4}, {3, -6, 0}, 1},
            {0, {0, 2, -22}, B, {26, 12, 14}, {0, 3, -6}, 0},    // 8 head
        }};
    return plan;
}

// A brown chipmunk standing on its hind legs: cream belly and muzzle, dark
// back stripes, round ears, a bushy tail curling up behind, and paws held
// before its chest, the right one on joint 15 and the left on joint 17.
const BodyPlan& ChipmunkBody() {
    static const BodyPlan plan = {
        {{0.62f, 0.38f, 0.18f, 1}, {0.96f, 0.86f, 0.66f, 1}, {0.25f, 0.14f, 0.07f, 1}, {0.05f, 0.04f, 0.04f, 1}},
        {
            {-1, {0, 12, 0}, B, {9, 10, 8}, {0, 1, 0}, 0},  // 0 hips
            {0, {0, 9, -0.5f}, B, {8, 9, 7}, {0, 0.5f, 0}, 0},  // 1 chest
            {1, {0, 9, -1}, B, {8.4f, 7.4f, 7.6f}, {0, 1, 0}, 0},  // 2 head
            {2, {0, -1, -5}, B, {4.6f, 3.4f, 3.2f}, {0, 0, 0}, 1},  // 3 snout
            {2, {3.5f, 4, 0.5f}, B, {2.6f, 2.8f, 1.2f}, {0, 1, 0}, 0},  // 4 right ear
            {2, {-3.5f, 4, 0.5f}, B, {2.65f, 2.85f, 1.25f}, {0, 1, 0}, 0},  // 5 left ear
            {0, {0, -2, 5}, B, {4.2f, 5.2f, 4.3f}, {0, 1.5f, 1}, 0},  // 6 tail base
            {6, {0, 5, 3}, B, {5.6f, 7.2f, 5.1f}, {0, 2, 1}, 0},  // 7 tail middle
            {7, {0, 7, 0.5f}, B, {4.8f, 5.4f, 4.7f}, {0, 2.5f, -0.5f}, 0},  // 8 tail tip
            {0, {3.5f, -3, -1}, B, {3.6f, 6, 4.6f}, {0, -2.5f, 0}, 0},  // 9 right thigh
            {9, {0.2f, -6, -2}, B, {2.8f, 1.6f, 5.4f}, {0, -0.8f, -1.5f}, 1},  // 10 right foot
            {0, {-3.5f, -3, -1}, B, {3.7f, 6.1f, 4.7f}, {0, -2.5f, 0}, 0},  // 11 left thigh
            {11, {-0.2f, -6, -2}, B, {2.9f, 1.7f, 5.5f}, {0, -0.8f, -1.5f}, 1},  // 12 left foot
            {1, {4, 2, -2}, B, {2.2f, 4, 2.4f}, {0, -1.5f, 0}, 0},  // 13 right arm
            {1, {-4, 2, -2}, B, {2.3f, 4.1f, 2.5f}, {0, -1.5f, 0}, 0},  // 14 left arm
            {13, {-0.8f, -3, -2.5f}, B, {2.4f, 2.2f, 2.3f}, {0, -0.3f, -0.3f}, 1},  // 15 right paw
            {2, {0, -2, -2}, B, {9.1f, 3.3f, 4.2f}, {0, 0, 0}, 1},  // 16 cheeks
            {14, {0.8f, -3, -2.5f}, B, {2.5f, 2.3f, 2.45f}, {0, -0.3f, -0.3f}, 1},  // 17 left paw
        },
        {
            {0, {0, 1, -3.2f}, {6.2f, 8.2f, 2}, 1},
            {1, {0, 0.4f, -3.3f}, {5.4f, 7.4f, 1.2f}, 1},
            {1, {0, 1, 3.2f}, {2.2f, 9.2f, 1.6f}, 2},
            {1, {2.4f, 1, 3.1f}, {1.2f, 8.6f, 1.4f}, 2},
            {1, {-2.4f, 1, 3.1f}, {1.2f, 8.6f, 1.4f}, 2},
            {2, {2.3f, 2.6f, -3.6f}, {1.5f, 1.7f, 1.1f}, 3},
            {2, {-2.3f, 2.6f, -3.6f}, {1.5f, 1.7f, 1.1f}, 3},
            {3, {0, 0.8f, -1.8f}, {1.3f, 1.1f, 0.9f}, 3},
            {7, {0, 2.2f, 3.7f}, {2.1f, 6.1f, 0.9f}, 2},
        }};
    return plan;
}

// The dragonfly: a metallic blue body with a long thin tail and two pale
// wings spread flat.
const BodyPlan& DragonFlyBody() {
    static const BodyPlan plan = {
        {{0.1f, 0.35f, 0.85f, 1}, {0.78f, 0.92f, 1, 1}},
        {
            {-1, {0, 30, 0}, B, {36, 34, 84}, {0, 2, -12}, 0},       // 0 thorax and head
            {0, {0, 0, 30}, B, {14, 14, 220}, {0, 0, 110}, 0},       // 1 tail
            {0, {-14, 16, -6}, B, {180, 2, 70}, {-90, 0, 4}, 1},     // 2 left wings
            {0, {14, 16, -6}, B, {180, 2, 70}, {90, 0, 4}, 1},       // 3 right wings
        }};
    return plan;
}

// The frog: a squat green body and broad head (joint 2, whose origin is the
// tongue's root) on yellow legs folded at its sides.
const BodyPlan& FrogBody() {
    static const BodyPlan plan = {
        {{0.2f, 0.62f, 0.16f, 1}, {0.85f, 0.82f, 0.2f, 1}},
        {
            {-1, {0, 14, 0}, B, {36, 20, 40}, {0, 0, 2}, 0},     // 0 body
            {0, {0, -6, 14}, B, {48, 10, 22}, {0, -2, 0}, 1},    // 1 hind legs
            {0, {0, 4, -22}, B, {30, 14, 22}, {0, 2, 0}, 0},     // 2 head
            {0, {0, -6, -12}, B, {34, 12, 5}, {0, -3, 0}, 1},    // 3 front legs
        }};
    return plan;
}

// The ant: three dark red beads (head, thorax, gaster) on six black legs
// sprawled on the ground, with antennae and the mandibles (joint 13). The
// game's load pose reaches about 42 to the left of the mandibles' joint and
// 26 ahead of it, so the joint sits right of the head and the load comes to
// rest just ahead of the jaws.
const BodyPlan& AntBody() {
    static const BodyPlan plan = {
        {{0.42f, 0.1f, 0.06f, 1}, {0.1f, 0.07f, 0.06f, 1}},
        {
            {-1, {0, 16, 0}, B, {14, 12, 24}, {0, 0, 0}, 0},      // 0 thorax
            {0, {0, 2, 16}, B, {24, 20, 32}, {0, 2, 16}, 0},      // 1 gaster
            {0, {0, 2, -16}, B, {20, 16, 18}, {0, 2, -8}, 0},     // 2 head
            {0, {-6, -2, -8}, B, {26, 3, 3}, {-13, -12, 0}, 1},   // 3 to 8 legs, left and right
            {0, {6, -2, -8}, B, {26, 3, 3}, {13, -12, 0}, 1},
            {0, {-6, -2, 0}, B, {26, 3, 3}, {-13, -12, 0}, 1},
            {0, {6, -2, 0}, B, {26, 3, 3}, {13, -12, 0}, 1},
            {0, {-6, -2, 8}, B, {26, 3, 3}, {-13, -12, 0}, 1},
            {0, {6, -2, 8}, B, {26, 3, 3}, {13, -12, 0}, 1},
            {2, {-5, 6, -12}, B, {2, 2, 16}, {-3, 6, -6}, 1},     // 9 left antenna
            {2, {5, 6, -12}, B, {2, 2, 16}, {3, 6, -6}, 1},       // 10 right antenna
            {0, {0, 0, 10}, B, {5, 5, 6}, {0, 0, 0}, 1},          // 11 waist
            {1, {0, 0, 30}, B, {3, 3, 4}, {0, 0, 2}, 1},          // 12 sting
            {2, {42, -8, -10}, B, {12, 3, 10}, {-42, 6, 4}, 1},   // 13 mandibles
        }};
    return plan;
}

// A garden gnome facing -z: a blue coat, a tall red hat, a white beard over a
// pink face, brown boots; joints 14 and 17 are the fists that punch.
const BodyPlan& GnomeBody() {
    static const BodyPlan plan = {
        {{0.2f, 0.35f, 0.75f, 1}, {0.85f, 0.12f, 0.1f, 1}, {0.95f, 0.72f, 0.6f, 1}, {0.95f, 0.95f, 0.92f, 1},
         {0.4f, 0.22f, 0.1f, 1}},
        {
            {-1, {0, 12, 0}, B, {13, 6, 10}, {0, 0, 0}, 0},      // 0 hips
            {0, {0, 3, 0}, E, {8, 8, 6.5f}, {0, 5, 0}, 0},       // 1 belly
            {1, {0, 13, 0}, E, {6, 6, 6}, {0, 3, 0}, 2},         // 2 head
            {2, {0, 1, -4}, E, {5, 5, 2.5f}, {0, -2, 0}, 3},     // 3 beard
            {2, {0, 7, 0}, C, {6.5f, 5, 0}, {0, 2.5f, 0}, 1},    // 4 hat
            {4, {0, 4.5f, 0}, C, {3.5f, 7, 0}, {0, 3.5f, 0}, 1},  // 5 hat tip
            {0, {-3.5f, -2, 0}, B, {4.5f, 5, 4.5f}, {0, -2.5f, 0}, 0},  // 6 left thigh
            {6, {0, -5, 0}, B, {4, 3, 4}, {0, -1.5f, 0}, 0},     // 7 left shin
            {7, {0, -3, 0}, B, {5, 2.5f, 8}, {0, -1, -1.5f}, 4},  // 8 left boot
            {0, {3.5f, -2, 0}, B, {4.5f, 5, 4.5f}, {0, -2.5f, 0}, 0},  // 9 right thigh
            {9, {0, -5, 0}, B, {4, 3, 4}, {0, -1.5f, 0}, 0},     // 10 right shin
            {10, {0, -3, 0}, B, {5, 2.5f, 8}, {0, -1, -1.5f}, 4},  // 11 right boot
            {1, {-8.5f, 9, 0}, B, {3.5f, 6, 3.5f}, {0, -3, 0}, 0},  // 12 left upper arm
            {12, {0, -6, 0}, B, {3, 4, 3}, {0, -2, 0}, 0},       // 13 left forearm
            {13, {0, -4, 0}, E, {2.5f, 3, 2.5f}, {0, -6, 0}, 2},  // 14 left fist
            {1, {8.5f, 9, 0}, B, {3.5f, 6, 3.5f}, {0, -3, 0}, 0},  // 15 right upper arm
            {15, {0, -6, 0}, B, {3, 4, 3}, {0, -2, 0}, 0},       // 16 right forearm
            {16, {0, -4, 0}, E, {2.5f, 3, 2.5f}, {0, -6, 0}, 2},  // 17 right fist
        }};
    return plan;
}

// The evil plant faces -z: a dark red head on a green stalk with two leafy
// arms; joints 5 and 8 are the pods that spit the seeds, joint 2 the head.
const BodyPlan& EvilPlantBody() {
    static const BodyPlan plan = {
        {{0.2f, 0.55f, 0.15f, 1}, {0.6f, 0.08f, 0.15f, 1}, {0.55f, 0.2f, 0.6f, 1}},
        {
            {-1, {0, 4, 0}, E, {12, 4, 12}, {0, 0, 0}, 0},       // 0 roots
            {0, {0, 3, 0}, C, {3, 24, 0}, {0, 12, 0}, 0},        // 1 stalk
            {1, {0, 24, 0}, E, {13, 9, 15}, {0, 4, -10}, 1},     // 2 head
            {1, {-3, 12, 0}, B, {10, 2.5f, 4}, {-5, 0, 0}, 0},   // 3 left arm
            {3, {-10, 0, 0}, B, {8, 2.5f, 4}, {-4, 0, 0}, 0},    // 4 left forearm
            {4, {-8, 0, 0}, E, {4, 4, 4}, {-1, -2, 0}, 2},       // 5 left pod
            {1, {3, 12, 0}, B, {10, 2.5f, 4}, {5, 0, 0}, 0},     // 6 right arm
            {6, {10, 0, 0}, B, {8, 2.5f, 4}, {4, 0, 0}, 0},      // 7 right forearm
            {7, {8, 0, 0}, E, {4, 4, 4}, {1, -2, 0}, 2},         // 8 right pod
        }};
    return plan;
}

// A buddy bug facing -z: a red ladybird with a black head and pale wings.
const BodyPlan& BuddyBugBody() {
    static const BodyPlan plan = {
        {{0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.08f, 0.08f, 1}, {0.85f, 0.9f, 0.95f, 1}},
        {
            {-1, {0, 0, 0}, E, {12, 9, 14}, {0, 0, 0}, 0},       // 0 body
            {0, {0, 1, -13}, E, {6, 5, 5}, {0, 0, -2}, 1},       // 1 head
            {0, {-4, 8, 0}, B, {12, 1, 16}, {-5, 0, 2}, 2},      // 2 left wing
            {0, {4, 8, 0}, B, {12, 1, 16}, {5, 0, 2}, 2},        // 3 right wing
        }};
    return plan;
}

}  // namespace datagen
