// The gnome: stands, walks up to the player and punches him aside; a kick
// stuns it, nothing else harms it.
#include "gameplay/enemies/gnome.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/objects/collision.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_items.h"

namespace {

// Drives a slow melee enemy through standing, walking, punching and being stunned, with the
// animation number as the index of the handler. Standing and walking follow the player's distance,
// and walking leads to the punch once he is within reach. KickGnome enters the stunned state from
// outside the table, and its timer leads back to standing. The handlers share gMoveCoord and
// gMoveDelta, and leave at once when the collision test returns true.
constexpr float kChaseRange = 1400;
// Used both to start a punch and to notice that the player has stepped out of reach.
constexpr float kPunchRange = 200;
constexpr float kWalkSpeed = 130;
constexpr float kThrowSpeed = 900;
constexpr float kStunTime = 4;
constexpr int kFistJoints[] = {17, 14};
constexpr Point3D kFistOffset = {0, -10, 0};

float& StunTimer(ObjNode* gnome) { return gnome->SpecialF[0]; }

bool EnemiesHeldBack() { return gPrefs.holdBackEnemies != 0; }

void MoveGnome_Stand(ObjNode* gnome) {
    if (gnome->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(gnome, ENEMY_MASK_ON_FOOT, false)) return;
    // The walk gives up only beyond the same range, so at exactly 1400 units the gnome walks and
    // does not flip between the two states.
    if (!EnemiesHeldBack() && CalcPlayerDistance(&gMoveCoord) <= kChaseRange)
        MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_WALK, 4);
    UpdateEnemy(gnome);
}

void MoveGnome_Walk(ObjNode* gnome) {
    TurnObjectTowardTarget(gnome, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, 2.0f, true);
    // Read after the turn, so the speed follows the new heading. It is set afresh each frame, and
    // a heading of 0 walks toward negative z at 130.
    const float r = gnome->Rot.y;
    gMoveDelta.x = -std::sin(r) * kWalkSpeed;
    gMoveDelta.z = -std::cos(r) * kWalkSpeed;
    MoveEnemyUnderGravity();
    if (gnome->Skeleton->animNum == GNOME_ANIM_WALK) gnome->Skeleton->animSpeed = 0.65f;
    if (DoEnemyCollisionDetect(gnome, ENEMY_MASK_ON_FOOT, false)) return;

    const float dist = CalcPlayerDistance(&gMoveCoord);
    if (dist > kChaseRange || EnemiesHeldBack()) {
        MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_STAND, 4);
    } else if (dist <= kPunchRange) {
        MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_PUNCH, 1);
        // Gives the punch one second of the player being out of reach before it is abandoned.
        gnome->Timer = 1.0f;
    }
    UpdateEnemy(gnome);
}

bool FistHitsPlayer(ObjNode* gnome, Point3D* fist) {
    // Each fist is a box 60 units square and 40 high. The first that touches the player leaves its
    // position in the caller's point, where the smack sound is played.
    for (int joint : kFistJoints) {
        FindCoordOnJoint(gnome, joint, &kFistOffset, fist);
        if (CollideBoxWithPlayer(fist->y + 20, fist->y - 20, fist->x - 30, fist->x + 30, fist->z + 30, fist->z - 30))
            return true;
    }
    return false;
}

// Knocked down and thrown sideways: which fist struck (the punch's flag 0) decides the side.
void ThrowPlayer(ObjNode* gnome, const Point3D* fist) {
    PlayerGotHurt(gnome, 0, PLAYER_ANIM_KNOCKED_DOWN);
    // With heading 0 and the flag clear, the angle is 90 degrees and the throw goes toward
    // negative x at 900, with another 900 upward. With the flag set it goes toward positive x.
    const float side = gnome->AnimEventFlags[0] ? -PI_HALF : PI_HALF;
    const float angle = gnome->Rot.y + side;
    if (ObjNode* player = gPlayerStatus.objNode)
        player->Delta = {-std::sin(angle) * kThrowSpeed, kThrowSpeed, -std::cos(angle) * kThrowSpeed};
    gPlayerStatus.maxSpeed = kThrowSpeed;
    PlayEffect3D(EFFECT_SMACK, fist);
}

void MoveGnome_Punch(ObjNode* gnome) {
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(gnome, ENEMY_MASK_ON_FOOT, false)) return;

    // An invincible player is neither struck nor given up on.
    if (gPlayerStatus.invincibilityTimer <= 0) {
        if (CalcPlayerDistance(&gMoveCoord) > kPunchRange) {
            // The timer runs only while the player is out of reach and is not refilled when he
            // returns, so separate absences add up to the one second.
            gnome->Timer -= gSecondsPerFrame;
            if (gnome->Timer <= 0) MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_STAND, 5);
        } else if (!gnome->Skeleton->isMorphing) {
            Point3D fist;
            if (FistHitsPlayer(gnome, &fist)) ThrowPlayer(gnome, &fist);
        }
    }
    UpdateEnemy(gnome);
}

void MoveGnome_Stunned(ObjNode* gnome) {
    ApplyFrictionToVector3D(1200, &gMoveDelta);
    MoveEnemyUnderGravity();
    // Another kick during the stun puts the full four seconds back.
    StunTimer(gnome) -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(gnome, ENEMY_MASK_ON_FOOT, true)) return;
    if (StunTimer(gnome) <= 0) MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_STAND, 4);
    UpdateEnemy(gnome);
}

// The order must match the GNOME_ANIM numbers, 0 to 3.
constexpr ObjNodeCall gGnomeMoveTable[] = {MoveGnome_Stand, MoveGnome_Walk, MoveGnome_Punch, MoveGnome_Stunned};

}  // namespace

ObjNode* MakeGnome(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_GNOME];
    ObjNode* gnome = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveGnome);
    if (!gnome) return nullptr;
    SetUpEnemy(gnome, ENEMY_KIND_GNOME, 0.7f, 1, 50, 8, 8);
    SetSkeletonAnimTime(gnome->Skeleton, 0);
    // There is no hurt handler, so the kick callback is the one reaction set here.
    gnome->HurtCallback = nullptr;
    gnome->KickCallback = KickGnome;
    return gnome;
}

bool AddGnome(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_GNOME, MakeGnome, GNOME_ANIM_STAND);
}

bool PrimeGnome(int32_t splineNum, SplineItem* item) {
    return PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_GNOME, MakeGnome, GNOME_ANIM_WALK, false) != nullptr;
}

void MoveGnome(ObjNode* gnome) {
    MoveEnemyByTable(gnome, gGnomeMoveTable, int(std::size(gGnomeMoveTable)));
}

void KickGnome(ObjNode*, ObjNode* gnome) {
    // Taken off its spline first, with MoveGnome as the move routine, so that the stunned handler
    // gets to run and count the timer down.
    DetachEnemyFromSpline(gnome, MoveGnome);
    MorphToSkeletonAnim(gnome->Skeleton, GNOME_ANIM_STUNNED, 6);
    StunTimer(gnome) = kStunTime;
    PlayEffect3D(EFFECT_GNOMEGOTKICKED, &gnome->Coord);
    PlayEffectRumble(EFFECT_GNOMEGOTKICKED);
}

void RegisterGnomeItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_GNOME] = AddGnome;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_GNOME] = PrimeGnome;
}
