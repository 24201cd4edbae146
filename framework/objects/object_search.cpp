// Searches of the object list by collision type.
#include <algorithm>
#include <cmath>

#include "framework/objects/collision.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"

ObjNode* FindNearestCTypeInSight(const Point3D* where, uint32_t cType, bool needsClearLine) {
    ObjNode* best = nullptr;
    float bestDist = 10000000;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        // The list is ordered by slot, so the first node at SLOT_OF_DUMB or above ends the search.
        if (node->Slot >= SLOT_OF_DUMB) break;
        if (node == gPlayerStatus.heldObj || !(node->CType & cType)) continue;

        float dx = std::fabs(where->x - node->Coord.x), dz = std::fabs(where->z - node->Coord.z);
        // Height is ignored and a square root avoided: dx 300 and dz 400 give 512.5 for a true
        // 500.
        float d = std::max(dx, dz) + 0.375f * std::min(dx, dz);
        if (d >= bestDist) continue;
        // Tested last, so only nodes nearer than the best so far pay for the line test.
        if (needsClearLine && LineSegmentHitsAnySolid(where, &node->Coord, nullptr, CTYPE_FENCE | 0x4)) continue;
        best = node;
        bestDist = d;
    }
    return best;
}
