// The scenery of the later levels: static models by the parm bytes, stacks
// of boxes, a floater, and the long tinted object lying on the slope.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "gameplay/items/more_items.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;
// The first form of item 47 carries this bit as well; no collision query asks for it.
constexpr uint32_t CTYPE_SCENERY47_MARK = 0x4;

// Turns a parm byte into quarter turns: 1 is 90 degrees and 3 is 270. Larger values wrap round, so
// 4 looks the same as 0.
float Heading(uint8_t parm) { return float(parm) * kQuarterTurn; }
float RandomHeading() { return RandomFloat01() * kTwoPi; }

// One stationary model with its collision: a rotated box, or the plain bbox.
ObjNode* Place(TerrainItem* item, int model, float y, float x, float z, float scale, float heading, int16_t slot,
               uint32_t status, uint32_t cType, bool rotatedBox, float boxXZ = 1,
               void (*move)(ObjNode*) = MoveStationaryObject) {
    ObjNode* n = MakeItemModel(MODELGROUP_LEVEL, model, x, y, z, scale, heading, slot, status, move);
    // Callers that adjust the object afterwards have to allow for this null, which a model number
    // outside the level's group produces.
    if (!n) return nullptr;
    n->TerrainItemLink = item;
    n->CType = cType;
    n->CBits = CBITS_ALLSOLID;
    if (rotatedBox)
        MakeCollisionBoxFromBBoxRotated(n, boxXZ, 1);
    else
        MakeCollisionBoxFromBBox(n, boxXZ, 1);
    return n;
}

uint32_t Fade() { return gDistanceFadeStatusBits; }

// A box of a stack: the first rests on the ground, each further one higher.
bool AddStacked(TerrainItem* item, float x, float z, int model, float scale, float step, float heading) {
    // The model number is checked before the terrain height is asked for, since that call works
    // from the model's size.
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
    const int level = item->parm[1];
    // The step is a fraction of the scale: with scale 100 and step 0.75, level 2 sits 150 above
    // the ground height. Every box of a stack measures from the ground, so none depends on the
    // others being present.
    const float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, int16_t(model), scale) +
                    step * scale * float(level);
    // Only the bottom box raises the camera; the higher ones just block and take shadows.
    const uint32_t cType = (level == 0 ? uint32_t(CTYPE_CAMERA_RISES) : 0u) | CTYPE_BLOCKSHADOW | CTYPE_MISC;
    Place(item, model, y, x, z, scale, heading, 2999, STATUS_BIT_CLAMP_UV, cType, true);
    return true;
}

// The six numbers follow the argument order of SetCollisionBoxOffsets and are offsets from the
// object's position, so front is the larger z.
struct TwoBoxes {
    float lower[6], upper[6];  // top, bottom, left, right, front, back
};
// Indexed by parm[0]. The first pair is a post 48 units wide reaching 216, under a top 396 wide
// that spans 204 to 261.6.
constexpr TwoBoxes kScenery73Boxes[3] = {
    {{216, 0, -24, 24, 24, -24}, {261.6f, 204, -198, 198, 198, -198}},
    {{474, 0, -24, 24, 24, -24}, {537.6f, 480, -192, 192, 192, -192}},
    {{474, 0, -24, 24, 24, -24}, {822, 774, -192, 192, 192, -192}},
};

constexpr ColorRGBA kLongObjectTints[8] = {
    {1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.2f, 1, 1}, {0.9f, 0.9f, 0, 1},
    {0, 1, 1, 1},       {0.3f, 0.3f, 0.3f, 1}, {1, 0.5f, 0, 1}, {0.8f, 0.1f, 0.8f, 1},
};

// The phase of the bobbing in radians, kept per object so that each floater has its own.
float& BobPhase(ObjNode* n) { return n->SpecialF[0]; }

}  // namespace

bool AddScenery64(TerrainItem* item, float x, float z) {
    const int p = item->parm[0];
    if (p > 2) return true;
    // The third model is placed at scale 2 and the other two at 6. parm[0] picks the model and
    // parm[1] the heading.
    Place(item, 16 + p, GetTerrainHeightAt(x, z), x, z, p == 2 ? 2 : 6, Heading(item->parm[1]), 2990,
          STATUS_BIT_CLAMP_UV, CTYPE_CAMERA_RISES | CTYPE_MISC, true);
    return true;
}

bool AddStackedScenery55(TerrainItem* item, float x, float z) {
    const int p = item->parm[0];
    if (p > 3) return true;
    // parm[0] picks models 2 to 5 and parm[1] is the level in the stack. The scale follows the
    // terrain's polygon size, so boxes keep their proportion to the ground grid.
    return AddStacked(item, x, z, 2 + p, 6 * gTerrainPolygonSize, 0.75f, 0);
}

bool AddStackedScenery66(TerrainItem* item, float x, float z) {
    // The model is fixed here, so parm[0] is free for the heading. Each level adds 0.44 * 8 = 3.52
    // polygon sizes of height.
    return AddStacked(item, x, z, 6, 8 * gTerrainPolygonSize, 0.44f, Heading(item->parm[0]));
}

bool AddScenery71(TerrainItem* item, float x, float z) {
    ObjNode* n = MakeItemModel(MODELGROUP_LEVEL, 5, x, GetTerrainHeightAt(x, z), z, 2, RandomHeading(), 177, Fade(),
                               MoveStationaryObject);
    if (!n) return true;
    n->TerrainItemLink = item;
    n->CType = CTYPE_MISC;
    n->CBits = CBITS_ALLSOLID;
    // The box is given by hand instead of taken from the model: 120 units square and 1600 high,
    // the same whatever the random heading.
    SetCollisionBoxOffsets(n, 1600, 0, -60, 60, 60, -60);
    return true;
}

bool AddScenery59(TerrainItem* item, float x, float z) {
    const int p = item->parm[1];
    if (p > 2) return true;
    // The parm bytes are the other way round from scenery 64: parm[0] is the heading and parm[1]
    // the model.
    Place(item, 13 + p, GetTerrainHeightAt(x, z), x, z, p == 0 ? 4 : 6, Heading(item->parm[0]), 2990,
          STATUS_BIT_CLAMP_UV, CTYPE_CAMERA_RISES | CTYPE_MISC, true);
    return true;
}

bool AddScenery49(TerrainItem* item, float x, float z) {
    Place(item, 9, GetTerrainHeightAt(x, z), x, z, 1, RandomHeading(), 358, Fade(),
          CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, false);
    return true;
}

// The model number grows with the parm byte; one past the level's models makes nothing.
bool AddScenery67(TerrainItem* item, float x, float z) {
    Place(item, 28 + item->parm[0], GetTerrainHeightAt(x, z), x, z, 7, Heading(item->parm[1]), 262, Fade(),
          CTYPE_CAMERA_RISES | CTYPE_MISC, false);
    return true;
}

bool AddScenery75(TerrainItem* item, float x, float z) {
    // parm[0] has no limit of its own here; MakeItemModel rejects a model the level lacks, and the
    // shadow is then skipped.
    ObjNode* n = Place(item, 10 + item->parm[0], GetTerrainHeightAt(x, z), x, z, 3, Heading(item->parm[1]), 600,
                       Fade(), CTYPE_BLOCKSHADOW | CTYPE_MISC, true);
    if (n) MakeObjectShadow(n, 2, 3.5f, 15, false);
    return true;
}

bool AddScenery73(TerrainItem* item, float x, float z) {
    // The parm byte picks the model and its pair of boxes.
    const int p = item->parm[0];
    if (p > 2) return true;
    ObjNode* n = MakeItemModel(MODELGROUP_LEVEL, 6 + p, x, GetTerrainHeightAt(x, z), z, 1.2f, RandomHeading(), 177,
                               Fade(), MoveStationaryObject);
    if (!n) return true;
    n->TerrainItemLink = item;
    n->CType = CTYPE_PLATFORM | CTYPE_BLOCKSHADOW | CTYPE_MISC;
    n->CBits = CBITS_ALLSOLID;
    const float* a = kScenery73Boxes[p].lower;
    const float* b = kScenery73Boxes[p].upper;
    // The first box is set and the second appended, in that order, so the object ends up with the
    // narrow post and the wide top as separate solids.
    SetCollisionBoxOffsets(n, a[0], a[1], a[2], a[3], a[4], a[5]);
    AddCollisionBox(n, b[0], b[1], b[2], b[3], b[4], b[5]);
    return true;
}

bool AddScenery47(TerrainItem* item, float x, float z) {
    const int p = item->parm[0];
    if (p > 5) return true;
    const uint32_t status = gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV;
    const float y = GetTerrainHeightAt(x, z);
    if (p == 0) {
        ObjNode* n = Place(item, 24, y, x, z, 0.85f, Heading(item->parm[1]), 100, status,
                           CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_SCENERY47_MARK | CTYPE_MISC, true);
        // Place has already given the ordinary solid bits; this form adds the sides-from-centre
        // bit to them.
        if (n) n->CBits = CBITS_ALLSOLID | CBITS_SIDES_FROM_CENTER;
        return true;
    }
    // Forms 1 to 5 use models 25 to 29. With bit 0 of parm[3] set, the model is drawn at random
    // from 25 upward instead, while the slot still follows parm[0].
    const int model = (item->parm[3] & 1) ? RandomIntInRange(0, 4) + 25 : 24 + p;
    // Four quarter turns would equal heading 0, so the value 4 is used to ask for a random
    // heading.
    const float heading = item->parm[1] == 4 ? RandomHeading() : Heading(item->parm[1]);
    Place(item, model, y, x, z, 0.7f, heading, int16_t(101 + p), status,
          CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, true, 1, MoveStationaryObjectOnTerrain);
    return true;
}

bool AddFloater70(TerrainItem* item, float x, float z) {
    float y;
    // Where there is no water the object rests on the terrain height instead.
    if (!GetWaterHeightAt(x, z, &y)) y = GetTerrainHeightAt(x, z);
    // The extra 4 equals the height of the bobbing, so the object moves between the surface and 8
    // above it and its position never drops below the surface.
    ObjNode* n = Place(item, 4, y + 4, x, z, 3, RandomHeading(), 177, Fade(),
                       CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, false, 0.9f, MoveFloater70);
    if (!n) return true;
    // The box is extended 2000 units down so that nothing can pass beneath the floater.
    n->BoxOffsets[BOX_BOTTOM] = -2000;
    // Changing an offset does not move the box itself, so it is recomputed from the position, and
    // the saved copy is then brought into line with it.
    UpdateCollisionBoxFromCoord(n);
    SaveOldCollisionBoxes(n);
    n->HomeCoord = n->Coord;
    // A random starting phase keeps neighbouring floaters from rising and falling together.
    BobPhase(n) = RandomFloat01() * kTwoPi;
    return true;
}

void MoveFloater70(ObjNode* floater) {
    if (IsObjectOutOfActiveArea(floater)) {
        DeleteObject(floater);
        return;
    }
    FetchObjectCoordAndDelta(floater);
    // At 4 radians per second one full bob takes about 1.57 seconds.
    BobPhase(floater) += 4 * gSecondsPerFrame;
    // The height is always worked out from HomeCoord, so rounding does not build up into a drift.
    // gMoveCoord is shared, which is why it is fetched before and stored after.
    gMoveCoord.y = floater->HomeCoord.y + 4 * std::sin(BobPhase(floater));
    StoreObjectCoordAndDelta(floater);
}

bool AddLongObject50(TerrainItem* item, float x, float z) {
    constexpr int kModel = 19;
    ObjNode* n = MakeItemModel(MODELGROUP_LEVEL, kModel, x, GetTerrainHeightAt(x, z), z, 1, RandomHeading(), 484,
                               Fade(), MoveStationaryObject);
    if (!n) return true;
    n->TerrainItemLink = item;
    n->CType = CTYPE_BLOCKSHADOW | CTYPE_MISC;
    n->CBits = CBITS_ALLSOLID;
    // The mask gives 0 to 7, matching the eight tints; a change to the table's size needs a change
    // here.
    n->ColorFilter = kLongObjectTints[RandomLong() & 7];

    // Reading the table is valid at this point because MakeItemModel has already accepted the
    // model number.
    const BoundingBox& bb = gQV3DModelBBoxList[MODELGROUP_LEVEL][kModel];
    // The lift of -min.y puts the model's lowest point on the ground.
    AlignObjectToTerrain(n, -bb.min.y, nullptr);
    Matrix4x4 roll, aligned = n->BaseTransformMatrix;
    SetMatrixRotateZ(&roll, RandomFloat01() * kTwoPi);
    // The roll comes first, about the model's own z axis, and the alignment second. The object is
    // thus rolled about its length without leaving the slope.
    MatrixMultiply(&roll, &aligned, &n->BaseTransformMatrix);
    SetObjectTransformMatrix(n);

    // Boxes along its length, from one end down the slope it lies on.
    const Point3D endInModel = {0, 0, 134};
    const Vector3D axisInModel = {0, 0, -1};
    Point3D start;
    Vector3D dir;
    // The end point and direction are taken from the finished matrix, so the boxes follow both the
    // random heading and the slope.
    TransformPoint3D(&endInModel, &n->BaseTransformMatrix, &start);
    TransformVectorNormalized(&axisInModel, &n->BaseTransformMatrix, &dir);
    // Half the width of each box, slightly inside the model's own extent.
    const float h = 0.9f * bb.max.x * n->Scale.x;
    n->NumCollisionBoxes = 0;
    for (int i = 0; i < MAX_COLLISION_BOXES; i++) {
        // Centres lie two half-widths apart along the object: with h = 10 they are 0, 20 and 40
        // units from the end. The boxes stay aligned with the world axes, so a row of small ones
        // fits a slanting object better than one large box.
        const Point3D c = {start.x + 2 * h * float(i) * dir.x, start.y + 2 * h * float(i) * dir.y,
                           start.z + 2 * h * float(i) * dir.z};
        // Offsets are relative to the object, so a bottom of -Coord.y puts each box's underside at
        // world height 0, well away from the slope's own height. The top stands two half-widths
        // above the box's centre.
        const float top = c.y + 2 * h - n->Coord.y, bottom = -n->Coord.y;
        const float left = c.x - h - n->Coord.x, right = c.x + h - n->Coord.x;
        const float front = c.z + h - n->Coord.z, back = c.z - h - n->Coord.z;
        // The first box is set and the rest are appended until the object holds
        // MAX_COLLISION_BOXES.
        if (i == 0)
            SetCollisionBoxOffsets(n, top, bottom, left, right, front, back);
        else
            AddCollisionBox(n, top, bottom, left, right, front, back);
    }
    MakeObjectShadow(n, 0, 2, 12, false);
    return true;
}
