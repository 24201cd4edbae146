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
