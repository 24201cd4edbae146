// The roach: the flea's cap protocol (enemy_caps.h) on a runner. Its cap
// slides low over the ground and lies where it lands, a harmless solid.
#include "gameplay/enemies/roach.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_caps.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kTurnRate = 20;
// Radians left to turn, as TurnToPlayer returns them. A throw needs strictly less than this, both
// when it starts and when the cap leaves the hand.
constexpr float kAimTolerance = 0.03f;
constexpr float kThrowRange = 500;
// Near and far bound the distance at which the roach runs. With the player 600 away it sets off,
// and it stops once he is closer than 300 or farther than 900. The throw range of 500 overlaps
// this band, so at 400 a roach with a cap, a good aim and a free line throws instead of running.
constexpr float kNearRange = 300;
constexpr float kFarRange = 900;
constexpr float kRunSpeed = 450;
constexpr float kAnimSpeed = 1.8f;
constexpr uint32_t kLineMask = 0x1004;

constexpr HeldCapDef kRoachCap = {29, 19, {4.3f, 0.4f, 0}, {1, 8, 0}};

// Turns the roach by one frame's worth and returns the angle still left, which the callers use as
// their aim test. It measures from gMoveCoord, the working position of this frame, not from
// roach->Coord.
float TurnToPlayer(ObjNode* roach) {
    return TurnObjectTowardTarget(roach, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate, false);
}

// Turns the held cap into a projectile with its own move routine. Without a cap to release nothing
// happens, and the throw animation just plays out.
void ThrowCap(ObjNode* roach) {
    ObjNode* cap = ReleaseEnemyHeldCap(roach, MoveRoachThrownObject);
    if (!cap) return;
    Matrix4x4 hand;
    FindJointFullMatrixAtFlagEvent(roach, kRoachCap.joint, 0, &hand);
    // Elements 12 to 14 are the matrix's translation, so the cap starts where the hand joint was
    // at the throw event.
    cap->Coord = {hand.value[12], hand.value[13], hand.value[14]};
    const float s = RoachCapSpeed(CalcPlayerDistance(&cap->Coord));
    // Rot.y of 0 faces down negative z, hence the two minus signs. The vertical speed starts at 0,
    // and gravity in MoveRoachThrownObject brings the cap down.
    cap->Delta = {-std::sin(roach->Rot.y) * s, 0, -std::cos(roach->Rot.y) * s};
    // The cap hurts while it flies; MoveRoachThrownObject changes the type to CTYPE_MISC on
    // landing.
    cap->CType = CTYPE_HURTME;
    cap->CBits = CBITS_ALLSOLID;
    SetCollisionBoxOffsets(cap, 40, -40, -40, 40, 40, -40);
    cap->Rot = {0.5f, roach->Rot.y, 0};
    cap->Damage = 0.2f;
    MakeObjectShadow(cap, 0, 0.6f, 3.5f, false);
    RebuildObjectMatrix(cap);
    PlayEffect_Parms3D(EFFECT_THROWBOTTLECAP, &cap->Coord, 0x10000, 1.4f);
}

// While its cap is out the roach neither aims nor runs but leaves the next step to
// WaitForThrownCap.
void MoveRoach_Stand(ObjNode* roach) {
    if (roach->Mode == CAP_MODE_THROWN) {
        WaitForThrownCap(roach, ROACH_ANIM_FETCH);
    } else {
        const float angleLeft = TurnToPlayer(roach);
        if (!gPrefs.holdBackEnemies) {
            const float dist = CalcPlayerDistance(&gMoveCoord);
            // The order matters: CheckRoachThrow starts the throw animation itself when it returns
            // true, so the run must be tried only after it has declined.
            if (!CheckRoachThrow(roach, angleLeft, dist) && dist > kNearRange && dist < kFarRange) {
                MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_WALK, 5);
                gMoveDelta.x = gMoveDelta.z = 0;
            }
        }
    }
    // A true result ends the routine at once, before the roach is stored or its cap moved. The
    // other live states keep the same rule.
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateRoach(roach);
}

// Turns first, so the velocity follows the new heading, then moves, and measures the distance from
// the new position for the stop and throw tests.
void MoveRoach_Walk(ObjNode* roach) {
    roach->Skeleton->animSpeed = kAnimSpeed;
    const float angleLeft = TurnToPlayer(roach);
    gMoveDelta.x = -std::sin(roach->Rot.y) * kRunSpeed;
    gMoveDelta.z = -std::cos(roach->Rot.y) * kRunSpeed;
    MoveEnemyUnderGravity();
    const float dist = CalcPlayerDistance(&gMoveCoord);
    if (dist > kFarRange || dist < kNearRange || gPrefs.holdBackEnemies)
        MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_STAND, 2);
    // Even a roach that just stopped may throw in the same frame.
    CheckRoachThrow(roach, angleLeft, dist);
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateRoach(roach);
}

void MoveRoach_Throw(ObjNode* roach) {
    const float angleLeft = TurnToPlayer(roach);
    // The animation raises flag 0 at the moment of release. Clearing it here keeps one event from
    // releasing twice. If the player has slipped out of aim, the cap stays in the hand and the
    // roach returns to standing with it.
    if (roach->AnimEventFlags[0]) {
        roach->AnimEventFlags[0] = 0;
        if (angleLeft < kAimTolerance) ThrowCap(roach);
    }
    if (roach->Skeleton->stopped) MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_STAND, 5);
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateRoach(roach);
}

void MoveRoach_PickUp(ObjNode* roach) {
    gMoveDelta.x = gMoveDelta.z = 0;
    // The cap returns to the hand at the animation's event, not at its start, so hand and cap meet
    // on screen.
    if (roach->AnimEventFlags[0]) {
        roach->AnimEventFlags[0] = 0;
        PickUpThrownCap(roach, kRoachCap);
    }
    if (roach->Skeleton->stopped) MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_STAND, 5);
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateRoach(roach);
}

// The knocked roach slides to a halt under friction while its hit timer runs down.
void MoveRoach_Hit(ObjNode* roach) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(roach) -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, true)) return;
    if (EnemyHitTimer(roach) <= 0) {
        // A roach still holding its cap goes back to standing; one hit while the cap was out
        // resumes the fetch.
        if (EnemyHoldsCap(roach)) MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_STAND, 2);
        else MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_FETCH, 4);
    }
    UpdateRoach(roach);
}

void MoveRoach_Dead(ObjNode* roach) {
    MoveEnemy_Dead(roach, 1200);
    // MoveEnemy_Dead may delete the node, which then carries INVALID_NODE_FLAG, and its held cap
    // must not be touched.
    if (roach->CType != INVALID_NODE_FLAG) UpdateRoachHeldObject(roach);
}

// With its cap gone there is nothing to fetch: back to its normal ways.
void MoveRoach_Fetch(ObjNode* roach) {
    roach->Skeleton->animSpeed = kAnimSpeed;
    if (!FetchThrownCap(roach, kRunSpeed, ROACH_ANIM_PICK_UP)) MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_STAND, 4);
    if (DoEnemyCollisionDetect(roach, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateRoach(roach);
}

// The entries stand in the order of the ROACH_ANIM_ numbers, from stand at 0 to fetch at 6. A new
// animation needs its routine at the matching place.
constexpr ObjNodeCall gRoachMoveTable[] = {MoveRoach_Stand, MoveRoach_Walk, MoveRoach_Throw, MoveRoach_PickUp,
                                           MoveRoach_Hit,   MoveRoach_Dead, MoveRoach_Fetch};

}  // namespace

ObjNode* MakeRoach(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_ROACH];
    ObjNode* roach = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveRoach);
    if (!roach) return nullptr;
    SetUpEnemy(roach, ENEMY_KIND_ROACH, 0.7f, 1, 20, 4, 6);
    roach->Mode = CAP_MODE_NORMAL;
    GiveRoachHeldObject(roach);
    return roach;
}

bool AddRoach(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_ROACH, MakeRoach, ROACH_ANIM_STAND);
}

bool PrimeRoach(int32_t splineNum, SplineItem* item) {
    ObjNode* roach = PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_ROACH, MakeRoach, ROACH_ANIM_WALK, true);
    // The same speed MoveRoach_Walk sets, so a roach primed in its walk steps at the usual rate
    // from the start.
    if (roach) roach->Skeleton->animSpeed = kAnimSpeed;
    return roach != nullptr;
}

void MoveRoach(ObjNode* roach) { MoveEnemyByTable(roach, gRoachMoveTable, int(std::size(gRoachMoveTable))); }

void GiveRoachHeldObject(ObjNode* roach) { GiveEnemyHeldCap(roach, kRoachCap); }

void UpdateRoachHeldObject(ObjNode* roach) { UpdateEnemyHeldCap(roach, kRoachCap); }

void UpdateRoach(ObjNode* roach) {
    UpdateEnemy(roach);
    // The cap follows the hand, so it is placed after the roach's own position has been stored.
    UpdateRoachHeldObject(roach);
}

// Starts a throw if the roach has a cap, faces the player, is closer than 500 and has no solid in
// between. The cheap tests come first, and the line test is made only when they pass. On true the
// skeleton has already been switched to the throw.
bool CheckRoachThrow(ObjNode* roach, float angleLeft, float distance) {
    if (!EnemyHoldsCap(roach) || angleLeft >= kAimTolerance || distance >= kThrowRange) return false;
    if (LineSegmentHitsAnySolid(&gMoveCoord, &gPlayerStatus.coord, roach, kLineMask)) return false;
    MorphToSkeletonAnim(roach->Skeleton, ROACH_ANIM_THROW, 5);
    // A flag left over from an earlier animation would release the cap on the throw's first frame.
    roach->AnimEventFlags[0] = 0;
    return true;
}

// Twice the distance, but at least 100: from 200 away the cap leaves at 400 units a second, from
// 30 away at 100.
float RoachCapSpeed(float distance) { return std::max(100.0f, 2 * distance); }

void MoveRoachThrownObject(ObjNode* cap) {
    if (IsObjectOutOfActiveArea(cap)) {
        DeleteObject(cap);
        return;
    }
    FetchObjectCoordAndDelta(cap);
    const float dt = gSecondsPerFrame;
    // Gravity changes the speed before the position is advanced, so even the first frame of flight
    // drops a little.
    gMoveDelta.y -= 600 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    DisarmSlowCap(cap);
    cap->Rot.x -= 1.5f * dt;
    HandleCollisions(cap, 0x1040, 0);
    // The height is read after the collisions, which may have moved the cap, so the landing test
    // matches its final place.
    const float h = GetTerrainHeightAt(gMoveCoord.x, gMoveCoord.z);
    if (h >= gMoveCoord.y) {
        // Landed: it lies there, a solid that no longer hurts.
        gMoveCoord.y = h;
        cap->StatusBits |= STATUS_BIT_ON_GROUND;
        // Handing over to MoveStationaryObject ends the flight code for this cap, while the object
        // itself remains for the roach to fetch.
        cap->MoveCall = MoveStationaryObject;
        cap->CType = CTYPE_MISC;
    }
    StoreObjectCoordAndDelta(cap);
}

void RegisterRoachItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_ROACH] = AddRoach;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_ROACH] = PrimeRoach;
}
