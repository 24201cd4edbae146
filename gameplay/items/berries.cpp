// Berries of the sidewalk: carried about like any carryable and squished by
// the creature the player rides, which counts toward the berry quest.
#include "engine/render/qv3d.h"
#include "engine/view/shards.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/carryables.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_items.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

// A berry stays one node through both its states: MoveBerry runs its physics and watches for the
// ridden creature, and Squish then changes the node's model and mover in place. Squish also marks
// the terrain item done, so that AddBerry later lays down a flat berry instead of a fresh one.
// CountBerryItems sets the quest's total and clears the tally that Squish raises.
constexpr int kBerryModel = 25;
constexpr int kSquishedModel = 26;
constexpr float kSquishReach = 120;

// Puts the model's lowest point 1 above the ground: with terrain at 100 and min.y at -5 the result
// is 106.
float SquishedY(float x, float z) {
    return GetTerrainHeightAt(x, z) + 1 - gQV3DModelBBoxList[MODELGROUP_LEVEL][kSquishedModel].min.y;
}

void Squish(ObjNode* berry) {
    // Has to come before the model changes, so that the shards are those of the whole berry.
    ExplodeGeometry(berry, 500, SHARD_FLAG_FROMCENTER, 1, 1.0f);
    // A level without the flat model keeps showing the berry's own, but the rest of the change
    // still happens.
    if (kSquishedModel < gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) {
        berry->Type = kSquishedModel;
        ResetDisplayGroupObject(berry);
    }
    berry->Rot.y = RandomCarryableHeading();
    berry->Coord.y = GetTerrainHeightAt(berry->Coord.x, berry->Coord.z) + 1;
    // With the type and both callbacks cleared, the remains can no longer be picked up or kicked.
    berry->CType = 0;
    if (berry->TerrainItemLink) berry->TerrainItemLink->flags |= ITEM_FLAG_DONE;
    berry->MoveCall = MoveSquishedBerry;
    berry->DropCallback = nullptr;
    berry->KickCallback = nullptr;
    if (berry->ShadowNode) DeleteObject(berry->ShadowNode);
    PlayEffect3D(EFFECT_SQUISHBERRY, &berry->Coord);
    PlayEffectRumble(EFFECT_SQUISHBERRY);
    // Raised only here, and a berry laid down again as done skips Squish, so it is not counted
    // twice.
    gQuestCounters.berriesSquished++;
}

}  // namespace

// The total comes from the terrain items, not from live berries, which are deleted when out of the
// active area. It also clears the tally, so it belongs before the first squish.
void CountBerryItems() {
    gQuestCounters.numBerries = CountTerrainItemsOfType(TERRAIN_ITEM_BERRY);
    gQuestCounters.berriesSquished = 0;
}

bool AddBerry(TerrainItem* item, float x, float z) {
    const uint32_t bits = gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV;
    if (item->flags & ITEM_FLAG_DONE) {
        if (kSquishedModel >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
        ObjNode* squished = MakeItemModel(MODELGROUP_LEVEL, kSquishedModel, x, SquishedY(x, z), z, 1,
                                          RandomCarryableHeading(), 3000, bits, MoveSquishedBerry);
        if (squished) squished->TerrainItemLink = item;
        return true;
    }
    ObjNode* berry = MakeCarryableObject(item, MODELGROUP_LEVEL, kBerryModel, x, z, 1, 258, bits, MoveBerry);
    if (!berry) return true;
    berry->Coord.y = GetTerrainHeightAt(x, z) - gQV3DModelBBoxList[MODELGROUP_LEVEL][kBerryModel].min.y;
    // Taken after the height is corrected, because MoveBerry returns a berry that lands in water
    // to this spot.
    berry->HomeCoord = berry->Coord;
    berry->Rot.y = RandomCarryableHeading();
    berry->Kind = CARRY_KIND_BERRY;
    berry->HoldOffset = {-15, -35, -34};
    berry->CType = CTYPE_PICKUP | CTYPE_KICKABLE;
    berry->CBits = CBITS_ALLSOLID;
    berry->DropCallback = DropCarryable;
    berry->KickCallback = KickCarryable;
    RebuildObjectMatrix(berry);
    MakeCollisionBoxFromBBoxRotated(berry, 1, 1);
    MakeObjectShadow(berry, 0, 1.5f, 1.5f, false);
    return true;
}

void MoveBerry(ObjNode* berry) {
    if (IsObjectOutOfActiveArea(berry)) {
        DeleteObject(berry);
        return;
    }
    CarryableGravityStep(berry, 3000);
    HandleCollisions(berry, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.4f);
    if (berry->StatusBits & STATUS_BIT_ON_GROUND) {
        // The collision mask has no water, so the berry asks for itself.
        CheckObjectInWater(berry, gMoveCoord.x, gMoveCoord.y + berry->BoxOffsets[BOX_BOTTOM], gMoveCoord.z, nullptr);
        if (berry->StatusBits & STATUS_BIT_IN_WATER) {
            gMoveCoord = berry->HomeCoord;
            // Without this the berry would carry its old speed away from home.
            gMoveDelta = {0, 0, 0};
        } else {
            ApplyCarryableGroundFriction();
        }
    }
    StoreObjectCoordAndDelta(berry);

    const ObjNode* ride = gPlayerStatus.ridingObj;
    // Tested after the store, so the berry's position is this frame's. Only the horizontal
    // distance counts.
    if (ride && CalcQuickDistance(ride->Coord.x, ride->Coord.z, berry->Coord.x, berry->Coord.z) < kSquishReach) {
        Squish(berry);
        // Squish changes the heading and height after the store, so the matrix is built again.
        RebuildObjectMatrix(berry);
    }
}

void MoveSquishedBerry(ObjNode* berry) {
    if (IsObjectOutOfActiveArea(berry)) {
        DeleteObject(berry);
        return;
    }
    AlignObjectToTerrain(berry, 1, nullptr);
    // This mover does not go through StoreObjectCoordAndDelta, so it sets the matrix itself.
    SetObjectTransformMatrix(berry);
}
