// Stand-ins for the skeleton-file and tunnel-file readers, which are not
// built yet: they note what was asked for, so a skeleton type is still loaded
// only once per level. Their model groups stay empty, so the loader skips
// their sphere maps meanwhile. The level-art loader switches to LoadASkeleton and
// LoadTunnel when they exist, and these go.
#pragma once

constexpr int INTERIM_MAX_SKELETON_TYPES = 26;

extern bool gInterimSkeletonTypeLoaded[INTERIM_MAX_SKELETON_TYPES];
extern int gInterimSkeletonLoads;  // skeleton files read since the last reset
extern const char* gInterimLastTunnelPath;

void Interim_LoadASkeleton(int type);
void Interim_LoadTunnel(const char* colonPath);
void Interim_FreeAllSkeletonFiles();
