// Shards: the triangles of a shattered object, flung apart as free-flying,
// spinning, shrinking pieces from one pool drawn by one custom draw object.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct Pool;
struct MOMaterialObject;

constexpr int MAX_SHARDS = 2500;

enum : uint8_t {
    SHARD_FLAG_LIFT = 0x01,
    SHARD_FLAG_HEAVY = 0x02,
    SHARD_FLAG_BOUNCE = 0x04,
    SHARD_FLAG_FROMCENTER = 0x08,
};

struct ShardRecord {
    float rotX, rotY, rotZ;
    float rotDX, rotDY, rotDZ;
    Point3D coord;  // the triangle's centre
    Vector3D delta;
    float decaySpeed;
    float scale;
    uint8_t flags;
    Matrix4x4 matrix;
    Point3D points[3];  // relative to coord
    TexCoord uvs[3];
    MOMaterialObject* material;  // borrowed
    ColorRGBA colorFilter;
    bool glow;  // additive
};

extern Pool* gShardPool;
extern ShardRecord gShards[MAX_SHARDS];

void InitShardSystem();
void DisposeShardSystem();
// Shatters the object and every object chained below it into shards of
// every density-th triangle.
void ExplodeGeometry(ObjNode* theNode, float boomForce, uint8_t flags, int density, float decaySpeed);
void MoveShards(ObjNode* theNode);
void DrawShards(ObjNode* theNode);
