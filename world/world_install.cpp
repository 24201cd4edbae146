#include "world/world_install.h"

#include "framework/objects.h"
#include "framework/objects/ground.h"
#include "world/fences.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_objects.h"
#include "world/water.h"

namespace {

// A deleted object frees its terrain item for the next time its supertile
// comes in, and leaves the spline objects.
void ReleaseWorldLinks(ObjNode* theNode) {
    if (theNode->TerrainItemLink) theNode->TerrainItemLink->flags &= ~ITEM_FLAG_IN_USE;
    if (theNode->StatusBits & STATUS_BIT_ON_SPLINE) RemoveFromSplineObjectList(theNode);
}

}  // namespace

void InstallWorldRoutines() {
    gTerrainHeightRoutine = GetTerrainHeightAt;
    gAlignToTerrainRoutine = AlignObjectToTerrain;
    gWaterHeightRoutine = GetWaterHeightAt;
    gObjectInWaterRoutine = CheckObjectInWater;
    gPushOutOfFencesRoutine = PushOutOfFences;
    gSegmentHitsFenceRoutine = LineSegmentHitsFence;
    gObjectWorldLinksRoutine = ReleaseWorldLinks;
    gClearWorldObjectsRoutine = ClearSplineObjectList;
}
