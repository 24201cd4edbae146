// The closet's three chips, which open the silicon door.
#include "engine/render/qv3d.h"
#include "framework/objects/collision.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "gameplay/items/carryables.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr int kFirstChipModel = 22;
constexpr int kNumChips = 3;

// How a chip sits in the carrier's hands; AddChip copies the row of its chip into the node's hold
// fields.
struct ChipHold {
    Vector3D offset;
    float rotX;
};
constexpr ChipHold kChipHold[kNumChips] = {
    {{-14, -3, -36}, -0.5f},
    {{-14, -4, -27}, -0.5f},
    {{-14, -15, -10}, 0.4f},
};

}  // namespace

// parm[0] picks the chip, and with it the model, the kind and the hold row: 2 gives model 24 and
// CARRY_KIND_CHIP0 + 2. From 3 up nothing is made, which also keeps the table index in range.
bool AddChip(TerrainItem* item, float x, float z) {
    const int chip = item->parm[0];
    if (chip >= kNumChips) return true;
    ObjNode* node = MakeCarryableObject(item, MODELGROUP_LEVEL, kFirstChipModel + chip, x, z, 0.5f, 2971,
                                        gDistanceFadeStatusBits, MoveChip);
    if (!node) return true;
    node->Rot.y = RandomCarryableHeading();
    node->Kind = CARRY_KIND_CHIP0 + chip;
    node->HoldOffset = kChipHold[chip].offset;
    node->HoldRot.x = kChipHold[chip].rotX;
    node->DropCallback = DropCarryable;
    node->KickCallback = KickCarryable;
    FinishCarryableObject(node, false);
    return true;
}

void MoveChip(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    // The order is fixed: gravity changes the motion, collisions correct it, friction acts only on
    // the ground, and the last call stores the result in the node.
    CarryableGravityStep(theNode, 3000);
    HandleCollisions(theNode, CTYPE_TERRAIN | CTYPE_FENCE | CTYPE_MISC, 0.5f);
    if (theNode->StatusBits & STATUS_BIT_ON_GROUND) ApplyCarryableGroundFriction();
    StoreObjectCoordAndDelta(theNode);
}
