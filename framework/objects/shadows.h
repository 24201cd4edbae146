// Shadows: a flat textured quad under an object, laid on the terrain, on
// water or on the top of an object below, shrinking as the owner rises.
#pragma once
#include <cstdint>

struct ObjNode;

constexpr int16_t SHADOW_MIN_SLOT = 3001;

ObjNode* MakeObjectShadow(ObjNode* theNode, int32_t shadowType, float scaleX, float scaleZ, bool checkBlockers);
ObjNode* MakeStaticObjectShadow(ObjNode* theNode, int32_t shadowType, float scaleX, float scaleZ);
void PlaceObjectShadow(ObjNode* theNode);
void DrawObjectShadow(ObjNode* theNode);
