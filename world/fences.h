// Fences: textured walls along polylines of nubs that keep moving objects on
// their side and block lines of sight and drops.
#pragma once
#include <cstdint>

#include "engine/engine.h"

constexpr int MAX_FENCES = 90;
constexpr int MAX_NUBS_IN_FENCE = 80;
constexpr int NUM_FENCE_TYPES = 16;

struct Fence {
    uint16_t type;
    int16_t numNubs;
    Point3D* nubList;
    BoundingBox bBox;
    Vector2D* sectionVectors;
    Vector2D* sectionNormals;
};

extern Fence* gFenceList;
// Negated by a debug toggle: while negative no fence is drawn or tested.
extern int32_t gNumFences;

struct FenceTypeInfo {
    int16_t spriteGroup, spriteNum;
    float height, sink;
    bool lit;
};
extern const FenceTypeInfo kFenceTypes[NUM_FENCE_TYPES];

void FreeFences();

// Fences drawn in the last draw pass.
extern int32_t gNumFencesDrawn;

// Checks the fences read from the terrain file, drops their nubs onto the
// terrain in world units, and builds their sections and meshes.
void PrimeFenceGeometry();
void BuildFenceMeshes();

// The push-out test on a working position and velocity moving from `old`:
// radius r, and the object's box bottom and top offsets from its y.
bool PushPointOutOfFences(const Point3D* old, Point3D* move, Vector3D* delta, float r, float bottomOffset,
                          float topOffset);
bool LineSegmentHitsFence(const Point3D* from, const Point3D* to, Point3D* outPoint, bool* outOverTop,
                          float* outTopHeight);

// Draws one fence, faded nub by nub between the two distances from the
// camera (fadeStart 0: no fading).
void DrawFence(int32_t fenceIndex, float cameraX, float cameraZ, float fadeStart, float fadeEnd);

struct ObjNode;
// Primes the fences and makes their draw object, which it returns.
ObjNode* PrimeFences();
void DrawAllFences(ObjNode* theNode);
// Keeps the object being moved (gMoveCoord, gMoveDelta) on its side of every fence.
bool PushOutOfFences(ObjNode* theNode);
