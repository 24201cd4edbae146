/*
 * Holds the fence list, its count and the per-type table, and frees the list together with each
 * fence's nubs and section arrays.
 */
#include "framework/core/guarded_alloc.h"
#include "world/fences.h"

Fence* gFenceList = nullptr;
int32_t gNumFences = 0;

// Indexed by Fence::type. Row 1 reads: group 4, sprite 4, 300 high, sunk 30, unlit.
const FenceTypeInfo kFenceTypes[NUM_FENCE_TYPES] = {
    {1, 12, 1100, 30, false}, {4, 4, 300, 30, false},  {4, 2, 600, 15, true},   {1, 13, 1300, 30, false},
    {4, 3, 600, 15, true},    {4, 4, 700, 15, true},   {4, 2, 550, 0, true},    {4, 3, 800, 0, true},
    {4, 1, 3800, 90, false},  {4, 1, 1800, -650, true}, {4, 2, 1100, 15, true}, {4, 3, 800, 15, true},
    {4, 4, 1000, 30, true},   {4, 0, 1700, 30, false}, {4, 0, 1700, 30, false}, {4, 1, 800, 30, false},
};

void FreeFences() {
    // Takes the magnitude, so fences hidden by a negated count are freed too.
    const int32_t count = gNumFences < 0 ? -gNumFences : gNumFences;
    for (int32_t i = 0; i < count && gFenceList; i++) {
        Fence& f = gFenceList[i];
        if (f.nubList) SafeDisposePtr(f.nubList);
        if (f.sectionVectors) SafeDisposePtr(f.sectionVectors);
        if (f.sectionNormals) SafeDisposePtr(f.sectionNormals);
        f.nubList = nullptr;
        f.sectionVectors = f.sectionNormals = nullptr;
    }
    if (gFenceList) SafeDisposePtr(gFenceList);
    gFenceList = nullptr;
    gNumFences = 0;
}
