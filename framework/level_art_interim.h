// Stand-in for the skeleton-file reader, which is not built yet: it notes
// what was asked for, so a skeleton type is still loaded only once per level.
// Its model groups stay empty, so the loader skips their sphere maps
// meanwhile. The level-art loader switches to LoadASkeleton when it exists,
// and this goes.
#pragma once

constexpr int INTERIM_MAX_SKELETON_TYPES = 26;

extern bool gInterimSkeletonTypeLoaded[INTERIM_MAX_SKELETON_TYPES];
extern int gInterimSkeletonLoads;  // skeleton files read since the last reset

void Interim_LoadASkeleton(int type);
void Interim_FreeAllSkeletonFiles();
