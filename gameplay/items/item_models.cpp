// The common recipe of a scenery object: one display-group object of a model.
#include "engine/render/qv3d.h"
#include "framework/objects.h"
#include "gameplay/items/terrain_items.h"

ObjNode* MakeItemModel(int group, int type, float x, float y, float z, float scale, float rotY, int16_t slot,
                       uint32_t statusBits, void (*moveCall)(ObjNode*)) {
    // The model number often comes from the terrain file: one the level's group
    // does not hold makes nothing instead of reading past the group.
    if (group < 0 || group >= MAX_QV3D_GROUPS || type < 0 || type >= gNumObjectsInQV3DGroupList[group])
        return nullptr;
    NewObjectDefinition def = {};
    def.group = uint8_t(group);
    def.type = uint8_t(type);
    def.coord = {x, y, z};
    def.flags = statusBits;
    def.slot = slot;
    def.moveCall = moveCall;
    def.rot = rotY;
    def.scale = scale;
    return MakeNewDisplayGroupObject(&def);
}
