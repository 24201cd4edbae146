// The items that are skeletons: the checkpoint lantern, the mouse trap with
// its mouse and the bee's hobo bag, each a few parts on the joints that move
// them, with keyframes of their own so that the lantern lights, the trap
// snaps, the caught mouse tugs at its tail and the bag swings.
#include "datagen/tables.h"

namespace datagen {

namespace {

constexpr PartShape B = PartShape::Box;
constexpr PartShape C = PartShape::Cylinder;
constexpr PartShape E = PartShape::Ellipsoid;
constexpr float kPi = 3.14159265f;
constexpr int kEnd = 30;  // the cycle's last tick

// A joint held still in one pose for the whole cycle.
PartKeys Held(float x, float y = 0, float scale = 1) {
    return {{{0, {x, y, 0}, scale}, {kEnd / 2, {x, y, 0}, scale}, {kEnd, {x, y, 0}, scale}}};
}

// A joint swinging about x and z between two poses and back.
PartKeys Swing(float x0, float z0, float x1, float z1) {
    return {{{0, {x0, 0, z0}}, {kEnd / 2, {x1, 0, z1}}, {kEnd, {x0, 0, z0}}}};
}

// A joint going from one turn about x to another by `tick`, and staying.
PartKeys Turn(float from, float to, int tick) { return {{{0, {from, 0, 0}}, {tick, {to, 0, 0}}, {kEnd, {to, 0, 0}}}}; }

enum { LANTERN_POST, LANTERN_HOUSING, LANTERN_LIGHT, LANTERN_RAYS };

// Held by a chipmunk (animation 0, the rest pose) the light is a small ember
// inside the smoked glass and its rays are folded up within it; set down
// (animation 1) the light swells past the glass and pulses, and the rays
// spread and turn round it.
constexpr float kLitLight = 2.24f, kLitRays = 20;

PartKeys CheckpointKeys(int anim, int joint) {
    if (anim != 1) return Held(0);
    switch (joint) {
        case LANTERN_LIGHT:
            return {{{0, {0, 0, 0}, kLitLight}, {kEnd / 2, {0, 0, 0}, kLitLight * 1.12f}, {kEnd, {0, 0, 0}, kLitLight}}};
        case LANTERN_RAYS:
            // Four rays a quarter turn apart: the cycle ends where it starts.
            return {{{0, {0, 0, 0}, kLitRays}, {kEnd / 2, {0, kPi / 4, 0}, kLitRays}, {kEnd, {0, kPi / 2, 0}, kLitRays}}};
        default: return Held(0);
    }
}

enum { TRAP_BOARD, TRAP_SPRING, TRAP_BAR, TRAP_PEDAL };
enum { TRAP_SPRUNG, TRAP_SET, TRAP_SNAP, TRAP_FREED };

// The bar rests standing up from the spring, which gives the trap the height
// its collision box is cut from: a quarter turn lays it across the pedal
// (sprung, where a trap made sprung drops it at once and stays), the
// opposite quarter back over the near end (set). The snap whips it over
// through the upright in a few ticks.
constexpr float kBarDown = kPi / 2, kBarBack = -kPi / 2;

PartKeys MouseTrapKeys(int anim, int joint) {
    if (joint != TRAP_BAR) return Held(0);
    switch (anim) {
        case TRAP_SPRUNG: return Turn(0, kBarDown, 2);
        case TRAP_SET: return Held(kBarBack);
        case TRAP_SNAP: return Turn(kBarBack, kBarDown, 3);
        case TRAP_FREED: return Turn(kBarDown, kBarDown - 1.1f, 12);  // pulled up off the mouse, and left so
        default: return Held(0);
    }
}

enum { MOUSE_BODY, MOUSE_HEAD, MOUSE_EARS, MOUSE_TAIL };
enum { MOUSE_CAUGHT, MOUSE_RUN, MOUSE_TUG };

// The caught mouse sits past the trap's far end, its back to the trap (it
// faces away, -z), its long tail held out straight under the sprung bar, so
// that a trap with a mouse in it reads as one from far off; it fidgets by
// tugging, head down and body twisting. Running free it tucks the tail in
// (scaled down with it) and bobs.
constexpr float kRunTail = 0.35f;
constexpr float kTailRise = -0.07f;  // a turn about x: its tip up

PartKeys MouseKeys(int anim, int joint) {
    switch (anim) {
        case MOUSE_RUN:
            if (joint == MOUSE_TAIL)
                return {{{0, {0, 0.3f, 0}, kRunTail}, {kEnd / 2, {0, -0.3f, 0}, kRunTail}, {kEnd, {0, 0.3f, 0}, kRunTail}}};
            if (joint == MOUSE_BODY) return Swing(0.12f, 0, -0.12f, 0);
            return Held(0);
        case MOUSE_TUG:
            if (joint == MOUSE_BODY) return {{{0, {-0.15f, 0.25f, 0}}, {kEnd / 2, {-0.15f, -0.25f, 0}}, {kEnd, {-0.15f, 0.25f, 0}}}};
            if (joint == MOUSE_HEAD) return Swing(0.3f, 0.2f, 0.3f, -0.2f);
            return Held(0);
        default:
            // Starts at rest, as a mouse is made in it.
            if (joint == MOUSE_HEAD) return {{{0, {0, 0, 0}}, {kEnd / 2, {0, 0.35f, 0}}, {kEnd, {0, 0, 0}}}};
            return Held(0);
    }
}

enum { BAG_CORD, BAG_KNOT, BAG_SACK, BAG_FLAPS };

// The bee hangs the bag tipped half a radian about x; the knot turns it
// back plumb while the bee waits (animation 1), and trails it back once the
// bee flies off (animation 2). Animation 0, which the bee never plays,
// holds the rest pose.
constexpr float kPlumb = -0.5f;

PartKeys HoboBagKeys(int anim, int joint) {
    if (anim == 0) return Held(0);
    const bool flying = anim == 2;
    switch (joint) {
        case BAG_KNOT:
            if (flying) return Swing(kPlumb - 0.4f, 0.1f, kPlumb - 0.55f, -0.1f);
            return Swing(kPlumb + 0.08f, 0.06f, kPlumb - 0.08f, -0.06f);
        case BAG_SACK:
            if (flying) return Swing(-0.1f, 0, 0.05f, 0);
            return Held(0);
        case BAG_FLAPS:
            // The knot's ears flap in the wind of the flight.
            if (flying) return {{{0, {0, 0.3f, 0}}, {kEnd / 2, {0, -0.3f, 0}}, {kEnd, {0, 0.3f, 0}}}};
            return Swing(0, 0.05f, 0, -0.05f);
        default: return Held(0);
    }
}

}  // namespace

// A lantern on a post: a grey base, a wooden post, a dark housing with four
// corner posts and a stepped roof round smoked glass, the light inside it
// (joint 2) and its rays (joint 3), both built as small as they are dark.
const BodyPlan& CheckpointBody() {
    static const BodyPlan plan = {
        {{0.3f, 0.32f, 0.36f, 1}, {0.5f, 0.33f, 0.17f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.22f, 0.24f, 0.3f, 1},
         {1, 0.9f, 0.3f, 1}, {1, 1, 0.7f, 1}},
        {
            {-1, {0, 1, 0}, C, {4.5f, 2, 0}, {0, 0, 0}, 0},           // 0 base, with the post
            {0, {0, 16, 0}, C, {4, 1.6f, 0}, {0, 0, 0}, 2},           // 1 housing
            {1, {0, 4.8f, 0}, E, {1.7f, 2.05f, 1.7f}, {0, 0, 0}, 4},  // 2 light
            {1, {0, 4.8f, 0}, B, {0.8f, 0.035f, 0.035f}, {0, 0, 0}, 5},  // 3 rays
        },
        {
            {0, {0, 8, 0}, {1.8f, 14, 1.8f}, 1},
            {1, {0, 4.8f, 0}, {4, 5.4f, 4}, 3},  // the glass
            {1, {3.3f, 4.8f, 3.3f}, {0.8f, 8, 0.8f}, 2},
            {1, {-3.3f, 4.8f, 3.3f}, {0.8f, 8, 0.8f}, 2},
            {1, {3.3f, 4.8f, -3.3f}, {0.8f, 8, 0.8f}, 2},
            {1, {-3.3f, 4.8f, -3.3f}, {0.8f, 8, 0.8f}, 2},
            {1, {0, 10.3f, 0}, {10, 1.4f, 10}, 2},  // the roof
            {1, {0, 11.6f, 0}, {5.5f, 1.4f, 5.5f}, 2},
            {1, {0, 13, 0}, {1.2f, 1.6f, 1.2f}, 2},
            {3, {0, 0, 0}, {0.035f, 0.035f, 0.8f}, 5},
        },
        CheckpointKeys};
    return plan;
}

// A wooden snap trap with its near end at the origin and its far end toward
// +z, where a caught mouse sits: the board, the spring coil in the middle,
// the steel bar on the spring (joint 2) and the brass pedal the bait lies on.
const BodyPlan& MouseTrapBody() {
    static const BodyPlan plan = {
        {{0.86f, 0.7f, 0.45f, 1}, {0.72f, 0.74f, 0.78f, 1}, {0.85f, 0.62f, 0.22f, 1}, {0.55f, 0.36f, 0.18f, 1}},
        {
            {-1, {0, 2.5f, 30}, B, {66, 5, 60}, {0, 0, 0}, 0},        // 0 board
            {0, {0, 3.5f, 0}, E, {22, 1.6f, 1.6f}, {0, 0, 0}, 1},     // 1 spring
            {1, {0, 0.6f, 0}, B, {50, 1.6f, 1.6f}, {0, 26, 0}, 1},    // 2 bar
            {0, {0, 3, 13}, B, {14, 1, 12}, {0, 0, 0}, 2},            // 3 pedal
        },
        {
            {2, {24.2f, 13, 0}, {1.6f, 26, 1.6f}, 1},  // the bar's two arms
            {2, {-24.2f, 13, 0}, {1.6f, 26, 1.6f}, 1},
            {0, {24.2f, 3.2f, 0}, {2.6f, 1.6f, 2.6f}, 1},  // the blocks the arms turn on
            {0, {-24.2f, 3.2f, 0}, {2.6f, 1.6f, 2.6f}, 1},
            {0, {0, 2.6f, -26}, {40, 0.4f, 3}, 3},  // the maker's stripe at the near end
        },
        MouseTrapKeys};
    return plan;
}

// A grey mouse facing -z, with pink ears and a long pink tail out behind it:
// caught (scale 2, 310 past a trap made 3.5 times its model) the tail runs
// from the mouse, level and a little rising, to under the trap's sprung bar
// across its far end.
const BodyPlan& MouseBody() {
    static const BodyPlan plan = {
        {{0.55f, 0.55f, 0.58f, 1}, {0.95f, 0.6f, 0.65f, 1}},
        {
            {-1, {0, 6, 0}, E, {6, 5.5f, 10}, {0, 0, 0}, 0},  // 0 body
            {0, {0, 2, -9}, E, {4, 4, 5}, {0, 0, -2}, 0},     // 1 head
            {1, {0, 3, 0}, B, {9, 3.5f, 1}, {0, 1, 0}, 1},    // 2 ears
            {0, {0, -1, 9.5f}, B, {1.6f, 1.6f, 58}, {0, 0, 29}, 1, kTailRise},  // 3 tail
        },
        {},
        MouseKeys};
    return plan;
}

// A red kerchief bundle with white spots and a blue patch, tied in a knot
// with two ears, hanging from its cord (joint 0, up to the bee's hook).
const BodyPlan& HoboBagBody() {
    static const BodyPlan plan = {
        {{0.8f, 0.14f, 0.12f, 1}, {0.45f, 0.3f, 0.15f, 1}, {0.95f, 0.95f, 0.9f, 1}, {0.2f, 0.35f, 0.75f, 1}},
        {
            {-1, {0, 0, 0}, B, {0.6f, 1.6f, 0.6f}, {0, 0.75f, -0.4f}, 1},  // 0 cord
            {0, {0, -0.5f, 0}, E, {1.8f, 1.5f, 1.8f}, {0, -0.5f, 0}, 0},   // 1 knot
            {1, {0, -1.5f, 0}, E, {5.5f, 5, 5.5f}, {0, -5, 0}, 0},         // 2 sack
            {1, {0, 0.3f, 0}, E, {3.4f, 1.1f, 0.7f}, {0, 0.5f, 0}, 0},     // 3 ears of the knot
        },
        {
            // The cord climbs to the hook, which sits up and forward of the
            // bag's origin as the bee tips it.
            {0, {0, 2.2f, -1.2f}, {0.6f, 1.6f, 0.6f}, 1},
            {0, {0, 3.65f, -2}, {0.6f, 1.6f, 0.6f}, 1},
            {2, {5.3f, -5, 0}, {1.4f, 1.4f, 1.4f}, 2},
            {2, {-5.3f, -5, 0}, {1.4f, 1.4f, 1.4f}, 2},
            {2, {0, -5, -5.3f}, {1.4f, 1.4f, 1.4f}, 2},
            {2, {3.1f, -2.2f, 3.1f}, {1.2f, 1.2f, 1.2f}, 2},
            {2, {-3.1f, -2.2f, -3.1f}, {1.2f, 1.2f, 1.2f}, 2},
            {2, {3.1f, -7.8f, -3.1f}, {1.2f, 1.2f, 1.2f}, 2},
            {2, {-3.1f, -7.8f, 3.1f}, {1.2f, 1.2f, 1.2f}, 2},
            {2, {0, -9.6f, 0}, {1.2f, 1.2f, 1.2f}, 2},
            {2, {1.5f, -4.5f, 5.2f}, {3, 3, 0.8f}, 3},  // the patch
        },
        HoboBagKeys};
    return plan;
}

}  // namespace datagen
