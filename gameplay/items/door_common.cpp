/*
 * Turns an opening door a step each frame, counting the turn in its scratch float until a quarter
 * turn ends the swing.
 */
#include "gameplay/items/door_common.h"

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "gameplay/items/terrain_items.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kQuarterTurn = kPi / 2;

}  // namespace

float& DoorSwing(ObjNode* door) { return door->SpecialF[0]; }

void SwingDoorOpen(ObjNode* door) {
    // Half a turn per second, so opening takes 0.5 seconds at any frame rate.
    const float turn = kPi * gSecondsPerFrame;
    door->Rot.y += turn;
    DoorSwing(door) += turn;
    if (DoorSwing(door) >= kQuarterTurn) {
        door->Mode = KEY_DOOR_OPEN;
        door->CType = CTYPE_MISC;
        MakeCollisionBoxFromBBoxRotated(door, 1, 1);
    }
}
