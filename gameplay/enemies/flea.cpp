// The flea: keeps its distance by jumping and walking, throws its cap when it
// faces the player with a clear line, waits for the cap to land and fetches
// it. The cap protocol is shared with the roach (enemy_caps.h).
#include "gameplay/enemies/flea.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/dog_hair_goal.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_caps.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

// Drives the flea through a loop of closing in, throwing its cap and getting it back. Each routine
// in gFleaMoveTable works on the shared gMoveCoord and gMoveDelta, steers or changes animation,
// runs the collision step and finishes in UpdateFlea, which also places the cap and eye sparkles.
// Standing is the hub: throws start there, and the jump, walk, throw, pick-up and hit routines can
// all return to it. Mode tells whether the cap is thrown or being fetched, while the thrown cap
// flies under its own move routine.
constexpr float kTurnRate = 20;
constexpr float kAimTolerance = 0.04f;
constexpr float kThrowRange = 700;
constexpr float kNearRange = 250;
constexpr float kWalkRange = 350;
// The bands work together: under 250 the flea stands, from there to 350 it walks if the line is
// clear, and further out it jumps, up to 1400. A throw needs less than 700 and takes priority over
// moving.
constexpr float kFarRange = 1400;
constexpr float kWalkSpeed = 300;
constexpr float kJumpSpeed = 1000;
constexpr float kCapSpeed = 800;
constexpr uint32_t kLineMask = 0x1004;

// Shared by giving, carrying and picking up, so a fetched cap sits just as the first one did.
constexpr HeldCapDef kFleaCap = {27, 10, {0.4f, 0, 0.5f}, {-17, 0, -12}};
constexpr int kHeadJoint = 4;
constexpr Point3D kEyes[2] = {{10, 1, -40}, {-10, 1, -40}};

// The sides the cap touched on its last move, kept to tell a new contact from a lasting one.
int32_t& CapSides(ObjNode* cap) { return cap->Special[0]; }

bool ClearLineToPlayer(ObjNode* flea) {
    return !LineSegmentHitsAnySolid(&gMoveCoord, &gPlayerStatus.coord, flea, kLineMask);
}

float TurnToPlayer(ObjNode* flea) {
    return TurnObjectTowardTarget(flea, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate, false);
}

// Sets only the horizontal speed; a heading of 0 gives -z. The vertical speed is left to gravity.
void StepAlongHeading(ObjNode* flea, float speed) {
    gMoveDelta.x = -std::sin(flea->Rot.y) * speed;
    gMoveDelta.z = -std::cos(flea->Rot.y) * speed;
}

void Integrate() {
    const float dt = gSecondsPerFrame;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
}

// The flea is updated first, so that the cap and sparkles are placed on it afterwards.
void UpdateFlea(ObjNode* flea) {
    UpdateEnemy(flea);
    UpdateFleaHeldObject(flea);
    UpdateFleaSparkles(flea);
}

void ThrowCap(ObjNode* flea) {
    // The released cap changes to the thrown-cap move routine. A null result means there was
    // nothing to throw.
    ObjNode* cap = ReleaseEnemyHeldCap(flea, MoveFleaThrownObject);
    if (!cap) return;
    cap->Delta = {-std::sin(flea->Rot.y) * kCapSpeed, 0, -std::cos(flea->Rot.y) * kCapSpeed};
    cap->CType = CTYPE_HURTME;
    cap->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBox(cap, 1, 1);
    cap->Damage = 0.2f;
    MakeObjectShadow(cap, 0, 3, 3, false);
    // Starts with no contact, so the first thing it hits makes a sound.
    CapSides(cap) = 0;
    PlayEffect_Parms3D(EFFECT_THROWBOTTLECAP, &cap->Coord, 0x10000, 1.4f);
}

void MoveFlea_Stand(ObjNode* flea) {
    if (flea->Mode == CAP_MODE_THROWN) {
        WaitForThrownCap(flea, FLEA_ANIM_WALK);
    } else {
        const float angleLeft = TurnToPlayer(flea);
        // With this preference on, the flea still turns to the player but neither throws nor sets
        // out toward him.
        if (!gPrefs.holdBackEnemies) {
            const float dist = CalcPlayerDistance(&gMoveCoord);
            // The line test comes last, so it runs only when cap, aim and range already allow a
            // throw. At 500 with a clear line but poor aim the flea jumps instead; at 300 it
            // walks.
            if (EnemyHoldsCap(flea) && angleLeft < kAimTolerance && dist < kThrowRange && ClearLineToPlayer(flea)) {
                MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_THROW, 5);
                // Picking up the cap uses the same flag, so a leftover value could release the cap
                // as soon as the throw starts.
                flea->AnimEventFlags[0] = 0;
            } else if (dist > kNearRange && dist < kFarRange) {
                gMoveDelta.x = gMoveDelta.z = 0;
                // Near and in sight it walks up; otherwise it jumps.
                if (dist < kWalkRange && ClearLineToPlayer(flea))
                    MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_WALK, 5);
                else
                    MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_JUMP, 9);
            }
        }
    }
    // When the collision step returns true the routine ends here and leaves the flea alone. The
    // other routines that call it do the same.
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateFlea(flea);
}

void MoveFlea_Jump(ObjNode* flea) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    TurnToPlayer(flea);
    // Clearing the flag makes each animation event give one push; friction slows the flea until
    // the next.
    if (flea->AnimEventFlags[2]) {
        StepAlongHeading(flea, kJumpSpeed);
        flea->AnimEventFlags[2] = 0;
    }
    MoveEnemyUnderGravity();
    const float dist = CalcPlayerDistance(&gMoveCoord);
    if (dist < kNearRange) MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 4);
    else if (dist < kWalkRange) MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_WALK, 4);
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateFlea(flea);
}

void MoveFlea_Throw(ObjNode* flea) {
    const float angleLeft = TurnToPlayer(flea);
    if (flea->AnimEventFlags[0]) {
        flea->AnimEventFlags[0] = 0;
        // Aim is tested again at the moment of release, because the player may have moved since
        // the throw began. If he has, the flea keeps its cap and returns to standing when the
        // animation stops.
        if (angleLeft < kAimTolerance) ThrowCap(flea);
    }
    if (flea->Skeleton->stopped) MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 5);
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateFlea(flea);
}

void MoveFlea_Dead(ObjNode* flea) {
    MoveEnemy_Dead(flea, 1200);
    // The shared death routine may have deleted the flea, and then its cap and sparkles must not
    // be updated through it.
    if (flea->CType != INVALID_NODE_FLAG) {
        UpdateFleaHeldObject(flea);
        UpdateFleaSparkles(flea);
    }
}

void MoveFlea_PickUp(ObjNode* flea) {
    gMoveDelta.x = gMoveDelta.z = 0;
    if (flea->AnimEventFlags[0]) {
        flea->AnimEventFlags[0] = 0;
        // Waits for the animation's event, so the cap is attached partway through the movement and
        // not at its start.
        PickUpThrownCap(flea, kFleaCap);
    }
    if (flea->Skeleton->stopped) MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 5);
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateFlea(flea);
}

void MoveFlea_Walk(ObjNode* flea) {
    // Fetching comes before everything else, so a flea after its cap ignores the player and the
    // line to him.
    if (flea->Mode == CAP_MODE_FETCH) {
        FetchThrownCap(flea, kWalkSpeed, FLEA_ANIM_PICK_UP);
    } else if (!ClearLineToPlayer(flea)) {
        MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 2);
    } else {
        TurnToPlayer(flea);
        StepAlongHeading(flea, kWalkSpeed);
        MoveEnemyUnderGravity();
        const float dist = CalcPlayerDistance(&gMoveCoord);
        // Walking starts only under 350 but goes on out to 1400, so the flea does not switch
        // animation whenever the player crosses 350.
        if (dist < kNearRange || dist > kFarRange || gPrefs.holdBackEnemies)
            MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 2);
    }
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateFlea(flea);
}

void MoveFlea_Hit(ObjNode* flea) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(flea) -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(flea, ENEMY_MASK_ON_FOOT, true)) return;
    // Tested after the collision step, so a flea that step has dealt with is not sent back to
    // standing.
    if (EnemyHitTimer(flea) <= 0) MorphToSkeletonAnim(flea->Skeleton, FLEA_ANIM_STAND, 2);
    UpdateFlea(flea);
}

// Routines are found by position, so a new one must go in the place its animation number expects.
constexpr ObjNodeCall gFleaMoveTable[] = {MoveFlea_Stand, MoveFlea_Jump, MoveFlea_Throw, MoveFlea_Dead,
                                          MoveFlea_PickUp, MoveFlea_Walk, MoveFlea_Hit};

}  // namespace

ObjNode* MakeFlea(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_FLEA];
    ObjNode* flea = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveFlea);
    if (!flea) return nullptr;
    SetUpEnemy(flea, ENEMY_KIND_FLEA, 0.7f, 1, 20, 4, 6);
    flea->Mode = CAP_MODE_NORMAL;
    flea->HurtCallback = HurtFlea;
    GiveFleaHeldObject(flea);
    MakeEnemyEyeSparkles(flea, {1, 0, 0, 1}, 90, 10, 2, {0, 0, -1});
    // Places the sparkles on the eyes at once, without waiting for the first move.
    UpdateFleaSparkles(flea);
    return flea;
}

bool AddFlea(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_FLEA, MakeFlea, FLEA_ANIM_STAND);
}

bool PrimeFlea(int32_t splineNum, SplineItem* item) {
    ObjNode* flea = PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_FLEA, MakeFlea, FLEA_ANIM_WALK, true);
    if (flea) flea->Skeleton->animSpeed = 1.5f;
    return flea != nullptr;
}

// On the dog hair every flea stays until it is killed: the level needs them all.
void MoveFlea(ObjNode* flea) {
    if (gCurrentLevel == LEVEL_NUM_DOGHAIR) RunEnemyMoveTable(flea, gFleaMoveTable, int(std::size(gFleaMoveTable)));
    else MoveEnemyByTable(flea, gFleaMoveTable, int(std::size(gFleaMoveTable)));
}

bool HurtFlea(ObjNode* flea, float damage) {
    // Only a true result, meaning the damage killed it, reaches the kill count, so lesser hits are
    // not counted.
    if (!HurtEnemy(flea, damage)) return false;
    NoteFleaKilled();
    return true;
}

void GiveFleaHeldObject(ObjNode* flea) { GiveEnemyHeldCap(flea, kFleaCap); }

void UpdateFleaHeldObject(ObjNode* flea) { UpdateEnemyHeldCap(flea, kFleaCap); }

void UpdateFleaSparkles(ObjNode* flea) { PlaceEnemyEyeSparkles(flea, kHeadJoint, kEyes); }

// Does not call UpdateEnemy, unlike UpdateFlea; it only keeps the cap and sparkles on the flea.
void UpdateFleaOnSpline(ObjNode* flea) {
    UpdateFleaHeldObject(flea);
    UpdateFleaSparkles(flea);
}

void MoveFleaThrownObject(ObjNode* cap) {
    if (IsObjectOutOfActiveArea(cap)) {
        DeleteObject(cap);
        return;
    }
    FetchObjectCoordAndDelta(cap);
    const float dt = gSecondsPerFrame;
    // On the ground the cap slides to a stop; in the air it spins and keeps its speed apart from
    // gravity.
    if (cap->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(1000, &gMoveDelta);
    else cap->Rot.y -= 13 * dt;
    gMoveDelta.y -= 600 * dt;
    Integrate();
    DisarmSlowCap(cap);
    const int32_t sides = HandleCollisions(cap, 0x3040, 0.5f);
    // Sounds only when the touched sides change. A cap lying on the floor reports the same side
    // each frame and stays silent, but one that leaves it and lands again is heard, because the
    // value went to 0 in between.
    if (sides != 0 && sides != CapSides(cap)) PlayEffect_Parms3D(EFFECT_BOTTLECAPBOUNCE, &gMoveCoord, 0x10000, 0.3f);
    CapSides(cap) = sides;
    StoreObjectCoordAndDelta(cap);
}

void RegisterFleaItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_FLEA] = AddFlea;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_FLEA] = PrimeFlea;
}
