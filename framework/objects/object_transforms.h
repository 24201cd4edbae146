// What every object shares once it exists: its transform matrix from
// position, rotation and scale, storing a move, horizontal friction, and the
// stock move routines of objects that stand still.
#pragma once

struct ObjNode;

void RebuildObjectMatrix(ObjNode* theNode);
void SetObjectTransformMatrix(ObjNode* theNode);
void StoreObjectCoordAndDelta(ObjNode* theNode);
void ResetDisplayGroupObject(ObjNode* theNode);

void ApplyFrictionXZ(ObjNode* theNode, float friction);
void RandomizeTargetOffset(ObjNode* theNode, float r);
