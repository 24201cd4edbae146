// The tick: a slow hopper that spits a stream of shots when the player comes
// close. A hit that leaves it alive changes nothing.
#include "gameplay/enemies/tick.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/dog_hair_goal.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_items.h"

namespace {

constexpr float kTurnRate = 5;
constexpr float kSpitRange = 250;
// MoveTick_Stand starts a hop only strictly between these two distances. The lower one equals
// kSpitRange, so hopping ends about where spitting begins.
constexpr float kHopFrom = 250, kHopTo = 1500;
constexpr float kWakeRange = 1500;
constexpr float kHopSpeed = 800;
constexpr float kChaseSpeed = 500;
constexpr float kShotSpeed = 500;
constexpr int kShotModel = 28;
constexpr int16_t kShotSlot = 502;
constexpr uint32_t kTickExtraCType = 0x400000;

constexpr int kHeadJoint = 6;
constexpr Point3D kEyes[2] = {{5, 2.5f, -35}, {-5, 2.5f, -35}};
constexpr Point3D kMouth = {0, -10, -15};
constexpr Vector3D kMouthAim = {0, -0.05f, -1};

// Seconds left until the next shot. StartSpit does not reset it, so what remains from one spit
// carries over into the next.
float& SpitTimer(ObjNode* tick) { return tick->SpecialF[0]; }

// Turns from gMoveCoord, not from the node's own Coord, so it belongs inside a move handler, where
// the working position is current.
void TurnToPlayer(ObjNode* tick) {
    TurnObjectTowardTarget(tick, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate, false);
}

bool PlayerInSpitRange() { return Distance3D(&gMoveCoord, &gPlayerStatus.coord) < kSpitRange; }

// Flag 0 is shared with the hop, where it triggers the push. Clearing it here keeps a leftover hop
// event from releasing shots before the spit animation raises the flag itself.
void StartSpit(ObjNode* tick) {
    MorphToSkeletonAnim(tick->Skeleton, TICK_ANIM_SPIT, 5);
    tick->AnimEventFlags[0] = 0;
}

// Sets two seconds of waiting, which MoveTick_Wait counts down only while the player is near.
void StartWait(ObjNode* tick, float morph) {
    MorphToSkeletonAnim(tick->Skeleton, TICK_ANIM_WAIT, morph);
    tick->Timer = 2;
}

// Mouth position and direction are given in the head joint's space and carried into the world by
// its matrix. The shot therefore goes where the head points at that moment; the player's position
// is not used.
void SpitShot(ObjNode* tick) {
    Matrix4x4 head;
    FindJointFullMatrix(tick, kHeadJoint, &head);
    Point3D from;
    Vector3D dir;
    TransformPoint3D(&kMouth, &head, &from);
    TransformVectorNormalized(&kMouthAim, &head, &dir);
    ObjNode* shot = MakeItemModel(MODELGROUP_GLOBAL, kShotModel, from.x, from.y, from.z, 1.26f, 0, kShotSlot,
                                  gDistanceFadeStatusBits | STATUS_BIT_EXPLICIT_MATRIX, MoveTickSpit);
    if (!shot) return;
    shot->Damage = 0.2f;
    // MoveTickSpit deals no damage itself; the shot only carries this type and the Damage value.
    shot->CType = CTYPE_HURTME;
    shot->CBits = 0;
    MakeCollisionBoxFromBBox(shot, 1, 1);
    MakeObjectShadow(shot, 0, 2, 2, false);
    // The direction has unit length, so the shot starts at exactly kShotSpeed. MoveTickSpit then
    // bends the path with gravity.
    shot->Delta = {dir.x * kShotSpeed, dir.y * kShotSpeed, dir.z * kShotSpeed};
    SetMatrixFromDirection(&shot->ExplicitMatrix, &dir);
    RebuildObjectMatrix(shot);
    PlayEffect3D(EFFECT_TICKSPIT, &shot->Coord);
}

void MoveTick_Stand(ObjNode* tick) {
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    TurnToPlayer(tick);
    MoveEnemyUnderGravity();
    // Held-back enemies, a running morph or water ahead stop only the hop. The spit test further
    // down is made regardless of them.
    if (!gPrefs.holdBackEnemies && !tick->Skeleton->isMorphing && !IsWaterInFrontOfEnemy(tick->Rot.y)) {
        const float dist = CalcPlayerDistance(&gMoveCoord);
        if (dist > kHopFrom && dist < kHopTo) MorphToSkeletonAnim(tick->Skeleton, TICK_ANIM_HOP, 5);
    }
    // A true result ends the handler at once: neither a new state nor UpdateTick may follow for
    // this tick. The other handlers keep the same order.
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    if (PlayerInSpitRange()) StartSpit(tick);
    UpdateTick(tick);
}

void MoveTick_Hop(ObjNode* tick) {
    TurnToPlayer(tick);
    // The animation event gives one push of full speed along the facing, and friction slows the
    // tick until the next event. Rotation 0 faces down -z: -sin(0) and -cos(0) give a push of (0,
    // -800).
    if (tick->AnimEventFlags[0]) {
        gMoveDelta.x = -std::sin(tick->Rot.y) * kHopSpeed;
        gMoveDelta.z = -std::cos(tick->Rot.y) * kHopSpeed;
        // Without this the push would be repeated on the following frames and friction would never
        // act.
        tick->AnimEventFlags[0] = 0;
    } else {
        ApplyFrictionToVector3D(900, &gMoveDelta);
    }
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    if (PlayerInSpitRange()) StartSpit(tick);
    UpdateTick(tick);
}

void MoveTick_Spit(ObjNode* tick) {
    // Here the flag is a state, not a single event: it is left set, and shots keep coming for as
    // long as it stays up.
    if (tick->AnimEventFlags[0]) {
        float& timer = SpitTimer(tick);
        timer -= gSecondsPerFrame;
        // A long frame releases several shots, so the rate does not depend on the frame rate. With
        // 0.1 left and a frame of 0.4 the timer falls to -0.3, and two shots bring it back through
        // -0.05 to 0.2.
        while (timer <= 0) {
            timer += TICK_SPIT_PERIOD;
            SpitShot(tick);
        }
    }
    TurnToPlayer(tick);
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (tick->Skeleton->stopped) {
        StartWait(tick, 4);
        gMoveDelta.x = gMoveDelta.z = 0;
    }
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateTick(tick);
}

// Nothing enters this state; a hard-thrown tick would turn to face back along its flight.
void MoveTick_Hit(ObjNode* tick) {
    if (tick->Speed > 500)
        TurnObjectTowardTarget(tick, &gMoveCoord, gMoveCoord.x - gMoveDelta.x, gMoveCoord.z - gMoveDelta.z, 10, false);
    if (tick->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(tick) -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, true)) return;
    if (EnemyHitTimer(tick) <= 0) StartWait(tick, 3);
    UpdateTick(tick);
}

void MoveTick_Dead(ObjNode* tick) {
    MoveEnemy_Dead(tick, 1200);
    // The tick may be gone after MoveEnemy_Dead, which the invalid type shows; its eyes must then
    // be left alone.
    if (tick->CType != INVALID_NODE_FLAG) PlaceEnemyEyeSparkles(tick, kHeadJoint, kEyes);
}

void MoveTick_Suck(ObjNode* tick) {
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    // The sound was started by MoveTick_Wait, which stored the channel; here it is kept at the
    // tick's moving position.
    Refresh3DEffectChannel(EFFECT_TICKSUCK, &tick->EffectChannel, &gMoveCoord);
    if (tick->Skeleton->stopped) MorphToSkeletonAnim(tick->Skeleton, TICK_ANIM_STAND, 3);
    UpdateTick(tick);
}

void MoveTick_Wait(ObjNode* tick) {
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (CalcPlayerDistance(&gMoveCoord) < kWakeRange) {
        // The timer stands still while the player is out of range and goes on from the same value
        // when he returns.
        tick->Timer -= gSecondsPerFrame;
        if (tick->Timer <= 0) {
            MorphToSkeletonAnim(tick->Skeleton, TICK_ANIM_SUCK, 4);
            tick->EffectChannel = PlayEffect3D(EFFECT_TICKSUCK, &gMoveCoord);
        }
    }
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateTick(tick);
}

// Off its spline a tick chases the player until it dies.
void MoveTick_Chase(ObjNode* tick) {
    TurnToPlayer(tick);
    gMoveDelta.x = -std::sin(tick->Rot.y) * kChaseSpeed;
    gMoveDelta.z = -std::cos(tick->Rot.y) * kChaseSpeed;
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(tick, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateTick(tick);
}

// The order must match the TICK_ANIM values, since the state is the animation number. The usual
// round is wait, suck, stand, hop, spit and back to wait.
constexpr ObjNodeCall gTickMoveTable[] = {MoveTick_Stand, MoveTick_Hop,  MoveTick_Spit, MoveTick_Hit,
                                          MoveTick_Dead,  MoveTick_Suck, MoveTick_Wait, MoveTick_Chase};

}  // namespace

ObjNode* MakeTick(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_TICK];
    ObjNode* tick = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveTick);
    if (!tick) return nullptr;
    SetUpEnemy(tick, ENEMY_KIND_TICK, 0.7f, 1, 20, 8, 10);
    tick->CType |= kTickExtraCType;
    tick->HurtCallback = HurtTick;
    // Overrides the two seconds of StartWait for a new tick: its first wait lasts at most about a
    // second of the player's nearness, and differs from tick to tick.
    tick->Timer = RandomFloat01();
    MakeEnemyEyeSparkles(tick, {0.8f, 0.8f, 0.8f, 1}, 60, 20, 6, {0, 0, -1});
    // Puts the eyes on the head at once, before the first move has run.
    PlaceEnemyEyeSparkles(tick, kHeadJoint, kEyes);
    return tick;
}

bool AddTick(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_TICK, MakeTick, TICK_ANIM_WAIT);
}

bool PrimeTick(int32_t splineNum, SplineItem* item) {
    // Starting in the chase animation means that a tick leaving its spline is already in the state
    // that MoveTick_Chase handles.
    ObjNode* tick = PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_TICK, MakeTick, TICK_ANIM_CHASE, true);
    if (tick) tick->Skeleton->animSpeed = 2.5f;
    return tick != nullptr;
}

// No active-area test: a tick stays until it is killed.
void MoveTick(ObjNode* tick) { RunEnemyMoveTable(tick, gTickMoveTable, int(std::size(gTickMoveTable))); }

bool HurtTick(ObjNode* tick, float damage) {
    // A false result means the tick survived, so no kill is noted.
    if (!HurtEnemy(tick, damage)) return false;
    NoteTickKilled(tick);
    return true;
}

void UpdateTick(ObjNode* tick) {
    UpdateEnemy(tick);
    PlaceEnemyEyeSparkles(tick, kHeadJoint, kEyes);
}

void UpdateTickOnSpline(ObjNode* tick) { PlaceEnemyEyeSparkles(tick, kHeadJoint, kEyes); }

void MoveTickSpit(ObjNode* shot) {
    FetchObjectCoordAndDelta(shot);
    const float dt = gSecondsPerFrame;
    // Speed changes before position, so gravity already counts in the same frame. With a frame of
    // 0.02 seconds the vertical speed drops by 20.
    gMoveDelta.y -= 1000 * dt;
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    // Any hit breaks the shot. The return matters: the node is deleted and must not have
    // coordinates stored into it.
    if (HandleCollisions(shot, 0x3040, -0.5f)) {
        MakeDebrisChunks(&gMoveCoord, kShotModel, shot->Scale.x);
        DeleteObject(shot);
        return;
    }
    Vector3D dir;
    NormalizeVector(&gMoveDelta, &dir);
    // The model is turned along the current velocity, so its nose dips as gravity bends the
    // flight.
    SetMatrixFromDirection(&shot->ExplicitMatrix, &dir);
    StoreObjectCoordAndDelta(shot);
}

void RegisterTickItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_TICK] = AddTick;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_TICK] = PrimeTick;
}
