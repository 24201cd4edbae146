// The tobble toy: stands, rolls toward the player, shoots laser bolts from
// joint 7, takes two hits' worth of health; its spinner turns on joint 3.
#include "gameplay/enemies/tobble_toy.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "engine/view/sparkles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/random.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/soldier.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kSpinnerModel = 15;
constexpr int kBoltModel = 16;
constexpr int kGlowJoint = 2;
constexpr int kSpinnerJoint = 3;
constexpr int kMuzzleJoint = 7;
constexpr Point3D kMuzzleOffset = {-1, -35, -11};
constexpr float kTurnRate = 5;
constexpr float kChaseRange = 1300;
constexpr float kRollSpeed = 250;
// Both limits for giving up are wider than those for starting a shot: 30 degrees against 22.5, and
// 900 units against 800. A player moving at the edge of the shot cone therefore does not make the
// toy flicker between standing and shooting.
constexpr float kLoseAimAngle = 3.14159265358979f / 6;
constexpr float kLoseAimRange = 900;
constexpr float kBoltSpeed = 2000;
// In seconds; at kBoltSpeed a bolt that hits nothing covers about 4000 units.
constexpr float kBoltLife = 2;
constexpr uint32_t kClearLineMask = 0x1004;
constexpr uint32_t kBoltMask = CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC | CTYPE_PLAYER;
constexpr uint32_t kBoltStatusBits = STATUS_BIT_EXPLICIT_MATRIX | STATUS_BIT_NO_FOG | STATUS_BIT_NO_DEPTH_WRITE |
                                     STATUS_BIT_ADDITIVE | STATUS_BIT_TWO_SIDED | STATUS_BIT_CLAMP_UV;
// Indices into the toy's Sparkles array; a negative entry there means that no sparkle is held.
enum { GLOW = 0, MUZZLE_FLASH = 1 };

float& GlowPhase(ObjNode* toy) { return toy->SpecialF[0]; }

bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

// Models are numbered from 0, so model 15 needs a group of at least 16. Levels without the model
// simply get no spinner or bolt.
bool LevelHasModel(int model) { return gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] > model; }

// Returns the angle to the player that the shot test needs. A rate of 0 asks for the angle without
// turning the toy.
float TurnToPlayer(ObjNode* toy, float rate) {
    return TurnObjectTowardTarget(toy, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, rate, false);
}

// Must come last in a handler: when the collision call returns true the toy gets no further
// update.
void FinishState(ObjNode* toy, bool lowestPoint = false) {
    if (DoEnemyCollisionDetect(toy, ENEMY_MASK_ON_FOOT, lowestPoint)) return;
    UpdateTobbleToy(toy);
}

void MoveTobbleToy_Stand(ObjNode* toy) {
    const float angle = TurnToPlayer(toy, 0);
    const float dist = CalcPlayerDistance(&gMoveCoord);
    // The order of the tests matters. CheckTobbleToyShoot switches to the shoot animation when it
    // returns true, and the rolling start must not replace that. Holding enemies back skips both.
    if (!EnemiesHeldBack() && !CheckTobbleToyShoot(toy, angle, dist) && dist < kChaseRange) {
        MorphToSkeletonAnim(toy->Skeleton, TOBBLE_ANIM_WALK, 5);
        // Clears any speed left from before; the walk handler sets its own on each frame.
        gMoveDelta.x = gMoveDelta.z = 0;
    }
    FinishState(toy);
}

void MoveTobbleToy_Walk(ObjNode* toy) {
    const float angle = TurnToPlayer(toy, kTurnRate);
    const float r = toy->Rot.y;
    // The speed is rebuilt from the facing on each frame, so the toy rolls where it points and
    // curves toward the player as it turns. Rotation 0 gives (0, -250).
    gMoveDelta.x = -std::sin(r) * kRollSpeed;
    gMoveDelta.z = -std::cos(r) * kRollSpeed;
    MoveEnemyUnderGravity();
    const float dist = CalcPlayerDistance(&gMoveCoord);
    // The shot is tried first, because a shoot animation just started must not be overwritten by
    // the stand.
    if (!CheckTobbleToyShoot(toy, angle, dist) && (dist > kChaseRange || EnemiesHeldBack())) {
        MorphToSkeletonAnim(toy->Skeleton, TOBBLE_ANIM_STAND, 2);
        toy->AnimEventFlags[0] = 0;
    }
    FinishState(toy);
}

void MoveTobbleToy_Shoot(ObjNode* toy) {
    gMoveDelta = {0, 0, 0};
    const float angle = TurnToPlayer(toy, kTurnRate);
    // FireTobbleToyBolt clears the flag, so each event of the animation gives one bolt.
    if (toy->AnimEventFlags[0]) FireTobbleToyBolt(toy);
    // This handler has no other way out: the toy keeps turning and firing until the player leaves
    // the wider cone or range. The stand state then decides anew whether to shoot or roll.
    if (angle > kLoseAimAngle || CalcPlayerDistance(&gMoveCoord) > kLoseAimRange)
        MorphToSkeletonAnim(toy->Skeleton, TOBBLE_ANIM_STAND, 8);
    FinishState(toy);
}

void MoveTobbleToy_Hit(ObjNode* toy) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    EnemyHitTimer(toy) -= gSecondsPerFrame;
    if (EnemyHitTimer(toy) <= 0) MorphToSkeletonAnim(toy->Skeleton, TOBBLE_ANIM_STAND, 6);
    FinishState(toy, true);
}

// A dead toy lies on the bottom of its box, not on its lowest point.
void MoveTobbleToy_Dead(ObjNode* toy) {
    MoveEnemy_Dead(toy, 1200, false);
    // The toy may be gone after MoveEnemy_Dead. If it is still there it needs the full update,
    // which also silences the motor.
    if (toy->CType != INVALID_NODE_FLAG) UpdateTobbleToy(toy);
}

// The order must match the TOBBLE_ANIM values, as the animation number is the state.
constexpr ObjNodeCall gTobbleToyMoveTable[] = {MoveTobbleToy_Stand, MoveTobbleToy_Walk, MoveTobbleToy_Shoot,
                                               MoveTobbleToy_Hit, MoveTobbleToy_Dead};

void UpdateTobbleToyMotor(ObjNode* toy) {
    // Tested first, so that a dead toy cannot start its motor again through the branch below.
    if (toy->Skeleton->animNum == TOBBLE_ANIM_DEAD) {
        StopEffectChannel(&toy->EffectChannel);
    } else if (toy->EffectChannel == -1) {
        toy->EffectChannel = PlayEffect_Parms3D(EFFECT_TOBBLEMOTOR, &toy->Coord, 0x10000, 0.3f);
    } else {
        Refresh3DEffectChannel(EFFECT_TOBBLEMOTOR, &toy->EffectChannel, &toy->Coord);
    }
}

// The spinner gets no move call of its own. It hangs on the toy as its chain child, and
// UpdateTobbleToySpinner places it; without a model or a free node the toy goes on without it.
void MakeSpinner(ObjNode* toy) {
    if (!LevelHasModel(kSpinnerModel)) return;
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = kSpinnerModel;
    def.coord = toy->Coord;
    def.flags = gDistanceFadeStatusBits;
    def.slot = SLOT_OF_DUMB;
    def.rot = 3.14159265358979f;
    def.scale = toy->Scale.x;
    ObjNode* spinner = MakeNewDisplayGroupObject(&def);
    if (!spinner) return;
    toy->ChainChild = spinner;
    spinner->ChainParent = toy;
}

void MakeGlow(ObjNode* toy) {
    const int16_t i = GetFreeSparkle(toy);
    // Stored even when negative, so that UpdateTobbleToySparkles knows there is nothing to update.
    toy->Sparkles[GLOW] = i;
    if (i < 0) return;
    Sparkle& s = gSparkles[i];
    s.flags = SPARKLE_FLAG_ANYANGLE;
    s.color = {1, 1, 0.3f, 0.7f};
    s.scale = 130;
    s.separation = 30;
    s.textureNum = 3;
    FindCoordOfJoint(toy, kGlowJoint, &s.where);
}

void MakeMuzzleFlash(ObjNode* toy, const Point3D& muzzle) {
    // The old flash has to go first: its index is about to be overwritten, and the sparkle could
    // then no longer be found to fade or free it.
    DeleteSparkle(toy->Sparkles[MUZZLE_FLASH]);
    const int16_t i = GetFreeSparkle(toy);
    toy->Sparkles[MUZZLE_FLASH] = i;
    if (i < 0) return;
    Sparkle& s = gSparkles[i];
    s.flags = SPARKLE_FLAG_ANYANGLE;
    s.color = {1, 1, 1, 1};
    s.scale = 100;
    s.separation = 10;
    s.textureNum = 11;
    s.where = muzzle;
}

// The aim must have unit length, since it is multiplied by kBoltSpeed and also sets the model's
// orientation.
void MakeBolt(const Point3D& muzzle, const Vector3D& aim) {
    if (!LevelHasModel(kBoltModel)) return;
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = kBoltModel;
    def.coord = muzzle;
    def.flags = kBoltStatusBits;
    def.slot = SLOT_OF_DUMB;
    def.moveCall = MoveTobbleToyBolt;
    def.scale = 0.7f;
    ObjNode* bolt = MakeNewDisplayGroupObject(&def);
    if (!bolt) return;
    bolt->ColorFilter.a = 0.99f;
    bolt->Delta = {aim.x * kBoltSpeed, aim.y * kBoltSpeed, aim.z * kBoltSpeed};
    // Health serves as the remaining flight time in seconds; MoveTobbleToyBolt counts it down.
    bolt->Health = kBoltLife;
    bolt->Damage = 0.1f;
    // The bolt has no collision type of its own. It finds its targets itself, through kBoltMask in
    // MoveTobbleToyBolt.
    bolt->CType = 0;
    bolt->CBits = 0;
    MakeCollisionBoxFromBBoxMaximized(bolt);
    // The model points down -z; the matrix turns it onto the aim.
    constexpr Vector3D forward = {0, 0, -1};
    SetMatrixRotateVectorToVector(&bolt->ExplicitMatrix, &forward, &aim);
    RebuildObjectMatrix(bolt);
}

void BoltSparks(const Point3D& at) {
    ParticleGroupDefinition group = {};
    group.magicNum = 0;
    group.type = PARTICLE_TYPE_BALLISTIC;
    group.flags = PARTICLE_FLAG_BOUNCE;
    group.gravity = 400;
    group.magnetism = 0;
    group.baseScale = 12;
    group.decayRate = 2;
    group.fadeRate = 0;
    group.particleTextureNum = 11;
    group.srcBlend = GL_SRC_ALPHA;
    group.dstBlend = GL_ONE;
    const int16_t g = NewParticleGroup(&group);
    if (g < 0) return;
    for (int i = 0; i < 30; i++) {
        const Vector3D delta = {250 * RandomFloatSigned(), 250 * RandomFloatSigned(), 250 * RandomFloatSigned()};
        ParticleDefinition p = {};
        p.groupNum = g;
        p.where = &at;
        p.delta = &delta;
        p.scale = 0.5f + RandomFloat01();
        p.alpha = 1;
        // A refused particle ends the burst early, leaving fewer than 30 sparks.
        if (AddParticleToGroup(&p)) break;
    }
}

}  // namespace

ObjNode* MakeTobbleToy(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_TOBBLE_TOY];
    ObjNode* toy = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveTobbleToy);
    if (!toy) return nullptr;
    SetUpEnemy(toy, ENEMY_KIND_TOBBLE_TOY, 0.8f, 1, 30, 6, 6);
    toy->Category = SOLDIER_CATEGORY;
    toy->Radius *= 2;
    GlowPhase(toy) = 0;
    MakeSpinner(toy);
    MakeGlow(toy);
    // Places the spinner on its joint now, so it does not sit at the toy's origin until the first
    // move.
    UpdateTobbleToySpinner(toy);
    return toy;
}

bool AddTobbleToy(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_TOBBLE_TOY, MakeTobbleToy, TOBBLE_ANIM_STAND);
}

bool PrimeTobbleToy(int32_t splineNum, SplineItem* item) {
    return PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_TOBBLE_TOY, MakeTobbleToy, TOBBLE_ANIM_WALK, true) !=
           nullptr;
}

void MoveTobbleToy(ObjNode* toy) {
    MoveEnemyByTable(toy, gTobbleToyMoveTable, int(std::size(gTobbleToyMoveTable)));
}

void TobbleToySplineExtras(ObjNode* toy) {
    UpdateTobbleToySpinner(toy);
    UpdateTobbleToySparkles(toy);
}

void MoveTobbleToyOnSpline(ObjNode* toy) {
    MoveEnemyOnSpline(toy);
    // The toy may be gone after the spline move, so the type is checked before its motor is
    // touched.
    if (toy->CType != INVALID_NODE_FLAG) UpdateTobbleToyMotor(toy);
}

bool CheckTobbleToyShoot(ObjNode* toy, float angle, float dist) {
    // Both limits are exclusive, and these cheap tests spare the line test for most positions. At
    // 700 units and 20 degrees the toy goes on to check the line; at 25 degrees it gives up here.
    if (angle >= TOBBLE_SHOT_CONE || dist >= TOBBLE_SHOT_RANGE) return false;
    if (LineSegmentHitsAnySolid(&gMoveCoord, &gPlayerStatus.coord, toy, kClearLineMask)) return false;
    MorphToSkeletonAnim(toy->Skeleton, TOBBLE_ANIM_SHOOT, 5);
    // A flag left from another animation would fire a bolt before the shoot animation reaches its
    // own event.
    toy->AnimEventFlags[0] = 0;
    return true;
}

void UpdateTobbleToySpinner(ObjNode* toy) {
    ObjNode* spinner = toy->ChainChild;
    if (!spinner) return;
    // Six radians a second is nearly one full turn each second.
    spinner->Rot.z += 6 * gSecondsPerFrame;
    Matrix4x4 spin, joint;
    SetMatrixRotateXYZ(&spin, 0, spinner->Rot.y, spinner->Rot.z);
    // The offset is written after the rotation call, which fills the whole matrix. It places the
    // spinner 20 up and 4 along z in the joint's space, and the joint's matrix then carries both
    // turn and offset into the world.
    spin.value[12] = 0;
    spin.value[13] = 20;
    spin.value[14] = 4;
    FindJointFullMatrix(toy, kSpinnerJoint, &joint);
    MatrixMultiply(&spin, &joint, &spinner->BaseTransformMatrix);
    SetObjectTransformMatrix(spinner);
    // Keeps the node's position in step with the matrix, which was set directly.
    spinner->Coord = {spinner->BaseTransformMatrix.value[12], spinner->BaseTransformMatrix.value[13],
                      spinner->BaseTransformMatrix.value[14]};
}

void UpdateTobbleToySparkles(ObjNode* toy) {
    const float dt = gSecondsPerFrame;
    const int16_t glow = toy->Sparkles[GLOW];
    if (glow >= 0) {
        FindCoordOfJoint(toy, kGlowJoint, &gSparkles[glow].where);
        GlowPhase(toy) += 10 * dt;
        // Maps the sine from -1..1 to 0..1. At phase 0 red is 0.5; with green fixed at 1 the glow
        // swings between green and yellow, about every 0.63 seconds.
        gSparkles[glow].color.r = (std::sin(GlowPhase(toy)) + 1) * 0.5f;
    }
    const int16_t flash = toy->Sparkles[MUZZLE_FLASH];
    if (flash >= 0) {
        FindCoordOnJoint(toy, kMuzzleJoint, &kMuzzleOffset, &gSparkles[flash].where);
        // From full alpha the flash is gone after a quarter of a second, staying on the muzzle
        // meanwhile.
        gSparkles[flash].color.a -= 4 * dt;
        if (gSparkles[flash].color.a <= 0) {
            DeleteSparkle(flash);
            // Forgets the freed index, so that a later frame cannot change a sparkle that has
            // since been given to something else.
            toy->Sparkles[MUZZLE_FLASH] = -1;
        }
    }
}

void UpdateTobbleToy(ObjNode* toy) {
    UpdateEnemy(toy);
    UpdateTobbleToySpinner(toy);
    UpdateTobbleToyMotor(toy);
    UpdateTobbleToySparkles(toy);
}

void FireTobbleToyBolt(ObjNode* toy) {
    toy->AnimEventFlags[0] = 0;
    Matrix4x4 m;
    FindJointFullMatrix(toy, kMuzzleJoint, &m);
    Point3D muzzle;
    TransformPoint3D(&kMuzzleOffset, &m, &muzzle);
    Vector3D aim;
    // The aim is fixed in the joint's space, mostly along -y. The bolt flies where the arm's joint
    // points, and hits the player only as well as the toy has turned to him.
    NormalizeVectorXYZ(0, -1, -0.3f, &aim);
    TransformVectorNormalized(&aim, &m, &aim);
    PlayEffect3D(EFFECT_TOBBLESHOOT, &muzzle);
    MakeMuzzleFlash(toy, muzzle);
    MakeBolt(muzzle, aim);
}

void MoveTobbleToyBolt(ObjNode* bolt) {
    const float dt = gSecondsPerFrame;
    bolt->Health -= dt;
    if (bolt->Health <= 0) {
        DeleteObject(bolt);
        return;
    }
    FetchObjectCoordAndDelta(bolt);
    gMoveCoord.x += gMoveDelta.x * dt;
    gMoveCoord.y += gMoveDelta.y * dt;
    gMoveCoord.z += gMoveDelta.z * dt;
    // Nothing was hit, so the new position is kept and the flight goes on; otherwise the bolt ends
    // here, whatever it touched.
    if (!HandleCollisions(bolt, kBoltMask, 0)) {
        StoreObjectCoordAndDelta(bolt);
        return;
    }
    for (int i = 0; i < gNumCollisions; i++) {
        const ObjNode* hit = gCollisionList[i].objectPtr;
        // An entry may have no object or one already deleted, so both are checked before the type
        // bits.
        if (hit && hit->CType != INVALID_NODE_FLAG && (hit->CType & CTYPE_PLAYER))
            PlayerGotHurt(bolt, bolt->Damage, PLAYER_ANIM_HIT);
    }
    BoltSparks(gMoveCoord);
    PlayEffect3D(EFFECT_LASERBOOM, &gMoveCoord);
    // Deleted last, because the damage call above still needs the bolt.
    DeleteObject(bolt);
}

void RegisterTobbleToyItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_TOBBLE_TOY] = AddTobbleToy;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_TOBBLE_TOY] = PrimeTobbleToy;
}
