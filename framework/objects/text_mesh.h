// Quad meshes (growable vertex arrays of quads) and text meshes: objects
// that show a laid-out string from an atlas.
#pragma once
#include <cstdint>

#include "engine/render/metaobjects.h"

struct ObjNode;
struct NewObjectDefinition;

// A rectangle in the 2D logical space, y down.
struct OGLRect {
    float top, lower, left, right;
};

void AllocQuadMesh(MOVertexArrayData* mesh, int quads);
ObjNode* MakeQuadMeshObject(NewObjectDefinition* newObjDef, int quads, MOMaterialObject* material);
MOVertexArrayData* GetQuadMeshWithin(ObjNode* node);

ObjNode* TextMesh_New(const char* text, uint32_t flags, NewObjectDefinition* newObjDef);
ObjNode* TextMesh_NewEmpty(int quads, NewObjectDefinition* newObjDef);
void TextMesh_Update(const char* text, uint32_t flags, ObjNode* textNode);
OGLRect TextMesh_GetExtents(const ObjNode* textNode);
void TextMesh_DrawExtents(const ObjNode* textNode);
