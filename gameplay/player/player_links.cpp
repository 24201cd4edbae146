// The player record's links to other objects are let go as those objects are
// deleted, so none of them is read after its record has gone back to the pool.
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_interim.h"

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
    for (ObjNode*& buddy : p.buddies) Forget(buddy, theNode);
    Forget(gInterimVacuumObject, theNode);
}
