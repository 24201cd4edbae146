// The toy soldier: stands off, walks into range, throws a grenade from its
// hand, rests and reloads. Thrown grenades bounce, roll and blow up.
#include "gameplay/enemies/soldier.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kGrenadeModel = 31;
constexpr int kHandJoint = 15;
constexpr Point3D kHandOffset = {-1, -5, 1};
constexpr float kTurnRate = 20;
// Radians left to turn; the aim is tested when the throw starts and again at the moment of
// release.
constexpr float kAimTolerance = 0.04f;
// This overlaps the walking band of 500 to 1400. Standing 550 away, the soldier throws if it has a
// grenade, a good aim and a clear line, and otherwise walks closer.
constexpr float kThrowRange = 600;
constexpr float kWalkNear = 500;
constexpr float kWalkFar = 1400;
constexpr float kWalkSpeed = 300;
constexpr float kGrenadeGravity = 600;
constexpr uint32_t kClearLineMask = 0x1004;
constexpr uint32_t kGrenadeMask = CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC | CTYPE_PLAYER;

// A throw sets MODE_RESTING, and MoveSoldier_Stand clears it when the rest is over.
enum { MODE_NORMAL = 0, MODE_RESTING = 1 };

bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

// Flag 1 of the animation events is borrowed as the "grenade in hand" mark, so it must not be used
// for a real event in the soldier's animations. Flag 0 carries the throw and reload events.
void SetHolding(ObjNode* soldier, bool holding) { soldier->AnimEventFlags[1] = holding ? 1 : 0; }

// Turns by one frame's worth and returns the angle still left, measured from gMoveCoord.
float TurnToPlayer(ObjNode* soldier) {
    return TurnObjectTowardTarget(soldier, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate,
                                  false);
}

bool ClearLineToPlayer(ObjNode* soldier) {
    return !LineSegmentHitsAnySolid(&gMoveCoord, &gPlayerStatus.coord, soldier, kClearLineMask);
}

// The common end of a live state: the collision, then the store and the hand.
void FinishState(ObjNode* soldier, bool lowestPoint = false) {
    // A true result skips the rest, so neither the soldier nor its grenade is touched after that.
    if (DoEnemyCollisionDetect(soldier, ENEMY_MASK_ON_FOOT, lowestPoint)) return;
    UpdateEnemy(soldier);
    UpdateSoldierGrenade(soldier);
}

// A resting soldier does not turn, throw or walk. The rest counts down only in this state, so the
// throw and reload animations come on top of it.
void MoveSoldier_Stand(ObjNode* soldier) {
    if (soldier->Mode == MODE_RESTING) {
        soldier->Timer -= gSecondsPerFrame;
        if (soldier->Timer <= 0) soldier->Mode = MODE_NORMAL;
    } else {
        const float angle = TurnToPlayer(soldier);
        const float dist = CalcPlayerDistance(&gMoveCoord);
        if (!EnemiesHeldBack()) {
            // Throwing comes before walking. A soldier that is not yet facing the player, has an
            // empty hand or finds the line blocked falls through to the walk, if the distance
            // allows it.
            if (IsSoldierHoldingGrenade(soldier) && angle < kAimTolerance && dist < kThrowRange &&
                ClearLineToPlayer(soldier)) {
                MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_THROW, 5);
                // Drops an old event, which would otherwise release the grenade on the first frame
                // of the throw.
                soldier->AnimEventFlags[0] = 0;
            } else if (dist > kWalkNear && dist < kWalkFar) {
                MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_WALK, 5);
                gMoveDelta.x = gMoveDelta.z = 0;
            }
        }
    }
    FinishState(soldier);
}

void MoveSoldier_Throw(ObjNode* soldier) {
    gMoveDelta = {0, 0, 0};
    const float angle = TurnToPlayer(soldier);
    if (soldier->AnimEventFlags[0]) {
        soldier->AnimEventFlags[0] = 0;
        // If the player has moved out of aim by now, the grenade stays in the hand. The reload
        // still plays, but GiveSoldierGrenade then leaves the full hand as it is.
        if (angle < kAimTolerance) ThrowSoldierGrenade(soldier);
    }
    if (soldier->Skeleton->stopped) {
        MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_RELOAD, 10);
        // Throw and reload share flag 0, so a leftover throw event would hand out the new grenade
        // too early.
        soldier->AnimEventFlags[0] = 0;
    }
    FinishState(soldier);
}

void MoveSoldier_Dead(ObjNode* soldier) {
    MoveEnemy_Dead(soldier, 1200);
    // MoveEnemy_Dead may have deleted the soldier, which INVALID_NODE_FLAG marks; its grenade is
    // placed only if it still exists.
    if (soldier->CType != INVALID_NODE_FLAG) UpdateSoldierGrenade(soldier);
}

// Walks toward the player without throwing on the way. It goes on until he is nearer than 500 or
// beyond 1400, and the standing state then decides about a throw. From 1000 away, with the player
// still, that takes about 1.7 seconds at speed 300.
void MoveSoldier_Walk(ObjNode* soldier) {
    TurnToPlayer(soldier);
    const float r = soldier->Rot.y;
    gMoveDelta.x = -std::sin(r) * kWalkSpeed;
    gMoveDelta.z = -std::cos(r) * kWalkSpeed;
    MoveEnemyUnderGravity();
    const float dist = CalcPlayerDistance(&gMoveCoord);
    if (dist < kWalkNear || dist > kWalkFar || EnemiesHeldBack())
        MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_STAND, 2);
    FinishState(soldier);
}

// Slides under friction until the hit timer runs out, then stands, whether or not the hand holds a
// grenade.
void MoveSoldier_Hit(ObjNode* soldier) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(soldier) -= gSecondsPerFrame;
    if (EnemyHitTimer(soldier) <= 0) MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_STAND, 6);
    FinishState(soldier, true);
}

void MoveSoldier_Reload(ObjNode* soldier) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    // The new grenade appears at the animation's event, when the hand has reached for it.
    if (soldier->AnimEventFlags[0]) {
        GiveSoldierGrenade(soldier);
        soldier->AnimEventFlags[0] = 0;
    }
    if (soldier->Skeleton->stopped) MorphToSkeletonAnim(soldier->Skeleton, SOLDIER_ANIM_STAND, 10);
    FinishState(soldier);
}

// The order has to match the SOLDIER_ANIM_ numbers, which pick the routine; it differs from the
// roach's order.
constexpr ObjNodeCall gSoldierMoveTable[] = {MoveSoldier_Stand, MoveSoldier_Throw,  MoveSoldier_Dead,
                                             MoveSoldier_Walk,  MoveSoldier_Hit,    MoveSoldier_Reload};

// Expects the grenade's position in gMoveCoord, as MoveSoldierGrenade has loaded it. The grenade
// is passed to the hurt and the shatter calls, so it is deleted last.
void ExplodeGrenade(ObjNode* grenade) {
    ObjNode* player = gPlayerStatus.objNode;
    if (player && CalcPlayerDistance(&gMoveCoord) < GRENADE_BLAST_RANGE) {
        Vector2D d = {gPlayerStatus.coord.x - gMoveCoord.x, gPlayerStatus.coord.z - gMoveCoord.z};
        // A player right on top of the grenade gives no direction to push in, so he is thrown
        // straight up.
        if (VectorLength2D(&d) > 0.0001f) NormalizeVector2D(&d, &d);
        else d = {0, 0};
        // The y of the flat vector is the world's z. A player 30 off in x and 40 in z gets the
        // direction (0.6, 0.8) and so the speed (420, 700, 560).
        player->Delta = {d.x * 700, 700, d.y * 700};
        // Matches the sideways push of 700.
        gPlayerStatus.maxSpeed = 700;
        PlayerGotHurt(grenade, grenade->Damage, PLAYER_ANIM_HIT);
    }
    PlayEffect3D(EFFECT_GRENADEBOOM, &gMoveCoord);
    ExplodeGeometry(grenade, 300, 12, 1, 2.0f);
    MakeSparkBurst(gMoveCoord.x, gMoveCoord.y, gMoveCoord.z, 350, 1.0f, 8, 80, 1.2f);
    MakeExplosionParticles(&gMoveCoord);
    DeleteObject(grenade);
}

}  // namespace

bool IsSoldierHoldingGrenade(const ObjNode* soldier) { return soldier->AnimEventFlags[1] != 0; }

ObjNode* MakeSoldier(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_SOLDIER];
    ObjNode* soldier = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveSoldier);
    if (!soldier) return nullptr;
    SetUpEnemy(soldier, ENEMY_KIND_SOLDIER, 1, 1, 20, 2, 2);
    soldier->Mode = MODE_NORMAL;
    soldier->Category = SOLDIER_CATEGORY;
    // Must come before GiveSoldierGrenade, which does nothing for a soldier marked as holding one.
    SetHolding(soldier, false);
    GiveSoldierGrenade(soldier);
    return soldier;
}

bool AddSoldier(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_SOLDIER, MakeSoldier, SOLDIER_ANIM_STAND);
}

bool PrimeSoldier(int32_t splineNum, SplineItem* item) {
    return PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_SOLDIER, MakeSoldier, SOLDIER_ANIM_WALK, true) != nullptr;
}

void MoveSoldier(ObjNode* soldier) {
    MoveEnemyByTable(soldier, gSoldierMoveTable, int(std::size(gSoldierMoveTable)));
}

void GiveSoldierGrenade(ObjNode* soldier) {
    // Keeps a second grenade from replacing the one in ChainChild, which would then lose its link
    // to the soldier.
    if (IsSoldierHoldingGrenade(soldier)) return;
    // A level whose global group lacks the grenade gives none.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] <= kGrenadeModel) return;
    NewObjectDefinition def = {};
    def.group = MODELGROUP_GLOBAL;
    def.type = kGrenadeModel;
    def.coord = soldier->Coord;
    def.flags = gDistanceFadeStatusBits;
    def.slot = SLOT_OF_DUMB;
    def.scale = 1.5f;
    ObjNode* grenade = MakeNewDisplayGroupObject(&def);
    if (!grenade) return;
    MakeCollisionBoxFromBBox(grenade, 0.5f, 0.5f);
    grenade->Damage = 0.3f;
    // The two are linked both ways while the grenade is held; ThrowSoldierGrenade cuts both links.
    soldier->ChainChild = grenade;
    grenade->ChainParent = soldier;
    SetHolding(soldier, true);
    // Puts the grenade in the hand right away, instead of leaving it at the soldier's own position
    // until the next update.
    UpdateSoldierGrenade(soldier);
}

// Called after the soldier has moved, so the grenade follows this frame's pose. It does nothing
// with an empty hand.
void UpdateSoldierGrenade(ObjNode* soldier) {
    ObjNode* grenade = soldier->ChainChild;
    if (!IsSoldierHoldingGrenade(soldier) || !grenade) return;
    Matrix4x4 offset, hand;
    SetMatrixTranslate(&offset, kHandOffset.x, kHandOffset.y, kHandOffset.z);
    FindJointFullMatrix(soldier, kHandJoint, &hand);
    // The offset is applied first, in the hand joint's space, so it turns along with the hand.
    MatrixMultiply(&offset, &hand, &grenade->BaseTransformMatrix);
    SetObjectTransformMatrix(grenade);
    // Coord is kept equal to the matrix's translation, because the throw starts from it.
    grenade->Coord = {grenade->BaseTransformMatrix.value[12], grenade->BaseTransformMatrix.value[13],
                      grenade->BaseTransformMatrix.value[14]};
}

// Lets go of the grenade and gives it its own movement; from here it no longer depends on the
// soldier.
void ThrowSoldierGrenade(ObjNode* soldier) {
    SetHolding(soldier, false);
    ObjNode* grenade = soldier->ChainChild;
    if (!grenade) return;
    soldier->ChainChild = nullptr;
    grenade->ChainParent = nullptr;
    grenade->MoveCall = MoveSoldierGrenade;
    const float r = soldier->Rot.y;
    // Forward at 400 and upward at about 267. Under the gravity of 600, and leaving friction
    // aside, it peaks after about 0.44 seconds, some 59 units above the hand.
    grenade->Delta = {-std::sin(r) * 400, 266.66666f, -std::cos(r) * 400};
    // The flight starts with no difference between old and current position, whatever OldCoord
    // held while the grenade was carried.
    grenade->OldCoord = grenade->Coord;
    // The fuse burns for 1.5 to 2.5 seconds, in the air or on the ground.
    grenade->Timer = 1.5f + RandomFloat01();
    MakeObjectShadow(grenade, 0, 1, 1, false);
    soldier->Mode = MODE_RESTING;
    // The soldier rests for 1 to 4 seconds.
    soldier->Timer = 1 + 3 * RandomFloat01();
    PlayEffect3D(EFFECT_GRENADETHROW, &grenade->Coord);
}

void MoveSoldierGrenade(ObjNode* grenade) {
    if (IsObjectOutOfActiveArea(grenade)) {
        DeleteObject(grenade);
        return;
    }
    FetchObjectCoordAndDelta(grenade);
    const float dt = gSecondsPerFrame;
    grenade->Timer -= dt;
    // Exploding deletes the grenade, so the routine must return without storing anything to it.
    if (grenade->Timer <= 0) {
        ExplodeGrenade(grenade);
        return;
    }
    // The ground bit still stems from the previous frame, as the collisions come later. A rolling
    // grenade is braked eight times as hard as a flying one, and only the flying one spins.
    if (grenade->StatusBits & STATUS_BIT_ON_GROUND) {
        ApplyFrictionToVector3D(800, &gMoveDelta);
    } else {
        ApplyFrictionToVector3D(100, &gMoveDelta);
        grenade->Rot.z -= 8 * dt;
    }
    gMoveDelta.y -= kGrenadeGravity * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    grenade->SpeedXZ = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    // Once it is slower than 10 units a second across the ground, the grenade counts as an
    // ordinary CTYPE_MISC object.
    if (grenade->SpeedXZ < 10) grenade->CType = CTYPE_MISC;
    // The collisions are resolved on the advanced gMoveCoord and gMoveDelta, so they must come
    // after the movement and before the store.
    HandleCollisions(grenade, kGrenadeMask, 0.4f);
    StoreObjectCoordAndDelta(grenade);
}

void RegisterSoldierItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_SOLDIER] = AddSoldier;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_SOLDIER] = PrimeSoldier;
}
