// The closet's hanging red clovers: hangers placed along a spline, each with
// a spinning clover below it that is collected by touch.
#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "gameplay/items/pows.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/items/quest_objects.h"
#include "gameplay/items/terrain_items.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

constexpr int kHangerModel = 25;
constexpr int kCloverModel = 26;
// Counted in spline points, not distance: a spline of 1000 points gets hangers at points 0, 370
// and 740.
constexpr int32_t kPointsBetweenHangers = 370;

// Hangs the clover 130 below the hanger and links the two both ways. The clover gets no mover of
// its own; MoveRedCloverHangerOnSpline reaches it through ChainChild and turns it.
void MakeRedClover(ObjNode* hanger) {
    ObjNode* clover = MakeItemModel(MODELGROUP_LEVEL, kCloverModel, hanger->Coord.x, hanger->Coord.y - 130,
                                    hanger->Coord.z, 0.5f, 0, 201, STATUS_BIT_TWO_SIDED | STATUS_BIT_CLAMP_UV, nullptr);
    if (!clover) return;
    clover->CType = CTYPE_TRIGGER;
    clover->CBits = 0;
    clover->TouchCallback = DoRedCloverTrigger;
    MakeCollisionBoxFromBBox(clover, 1.3f, 1.5f);
    hanger->ChainChild = clover;
    clover->ChainParent = hanger;
}

}  // namespace

bool PrimeRedCloverHangers(int32_t splineNum, SplineItem* item) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    QuestCounters& q = gQuestCounters;
    // Both counters restart here, even for a spline without points, so they describe the spline
    // primed last.
    q.redCloversCollected = 0;
    q.numRedClovers = 0;
    const Spline& spline = gSplineList[splineNum];
    const int32_t n = spline.numPoints;
    if (n <= 0) return true;

    // The terrain is sampled once, under the first point. Later hangers take their height from
    // this one, each 100 lower than the last, whatever the ground beneath them does: 2200 above
    // that first sample, then 2100, then 2000.
    float y = GetTerrainHeightAt(spline.points[0].x, spline.points[0].z) + 2200;
    for (int32_t i = 0; i < n; i += kPointsBetweenHangers, y -= 100) {
        const SplinePoint& at = spline.points[i];
        // The loop closes on itself: the last point looks at the first.
        const SplinePoint& next = spline.points[(i + 1) % n];
        const float heading = HeadingFromPointToPoint(0, at.x, at.z, next.x, next.z);
        ObjNode* hanger = MakeItemModel(MODELGROUP_LEVEL, kHangerModel, at.x, y, at.z, 2, heading, 200,
                                        STATUS_BIT_ON_SPLINE | STATUS_BIT_CLAMP_UV, nullptr);
        // A hanger that can't be made ends the row; those already placed stay and remain counted.
        if (!hanger) return true;
        hanger->SplineItemLink = item;
        hanger->SplineNum = uint8_t(splineNum);
        hanger->SplinePlacement = 0;
        hanger->SplineMoveCall = MoveRedCloverHangerOnSpline;
        MakeRedClover(hanger);
        // The hanger trades the ordinary object list for the spline list, where SplineMoveCall is
        // what drives it.
        UnlinkObjectFromList(hanger, true);
        AddToSplineObjectList(hanger, true);
        q.numRedClovers++;
    }
    return true;
}

// The hanger keeps its place on the spline; only its clover turns, one full turn a second. The
// child is tested because a collected clover is no longer hooked on.
void MoveRedCloverHangerOnSpline(ObjNode* hanger) {
    if (!SyncSplineObjectWithActiveArea(hanger) || (hanger->StatusBits & STATUS_BIT_CULLED)) return;
    if (ObjNode* clover = hanger->ChainChild) {
        clover->Rot.y += 6.2831853f * gSecondsPerFrame;
        RebuildObjectMatrix(clover);
    }
}

bool DoRedCloverTrigger(ObjNode* clover, ObjNode*, uint16_t) {
    QuestCounters& q = gQuestCounters;
    q.redCloversCollected++;
    q.hudShowRedClovers = 1;
    // The collect effect unhooks the clover from its hanger.
    StartCollectEffect(clover);
    return false;
}
