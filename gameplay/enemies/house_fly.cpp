// The house fly: stands facing the player, darts at where he was, and bites
// when he is close. A hit never empties its health: it only plays dead.
#include "gameplay/enemies/house_fly.h"

#include <cmath>
#include <iterator>

#include "engine/render/math3d.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain_items.h"

namespace {

// Drives an enemy that alternates short rests with quick runs and bites when the player is near.
// Standing and walking both call CheckHouseFlyBite, which may switch the animation under them, so
// they look at the animation number again before using the timer. That one Timer counts the rest,
// the run or the bite, whichever state is current. The living states end in UpdateHouseFly, which
// adds the blinking to the common enemy update.
constexpr float kTurnRate = 20;
constexpr float kRunSpeed = 700;
constexpr float kBiteRange = 100;
constexpr float kBiteThrow = 600;
constexpr float kBiteDamage = 0.2f;
constexpr int kEyesShutSprite = 11;

// The spot the run heads for, copied at its start, so the fly does not follow a player who moves
// away.
float& TargetX(ObjNode* fly) { return fly->SpecialF[0]; }
float& TargetZ(ObjNode* fly) { return fly->SpecialF[1]; }
float& BlinkTimer(ObjNode* fly) { return fly->SpecialF[2]; }

// Measured from gMoveCoord, so it is right only while this fly's move step is under way.
float PlayerDistance3D() {
    return Distance3D(&gMoveCoord, &gPlayerStatus.coord);
}

void StopHorizontally() {
    gMoveDelta.x = 0;
    gMoveDelta.z = 0;
}

float RestTime() { return 0.5f + 0.5f * RandomFloat01(); }

void StartRun(ObjNode* fly, float dist) {
    MorphToSkeletonAnim(fly->Skeleton, HOUSE_FLY_ANIM_WALK, 15);
    // A run lasts 0.3 to 0.5 seconds, which at speed 700 covers about 210 to 350 units.
    fly->Timer = 0.3f + 0.2f * RandomFloat01();
    // Within 200 units the offset is zero and the run is aimed straight at the player. Beyond that
    // it grows with distance: at 1000 units it is 700.
    RandomizeTargetOffset(fly, dist < 200 ? 0 : 0.7f * dist);
    TargetX(fly) = gPlayerStatus.coord.x;
    TargetZ(fly) = gPlayerStatus.coord.z;
    PlayEffect_Parms3D(EFFECT_FLYWALKBUZZ, &gMoveCoord, int32_t(0x10000 | (RandomLong() & 0x3fff)), 0.4f);
}

void MoveHouseFly_Stand(ObjNode* fly) {
    if (fly->StatusBits & STATUS_BIT_ON_GROUND) ApplyFrictionToVector3D(2000, &gMoveDelta);
    TurnObjectTowardTarget(fly, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate, false);
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_ON_FOOT, false)) return;
    CheckHouseFlyBite(fly);
    // The bite check may just have changed the animation and set Timer to 2, and this test keeps
    // the rest from counting that down. The rest also stands still while water lies ahead or
    // enemies are held back.
    if (fly->Skeleton->animNum == HOUSE_FLY_ANIM_STAND && !gPrefs.holdBackEnemies &&
        !IsWaterInFrontOfEnemy(fly->Rot.y)) {
        fly->Timer -= gSecondsPerFrame;
        const float dist = CalcPlayerDistance(&gMoveCoord);
        // Nearer than 20 or farther than 2000 units no run starts, and the spent timer lets one
        // begin as soon as the distance fits.
        if (fly->Timer <= 0 && dist > 20 && dist < 2000) StartRun(fly, dist);
    }
    UpdateHouseFly(fly);
}

void MoveHouseFly_Walk(ObjNode* fly) {
    fly->Skeleton->animSpeed = 3.5f;
    TurnObjectTowardTarget(fly, &gMoveCoord, TargetX(fly), TargetZ(fly), kTurnRate, true);
    gMoveDelta.x = -std::sin(fly->Rot.y) * kRunSpeed;
    gMoveDelta.z = -std::cos(fly->Rot.y) * kRunSpeed;
    MoveEnemyUnderGravity();
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_ON_FOOT, false)) return;
    CheckHouseFlyBite(fly);
    if (fly->Skeleton->animNum == HOUSE_FLY_ANIM_WALK) {
        // Water ahead ends the run at once, whatever time is left.
        bool stop = IsWaterInFrontOfEnemy(fly->Rot.y);
        if (!stop) {
            fly->Timer -= gSecondsPerFrame;
            stop = fly->Timer <= 0;
        }
        if (stop) {
            MorphToSkeletonAnim(fly->Skeleton, HOUSE_FLY_ANIM_STAND, 15);
            fly->Timer = RestTime();
            // The run speed is set directly each frame, so it has to be cleared here or the fly
            // would slide on into its rest.
            StopHorizontally();
        }
    }
    UpdateHouseFly(fly);
}

// No gravity, turning or bite check here, and no way out of the state: something outside this
// handler has to change the animation.
void MoveHouseFly_Idle(ObjNode* fly) {
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_ON_FOOT, false)) return;
    UpdateHouseFly(fly);
}

void MoveHouseFly_Dead(ObjNode* fly) { MoveEnemy_Dead(fly, 1200); }

// Thrown to the side the bite swings toward: the animation's direction picks it.
void BitePlayer(ObjNode* fly) {
    PlayerGotHurt(fly, kBiteDamage, PLAYER_ANIM_KNOCKED_DOWN);
    // With heading 0 and the animation playing forward, the angle is -90 degrees and the player
    // goes toward positive x at 600, with 600 upward.
    const float angle = fly->Rot.y + (fly->Skeleton->reversing ? PI_HALF : -PI_HALF);
    if (ObjNode* player = gPlayerStatus.objNode)
        player->Delta = {-std::sin(angle) * kBiteThrow, kBiteThrow, -std::cos(angle) * kBiteThrow};
    PlayEffect3D(EFFECT_SMACK, &gPlayerStatus.coord);
}

void MoveHouseFly_Bite(ObjNode* fly) {
    // The angle left after turning must be under 60 degrees for the bite to land, so a player
    // behind the fly is spared.
    const float angleLeft =
        TurnObjectTowardTarget(fly, &gMoveCoord, gPlayerStatus.coord.x, gPlayerStatus.coord.z, kTurnRate, false);
    ApplyFrictionToVector3D(2000, &gMoveDelta);
    MoveEnemyUnderGravity();
    // The flag stays set, so the bite lands each frame until the player turns invincible.
    if (fly->AnimEventFlags[0] && gPlayerStatus.invincibilityTimer <= 0 && angleLeft < PI / 3 &&
        PlayerDistance3D() < kBiteRange)
        BitePlayer(fly);
    fly->Timer -= gSecondsPerFrame;
    if (DoEnemyCollisionDetect(fly, ENEMY_MASK_ON_FOOT, false)) return;
    // The two seconds set by CheckHouseFlyBite end the bite, not the end of its animation.
    if (fly->Timer <= 0 && fly->Skeleton->animNum == HOUSE_FLY_ANIM_BITE) {
        MorphToSkeletonAnim(fly->Skeleton, HOUSE_FLY_ANIM_STAND, 8);
        fly->Timer = RestTime();
        StopHorizontally();
    }
    UpdateHouseFly(fly);
}

// The order must match the HOUSE_FLY_ANIM numbers, 0 to 4.
constexpr ObjNodeCall gHouseFlyMoveTable[] = {MoveHouseFly_Stand, MoveHouseFly_Walk, MoveHouseFly_Idle,
                                              MoveHouseFly_Dead, MoveHouseFly_Bite};

MOMaterialObject* EyesShutMaterial() {
    const SpriteRecord* group = gSpriteGroupList[SPRITE_GROUP_GLOBAL];
    // When the sprite group is not loaded or too short, the result is null, the same value that
    // opens the eyes, so the blink simply does not show.
    if (!group || kEyesShutSprite >= gNumSpritesInGroupList[SPRITE_GROUP_GLOBAL]) return nullptr;
    return group[kEyesShutSprite].materialObject;
}

}  // namespace

ObjNode* MakeHouseFly(float x, float z, int anim) {
    const EnemyKindDef& def = gEnemyKinds[ENEMY_KIND_HOUSE_FLY];
    ObjNode* fly = MakeEnemySkeleton(def.skeletonType, anim, x, z, def.scale, 0, MoveHouseFly);
    if (!fly) return nullptr;
    SetUpEnemy(fly, ENEMY_KIND_HOUSE_FLY, 0.7f, 1, 20, 2, 2);
    fly->HurtCallback = HurtHouseFly;
    // A random first rest of up to a second keeps flies made together from running in step.
    fly->Timer = RandomFloat01();
    return fly;
}

bool AddHouseFly(TerrainItem* item, float x, float z) {
    return AddEnemyFromItem(item, x, z, ENEMY_KIND_HOUSE_FLY, MakeHouseFly, HOUSE_FLY_ANIM_STAND);
}

bool PrimeHouseFly(int32_t splineNum, SplineItem* item) {
    ObjNode* fly = PrimeEnemyOnSpline(splineNum, item, ENEMY_KIND_HOUSE_FLY, MakeHouseFly, HOUSE_FLY_ANIM_WALK, true);
    // Set only if a fly was made. The pace on the spline is slower than the 3.5 of a run.
    if (fly) fly->Skeleton->animSpeed = 2.5f;
    return fly != nullptr;
}

void MoveHouseFly(ObjNode* fly) {
    MoveEnemyByTable(fly, gHouseFlyMoveTable, int(std::size(gHouseFlyMoveTable)));
}

// Health, CType, the callbacks and the item link all stay: the body is still a
// target, and its item makes a new fly once the body has gone.
bool HurtHouseFly(ObjNode* fly, float) {
    DetachEnemyFromSpline(fly, MoveHouseFly);
    MorphToSkeletonAnim(fly->Skeleton, HOUSE_FLY_ANIM_DEAD, 4);
    return true;
}

// Starts a bite if the player is within 100 units and not invincible. It returns nothing, so
// callers learn of the switch from the animation number. Clearing flag 0 makes the bite wait for
// its own animation event.
void CheckHouseFlyBite(ObjNode* fly) {
    if (gPlayerStatus.invincibilityTimer > 0 || PlayerDistance3D() >= kBiteRange) return;
    MorphToSkeletonAnim(fly->Skeleton, HOUSE_FLY_ANIM_BITE, 9);
    fly->Timer = 2;
    fly->AnimEventFlags[0] = 0;
}

void UpdateHouseFly(ObjNode* fly) {
    UpdateEnemy(fly);
    SkeletonObjectData* skeleton = fly->Skeleton;
    if (skeleton->animNum == HOUSE_FLY_ANIM_DEAD) return;  // a downed fly keeps its eyes as they were
    float& blink = BlinkTimer(fly);
    // At zero the eyes shut, and a tenth of a second later they open and the next blink is set 0.5
    // to 2 seconds ahead. If one long frame takes the timer from 0.05 to -0.15, both steps run and
    // the eyes stay open.
    blink -= gSecondsPerFrame;
    if (blink <= 0) skeleton->textureOverride[0] = EyesShutMaterial();
    if (blink < -0.1f) {
        skeleton->textureOverride[0] = nullptr;
        blink = 0.5f + 1.5f * RandomFloat01();
    }
}

void RegisterHouseFlyItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_HOUSE_FLY] = AddHouseFly;
    gSplineItemPrimeRoutines[TERRAIN_ITEM_HOUSE_FLY] = PrimeHouseFly;
}
