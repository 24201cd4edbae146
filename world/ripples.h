// Ripples: expanding, fading rings lying flat on a water surface.
#pragma once
#include <cstdint>

#include "framework/core/pool.h"

struct ObjNode;

constexpr int MAX_RIPPLES = 100;

struct Ripple {
    float x, y, z;
    float alpha;
    float fadeRate;
    float scale;
    float scaleSpeed;
};

extern Pool* gRipplePool;
extern Ripple gRipples[MAX_RIPPLES];

void InitRipples();
void DisposeRipples();
void SpawnRipple(float x, float z, float baseScale, float scaleSpeed, float fadeRate);
void MoveRipples(ObjNode* theNode);
void DrawRipples(ObjNode* theNode);
