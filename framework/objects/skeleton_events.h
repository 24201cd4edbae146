// The event pass of one frame of a skeleton object's anim.
#pragma once

struct ObjNode;
struct SkeletonObjectData;

void RunAnimEvents(ObjNode* theNode, SkeletonObjectData* data);
