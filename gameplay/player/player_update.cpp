// The common end of every player anim routine: speed limits, turning, the
// stored position, timers and the line markers.
#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "world/terrain_objects.h"

namespace {

void UpdateMaxSpeed(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const int anim = player->Skeleton->animNum;
    p.targetMaxSpeed = anim == PLAYER_ANIM_SWIM ? 233.33333f : anim == PLAYER_ANIM_VACUUMED ? 2800.0f : 700.0f;
    if (!p.steeringByMouse) {
        const float m = std::sqrt(p.steeringX * p.steeringX + p.steeringZ * p.steeringZ);
        // A partly tilted stick lowers the limit, but not below half: a tilt of 0.3 gives 350 of
        // 700. A centred or full stick leaves it whole.
        if (m > 0.0001f && m < 0.9999f) p.targetMaxSpeed *= std::clamp(m, 0.5f, 1.0f);
    }

    player->SpeedXZ = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.z * gMoveDelta.z);
    if (player->SpeedXZ < p.targetMaxSpeed) {
        p.maxSpeed = p.targetMaxSpeed;
    } else if (p.targetMaxSpeed < p.maxSpeed) {
        // Above the target, the limit comes down gradually. It drops at once to a lower actual
        // speed, so lost speed is not regained; otherwise it falls at a rate that depends on
        // water, ground or air. On the ground at 60 frames a second that is about 67 a frame.
        if (player->SpeedXZ < p.maxSpeed) {
            p.maxSpeed = player->SpeedXZ;
        } else {
            const float fall = anim == PLAYER_ANIM_SWIM                     ? 200.0f
                               : (player->StatusBits & STATUS_BIT_ON_GROUND) ? 4000.0f
                                                                             : 800.0f;
            p.maxSpeed -= fall * gSecondsPerFrame;
        }
    }
}

}  // namespace

// Expects the frame's final motion in gMoveCoord and gMoveDelta. UpdateMaxSpeed comes first
// because it also measures the SpeedXZ used for turning.
void UpdatePlayer(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    player->BoxOffsets[BOX_TOP] = player->BBox.max.y;
    UpdateMaxSpeed(player);
    player->Speed = std::sqrt(gMoveDelta.x * gMoveDelta.x + gMoveDelta.y * gMoveDelta.y + gMoveDelta.z * gMoveDelta.z);

    if (player->Skeleton->animNum != PLAYER_ANIM_VACUUMED) {
        const float turnSpeed = player->SpeedXZ * 0.02f;
        // Above 175 he turns to where he is moving, below it to where he is being steered.
        // AccelVector is two-dimensional, so its y is the z direction. The turn rate grows with
        // speed and is 0 at a standstill.
        if (player->SpeedXZ > 175)
            TurnObjectTowardTarget(player, &gMoveCoord, gMoveCoord.x + gMoveDelta.x, gMoveCoord.z + gMoveDelta.z,
                                   turnSpeed, false);
        else
            TurnObjectTowardTarget(player, &gMoveCoord, gMoveCoord.x + player->AccelVector.x,
                                   gMoveCoord.z + player->AccelVector.y, turnSpeed, false);
    }

    // Stored before the wings, eyes, held object and shield are updated, since these go by the
    // player's new place.
    StoreObjectCoordAndDelta(player);
    p.coord = gMoveCoord;
    UpdateGlideWings(player);

    p.invincibilityTimer -= gSecondsPerFrame;
    // Touching the ground gives the glide back.
    if (player->StatusBits & STATUS_BIT_ON_GROUND) p.canGlide = 1;

    UpdatePlayerEyes(player);
    UpdatePlayerHeldObject(player);
    CheckPlayerLineMarkers(player);
    UpdatePlayerShield();
}

void CheckPlayerLineMarkers(ObjNode* player) {
    int32_t marker = -1;
    if (!FindCrossedLineMarker(player, &marker)) return;
    switch (gCurrentLevel) {
        case LEVEL_NUM_GARDEN:
        case LEVEL_NUM_PLAYROOM:
        case LEVEL_NUM_CLOSET:
            StartLevelCompletion(1);
            break;
        case LEVEL_NUM_SIDEWALK:
            // The last marker crossed decides the area; a number outside both groups leaves
            // gSnakeArea as it was.
            if (marker == 2 || marker == 5 || marker == 6)
                gSnakeArea = 0;
            else if (marker == 0 || marker == 1 || marker == 3 || marker == 4)
                gSnakeArea = 1;
            break;
        default:
            break;
    }
}
