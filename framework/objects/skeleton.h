// Skeleton objects: the fixed pool of per-object animation records, making
// and freeing them, joint places, the per-frame anim clock with its events,
// and skinning of the type's meshes at draw time. The types and the keyframe
// animation are engine/render/skeleton_types.h.
#pragma once

#include "engine/engine.h"
#include "engine/render/skeleton_types.h"

struct ObjNode;
struct NewObjectDefinition;

extern SkeletonObjectData gSkeletonObjData[MAX_SKELETON_OBJS];

ObjNode* MakeNewSkeletonBaseData(NewObjectDefinition* newObjDef);
void FreeSkeletonBaseData(SkeletonObjectData* data);
void UpdateSkinnedGeometry(ObjNode* theNode);
void DrawSkeleton(ObjNode* theNode);
void FindJointFullMatrix(ObjNode* theNode, int joint, Matrix4x4* out);
void FindCoordOfJoint(ObjNode* theNode, int joint, Point3D* out);
void FindCoordOnJoint(ObjNode* theNode, int joint, const Point3D* offset, Point3D* out);

// Advances the object's anim clock by the frame and runs the anim events it passes.
void UpdateSkeletonAnimation(ObjNode* theNode);
void FindJointFullMatrixAtFlagEvent(ObjNode* theNode, int joint, int flagValue, Matrix4x4* out);
void FindCoordOnJointAtFlagEvent(ObjNode* theNode, int joint, const Point3D* offset, Point3D* out);
