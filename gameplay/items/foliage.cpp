// Swaying foliage, and the tall plant that stands still.
#include <cmath>

#include "engine/render/qv3d.h"
#include "framework/core/frame_timing.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/terrain_items.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// What sets one foliage item apart from the next. The add routines below fill it by position, so a
// new or moved field changes every one of them.
struct FoliageLook {
    int modelBase;      // the model is this + parm[0], or this alone
    bool byParm;
    float scale, scaleRange;
    float lowestScale;  // the scale the ground under the model is looked up with; 0: the terrain at x, z
    int16_t slot;
    float boxTop;
    bool sways;
};

// Shared by all the foliage items. A model number beyond the loaded group makes no plant, and the
// item still counts as handled.
bool AddFoliage(TerrainItem* item, float x, float z, const FoliageLook& look) {
    // With a base of 3 and parm[0] of 2 the model is 5; without byParm the parameter is ignored.
    const int model = look.modelBase + (look.byParm ? item->parm[0] : 0);
    if (model >= gNumObjectsInQV3DGroupList[MODELGROUP_FOLIAGE]) return true;
    const float y = look.lowestScale > 0
                        ? GetMinTerrainHeightUnderModel(x, z, MODELGROUP_FOLIAGE, int16_t(model), look.lowestScale)
                        : GetTerrainHeightAt(x, z);
    // A scale of 1 with a range of 2 gives plants from 1 to 3 times the model's size.
    const float scale = look.scale + look.scaleRange * RandomFloat01();
    ObjNode* plant = MakeItemModel(MODELGROUP_FOLIAGE, model, x, y, z, scale, RandomFloat01() * kTwoPi, look.slot,
                                   gDistanceFadeStatusBits | (look.sways ? uint32_t(STATUS_BIT_CLAMP_UV) : 0u),
                                   look.sways ? MoveFoliage : MoveStationaryObject);
    if (!plant) return true;
    plant->TerrainItemLink = item;
    plant->CType = CTYPE_MISC;
    // A swaying plant is solid on its four sides only, without top and bottom; the still one is
    // solid all round.
    plant->CBits = look.sways ? CBITS_LEFT | CBITS_RIGHT | CBITS_FRONT | CBITS_BACK : CBITS_ALLSOLID;
    // The box is 40 wide and deep whatever the random scale, so a big plant can be brushed through
    // at its edges.
    SetCollisionBoxOffsets(plant, look.boxTop, 0, -20, 20, 20, -20);
    // Phases from the position, so that neighbours sway out of step.
    plant->SpecialF[0] = x * 0.003f;
    // Plants 1000 apart in z differ by 3 radians, nearly half a sway.
    plant->SpecialF[1] = z * 0.003f;
    return true;
}

}  // namespace

bool AddFoliage5(TerrainItem* item, float x, float z) {
    return AddFoliage(item, x, z, {0, true, 1, 2, 1, 190, 500, true});
}

// The lowest scale of 0 places this one by the terrain height at its own point, not by the lowest
// ground under the model.
bool AddFoliage6(TerrainItem* item, float x, float z) {
    return AddFoliage(item, x, z, {7, true, 1.7f, 1.8f, 0, 80, 200, true});
}

bool AddFoliage8(TerrainItem* item, float x, float z) {
    return AddFoliage(item, x, z, {3, true, 2.5f, 1.5f, 2, 45, 500, true});
}

bool AddFoliage29(TerrainItem* item, float x, float z) {
    return AddFoliage(item, x, z, {11, false, 2.5f, 1.5f, 2, 50, 500, true});
}

// The only one that stands still: a range of 0 fixes its scale at 1, and it gets
// MoveStationaryObject.
bool AddFoliage20(TerrainItem* item, float x, float z) {
    return AddFoliage(item, x, z, {10, false, 1, 0, 1, 45, 500, false});
}

void MoveFoliage(ObjNode* theNode) {
    if (IsObjectOutOfActiveArea(theNode)) {
        DeleteObject(theNode);
        return;
    }
    // Both phases run at 1.5 radians per second, about 4.2 seconds for a full sway.
    theNode->SpecialF[0] += 1.5f * gSecondsPerFrame;
    theNode->SpecialF[1] += 1.5f * gSecondsPerFrame;
    // The tilt reaches 0.04 radians, about 2.3 degrees, each way. The collision box is not
    // touched, so it stays upright.
    theNode->Rot.x = 0.04f * std::sin(theNode->SpecialF[0]);
    theNode->Rot.z = 0.04f * std::sin(theNode->SpecialF[1]);
    RebuildObjectMatrix(theNode);
}
