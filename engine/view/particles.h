// Confetti (spinning two-sided squares) and particles (camera-facing quads):
// two pools of up to 70 groups, each group sharing its settings and drawn as
// one vertex array by one custom draw object per system, plus the ready-made
// effects built on them. Made by InitEffects and freed by DisposeEffects.
#pragma once
#include <SDL_opengl.h>

#include <cstdint>

#include "engine/engine.h"

struct ObjNode;
struct Pool;
struct MOVertexArrayObject;
struct TerrainItem;

constexpr int MAX_CONFETTI_GROUPS = 70;
constexpr int MAX_CONFETTI_IN_GROUP = 250;
constexpr int MAX_PARTICLE_GROUPS = 70;
constexpr int MAX_PARTICLES_IN_GROUP = 253;

enum : uint32_t {
    PARTICLE_FLAG_BOUNCE = 0x01,
    PARTICLE_FLAG_BURNS = 0x08,
    PARTICLE_FLAG_NOGROUNDTEST = 0x10,
    PARTICLE_FLAG_LOWBOUNCE = 0x40,
    PARTICLE_FLAG_FACECAMERA = 0x80,
    PARTICLE_FLAG_DIEABOVEWATER = 0x100,
};

enum : uint8_t {
    PARTICLE_TYPE_BALLISTIC = 0,
    PARTICLE_TYPE_MAGNETIC = 1,  // every pair of particles pulls together
};

struct ConfettiGroupDefinition {
    int32_t magicNum;
    uint32_t flags;
    float gravity;
    float baseScale;
    float decayRate;  // below 0 the pieces grow
    float fadeRate;
    uint8_t textureNum;
};

struct ConfettiDefinition {
    int16_t groupNum;
    const Point3D* where;
    const Vector3D* delta;
    float scale;
    float rotX, rotY, rotZ;
    float rotDX, rotDY, rotDZ;
    float fadeDelay;
    float alpha;
};

struct ConfettiGroupRecord {
    int32_t magicNum;
    Pool* pool;
    uint32_t flags;
    uint8_t textureNum;
    float gravity, baseScale, decayRate, fadeRate;
    float fadeDelay[MAX_CONFETTI_IN_GROUP];
    float alpha[MAX_CONFETTI_IN_GROUP];
    float scale[MAX_CONFETTI_IN_GROUP];
    Vector3D rotation[MAX_CONFETTI_IN_GROUP];
    Vector3D rotationDelta[MAX_CONFETTI_IN_GROUP];
    Point3D coord[MAX_CONFETTI_IN_GROUP];
    Vector3D delta[MAX_CONFETTI_IN_GROUP];
    MOVertexArrayObject* geometryObj;
};

struct ParticleGroupDefinition {
    int32_t magicNum;
    uint8_t type;
    uint32_t flags;
    float gravity;
    float magnetism;
    float baseScale;
    float decayRate;
    float fadeRate;
    uint8_t particleTextureNum;
    GLenum srcBlend, dstBlend;
};

struct ParticleDefinition {
    int16_t groupNum;
    const Point3D* where;
    const Vector3D* delta;
    float scale;
    float rotZ, rotDZ;
    float alpha;
};

struct ParticleGroupRecord {
    int32_t magicNum;
    Pool* pool;
    uint8_t type;
    uint32_t flags;
    uint8_t particleTextureNum;
    float gravity, magnetism, baseScale, decayRate, fadeRate;
    GLenum srcBlend, dstBlend;
    float alpha[MAX_PARTICLES_IN_GROUP];
    float scale[MAX_PARTICLES_IN_GROUP];
    float rotZ[MAX_PARTICLES_IN_GROUP];
    float rotDZ[MAX_PARTICLES_IN_GROUP];
    Point3D coord[MAX_PARTICLES_IN_GROUP];
    Vector3D delta[MAX_PARTICLES_IN_GROUP];
    float dieAboveWaterY;  // for PARTICLE_FLAG_DIEABOVEWATER; set by the group's maker
    MOVertexArrayObject* geometryObj;
};

extern Pool* gConfettiGroupPool;
extern ConfettiGroupRecord gConfettiGroups[MAX_CONFETTI_GROUPS];
extern Pool* gParticleGroupPool;
extern ParticleGroupRecord gParticleGroups[MAX_PARTICLE_GROUPS];

// All four effect systems: particles, sparkles, confetti, shards.
void InitEffects();
void DisposeEffects();

void InitConfettiManager();
void DisposeConfettiManager();
// -1 when all groups are in use.
int16_t NewConfettiGroup(const ConfettiGroupDefinition* def);
// True when the group is not in use or is full: the caller stops adding.
bool AddConfettiParticle(const ConfettiDefinition* def);
bool VerifyConfettiGroup(int32_t group, uint32_t magicNum);
void MoveConfettiGroups(ObjNode* theNode);
void DrawConfettiGroups(ObjNode* theNode);

void InitParticleSystem();
void DisposeParticleSystem();
int16_t NewParticleGroup(const ParticleGroupDefinition* def);
bool AddParticleToGroup(const ParticleDefinition* def);
bool VerifyParticleGroup(int32_t group, uint32_t magicNum);
// An owner's kept group while it is still its own, else a new one from `def`
// under a fresh magic number; -1 when none can be had. The index and magic
// are written back.
int32_t KeptOrNewParticleGroup(int32_t* group, uint32_t* magic, ParticleGroupDefinition def);
void MoveParticleGroups(ObjNode* theNode);
void DrawParticleGroup(ObjNode* theNode);
// True when a particle of a group sharing a flag of the mask (any group for
// 0) with alpha at least 0.4 touches the object's collision boxes.
bool ParticleHitObject(const ObjNode* theNode, uint32_t flagMask);

// Ready-made effects.
void MakeConfettiBurst(float x, float y, float z, float force, float scale, uint8_t texture, int16_t count);
void MakeExplosionParticles(const Point3D* where);
void MakePuffParticles(const Point3D* where, float size, uint8_t texture, GLenum srcBlend, GLenum dstBlend,
                       float fadeRate);
void MakeSparkBurst(float x, float y, float z, float force, float scale, uint8_t texture, int16_t maximum,
                    float fadeRate);
void MakeSplash(float x, float y, float z, float scale);
void MakeSmokeEmitter(float x, float z, int kind);
void EmitFireParticles(ObjNode* theNode, float x, float y, float z, bool withSmoke, uint8_t flameTexture,
                       float scale, uint32_t flags);
// Smoke and fire trailing a crashing object at gMoveCoord, for its move
// routine. Keeps the smoke group in Special[0] (index) and Special[1] (magic),
// the fire group in ParticleGroup and ParticleMagic, and its two timers in
// SpecialF[3] and SpecialF[4].
void MakeCrashSmoke(ObjNode* theNode);
void MakeDebrisChunks(const Point3D* where, int model, float scale);
bool AddBubbleVent(TerrainItem* item, float x, float z);
