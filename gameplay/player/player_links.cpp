// The player record's links to other objects are let go as those objects are
// deleted, so none of them is read after its record has gone back to the pool.
#include "framework/objects.h"
#include "gameplay/items/devices.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"

namespace {

void Forget(ObjNode*& link, const ObjNode* theNode) {
    if (link == theNode) link = nullptr;
}

}  // namespace

void ForgetPlayerLinksTo(ObjNode* theNode) {
    PlayerStatus& p = gPlayerStatus;
    Forget(p.objNode, theNode);
    Forget(p.heldObj, theNode);
    Forget(p.pushedObj, theNode);
    Forget(p.ridingObj, theNode);
    Forget(p.slotCarObj, theNode);
    Forget(p.glideWingsObj, theNode);
    Forget(p.glideTrailObj, theNode);
    for (ObjNode*& bubble : p.shieldObjs) Forget(bubble, theNode);
    // The list stays packed in the order of making, so launching takes the newest.
    for (int16_t i = 0; i < p.numBuddies; i++) {
        if (p.buddies[i] != theNode) continue;
        for (int16_t j = i + 1; j < p.numBuddies; j++) p.buddies[j - 1] = p.buddies[j];
        p.buddies[--p.numBuddies] = nullptr;
        break;
    }
    Forget(gVacuumObject, theNode);
    Forget(gPlayerPlane, theNode);
}
