// The player's hands and feet: the action needs, grabbing, throwing and
// kicking, and letting go of what he holds.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/collision.h"
#include "framework/objects/input.h"
#include "framework/core/keybinding.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/carryables.h"
#include "gameplay/player/player.h"
#include "gameplay/items/devices.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/pows.h"

namespace {

// Turns the grab and kick needs into anims, and lets events in those anims do the actual picking
// up and kicking. DoPlayerActionControls starts an anim, and the matching MovePlayer routine then
// runs each frame with the controls frozen until the skeleton stops. gPlayerStatus.heldObj is the
// shared state: TakeInHand sets it, Release clears it, and searches skip the object it names.
// Distances are measured from gMoveCoord, the player's working position.
constexpr float kTurnRange = 130;
constexpr float kGrabRange = 120;
constexpr float kTurnSpeed = 6;

// Steering is zeroed along with the flag, so input already read this frame cannot push the player.
void FreezeControls() {
    PlayerStatus& p = gPlayerStatus;
    p.controlsFrozen = 1;
    p.steeringX = p.steeringZ = 0;
}

// A deleted node is recognised by its whole CType being equal to the flag, not by a single bit.
bool Live(const ObjNode* node) { return node->CType != INVALID_NODE_FLAG; }

float FlatDistance(const ObjNode* a, const Point3D& b) {
    const float dx = a->Coord.x - b.x, dz = a->Coord.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float Distance(const ObjNode* a, const Point3D& b) {
    const float dx = a->Coord.x - b.x, dy = a->Coord.y - b.y, dz = a->Coord.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The nearest object of the type within range of the point, flat or in 3D;
// hidden ones only when asked for.
ObjNode* FindNearest(const Point3D& at, uint32_t cType, float range, bool flat, bool skipHidden) {
    ObjNode* best = nullptr;
    // Starting at the range makes it an exclusive limit, and on a tie the first object in the list
    // stays.
    float bestDist = range;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (!Live(node) || !(node->CType & cType) || node == gPlayerStatus.heldObj) continue;
        if (skipHidden && (node->StatusBits & STATUS_BIT_HIDDEN)) continue;
        const float d = flat ? FlatDistance(node, at) : Distance(node, at);
        if (d < bestDist) {
            best = node;
            bestDist = d;
        }
    }
    return best;
}

// Uses flat distance and accepts hidden objects, while the grab itself measures in 3D within 120
// and skips them. The player may therefore turn toward something he cannot pick up.
void TurnTowardNearest(ObjNode* player, uint32_t cType) {
    if (const ObjNode* target = FindNearest(gMoveCoord, cType, kTurnRange, true, false))
        TurnObjectTowardTarget(player, &gMoveCoord, target->Coord.x, target->Coord.z, kTurnSpeed, false);
}

// Flags cleared, the hand emptied, then the object's own drop.
void Release(ObjNode* carrier, ObjNode* theNode) {
    if (!theNode) return;
    theNode->StatusBits &= ~(STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION);
    // The hand is emptied before the drop callback runs, so the callback sees the player as
    // carrying nothing. Releasing some other object leaves the hand as it is.
    if (gPlayerStatus.heldObj == theNode) gPlayerStatus.heldObj = nullptr;
    if (theNode->DropCallback) theNode->DropCallback(carrier, theNode);
}

// Only the default case fills the hand. A POW or a can tab is used on the spot, so heldObj stays
// null and the player goes back to the empty-handed stand.
void TakeInHand(ObjNode* player, ObjNode* theNode) {
    switch (theNode->Kind) {
        case CARRY_KIND_POW:
            CollectPOW(theNode, player);
            break;
        case CARRY_KIND_SODA_CAN_TAB:
            OpenSodaCan(theNode);
            break;
        default:
            gPlayerStatus.heldObj = theNode;
            theNode->StatusBits |= STATUS_BIT_NO_MOVE | STATUS_BIT_NO_COLLISION;
            break;
    }
}

}  // namespace

// The needs are tried in order: a jump ends the routine, and a grab press keeps a kick from
// starting in the same frame.
void DoPlayerActionControls(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    if (DoPlayerJumpControls(player)) return;

    if (GetNeedState(NEED_GRAB) == KEYSTATE_PRESSED) {
        if (p.heldObj) {
            PlayerThrowHeldObject(player, p.heldObj);
        } else {
            MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_GRAB, 7);
            // A flag left over from an earlier anim would otherwise trigger the pick-up before the
            // hand gets there.
            player->AnimEventFlags[0] = 0;
        }
        return;
    }

    if (GetNeedState(NEED_KICK) == KEYSTATE_PRESSED && !p.heldObj &&
        (IsPlayerStanding(player) || IsPlayerWalking(player))) {
        PlayEffect_Parms3D(EFFECT_SKIPKICK, &gMoveCoord, NORMAL_CHANNEL_RATE, 0.5f);
        MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_KICK, 12);
        player->AnimEventFlags[0] = 0;
    }
}

void DropHeldObject(ObjNode* carrier, ObjNode* theNode) { Release(carrier, theNode); }

void PlayerThrowHeldObject(ObjNode* player, ObjNode* theNode) {
    // Read before the release, because the drop callback could change the player's state. A
    // gliding player lets go without the throw anim.
    const bool gliding = IsPlayerGliding(player);
    Release(player, theNode);
    if (!gliding) MorphToSkeletonAnim(player->Skeleton, PLAYER_ANIM_THROW, 10);
}

// Returns the number of objects touched, including any without a kick callback. A foot at height
// 100 tests from 50 to 125, and 20 units to each side.
int32_t DoPlayerKickCollision(ObjNode* player) {
    Point3D foot;
    FindCoordOfJoint(player, PLAYER_JOINT_KICK_FOOT, &foot);
    const int32_t count =
        CollideBoxWithObjects(foot.y + 25, foot.y - 50, foot.x - 20, foot.x + 20, foot.z + 20, foot.z - 20,
                              CTYPE_KICKABLE);
    // The callbacks may make or delete objects, which the next query would
    // overwrite the list with; take the hits first.
    ObjNode* hits[MAX_COLLISIONS];
    for (int32_t i = 0; i < count; i++) hits[i] = gCollisionList[i].objectPtr;
    // An earlier callback may have deleted a later hit, so each one is checked again just before
    // its call.
    for (int32_t i = 0; i < count; i++)
        if (hits[i] && Live(hits[i]) && hits[i]->KickCallback) hits[i]->KickCallback(player, hits[i]);
    return count;
}

void MovePlayer_Grab(ObjNode* player) {
    PlayerStatus& p = gPlayerStatus;
    FreezeControls();
    if (!p.heldObj) TurnTowardNearest(player, CTYPE_PICKUP);
    ApplyPlayerGravityAndFriction(player, 4000);
    MovePlayerAndCollide(player);

    if (player->AnimEventFlags[0]) {
        // Cleared at once so that one grab makes one attempt.
        player->AnimEventFlags[0] = 0;
        if (ObjNode* target = FindNearest(gMoveCoord, CTYPE_PICKUP, kGrabRange, false, true))
            TakeInHand(player, target);
        else
            FreeTrappedMouse(player);
    }
    // This follows the pick-up, so the stand anim chosen already reflects what the hand holds.
    if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 8);
    UpdatePlayer(player);
}

// The object has left the hand before this anim starts, so only the motion is left to play out.
void MovePlayer_Throw(ObjNode* player) {
    FreezeControls();
    ApplyPlayerGravityAndFriction(player, 4000);
    MovePlayerAndCollide(player);
    if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 8);
    UpdatePlayer(player);
}

void MovePlayer_Kick(ObjNode* player) {
    player->Skeleton->animSpeed = 1.3f;
    // The flag is cleared only after a hit, so a kick that touches nothing is tried again on the
    // next frame.
    if (player->AnimEventFlags[0] && DoPlayerKickCollision(player) > 0) player->AnimEventFlags[0] = 0;
    FreezeControls();
    TurnTowardNearest(player, CTYPE_KICKABLE);
    ApplyPlayerGravityAndFriction(player, 5000);
    MovePlayerAndCollide(player);
    if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 8);
    UpdatePlayer(player);
}
