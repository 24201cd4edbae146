// Sparkles: camera-facing glow quads held by objects (eyes, lamps, glints) or
// standing free, from one pool of 600 drawn by one custom draw object.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct Pool;

constexpr int MAX_SPARKLES = 600;

enum : uint32_t {
    SPARKLE_FLAG_ANYANGLE = 0x01,    // drawn whatever its aim
    SPARKLE_FLAG_OWNERSPACE = 0x04,  // where and aim in the owner's space
    SPARKLE_FLAG_FLICKER = 0x08,     // alpha varied randomly each frame
};

struct Sparkle {
    ObjNode* owner;  // none for a free-standing sparkle
    uint32_t flags;
    Point3D where;
    Vector3D aim;
    ColorRGBA color;
    float scale;       // half the quad's size
    float separation;  // moved this far toward the camera
    int16_t textureNum;  // sprite of the particle group
};

extern Pool* gSparklePool;
extern Sparkle gSparkles[MAX_SPARKLES];

void InitSparkles();
void DisposeSparkles();
// A slot with its owner recorded, or -1 when all are in use; the caller fills
// the rest of gSparkles[index].
int16_t GetFreeSparkle(ObjNode* owner);
// Frees the slot; an index that names no sparkle in use (-1 among them) is ignored.
void DeleteSparkle(int16_t index);
void MoveSparkles(ObjNode* theNode);
void DrawSparkles(ObjNode* theNode);
