/*
 * Scans the fence rows, then the pond rows, and exits with status 1 at the first type out of
 * range, so one run reports one bad row.
 */
#include "datagen/terrain_table_check.h"

#include <cstdio>
#include <cstdlib>

namespace datagen {

namespace {

constexpr int kFenceTypes = 16;
constexpr int kWaterTypes = 3;

// `row` counts from 0, and `count` is one past the highest type: 3 prints as 0-2.
[[noreturn]] void Fail(const TerrainSpec& spec, const char* list, size_t row, int type, int count) {
    std::fprintf(stderr, "datagen: %s: %s %zu has type %d, not 0-%d\n", spec.path, list, row, type, count - 1);
    std::exit(1);
}

}  // namespace

void CheckTerrainTypes(const TerrainSpec& spec) {
    // The test below 0 matters because WriteTerrains later casts the type to uint16_t, which would
    // turn -1 into 65535.
    for (size_t i = 0; i < spec.fences.size(); i++)
        if (spec.fences[i].type < 0 || spec.fences[i].type >= kFenceTypes)
            Fail(spec, "fence", i, spec.fences[i].type, kFenceTypes);
    for (size_t i = 0; i < spec.water.size(); i++)
        if (spec.water[i].type < 0 || spec.water[i].type >= kWaterTypes)
            Fail(spec, "pond", i, spec.water[i].type, kWaterTypes);
}

}  // namespace datagen
