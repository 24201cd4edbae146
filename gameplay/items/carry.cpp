// The carry protocol every carryable shares: dropping and tossing, kicking,
// the free object's physics, and the held object placed in the player's hand.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "world/fences.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

// Covers both lives of a carryable: held, when its transform is rebuilt from the player's hand
// joint, and free, when gravity, collision, friction and water move it. Dropping and kicking
// connect the two by setting Delta, which the next free move picks up. The free physics works on
// gMoveCoord and gMoveDelta, so a step that loads them must be followed by a store. A second
// object in ChainChild is carried along in both states.
constexpr float kTossForward = 100;
constexpr float kTossUp = 150;
constexpr float kGlideDropFall = -300;
constexpr float kKickForward = 1100;
constexpr float kKickUp = 600;
constexpr float kObstructionReach = 40;
// Ground friction keeps this much of the horizontal speed each 1/60 s.
constexpr float kGroundFrictionPerTick = 0.8f;
constexpr float kTicksPerSecond = 60;

}  // namespace

// Velocity changes before position, so this frame's gravity already counts in this frame's move.
// The result stays in the globals until the caller stores it.
void CarryableGravityStep(ObjNode* theNode, float g) {
    const float dt = gSecondsPerFrame;
    FetchObjectCoordAndDelta(theNode);
    gMoveDelta.y -= g * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
}

void ApplyCarryableGroundFriction() {
    // The power makes the slowdown independent of frame rate: a frame of 1/30 s gives 0.8 squared,
    // 0.64, the same as two frames of 1/60 s.
    const float f = std::pow(kGroundFrictionPerTick, gSecondsPerFrame * kTicksPerSecond);
    gMoveDelta.x *= f;
    gMoveDelta.z *= f;
}

namespace {

// Whether a solid object other than this one overlaps its box. A contact
// query would miss it: that only records sides crossed since the last frame,
// and the object has just appeared where the hand was.
bool OverlapsSolid(const ObjNode* theNode) {
    if (theNode->NumCollisionBoxes == 0) return false;
    const CollisionBox& b = theNode->CollisionBoxes[0];
    const int32_t count = CollideBoxWithObjects(b.top, b.bottom, b.left, b.right, b.front, b.back, CTYPE_MISC);
    // The object itself and its chained child can turn up in the list and must not count as
    // obstacles.
    for (int32_t i = 0; i < count; i++)
        if (gCollisionList[i].objectPtr != theNode && gCollisionList[i].objectPtr != theNode->ChainChild) return true;
    return false;
}

}  // namespace

// Makes two tests: a solid overlapping the object's box, then a fence crossing the line from the
// carrier to a little past the object. If blocked, the object loses its horizontal speed but keeps
// its vertical speed.
bool CheckDropObstruction(ObjNode* carrier, ObjNode* theNode) {
    bool blocked = OverlapsSolid(theNode);
    if (!blocked) {
        const float dx = theNode->Coord.x - carrier->Coord.x, dz = theNode->Coord.z - carrier->Coord.z;
        Vector2D d = {0, 0};
        // An object directly above or below the carrier has no horizontal direction to normalize,
        // so the line then ends at the object.
        if (std::fabs(dx) > 0.0001f || std::fabs(dz) > 0.0001f) {
            const Vector2D v = {dx, dz};
            NormalizeVector2D(&v, &d);
        }
        // With the carrier at x 0 and the object at x 30, the line ends at x 70. The 2D vector's y
        // holds the z direction.
        const Point3D to = {theNode->Coord.x + kObstructionReach * d.x, theNode->Coord.y,
                            theNode->Coord.z + kObstructionReach * d.y};
        blocked = LineSegmentHitsFence(&carrier->Coord, &to, nullptr, nullptr, nullptr);
    }
    if (!blocked) return false;

    theNode->Coord = carrier->Coord;
    theNode->Delta.x = theNode->Delta.z = 0;
    return true;
}

// Takes gMoveDelta as the carrier's velocity, so it must be called while that is loaded. A blocked
// drop ends early, without the toss.
void DropCarryable(ObjNode* carrier, ObjNode* theNode) {
    theNode->Rot.y = carrier->Rot.y;
    if (CheckDropObstruction(carrier, theNode)) return;

    const bool gliding = carrier == gPlayerStatus.objNode && IsPlayerGliding(carrier);
    if (gliding) {
        // A gliding player's drop keeps his horizontal speed, with no forward push, and starts out
        // falling.
        theNode->Delta = {gMoveDelta.x, kGlideDropFall, gMoveDelta.z};
    } else {
        const float h = carrier->Rot.y;
        theNode->Delta = {gMoveDelta.x - std::sin(h) * kTossForward, kTossUp,
                          gMoveDelta.z - std::cos(h) * kTossForward};
    }
    // The heading has just changed, so the matrix and then the box are made again to match.
    RebuildObjectMatrix(theNode);
    MakeCollisionBoxFromBBoxRotated(theNode, 1, 1);
}

void KickCarryable(ObjNode* kicker, ObjNode* theNode) { KickCarryableWithEffect(kicker, theNode, EFFECT_ACORNKICKED); }

// Replaces the old velocity instead of adding to it. Under MoveCarryable's gravity of 3000, the
// upward 600 lasts 0.2 s and lifts the object about 60 units.
void KickCarryableWithEffect(ObjNode* kicker, ObjNode* theNode, int effect) {
    const float h = kicker->Rot.y;
    theNode->Delta = {-std::sin(h) * kKickForward, kKickUp, -std::cos(h) * kKickForward};
    PlayEffect3D(effect, &theNode->Coord);
    PlayEffectRumble(effect);
}

void MoveCarryable(ObjNode* theNode) {
    // Leaving the active area removes just those objects that still have a terrain item; one
    // without a link stays.
    if (theNode->TerrainItemLink && IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    CarryableGravityStep(theNode, 3000);
    HandleCollisions(theNode, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_WATER | CTYPE_MISC, 0.4f);

    if (theNode->StatusBits & STATUS_BIT_ON_GROUND) {
        ApplyCarryableGroundFriction();
    } else if (theNode->StatusBits & STATUS_BIT_IN_WATER) {
        int32_t patch = -1;
        // Probes at the bottom of the box. The patch index is used after a successful check alone,
        // as it starts at -1. The object then rests with its origin at the water's top.
        if (CheckObjectInWater(theNode, gMoveCoord.x, gMoveCoord.y + theNode->BoxOffsets[BOX_BOTTOM], gMoveCoord.z,
                               &patch)) {
            gMoveDelta.y = 0;
            gMoveCoord.y = gWaterBBoxes[patch].max.y;
        }
    }
    StoreObjectCoordAndDelta(theNode);
    if (ObjNode* child = theNode->ChainChild) {
        child->Coord = theNode->Coord;
        RebuildObjectMatrix(child);
    }
}

void SetObjectHeldOnJoint(ObjNode* held, ObjNode* holder, int joint, const Vector3D* offset, const Vector3D* rot) {
    // Cancels the holder's scale, which the hand matrix brings in: a held scale of 0.5 on a holder
    // of 2 gives 0.25, and 0.25 * 2 is 0.5 again.
    const float s = held->Scale.x / holder->Scale.x;
    Matrix4x4 m, r, a, b, hand;
    SetMatrixScale(&m, s, s, s);
    // Written into the scale matrix before the rotations are multiplied on, so the rotations turn
    // the offset too, while the ratio doesn't scale it.
    m.value[12] = offset->x;
    m.value[13] = offset->y;
    m.value[14] = offset->z;
    SetMatrixRotateX(&r, rot->x);
    MatrixMultiply(&m, &r, &a);
    SetMatrixRotateY(&r, rot->y);
    MatrixMultiply(&a, &r, &b);
    SetMatrixRotateZ(&r, rot->z);
    MatrixMultiply(&b, &r, &a);
    FindJointFullMatrix(holder, joint, &hand);
    MatrixMultiply(&a, &hand, &held->BaseTransformMatrix);
    SetObjectTransformMatrix(held);
}

void UpdatePlayerHeldObject(ObjNode* player) {
    ObjNode* held = gPlayerStatus.heldObj;
    if (!held) return;

    SetObjectHeldOnJoint(held, player, PLAYER_JOINT_HAND, &held->HoldOffset, &held->HoldRot);
    const Point3D at = {held->BaseTransformMatrix.value[12], held->BaseTransformMatrix.value[13],
                        held->BaseTransformMatrix.value[14]};
    // OldCoord is set as well, so being carried doesn't look like movement of the object's own.
    held->Coord = held->OldCoord = at;
    held->Rot.y = player->Rot.y;
    UpdateCollisionBoxFromCoord(held);
    PlaceObjectShadow(held);

    if (ObjNode* child = held->ChainChild) {
        child->BaseTransformMatrix = held->BaseTransformMatrix;
        SetObjectTransformMatrix(child);
        child->Coord = at;
    }
    if (held->Kind == CARRY_KIND_ROLLING_BALL) MakeRollingBallDust(held);
}
