// The player's anim changes: the stand, walk, fall and glide morphs and the
// idle fidgets.
#include <algorithm>
#include <cmath>

#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "gameplay/player/player.h"

namespace {

// Chooses the player's anims by whether he holds something, and mixes idle fidgets into standing.
// The morph routines read gPlayerStatus.heldObj at the moment of the call, so a change of what he
// holds shows only at the next morph. player->Timer links the parts: entering a stand sets it,
// UpdatePlayerIdleAnims counts it down and starts a fidget when it runs out, and the fidget leads
// back to a stand.
bool Carrying() { return gPlayerStatus.heldObj != nullptr; }

// A random value of 0.5 with limits 2 and 7 gives 4.5 seconds.
float RandomSeconds(float low, float high) { return low + RandomFloat01() * (high - low); }

void Morph(ObjNode* player, int anim, float speed) { MorphToSkeletonAnim(player->Skeleton, anim, speed); }

}  // namespace

void MorphPlayerToStandAnim(ObjNode* player, float morphSpeed) {
    Morph(player, Carrying() ? PLAYER_ANIM_STAND_CARRY : PLAYER_ANIM_STAND, morphSpeed);
    player->Timer = RandomSeconds(2, 7);
}

void MorphPlayerToWalkAnim(ObjNode* player) {
    Morph(player, Carrying() ? PLAYER_ANIM_WALK_CARRY : PLAYER_ANIM_WALK, 9);
}

void MorphPlayerToFallAnim(ObjNode* player) {
    Morph(player, Carrying() ? PLAYER_ANIM_FALL_CARRY : PLAYER_ANIM_FALL, 4);
}

void MorphPlayerToGlideAnim(ObjNode* player) {
    Morph(player, Carrying() ? PLAYER_ANIM_GLIDE_CARRY : PLAYER_ANIM_GLIDE, 6);
}

// Estimates the horizontal speed without a square root: a delta of 400 and 300 gives 512.5 against
// the true 500, and so an anim speed of about 3.59.
float GetPlayerWalkAnimSpeed() {
    const float a = std::fabs(gMoveDelta.x), b = std::fabs(gMoveDelta.z);
    return (std::max(a, b) + 0.375f * std::min(a, b)) * 0.007f;
}

void UpdatePlayerIdleAnims(ObjNode* player) {
    // The timer runs down in whatever anim is playing, though only the cases below act on it.
    player->Timer -= gSecondsPerFrame;
    const bool due = player->Timer <= 0;
    switch (player->Skeleton->animNum) {
        case PLAYER_ANIM_STAND:
            if (!due) break;
            switch (RandomIntInRange(0, 2)) {
                case 0:
                    Morph(player, PLAYER_ANIM_IDLE1, 6);
                    player->Timer = RandomSeconds(6, 12);
                    break;
                case 1:
                    // No new time is set, because this fidget ends when its skeleton stops and the
                    // stand morph then sets the timer.
                    Morph(player, PLAYER_ANIM_IDLE2, 6);
                    break;
                default:
                    Morph(player, PLAYER_ANIM_IDLE3, 6);
                    player->Timer = RandomSeconds(10, 18);
                    break;
            }
            break;
        case PLAYER_ANIM_STAND_CARRY:
            if (!due) break;
            if (RandomLong() & 1) {
                Morph(player, PLAYER_ANIM_IDLE_CARRY2, 6);
            } else {
                Morph(player, PLAYER_ANIM_IDLE_CARRY1, 6);
                player->Timer = RandomSeconds(6, 12);
            }
            break;
        // These idles are ended by the timer, so whatever starts them must set it.
        case PLAYER_ANIM_IDLE1:
        case PLAYER_ANIM_IDLE_CARRY1:
        case PLAYER_ANIM_IDLE3:
            if (due) MorphPlayerToStandAnim(player, 6);
            break;
        case PLAYER_ANIM_IDLE2:
        case PLAYER_ANIM_IDLE_CARRY2:
            if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 6);
            break;
        default:
            break;
    }
}
