// What the effect systems share among themselves.
#pragma once
#include <cstdint>

struct MOMaterialObject;
struct ObjNode;

// The material of a sprite of the particle group, or none when that group
// has no such sprite (an effect then draws untextured rather than fail).
MOMaterialObject* GetParticleSpriteMaterial(int32_t textureNum);

// A new vertex-array object whose arrays hold the given capacity, not
// cleared, with no material; freed with its object.
struct MOVertexArrayObject* NewEffectGeometry(int32_t maxPoints, int32_t maxTriangles, bool withNormals);
// Releases such an object and clears the pointer; its material is borrowed
// from the particle sprites, so it is dropped, not freed.
void DisposeEffectGeometry(struct MOVertexArrayObject** geometry);

// Shows the system's draw object while any of its pieces exist.
void ShowEffectObject(ObjNode* theNode, bool anyInUse);
