// The level exit: running into its near face ends the level.
#include "engine/render/qv3d.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

// Stands a solid trigger object on the terrain for its item and, through DoLevelExitTrigger as the
// touch callback, starts the level's completion when the reported sides include the front one.
bool AddLevelExit(TerrainItem* item, float x, float z) {
    // The item's parm[0] counts quarter turns on top of a half turn: 1 gives 1.5708 + 3.1416 =
    // 4.7124 radians.
    ObjNode* exitObj = MakeItemModel(MODELGROUP_LEVEL, 27, x, GetTerrainHeightAt(x, z), z, 2,
                                     float(item->parm[0]) * 1.5707963f + 3.1415927f, 302, gDistanceFadeStatusBits,
                                     MoveStationaryObject);
    if (!exitObj) return true;
    exitObj->TerrainItemLink = item;
    exitObj->CType = CTYPE_TRIGGER | CTYPE_MISC;
    exitObj->CBits = CBITS_ALLSOLID;
    exitObj->TouchCallback = DoLevelExitTrigger;
    MakeCollisionBoxFromBBoxRotated(exitObj, 0.7f, 1);
    return true;
}

bool DoLevelExitTrigger(ObjNode*, ObjNode*, uint16_t sides) {
    // Only the mover's front striking the exit's min-z face counts.
    if (sides & SIDE_BITS_FRONT) StartLevelCompletion(0);
    return true;
}
