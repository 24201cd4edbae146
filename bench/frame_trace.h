// Per-frame trace of the level-frame benchmark (BENCH_FRAME_TRACE=<file>):
// one line per timed level frame with its wall time split into the game's
// update, the terrain update, the draw submission, the swap and the final
// glFinish, what the game did in it (supertiles built, objects made and
// deleted, guarded blocks allocated, textures uploaded, particle groups
// alive, triangles drawn, the fade level) and the wall time of the floor and
// bare frames drawn right after it, so that a slow level frame can be told
// from a slow moment of the machine.
#pragma once

#include <cstdio>

struct FrameTraceLine {
    int level, frame;
    double wallMs, cpuMs, updateMs, terrainMs, drawMs, swapMs, finishMs;
    int built, objects, made, deleted, pointers, textures, particleGroups, triangles;
    double floorMs, clearMs;
    float fadeLevel;  // 1 once the level's fade-in is over
};

// Null when the variable is unset; the header line is written on opening.
FILE* OpenFrameTrace();
void WriteFrameTraceLine(FILE* file, const FrameTraceLine& line);
