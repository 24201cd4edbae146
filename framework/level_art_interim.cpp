/*
 * Keeps one loaded flag per skeleton type, so a repeated request counts once; freeing clears the
 * flags and the counter together, keeping them in step.
 */
#include "framework/level_art_interim.h"

#include "framework/alerts.h"

bool gInterimSkeletonTypeLoaded[INTERIM_MAX_SKELETON_TYPES];
int gInterimSkeletonLoads = 0;

void Interim_LoadASkeleton(int type) {
    GAME_ASSERT(type >= 0 && type < INTERIM_MAX_SKELETON_TYPES);
    if (gInterimSkeletonTypeLoaded[type]) return;
    gInterimSkeletonTypeLoaded[type] = true;
    gInterimSkeletonLoads++;
}

void Interim_FreeAllSkeletonFiles() {
    for (bool& loaded : gInterimSkeletonTypeLoaded) loaded = false;
    gInterimSkeletonLoads = 0;
}
