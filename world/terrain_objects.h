// Terrain questions asked about objects: laying one on the slope under it,
// and whether it has left the active area around the camera.
#pragma once

#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

void AlignObjectToTerrain(ObjNode* theNode, float heightOffset, const Vector3D* up);
bool IsObjectOutOfActiveArea(const ObjNode* theNode);
bool IsObjectHomeOutOfActiveArea(const ObjNode* theNode);
// Move routines of things that stand still: deleted once out of the active
// area, else their shadow kept in place (and on the terrain, with their box).
void MoveStationaryObject(ObjNode* theNode);
void MoveStationaryObjectOnTerrain(ObjNode* theNode);

// The terrain's custom-draw object; the next active-area update counts as a jump.
ObjNode* MakeTerrainDrawObject();
// The first line marker crossed by the move from the object's OldCoord to gMoveCoord.
bool FindCrossedLineMarker(const ObjNode* theNode, int32_t* outIndex);
float GetMinTerrainHeightUnderModel(float x, float z, int16_t group, int16_t type, float scale);
