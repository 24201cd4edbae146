// The player's frame: the routine of the current anim, and the anim groups.
#include "framework/objects/skeleton.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "gameplay/items/buddy_bugs.h"
#include "gameplay/enemies/snake.h"

const PlayerMoveCall gPlayerMoveTable[NUM_PLAYER_ANIMS] = {
    MovePlayer_Stand,     // idle 1
    MovePlayer_Walk,      // walk
    MovePlayer_Jump,      // jump
    MovePlayer_Land,      // land
    MovePlayer_Glide,     // glide
    MovePlayer_Grab,       // grab
    MovePlayer_Walk,      // walk carrying
    MovePlayer_Stand,     // stand carrying
    MovePlayer_Jump,      // jump carrying
    MovePlayer_Fall,      // fall carrying
    MovePlayer_Fall,      // fall
    MovePlayer_Throw,      // throw
    MovePlayer_Kick,       // kick
    MovePlayer_Land,      // land carrying
    MovePlayer_Swim,      // swim
    MovePlayer_Ride,      // ride
    MovePlayer_Hurt,       // knocked down
    MovePlayer_Glide,     // glide carrying
    MovePlayer_GetUp,      // get up
    MovePlayer_Hurt,       // hit
    MovePlayer_Eaten, // eaten
    MovePlayer_SpeedRun,   // speed run
    nullptr,              // slot car: the car moves him
    MovePlayer_Push,       // push
    MovePlayer_Stand,     // idle 2
    MovePlayer_KnockedDead, // knocked dead
    MovePlayer_Dead,       // drown
    MovePlayer_Stand,     // stand
    MovePlayer_Stand,     // idle carrying 1
    MovePlayer_Stand,     // idle carrying 2
    MovePlayer_Stand,     // idle 3
    nullptr,              // bonus toss: the bonus screen's
    nullptr,              // pilot: the plane moves him
    nullptr,              // fall from plane
    MovePlayer_Carried,   // carried
    MovePlayer_Vacuumed,  // vacuumed
};

void MovePlayer(ObjNode* player) {
    FetchObjectCoordAndDelta(player);
    LaunchBuddyBug();
    gPlayerStatus.controlsFrozen = 0;
    const int anim = player->Skeleton->animNum;
    if (anim < NUM_PLAYER_ANIMS && gPlayerMoveTable[anim]) gPlayerMoveTable[anim](player);
}

namespace {

int AnimOf(const ObjNode* player) { return player->Skeleton->animNum; }

}  // namespace

bool IsPlayerStanding(const ObjNode* player) {
    switch (AnimOf(player)) {
        case PLAYER_ANIM_IDLE1:
        case PLAYER_ANIM_STAND_CARRY:
        case PLAYER_ANIM_IDLE2:
        case PLAYER_ANIM_STAND:
        case PLAYER_ANIM_IDLE_CARRY1:
        case PLAYER_ANIM_IDLE_CARRY2:
        case PLAYER_ANIM_IDLE3:
            return true;
        default:
            return false;
    }
}

bool IsPlayerWalking(const ObjNode* player) {
    const int a = AnimOf(player);
    return a == PLAYER_ANIM_WALK || a == PLAYER_ANIM_WALK_CARRY;
}

bool IsPlayerJumping(const ObjNode* player) {
    const int a = AnimOf(player);
    return a == PLAYER_ANIM_JUMP || a == PLAYER_ANIM_JUMP_CARRY;
}

bool IsPlayerFalling(const ObjNode* player) {
    const int a = AnimOf(player);
    return a == PLAYER_ANIM_FALL || a == PLAYER_ANIM_FALL_CARRY;
}

bool IsPlayerLanding(const ObjNode* player) {
    const int a = AnimOf(player);
    return a == PLAYER_ANIM_LAND || a == PLAYER_ANIM_LAND_CARRY;
}

bool IsPlayerGliding(const ObjNode* player) {
    const int a = AnimOf(player);
    return a == PLAYER_ANIM_GLIDE || a == PLAYER_ANIM_GLIDE_CARRY;
}

bool IsPlayerSwimming(const ObjNode* player) { return AnimOf(player) == PLAYER_ANIM_SWIM; }
bool IsPlayerPushing(const ObjNode* player) { return AnimOf(player) == PLAYER_ANIM_PUSH; }
bool IsPlayerSpeedRunning(const ObjNode* player) { return AnimOf(player) == PLAYER_ANIM_SPEED_RUN; }
