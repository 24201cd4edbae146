// The garbage level's junk: each piece sunk into the ground by a random
// depth and tilted in proportion to it.
#include "engine/render/qv3d.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/garbage_items.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kTwoPi = 6.2831853f;

// What differs between one kind of junk and another. y is the resting height before sinking, and
// the tilts are radians per unit of sink, so a piece with s = 0 gets no tilt beyond its base
// rotation.
struct Junk {
    int model;
    float scale, y, heading;
    int16_t slot;
    float sink;          // the depth s
    float tiltX, tiltZ;  // Rot.x and Rot.z per unit of s
    uint32_t cType;
    float boxTop;
};

// The object sunk and tilted; the box is taken from the tilted model.
bool MakeJunk(TerrainItem* item, float x, float z, const Junk& j, float baseRotX) {
    // The depth comes off the height at creation, while the tilt from the same depth can only be
    // added once the object exists.
    ObjNode* n = MakeItemModel(MODELGROUP_LEVEL, j.model, x, j.y - j.sink, z, j.scale, j.heading, j.slot,
                               gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, MoveStationaryObject);
    // A model number outside the level's group gives null, and the item then simply makes nothing.
    if (!n) return true;
    n->TerrainItemLink = item;
    // For scenery 80 at its deepest, s = 60 gives 0.013 * 60 = 0.78 radians about x and 0.009 * 60
    // = 0.54 about z.
    n->Rot.x = baseRotX + j.tiltX * j.sink;
    n->Rot.z = j.tiltZ * j.sink;
    // Rot was changed after creation, so the matrix has to be rebuilt before the box is measured
    // from the tilted model.
    RebuildObjectMatrix(n);
    n->CType = j.cType;
    n->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(n, 1, j.boxTop);
    return true;
}

float Terrain(float x, float z) { return GetTerrainHeightAt(x, z); }

}  // namespace

bool AddGarbageScenery80(TerrainItem* item, float x, float z) {
    const int p = item->parm[0];
    // Values 0 to 3 select models 4 to 7 and, in step with them, slots 464 to 467.
    if (p > 3) return true;
    const float s = 60 * RandomFloat01();
    return MakeJunk(item, x, z,
                    {4 + p, 3, Terrain(x, z), 0, int16_t(464 + p), s, 0.013f, 0.009f,
                     CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, 1},
                    0);
}

bool AddGarbageScenery81(TerrainItem* item, float x, float z) {
    const int p = item->parm[0];
    if (p >= 2) return true;
    const float heading = RandomFloat01() * kTwoPi;
    const float s = 100 * RandomFloat01();
    return MakeJunk(item, x, z,
                    {8 + p, 5, Terrain(x, z), heading, 720, s, 0.002f, 0.001f,
                     CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, 1},
                    0);
}

bool AddGarbageScenery82(TerrainItem* item, float x, float z) {
    constexpr int kModel = 10;
    constexpr float kScale = 3;
    const int p = item->parm[0];
    // The model number is tested here as well as in MakeItemModel because the bounding box table
    // is read with it before the object is made.
    if (p >= 2 || kModel >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
    float y = GetMinTerrainHeightUnderModel(x, z, MODELGROUP_LEVEL, kModel, kScale);
    float heading, rotX = 0;
    if (p == 0) {
        heading = RandomFloat01() * kTwoPi;
    } else {
        // Lying on its side, raised so its side rests on the ground.
        heading = float(item->parm[1]) * kQuarterTurn;
        rotX = kQuarterTurn;
        // The bounding box is in model units, so its half-width is scaled before being added to
        // the world height.
        y += kScale * gQV3DModelBBoxList[MODELGROUP_LEVEL][kModel].max.x;
    }
    const float s = 50 * RandomFloat01();
    return MakeJunk(item, x, z,
                    {kModel, kScale, y, heading, 119, s, 0.004f, 0.002f,
                     CTYPE_CAMERA_RISES | CTYPE_BLOCKSHADOW | CTYPE_MISC, 1},
                    rotX);
}

bool AddGarbageScenery83(TerrainItem* item, float x, float z) {
    // Both tilt factors are 0 for this piece, so it goes straight down by up to 200 units and
    // stays upright.
    const float s = 200 * RandomFloat01();
    return MakeJunk(item, x, z,
                    {11, 3.2f, Terrain(x, z), float(item->parm[0]) * kQuarterTurn, 89, s, 0, 0, CTYPE_MISC, 0.7f}, 0);
}

bool AddGarbageScenery84(TerrainItem* item, float x, float z) {
    const float s = 250 * RandomFloat01();
    return MakeJunk(item, x, z,
                    {12, 3.5f, Terrain(x, z), float(item->parm[0]) * kQuarterTurn, 89, s, 0.001f, 0.0005f,
                     CTYPE_BLOCKSHADOW | CTYPE_MISC, 1},
                    0);
}

// Each routine is stored at the index of its own item type; entries of other types are left alone.
void RegisterGarbageItems() {
    TerrainItemAddRoutine* t = gTerrainItemAddRoutines;
    t[TERRAIN_ITEM_GARBAGE_SCENERY80] = AddGarbageScenery80;
    t[TERRAIN_ITEM_GARBAGE_SCENERY81] = AddGarbageScenery81;
    t[TERRAIN_ITEM_GARBAGE_SCENERY82] = AddGarbageScenery82;
    t[TERRAIN_ITEM_GARBAGE_SCENERY83] = AddGarbageScenery83;
    t[TERRAIN_ITEM_GARBAGE_SCENERY84] = AddGarbageScenery84;
    t[TERRAIN_ITEM_SODA_CAN] = AddSodaCan;
    t[TERRAIN_ITEM_GLIDER] = AddGlider;
}
