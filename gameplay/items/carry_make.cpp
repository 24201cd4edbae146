// Making a carryable from its terrain item, and the carryables' rows of the
// terrain-item table.
#include "engine/render/qv3d.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "framework/objects/shadows.h"
#include "gameplay/items/carryables.h"
#include "world/terrain_items.h"

// Builds carryables in two steps: this routine creates the object on the surface below, and
// FinishCarryableObject gives it collision and a shadow. Between the two a caller can still change
// the pose. Group and type are checked before they index the bounding-box list, and a null result
// means a bad index or a failed creation. The remaining code supplies a random heading and
// registers the item routines.
ObjNode* MakeCarryableObject(TerrainItem* item, int group, int type, float x, float z, float scale, int16_t slot,
                             uint32_t statusBits, void (*moveCall)(ObjNode*)) {
    if (group < 0 || group >= MAX_QV3D_GROUPS || type < 0 || type >= gNumObjectsInQV3DGroupList[group])
        return nullptr;
    const float floorY = GetHighestSurfaceAtXZ(x, z, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC);
    NewObjectDefinition def = {};
    def.group = uint8_t(group);
    def.type = uint8_t(type);
    // Lifts the origin so the model's lowest point meets the floor: floor 100, scale 2 and min.y
    // -10 give 120.
    def.coord = {x, floorY - scale * gQV3DModelBBoxList[group][type].min.y, z};
    def.flags = statusBits;
    def.slot = slot;
    def.moveCall = moveCall;
    def.scale = scale;
    ObjNode* theNode = MakeNewDisplayGroupObject(&def);
    if (!theNode) return nullptr;
    theNode->TerrainItemLink = item;
    theNode->HomeCoord = theNode->Coord;
    return theNode;
}

// Call it once heading and scale are final, since the matrix and the rotated box are made from
// them here.
void FinishCarryableObject(ObjNode* theNode, bool shadowChecksBlockers) {
    theNode->CType = CTYPE_PICKUP | CTYPE_KICKABLE | CTYPE_MISC;
    theNode->CBits = CBITS_ALLSOLID;
    theNode->AnimEventFlags[CARRY_FLAG_BYTE] = 0;
    RebuildObjectMatrix(theNode);
    MakeCollisionBoxFromBBoxRotated(theNode, 1, 1);
    MakeObjectShadow(theNode, 0, 2, 2, shadowChecksBlockers);
}

// In radians, from 0 to a full turn.
float RandomCarryableHeading() { return RandomFloat01() * 2 * 3.14159265f; }

void RegisterCarryableItems() {
    gTerrainItemAddRoutines[TERRAIN_ITEM_ACORN] = AddAcorn;
    gTerrainItemAddRoutines[TERRAIN_ITEM_ROLLING_BALL] = AddRollingBall;
    gTerrainItemAddRoutines[TERRAIN_ITEM_CHIP] = AddChip;
}
