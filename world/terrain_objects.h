// Terrain questions asked about objects: laying one on the slope under it,
// and whether it has left the active area around the camera.
#pragma once

#include "engine/engine.h"

struct ObjNode;

void AlignObjectToTerrain(ObjNode* theNode, float heightOffset, const Vector3D* up);
bool IsObjectOutOfActiveArea(const ObjNode* theNode);
bool IsObjectHomeOutOfActiveArea(const ObjNode* theNode);
