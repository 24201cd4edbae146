// Things floating on water that bob and spin and ring the water with ripples:
// the sidewalk's floater, the second floater and the raft.
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "gameplay/items/terrain_items.h"
#include "world/ripples.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kFloaterCType = CTYPE_CAMERA_RISES | CTYPE_MISC;

// The surface under the point; the ground where no water lies.
float WaterSurfaceAt(float x, float z) {
    float y;
    return GetWaterHeightAt(x, z, &y) ? y : GetTerrainHeightAt(x, z);
}

// Both floaters use these two scratch floats; the raft uses only the phase.
float& Phase(ObjNode* n) { return n->SpecialF[0]; }
float& RippleTimer(ObjNode* n) { return n->SpecialF[1]; }

// Shared setup of the floaters and the raft. A boxXZ of 0 makes no collision box, for a caller
// that sets its own. Returns null when the model could not be made.
ObjNode* MakeFloater(TerrainItem* item, int model, float y, float x, float z, float scale, float rotY,
                     void (*moveCall)(ObjNode*), float boxXZ) {
    ObjNode* f = MakeItemModel(MODELGROUP_LEVEL, model, x, y, z, scale, rotY, 111,
                               gDistanceFadeStatusBits | STATUS_BIT_CLAMP_UV, moveCall);
    if (!f) return nullptr;
    f->TerrainItemLink = item;
    f->CType = kFloaterCType;
    f->CBits = CBITS_ALLSOLID;
    if (boxXZ > 0) MakeCollisionBoxFromBBoxRotated(f, boxXZ, 1);
    // The height at rest. Each bob is worked out from it and not from the last height, so errors
    // can't add up.
    f->HomeCoord = f->Coord;
    return f;
}

// The bob and spin of both floaters, and their ripples while they are seen.
void Bob(ObjNode* f, float phaseSpeed, float rippleTime, float rippleScale, float rippleSpeed, float rippleFade) {
    const float dt = gSecondsPerFrame;
    f->Rot.y -= 0.1f * dt;
    // The speed is in radians per second: 10 gives a full bob in about 0.63 seconds, 5 units up
    // and 5 down.
    Phase(f) += phaseSpeed * dt;
    f->Coord.y = f->HomeCoord.y + 5 * std::sin(Phase(f));
    // The ripple timer stops while the floater is culled, so no ripples pile up for its return.
    if (!(f->StatusBits & STATUS_BIT_CULLED)) {
        RippleTimer(f) -= dt;
        if (RippleTimer(f) <= 0) {
            // With a rippleTime of 0.3 the next ripple comes 0.3 to 0.6 seconds later.
            RippleTimer(f) = rippleTime + 0.3f * RandomFloat01();
            SpawnRipple(f->Coord.x, f->Coord.z, rippleScale, rippleSpeed, rippleFade);
        }
    }
    RebuildObjectMatrix(f);
}

}  // namespace

// One item with two behaviours: on the sidewalk it floats and bobs, on other levels a different
// model stands still on the ground.
bool AddFloater31(TerrainItem* item, float x, float z) {
    const bool onWater = gCurrentLevel == LEVEL_NUM_SIDEWALK;
    const int model = onWater ? 22 : 17;
    // Must come before the bounding box is read below, which is indexed by the model.
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL]) return true;
    // Puts the model's lowest point on the ground: a min.y of -10 raises it by 25. The 2.5 must
    // match the scale given to MakeFloater.
    const float y = onWater ? WaterSurfaceAt(x, z)
                            : GetTerrainHeightAt(x, z) - 2.5f * gQV3DModelBBoxList[MODELGROUP_LEVEL][model].min.y;
    ObjNode* f = MakeFloater(item, model, y, x, z, 2.5f, RandomFloat01() * kTwoPi,
                             onWater ? MoveFloater31 : MoveStationaryObject, 0.8f);
    if (f && gCurrentLevel == LEVEL_NUM_PLAYROOM) MakeObjectShadow(f, 0, 25, 25, false);
    return true;
}

bool AddFloater32(TerrainItem* item, float x, float z) {
    MakeFloater(item, 23, WaterSurfaceAt(x, z), x, z, 3, RandomFloat01() * kTwoPi, MoveFloater32, 0.9f);
    return true;
}

bool AddRaft(TerrainItem* item, float x, float z) {
    // The heading is 0 because the boxes below are set along the world's axes and would not fit a
    // turned raft.
    ObjNode* raft = MakeFloater(item, 24, WaterSurfaceAt(x, z), x, z, 3, 0, MoveRaft, 0);
    if (!raft) return true;
    // Fixed boxes round the coord; they do not follow the bobbing.
    SetCollisionBoxOffsets(raft, 900, 0, -750, 480, -270, -750);
    // The first two boxes are the long sides, at z -750 to -270 and 270 to 750. The third, 2000
    // high, fills the gap between them only from x 90 to 540, which leaves the rest of the middle
    // open.
    AddCollisionBox(raft, 900, 0, -750, 480, 750, 270);
    AddCollisionBox(raft, 2000, 0, 90, 540, 270, -270);
    return true;
}

void MoveFloater31(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    Bob(theNode, 10, 0.3f, 300, 200, 0.4f);
}

void MoveFloater32(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    Bob(theNode, 8, 0.2f, 150, 150, 0.3f);
}

// Bobs by itself instead of through Bob, which would also spin it out of line with its fixed boxes
// and make ripples.
void MoveRaft(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    Phase(theNode) += 5 * gSecondsPerFrame;
    theNode->Coord.y = theNode->HomeCoord.y + 5 * std::sin(Phase(theNode));
    RebuildObjectMatrix(theNode);
}
