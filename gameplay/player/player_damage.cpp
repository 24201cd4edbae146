// Hurting and killing the player: the hit, the health it costs, the seven
// deaths, and the anim routines of being hurt, getting up and lying dead.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"

namespace {

constexpr float kHurtTime = 1.5f;
constexpr float kHurtInvincibility = 4;

// Zeroed steering also makes the stick count as centred, so friction brakes the slide and no stick
// thrust is added. It must therefore come before the friction and the move of the same frame.
void FreezeControls() {
    PlayerStatus& p = gPlayerStatus;
    p.controlsFrozen = 1;
    p.steeringX = p.steeringZ = 0;
}

bool OnGround(const ObjNode* player) { return (player->StatusBits & STATUS_BIT_ON_GROUND) != 0; }

// Thrown back: the face turns away from the way he is flying.
void TurnAwayFromMotion(ObjNode* player) {
    if (gMoveDelta.x == 0 || gMoveDelta.z == 0) return;
    const float len = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    // The target is a point one unit behind the motion: moving at (30, 40), len is 50 and the aim
    // is gMoveCoord minus (0.6, 0.8).
    TurnObjectTowardTarget(player, &gMoveCoord, gMoveCoord.x - gMoveDelta.x / len, gMoveCoord.z - gMoveDelta.z / len,
                           30, false);
}

}  // namespace

// Takes a hit unless invincibility, a shield, death or the slot car rules it out. With an
// attacker, its own Damage replaces the argument, so the damage given counts only when attacker is
// null.
void PlayerGotHurt(ObjNode* attacker, float damage, int hurtAnim) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    if (!player || p.invincibilityTimer > 0 || p.shieldTimer > 0 || p.isDead) return;
    if (player->Skeleton->animNum == PLAYER_ANIM_SLOT_CAR) return;

    int deathType;
    if (gCurrentLevel == LEVEL_NUM_BALSA) {
        PlayerPlaneGotHit();
        deathType = DEATH_TYPE_PLANE;
    } else {
        // The pose and the invincibility are set before the health is taken, because a fatal hit
        // goes on to KillPlayer, which must overwrite both.
        MorphToSkeletonAnim(player->Skeleton, hurtAnim, 5);
        player->Timer = kHurtTime;
        p.invincibilityTimer = kHurtInvincibility;
        p.ridingObj = nullptr;
        if (ObjNode* held = p.heldObj) {
            DropHeldObject(player, held);
            held->Delta = {0, 0, 0};
        }
        deathType = DEATH_TYPE_HEALTH;
    }

    if (attacker) damage = attacker->Damage;
    PlayerLoseHealth(damage, deathType);
    PlayEffectRumble(EFFECT_SMACK);
}

// Returns true when the health is used up. With health 0.3 and damage 0.5 the result is -0.2,
// which is set to 0 and handed to KillPlayer; reaching exactly 0 is fatal too.
bool PlayerLoseHealth(float damage, int deathType) {
    PlayerStatus& p = gPlayerStatus;
    if (p.health < 0) return true;
    p.health -= damage;
    if (p.health > 0) return false;
    p.health = 0;
    KillPlayer(deathType);
    return true;
}

void KillPlayer(int deathType) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    if (!player) return;
    SkeletonObjectData* skeleton = player->Skeleton;

    // The first death keeps its timer; a later one is dropped, except that being eaten may still
    // take over the pose.
    if (p.isDead) {
        if (deathType == DEATH_TYPE_EATEN && skeleton->animNum != PLAYER_ANIM_EATEN)
            SetSkeletonAnim(skeleton, PLAYER_ANIM_EATEN);
        return;
    }

    // Stopping a glide can morph to the fall pose, so it has to come before the death pose is
    // chosen.
    StopGliding(player);
    p.isDead = true;
    p.health = 0;
    float timer = 3;
    switch (deathType) {
        case DEATH_TYPE_EATEN:
            SetSkeletonAnim(skeleton, PLAYER_ANIM_EATEN);
            break;
        case DEATH_TYPE_HEALTH:
            MorphToSkeletonAnim(skeleton, PLAYER_ANIM_KNOCKED_DEAD, 5);
            break;
        case DEATH_TYPE_WATER:
            MorphToSkeletonAnim(skeleton, PLAYER_ANIM_DROWN, 5);
            break;
        case DEATH_TYPE_PLANE:
            ShootDownPlayerPlane(player);
            timer = 4;
            break;
        case DEATH_TYPE_TUNNEL:
            timer = 4;
            break;
        case DEATH_TYPE_CARRIED:
            MorphToSkeletonAnim(skeleton, PLAYER_ANIM_CARRIED, 7);
            break;
        default:
            break;
    }
    p.invincibilityTimer = p.deathTimer = timer;
}

void CountDownPlayerDeath() {
    PlayerStatus& p = gPlayerStatus;
    // The level loop may have taken the life first.
    if (!p.isDead) return;
    const bool wasRunning = p.deathTimer > 0;
    p.deathTimer -= gSecondsPerFrame;
    if (p.deathTimer > 0) return;
    if (wasRunning)
        MakeFadeEvent(false, 1);
    else if (gFadeLevel <= 0)
        PlayerLoseLife();
}

void MovePlayer_Hurt(ObjNode* player) {
    FreezeControls();
    ApplyPlayerGravityAndFriction(player, OnGround(player) ? 4000 : 800);
    MovePlayerAndCollide(player);
    TurnAwayFromMotion(player);
    player->Timer -= gSecondsPerFrame;
    if (player->Timer <= 0) {
        if (player->Skeleton->animNum == PLAYER_ANIM_KNOCKED_DOWN)
            SetSkeletonAnim(player->Skeleton, PLAYER_ANIM_GET_UP);
        else
            MorphPlayerToStandAnim(player, 5);
    }
    UpdatePlayer(player);
}

void MovePlayer_GetUp(ObjNode* player) {
    player->Skeleton->animSpeed = 1.5f;
    FreezeControls();
    ApplyPlayerGravityAndFriction(player, 4000);
    MovePlayerAndCollide(player);
    if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 20);
    UpdatePlayer(player);
}

// Has no way out of its own: he slides to rest and lies there until something else changes the
// anim.
void MovePlayer_KnockedDead(ObjNode* player) {
    FreezeControls();
    ApplyPlayerGravityAndFriction(player, OnGround(player) ? 4000 : 800);
    TurnAwayFromMotion(player);
    MovePlayerAndCollide(player);
    UpdatePlayer(player);
}

void MovePlayer_Dead(ObjNode*) { CountDownPlayerDeath(); }
