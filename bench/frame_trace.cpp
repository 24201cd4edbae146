/*
 * Writes the benchmark's trace as tab-separated text, a header and then one row a frame. The
 * header in OpenFrameTrace and the format in WriteFrameTraceLine list the same twenty columns in
 * the same order, so a new column must go into both at the same place.
 */
#include "bench/frame_trace.h"

#include <cstdlib>

FILE* OpenFrameTrace() {
    const char* path = std::getenv("BENCH_FRAME_TRACE");
    // An empty value counts as unset.
    if (!path || !*path) return nullptr;
    FILE* file = std::fopen(path, "w");
    if (!file) {
        std::fprintf(stderr, "cannot write the frame trace %s\n", path);
        return nullptr;
    }
    std::fprintf(file,
                 "level\tframe\twall_ms\tcpu_ms\tupdate_ms\tterrain_ms\tdraw_ms\tswap_ms\tfinish_ms\tbuilt\tobjects\t"
                 "made\tdeleted\tpointers\ttextures\tparticle_groups\ttriangles\tfloor_ms\tclear_ms\tfade\n");
    return file;
}

// The file must not be null, so a caller has to check what OpenFrameTrace gave it first.
void WriteFrameTraceLine(FILE* file, const FrameTraceLine& l) {
    std::fprintf(file, "%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%.3f\t%.3f\t%.3f\n",
                 l.level, l.frame, l.wallMs, l.cpuMs, l.updateMs, l.terrainMs, l.drawMs, l.swapMs, l.finishMs,
                 l.built, l.objects, l.made, l.deleted, l.pointers, l.textures, l.particleGroups, l.triangles, l.floorMs,
                 l.clearMs, double(l.fadeLevel));
}
