// Riding: the hero sits on the creature's back and moves with it until he
// jumps off or it throws him.
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/skeleton.h"
#include "gameplay/items/ride_item.h"
#include "gameplay/player/player.h"

namespace {

constexpr float kJumpOffSpeed = 1600;

}  // namespace

void MovePlayer_Ride(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    const ObjNode* creature = p.ridingObj;
    if (!creature) {
        MorphPlayerToFallAnim(player);
        UpdatePlayer(player);
        return;
    }
    // The anim keeps pace with the creature: a speed of 250 plays it at rate 1.
    player->Skeleton->animSpeed = creature->SpeedXZ * 0.004f;
    gMoveDelta = creature->Delta;
    gMoveCoord.x = creature->Coord.x;
    gMoveCoord.z = creature->Coord.z;
    // Puts the bottom of his box on the seat. With the seat at 300 and min.y at -60, his origin
    // goes to 360.
    gMoveCoord.y = RideItemSeatHeight(creature) - player->BBox.min.y;
    p.coord = {gMoveCoord.x, gMoveCoord.y - 100, gMoveCoord.z};
    player->Rot.y = creature->Rot.y;

    if (GetNeedState(NEED_JUMP) == KEYSTATE_PRESSED) {
        gMoveDelta.y = kJumpOffSpeed;
        // Letting go of the creature ends the ride; otherwise the next ride frame would put him
        // back on the seat.
        p.ridingObj = nullptr;
        MakePlayerJump(player, true);
        p.glideRequested = 0;
    }

    player->StatusBits |= STATUS_BIT_ON_GROUND;
    // A normal ride frame does not end in UpdatePlayer, so storing the position and testing the
    // line markers are done here.
    StoreObjectCoordAndDelta(player);
    CheckPlayerLineMarkers(player);
}
