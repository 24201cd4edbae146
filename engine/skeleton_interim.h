// Interim stand-ins for skeleton objects until they exist: no object carries
// skeleton data yet, so there is nothing to animate, free or draw.
#pragma once

struct ObjNode;
struct SkeletonObjectData;

void UpdateSkeletonAnimation(ObjNode* theNode);
void FreeSkeletonBaseData(SkeletonObjectData* data);
void DrawSkeleton(ObjNode* theNode);
