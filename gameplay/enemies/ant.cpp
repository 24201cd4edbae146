// The ant's states, its load in its mandibles, and the load once dropped.
#include "gameplay/enemies/ant.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"

namespace {

constexpr float kScale = 1.1f;
constexpr float kLoadScale = 2.0f;
constexpr float kNoticeRange = 900;
constexpr float kBiteRange = 100;
constexpr int kMouthJoint = 13;
constexpr int kJawJoint = 2;
constexpr Point3D kBitePoint = {0, 20, -30};

// Indexed by a load's Kind, from 0 up to NUM_ANT_LOADS - 1, for as long as the ant carries it.
struct LoadPose {
    Vector3D rot, offset;        // in the ant's mandibles
    Vector3D holdOffset, holdRot;  // in the player's hand
};
constexpr LoadPose kLoadPoses[NUM_ANT_LOADS] = {
    {{4.7f, 0.6f, 0}, {-20, 45, 10}, {-14, -30, -10}, {0.9f, 0, 0}},
    {{4.7f, 0.6f, 0}, {-20, 42, -4}, {-14, -15, -30}, {-0.5f, 0, 0}},
    {{4.3f, 0.6f, 0}, {-20, 55, 0}, {-14, 45, 0}, {-1.8f, 0, 0}},
};

bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

// A load whose node has been marked invalid counts as no load, so a stale link is never followed
// through this function.
ObjNode* LoadOf(ObjNode* ant) {
    ObjNode* load = ant->ChainChild;
    return load && load->CType != INVALID_NODE_FLAG ? load : nullptr;
}

void Turn(ObjNode* ant) {
    TurnObjectTowardTarget(ant, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 4, false);
}

// Sets just the horizontal speed and leaves the vertical part to the gravity step. At a turn of 0
// the ant heads along negative z.
void Walk(ObjNode* ant, float speed) {
    gMoveDelta.x = -std::sin(ant->Rot.y) * speed;
    gMoveDelta.z = -std::cos(ant->Rot.y) * speed;
}

// When this returns true, the states that call it return at once and do nothing more with the ant.
bool Collide(ObjNode* ant, bool useBBoxBottom = false) {
    return DoEnemyCollisionDetect(ant, ENEMY_MASK_ON_FOOT, useBBoxBottom);
}

// The ant is updated first, because the load is placed from the ant's joint.
void EndState(ObjNode* ant) {
    UpdateEnemy(ant);
    UpdateAntHeldObject(ant);
}

// An ant whose load is gone, or that was made without one, drops the stale link here and changes
// to Stand, from which it can chase.
void MoveAnt_StandCarry(ObjNode* ant) {
    Turn(ant);
    if (Collide(ant)) return;
    if (!LoadOf(ant)) {
        ant->ChainChild = nullptr;
        MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_STAND, 6);
    }
    EndState(ant);
}

void MoveAnt_WalkCarry(ObjNode* ant) {
    Turn(ant);
    Walk(ant, 300);
    MoveEnemyWithGravity(3500);
    if (Collide(ant)) return;
    // The ant keeps walking while the player is within 900, and stops to stand with its load
    // otherwise.
    if (CalcPlayerDistance(&gMoveCoord) > kNoticeRange || EnemiesHeldBack())
        MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_STAND_CARRY, 2);
    EndState(ant);
}

void MoveAnt_Stand(ObjNode* ant) {
    Turn(ant);
    if (Collide(ant)) return;
    if (!EnemiesHeldBack() && !IsWaterInFrontOfEnemy(ant->Rot.y) && CalcPlayerDistance(&gMoveCoord) < kNoticeRange)
        MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_CHASE, 6);
    EndState(ant);
}

void MoveAnt_Hit(ObjNode* ant) {
    // Friction acts just on the ground, so an ant knocked into the air keeps its sideways speed
    // until it lands.
    if (ant->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyWithGravity(3500);
    EnemyHitTimer(ant) -= gSecondsPerFrame;
    if (Collide(ant, true)) return;
    if (EnemyHitTimer(ant) <= 0) SetSkeletonAnim(ant->Skeleton, ANT_ANIM_GET_UP);
    EndState(ant);
}

void MoveAnt_Dead(ObjNode* ant) { MoveEnemy_Dead(ant, 2000); }

void MoveAnt_Chase(ObjNode* ant) {
    Turn(ant);
    Walk(ant, 300);
    MoveEnemyWithGravity(3500);
    // Stand won't begin a chase while water lies ahead, so the ant waits at the edge until it has
    // turned away from it.
    if (IsWaterInFrontOfEnemy(ant->Rot.y)) MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_STAND, 8);
    if (Collide(ant)) return;
    if (CalcPlayerDistance(&gMoveCoord) < kBiteRange) MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_BITE, 2);
    EndState(ant);
}

// Creeps forward at half the chase speed. Damage depends on a point at the jaw touching the
// player, not on distance, while distance decides when to go back to chasing.
void MoveAnt_Bite(ObjNode* ant) {
    Turn(ant);
    Walk(ant, 150);
    MoveEnemyWithGravity(3500);
    if (Collide(ant)) return;
    Point3D jaw;
    FindCoordOnJoint(ant, kJawJoint, &kBitePoint, &jaw);
    if (CollidePointWithPlayer(&jaw)) PlayerGotHurt(ant, 0.2f, PLAYER_ANIM_HIT);
    if (CalcPlayerDistance(&gMoveCoord) > kBiteRange) MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_CHASE, 8);
    EndState(ant);
}

void MoveAnt_GetUp(ObjNode* ant) {
    if (ant->Skeleton->stopped) MorphToSkeletonAnim(ant->Skeleton, ANT_ANIM_CHASE, 6);
    EndState(ant);
}

// States change by setting an animation, so the entries must stay in the order of the ant's
// animation numbers.
constexpr ObjNodeCall gAntMoveTable[] = {MoveAnt_StandCarry, MoveAnt_WalkCarry, MoveAnt_Stand, MoveAnt_Hit,
                                         MoveAnt_Dead,       MoveAnt_Chase,     MoveAnt_Bite,  MoveAnt_GetUp};

// The load falls from the mandibles and becomes a carryable for the receptacle.
void DropLoad(ObjNode* ant) {
    ObjNode* load = LoadOf(ant);
    // Cleared before the test, so a link to an invalid load goes too.
    ant->ChainChild = nullptr;
    if (!load) return;
    load->ChainParent = nullptr;
    // Take the pose before the next line: until then Kind is the table index, and afterwards it is
    // the carryable kind.
    const LoadPose& pose = kLoadPoses[load->Kind];
    load->Kind = CARRY_KIND_ANT_LOAD;
    // From here the load moves by itself instead of being placed by UpdateAntHeldObject.
    load->MoveCall = MoveAntDroppedObject;
    load->HoldOffset = pose.holdOffset;
    load->HoldRot = pose.holdRot;
    load->DropCallback = DropCarryable;
    load->KickCallback = KickCarryable;
    load->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    load->CBits = CBITS_ALLSOLID;
    load->Delta = {0, 0, 0};
    MakeCollisionBoxFromBBoxRotated(load, 1, 1);
    MakeObjectShadow(load, 0, 4, 4, true);
}

}  // namespace

// Returns null just when the ant itself can't be made. If the load number is out of range or its
// model fails, the ant is returned empty-handed.
ObjNode* MakeAnt(float x, float z, int anim, int load) {
    ObjNode* ant = MakeEnemySkeleton(gEnemyKinds[ENEMY_KIND_ANT].skeletonType, anim, x, z, kScale, 0, MoveAnt);
    if (!ant) return nullptr;
    SetUpEnemy(ant, ENEMY_KIND_ANT, 0.7f, 1, 20, 4, 6);
    ant->HurtCallback = HurtAnt;
    ant->KickCallback = KickAnt;

    // The load number comes from the terrain file: one past the table carries nothing.
    if (load < 0 || load >= NUM_ANT_LOADS) return ant;
    ObjNode* food = MakeItemModel(MODELGROUP_LEVEL, load + 1, x, ant->Coord.y, z, kLoadScale, 0,
                                  int16_t(ant->Slot + 1), gDistanceFadeStatusBits, nullptr);
    if (!food) return ant;
    // UpdateAntHeldObject and DropLoad use this as an index into kLoadPoses, so it must be set
    // before either runs. Load 0 has model 1, hence the added one above.
    food->Kind = load;
    ant->ChainChild = food;
    food->ChainParent = ant;
    // Puts the load in the mandibles right away rather than leaving it at the ant's position until
    // the first move.
    UpdateAntHeldObject(ant);
    return ant;
}

bool AddAnt(TerrainItem* item, float x, float z) {
    if (!EnemyMayBeAdded(ENEMY_KIND_ANT, item)) return false;
    ObjNode* ant = MakeAnt(x, z, ANT_ANIM_STAND_CARRY, item->parm[0]);
    if (!ant) return false;
    // Counted after the ant exists, so a failed attempt doesn't use up a place.
    CountEnemyFromItem(ant, item);
    return true;
}

// Ants on a spline start out walking with their load, while those from AddAnt start standing.
bool PrimeAnt(int32_t splineNum, SplineItem* item) {
    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], item->placement, &x, &z);
    ObjNode* ant = MakeAnt(x, z, ANT_ANIM_WALK_CARRY, item->parm[0]);
    if (!ant) return false;
    PutEnemyOnSpline(ant, splineNum, item, true);
    return true;
}

void MoveAnt(ObjNode* ant) { MoveEnemyByTable(ant, gAntMoveTable, int(std::size(gAntMoveTable))); }

void UpdateAntHeldObject(ObjNode* ant) {
    ObjNode* load = LoadOf(ant);
    if (!load) return;
    const LoadPose& pose = kLoadPoses[load->Kind];
    SetObjectHeldOnJoint(load, ant, kMouthJoint, &pose.offset, &pose.rot);
    const Matrix4x4& m = load->BaseTransformMatrix;
    // Elements 12 to 14 hold the matrix's translation. Copying them keeps Coord in step with the
    // joint, so a dropped load falls from where it was held.
    load->Coord = {m.value[12], m.value[13], m.value[14]};
}

bool HurtAnt(ObjNode* ant, float damage) {
    // The load is detached before the damage is dealt, so it no longer depends on what HurtEnemy
    // does to the ant.
    DropLoad(ant);
    return HurtEnemy(ant, damage);
}

void KickAnt(ObjNode* kicker, ObjNode* ant) {
    // Half a turn from the kicker's heading, so the ant faces the kicker as it is knocked back.
    ant->Rot.y = kicker->Rot.y + PI;
    KickEnemy(kicker, ant);
}

void MoveAntDroppedObject(ObjNode* load) {
    CarryableGravityStep(load, 3000);
    HandleCollisions(load, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_TRIGGER | CTYPE_MISC, 0.4f);
    if (load->StatusBits & STATUS_BIT_ON_GROUND) {
        // Each frame on the ground keeps 80 percent of the sideways speed: 100 becomes 80, then
        // 64.
        gMoveDelta.x *= 0.8f;
        gMoveDelta.z *= 0.8f;
    }
    // The steps above work on the shared move globals, so the result has to be written back to the
    // load at the end.
    StoreObjectCoordAndDelta(load);
}

void RegisterAntItems() {
    // One item number serves both tables: AddAnt for ants placed on the terrain, PrimeAnt for
    // those on splines.
    gTerrainItemAddRoutines[TERRAIN_ITEM_ANT] = AddAnt;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_ANT] = PrimeAnt;
}
