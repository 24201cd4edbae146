// Collision boxes of an object: made from its model's bounding box or given
// offsets, moved with it, and their previous-frame copies.
#pragma once

struct ObjNode;

void MakeCollisionBoxFromBBox(ObjNode* theNode, float xzFactor, float topFactor);
void MakeCollisionBoxFromBBoxMaximized(ObjNode* theNode);
void MakeCollisionBoxFromBBoxRotated(ObjNode* theNode, float xzFactor, float topFactor);
void SetCollisionBoxOffsets(ObjNode* theNode, float top, float bottom, float left, float right, float front,
                            float back);
void AddCollisionBox(ObjNode* theNode, float top, float bottom, float left, float right, float front, float back);
void UpdateCollisionBoxFromCoord(ObjNode* theNode);
void UpdateCollisionBoxFromGlobals(ObjNode* theNode);
void SaveOldCollisionBoxes(ObjNode* theNode);
