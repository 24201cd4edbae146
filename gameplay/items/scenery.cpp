// Static scenery of the open levels: the models each level has for the
// scenery items, and the wall pieces whose solid sides follow their parms.
#include "engine/render/qv3d.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;

// The last steps of every scenery object; false when nothing was made.
bool FinishScenery(ObjNode* theNode, TerrainItem* item, uint32_t cType, uint32_t cBits, float boxXZ) {
    // The callers drop this result and return true either way, so a failed MakeItemModel simply
    // leaves the item without an object.
    if (!theNode) return false;
    theNode->TerrainItemLink = item;
    theNode->CType = cType;
    theNode->CBits = cBits;
    MakeCollisionBoxFromBBoxRotated(theNode, boxXZ, 1);
    return true;
}

}  // namespace

bool AddScenery17(TerrainItem* item, float x, float z) {
    int model;
    switch (gCurrentLevel) {
        case LEVEL_NUM_GARDEN: model = 11; break;
        case LEVEL_NUM_SIDEWALK: model = 8; break;
        default: return true;
    }
    // The index must be below the group's count before it is used: model 11 needs at least 12
    // loaded models.
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
    // The height is the lowest ground under the scaled model, not the ground at its centre, so on
    // a slope no edge is left hanging. The 2.5 here has to match the scale given to MakeItemModel.
    const float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, int16_t(model), 2.5f);
    ObjNode* s = MakeItemModel(MODELGROUP_LEVEL, model, x, y, z, 2.5f, float(item->parm[0]) * kQuarterTurn, 2990,
                               gDistanceFadeStatusBits, MoveStationaryObject);
    FinishScenery(s, item, CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, CBITS_ALLSOLID, 1);
    return true;
}

// Each level picks both a model and a scale. In the first three cases parm[0] is a variant added
// to a base index, so parm[0] of 1 gives model 13 in the garden and model 5 in the playroom; the
// garbage and park cases ignore it. The yaw is fixed at 0, which leaves parm[0] free for the
// variant.
bool AddScenery18(TerrainItem* item, float x, float z) {
    int model;
    float scale;
    switch (gCurrentLevel) {
        case LEVEL_NUM_GARDEN:
        case LEVEL_NUM_SIDEWALK:
            model = 12 + item->parm[0];
            scale = 1.5f;
            break;
        case LEVEL_NUM_PLAYROOM:
            model = 4 + item->parm[0];
            // Variant 0 of the playroom is made larger than the others, 2 against 1.35.
            scale = item->parm[0] == 0 ? 2 : 1.35f;
            break;
        case LEVEL_NUM_GARBAGE:
            model = 19;
            scale = 2;
            break;
        case LEVEL_NUM_PARK:
            model = 17;
            scale = 1.5f;
            break;
        default: return true;
    }
    ObjNode* s = MakeItemModel(MODELGROUP_LEVEL, model, x, GetTerrainHeightAt(x, z), z, scale, 0, 2990,
                               gDistanceFadeStatusBits, MoveStationaryObject);
    FinishScenery(s, item, CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC,
                  CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER, 1);
    return true;
}

// parm[0] selects the model, so the yaw comes from a random number instead. The scale varies from
// 1 to 1.1. Both are drawn anew at each call, so the same item can look different when it is made
// again.
bool AddScenery21(TerrainItem* item, float x, float z) {
    int model;
    switch (gCurrentLevel) {
        case LEVEL_NUM_GARDEN: model = 15 + item->parm[0]; break;
        case LEVEL_NUM_SIDEWALK: model = 9 + item->parm[0]; break;
        default: return true;
    }
    ObjNode* s = MakeItemModel(MODELGROUP_LEVEL, model, x, GetTerrainHeightAt(x, z), z, 1 + 0.1f * RandomFloat01(),
                               RandomFloat01() * kTwoPi, 419, gDistanceFadeStatusBits, MoveStationaryObject);
    FinishScenery(s, item, CTYPE_BLOCKSHADOW | CTYPE_MISC, CBITS_ALLSOLID, 1);
    return true;
}

bool AddScenery30(TerrainItem* item, float x, float z) {
    ObjNode* s = MakeItemModel(MODELGROUP_LEVEL, 30, x, GetTerrainHeightAt(x, z), z, 3,
                               float(item->parm[0]) * kQuarterTurn, 101, gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV,
                               MoveStationaryObject);
    // This piece passes 0.9 as its box factor where the other scenery passes 1, and its type has
    // neither the camera nor the shadow flag.
    FinishScenery(s, item, CTYPE_MISC, CBITS_ALLSOLID, 0.9f);
    return true;
}

// Builds one item from two objects. The base carries the item link and the move call; the top has
// neither and hangs on the base through the chain links. Without a base nothing more is made,
// while a missing top leaves the base standing alone.
bool AddScenery34(TerrainItem* item, float x, float z) {
    constexpr float kScale = 2.5f;
    const float y = GetTerrainHeightAt(x, z);
    ObjNode* base = MakeItemModel(MODELGROUP_LEVEL, 31, x, y, z, kScale, 0, 484, gDistanceFadeStatusBits,
                                  MoveStationaryObject);
    if (!base) return true;
    base->TerrainItemLink = item;
    base->CType = CTYPE_CAMERA_RISES | CTYPE_MISC;
    base->CBits = CBITS_ALLSOLID;
    // The base has a yaw of 0, so the plain box fits it and no rotated one is needed.
    MakeCollisionBoxFromBBox(base, 1, 1);

    // The offset is in model units and must grow with the scale: 79 and 110 become 197.5 along x
    // and 275 up. It is not turned, which holds because both parts keep a yaw of 0.
    ObjNode* top = MakeItemModel(MODELGROUP_LEVEL, 32, x + 79 * kScale, y + 110 * kScale, z, kScale, 0, 485,
                                 gDistanceFadeStatusBits, nullptr);
    if (top) {
        top->CType = CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC;
        top->CBits = CBITS_ALLSOLID;
        MakeCollisionBoxFromBBoxRotated(top, 1, 1);
        base->ChainChild = top;
        top->ChainParent = base;
    }
    return true;
}

// A prop by the playroom's race track, with nothing to bump into.
bool AddScenery44(TerrainItem* item, float x, float z) {
    // The collision type, solid sides and box are left unset on purpose, which is why this does
    // not go through FinishScenery.
    ObjNode* prop = MakeItemModel(MODELGROUP_LEVEL, 10, x, GetTerrainHeightAt(x, z), z, 1.9f,
                                  float(item->parm[0]) * kQuarterTurn, 431,
                                  gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, MoveStationaryObject);
    if (prop) prop->TerrainItemLink = item;
    return true;
}

// The model is turned by parm0 quarter turns, but the side bits are not turned with it, so the
// table does that here. With bit 0 of parm3 clear, two opposite sides are solid: parm0 of 0 gives
// front and back, and 1 gives left and right. With the bit set, two adjoining sides are solid. A
// parm0 above 3 leaves just the top.
uint32_t WallPieceCBits(uint8_t parm0, uint8_t parm3) {
    if (!(parm3 & 1)) {
        switch (parm0) {
            case 0: case 2: return CBITS_TOP | CBITS_FRONT | CBITS_BACK;
            case 1: case 3: return CBITS_TOP | CBITS_LEFT | CBITS_RIGHT;
            default: return CBITS_TOP;
        }
    }
    switch (parm0) {
        case 0: return CBITS_TOP | CBITS_LEFT | CBITS_FRONT;
        case 1: return CBITS_TOP | CBITS_RIGHT | CBITS_FRONT;
        case 2: return CBITS_TOP | CBITS_RIGHT | CBITS_BACK;
        case 3: return CBITS_TOP | CBITS_LEFT | CBITS_BACK;
        default: return CBITS_TOP;
    }
}

// The same bit of parm[3] chooses the model here and the side layout in WallPieceCBits, so the two
// must change together. The height is a fixed 460 rather than the terrain's, and the scale follows
// the terrain polygon size so that the pieces keep their proportion to the grid. No distance fade
// bits are passed.
bool AddWallPiece(TerrainItem* item, float x, float z) {
    const int model = (item->parm[3] & 1) ? 21 : 20;
    ObjNode* s = MakeItemModel(MODELGROUP_LEVEL, model, x, 460, z, 3 * gTerrainPolygonSize,
                               float(item->parm[0]) * kQuarterTurn, 2990, 0, MoveStationaryObject);
    FinishScenery(s, item, CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC,
                  WallPieceCBits(item->parm[0], item->parm[3]), 1);
    return true;
}
