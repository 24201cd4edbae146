/*
 * Supplies the skeleton calls as empty bodies, so callers still link.
 */
#include "engine/skeleton_interim.h"

void UpdateSkeletonAnimation(ObjNode*) {}
void FreeSkeletonBaseData(SkeletonObjectData*) {}
void DrawSkeleton(ObjNode*) {}
