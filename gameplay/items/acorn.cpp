// The acorn: carried, thrown and kicked; a kicked one bursts into the POW it
// holds once it comes to rest.
#include <cmath>

#include "engine/view/particles.h"
#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/pows.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

// An acorn carries two pieces of state to its mover: Special[0] names the POW inside, and a flag
// byte in AnimEventFlags tells a kicked acorn from a dropped one, which may lie still without
// bursting. AddAcorn sets the first and KickAcorn the second. MoveAcorn works on gMoveCoord and
// gMoveDelta between the gravity step and the final store, and bursts the acorn only when the flag
// is set, it is on the ground and it has nearly stopped.
constexpr int kAcornModel = 25;
constexpr float kAcornScale = 1.1f;
constexpr int kFirstAcornPOW = 9;  // clover, clover piece A, clover piece B
constexpr int kNumAcornPOWs = 3;
constexpr float kRestSpeed = 30;

}  // namespace

bool AddAcorn(TerrainItem* item, float x, float z) {
    if (item->parm[0] >= kNumAcornPOWs) return true;
    ObjNode* acorn = MakeCarryableObject(item, MODELGROUP_GLOBAL, kAcornModel, x, z, kAcornScale, 113,
                                         gDistanceFadeStatusBits, MoveAcorn);
    if (!acorn) return true;
    acorn->Rot.y = RandomCarryableHeading();
    acorn->Kind = CARRY_KIND_ACORN;
    acorn->Category = CATEGORY_ACORN;
    // parm[0] of 0 to 2 maps to POW kinds 9 to 11; larger values were turned away above.
    acorn->Special[0] = kFirstAcornPOW + item->parm[0];
    acorn->HoldOffset = {-14, -10, -5};
    acorn->DropCallback = DropCarryable;
    acorn->KickCallback = KickAcorn;
    FinishCarryableObject(acorn, true);
    return true;
}

void KickAcorn(ObjNode* kicker, ObjNode* theNode) {
    KickCarryable(kicker, theNode);
    theNode->AnimEventFlags[CARRY_FLAG_BYTE] = 1;
}

void MoveAcorn(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    CarryableGravityStep(theNode, 3000);
    HandleCollisions(theNode, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.5f);

    if (theNode->StatusBits & STATUS_BIT_ON_GROUND) {
        ApplyCarryableGroundFriction();
        // Each horizontal axis is tested on its own against 30, so a speed of 25 on both counts as
        // rest.
        if (theNode->AnimEventFlags[CARRY_FLAG_BYTE] && std::fabs(gMoveDelta.x) < kRestSpeed &&
            std::fabs(gMoveDelta.z) < kRestSpeed) {
            // Copied because the POW is made here after the acorn has been deleted.
            const Point3D where = gMoveCoord;
            PlayEffect3D(EFFECT_POPACORN, &where);
            ExplodeGeometry(theNode, 250, SHARD_FLAG_BOUNCE | SHARD_FLAG_FROMCENTER, 1, 1.0f);
            MakeConfettiBurst(where.x, where.y, where.z, 150, 1.0f, 21, 40);
            const int powKind = theNode->Special[0];
            // Unlinked before the delete, so the deletion no longer finds a terrain item on the
            // acorn.
            theNode->TerrainItemLink = nullptr;
            DeleteObject(theNode);
            if (ObjNode* pow = MakePOW(powKind, &where)) pow->StatusBits |= STATUS_BIT_TWO_SIDED;
            // Leaves before the store below, which would write to the deleted node.
            return;
        }
        if (gFadeLevel >= 1 && gMoveDelta.y > 60 && gMoveCoord.y < theNode->Coord.y)
            PlayEffect_Parms3D(EFFECT_ACORNKICKED, &gMoveCoord, NORMAL_CHANNEL_RATE * 2 / 3, 0.4f);
    }
    StoreObjectCoordAndDelta(theNode);
}
