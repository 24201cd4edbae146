/*
 * Simulates and draws groups of camera-facing quads, with settings held once per group and motion
 * held per particle. Two levels of pool decide what is live: gParticleGroupPool hands out group
 * slots, and the pool inside a group hands out particle slots. InitParticleSystem has to come
 * first, since it makes the pools and vertex arrays; a caller then opens a group and adds
 * particles to it. MoveParticleGroups ages the particles and gives back dead ones and emptied
 * groups, and DrawParticleGroup rebuilds the vertices of what is left.
 */
#include <cmath>

#include "engine/view/effects_internal.h"
#include "engine/render/draw_batch.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/objects/collision.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/core/random.h"
#include "world/terrain.h"

Pool* gParticleGroupPool = nullptr;
ParticleGroupRecord gParticleGroups[MAX_PARTICLE_GROUPS];

namespace {

constexpr float kGroundClearance = 10;
constexpr float kTouchReach = 40;
constexpr float kBurningAlpha = 0.4f;

// Pull strengths of the pairs of one magnetic group, [lower][higher] slot.
float gPairStrength[MAX_PARTICLES_IN_GROUP][MAX_PARTICLES_IN_GROUP];

bool GroupInUse(int32_t g) {
    return gParticleGroupPool && g >= 0 && g < MAX_PARTICLE_GROUPS && Pool_IsUsed(gParticleGroupPool, g);
}

// Quad p owns points 4p to 4p+3 and triangles 2p and 2p+1; for p = 3 these are points 12 to 15 and
// triangles 6 and 7. DrawParticleGroup packs live particles from the front and writes corners in
// this same order, so this data is set once and kept.
void FillConstantGeometry(MOVertexArrayData& d) {
    static const TexCoord uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int p = 0; p < MAX_PARTICLES_IN_GROUP; p++) {
        const uint32_t base = uint32_t(p * 4);
        for (int c = 0; c < 4; c++) d.uvs[0][base + c] = uv[c];
        d.triangles[p * 2] = {{base + 0, base + 2, base + 1}};
        d.triangles[p * 2 + 1] = {{base + 0, base + 3, base + 2}};
    }
}

// Every pair's strength for this frame, from the positions before anyone moves.
void CalcPairStrengths(const ParticleGroupRecord& r) {
    // Holds the pull of close pairs to what it would be at a distance of baseScale. With baseScale
    // 10 the cap is 0.01: a pair 5 apart would get 0.04 and is cut to 0.01, while one 20 apart
    // keeps 0.0025.
    const float cap = 1.0f / (r.baseScale * r.baseScale);
    for (int32_t i = Pool_First(r.pool); i >= 0; i = Pool_Next(r.pool, i))
        for (int32_t j = Pool_First(r.pool); j >= 0; j = Pool_Next(r.pool, j)) {
            if (j <= i) continue;
            const float d = Distance3D(&r.coord[i], &r.coord[j]);
            // Two particles at the same point have no direction to pull in, and the division would
            // be by zero, so the pair gets 0, which ApplyMagnetism skips.
            gPairStrength[i][j] = d == 0 ? 0 : std::fmin(1.0f / (d * d), cap);
        }
}

// Adds the pull of the group's other live particles to the speed of particle i. The strengths date
// from the start of the frame, but the directions use current positions, where particles earlier
// in the pool have already moved.
void ApplyMagnetism(ParticleGroupRecord& r, int32_t i, float dt) {
    for (int32_t j = Pool_First(r.pool); j >= 0; j = Pool_Next(r.pool, j)) {
        if (j == i) continue;
        const float k = i < j ? gPairStrength[i][j] : gPairStrength[j][i];
        if (k == 0) continue;
        Vector3D toward;
        NormalizeVectorXYZ(r.coord[j].x - r.coord[i].x, r.coord[j].y - r.coord[i].y, r.coord[j].z - r.coord[i].z,
                           &toward);
        const float pull = k * r.magnetism * dt;
        r.delta[i].x += toward.x * pull;
        r.delta[i].y += toward.y * pull;
        r.delta[i].z += toward.z * pull;
    }
}

bool ParticleGroundTest(ParticleGroupRecord& r, int32_t i) {
    if (r.flags & PARTICLE_FLAG_NOGROUNDTEST) return true;
    Point3D& p = r.coord[i];
    Vector3D& v = r.delta[i];
    const float h = GetTerrainHeightAt(p.x, p.z);
    if (p.y >= h + kGroundClearance) return true;
    if (!(r.flags & PARTICLE_FLAG_BOUNCE)) return false;
    if (v.y < 0) {
        p.y = h + kGroundClearance;
        // A fall of -100 comes back as 40, or as 16 with PARTICLE_FLAG_LOWBOUNCE. The sideways
        // push from the slope is a one-time change for the bounce, so it isn't scaled by the frame
        // time.
        v.y *= -0.4f;
        v.x += gRecentTerrainNormal.x * 300.0f;
        v.z += gRecentTerrainNormal.z * 300.0f;
        if (r.flags & PARTICLE_FLAG_LOWBOUNCE) {
            v.y *= 0.4f;
            v.x *= 5;
            v.z *= 5;
        }
    }
    return true;
}

// The group's quads as triangles in the vertex array's order, joining a run
// with the groups before it that share its texture and blending.
void BatchGroup(const ParticleGroupRecord& r, const MOVertexArrayData& d) {
    const BatchLook look = {d.materials[0], GL_TRIANGLES, true, true, r.srcBlend, r.dstBlend, false};
    BatchVertex v[6];
    // Two triangles make one quad: k / 3 picks the triangle and k % 3 its corner, so k = 4 reads
    // corner 1 of triangle t + 1.
    for (int32_t t = 0; t < d.numTriangles; t += 2) {
        for (int k = 0; k < 6; k++) {
            const uint32_t i = d.triangles[t + k / 3].vertexIndices[k % 3];
            const Point3D& q = d.points[i];
            v[k] = {q.x, q.y, q.z, d.uvs[0][i].u, d.uvs[0][i].v, d.colorsByte[i]};
        }
        BatchVertices(look, v, 6);
    }
}

}  // namespace

void InitParticleSystem() {
    GAME_ASSERT(!gParticleGroupPool);
    gParticleGroupPool = Pool_New(MAX_PARTICLE_GROUPS);
    for (int g = 0; g < MAX_PARTICLE_GROUPS; g++) {
        ParticleGroupRecord& r = gParticleGroups[g];
        GAME_ASSERT_MESSAGE(r.geometryObj == nullptr, "gParticleGroups[g].geometryObj == NULL");
        r.pool = Pool_New(MAX_PARTICLES_IN_GROUP);
        r.geometryObj = NewEffectGeometry(MAX_PARTICLES_IN_GROUP * 4, MAX_PARTICLES_IN_GROUP * 2, false);
        FillConstantGeometry(r.geometryObj->objectData);
    }
    ObjNode* obj = MakeCustomDrawObject(3603, DrawParticleGroup, MoveParticleGroups);
    obj->StatusBits |= STATUS_BIT_NO_FOG | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_WRITE;
}

void DisposeParticleSystem() {
    if (!gParticleGroupPool) return;
    for (ParticleGroupRecord& r : gParticleGroups) {
        DisposeEffectGeometry(&r.geometryObj);
        if (r.pool) Pool_Free(r.pool);
        r.pool = nullptr;
    }
    Pool_Free(gParticleGroupPool);
    gParticleGroupPool = nullptr;
}

// Opens an empty group, or returns -1 when the system is down or the slots are used up.
// MoveParticleGroups gives back a group it finds empty, so particles have to be added before its
// next run.
int16_t NewParticleGroup(const ParticleGroupDefinition* def) {
    if (!gParticleGroupPool) return -1;
    const int32_t g = Pool_AllocateIndex(gParticleGroupPool);
    if (g < 0) return -1;
    GAME_ASSERT(g < MAX_PARTICLE_GROUPS);
    ParticleGroupRecord& r = gParticleGroups[g];
    Pool_Reset(r.pool);
    r.magicNum = def->magicNum;
    r.type = def->type;
    r.flags = def->flags;
    r.particleTextureNum = def->particleTextureNum;
    r.gravity = def->gravity;
    r.magnetism = def->magnetism;
    r.baseScale = def->baseScale;
    r.decayRate = def->decayRate;
    r.fadeRate = def->fadeRate;
    r.srcBlend = def->srcBlend;
    r.dstBlend = def->dstBlend;
    // A group with PARTICLE_FLAG_DIEABOVEWATER needs its own height written here by its maker
    // afterwards; until then its particles die above y = 0.
    r.dieAboveWaterY = 0;
    MOVertexArrayData& d = r.geometryObj->objectData;
    d.materials[0] = GetParticleSpriteMaterial(def->particleTextureNum);
    d.numMaterials = d.materials[0] ? 1 : 0;
    d.numPoints = 0;
    d.numTriangles = 0;
    return int16_t(g);
}

// Returns true on failure, when the group isn't in use or is full, and false once the particle is
// in. Position and speed are copied, so the caller's variables need not outlive the call.
bool AddParticleToGroup(const ParticleDefinition* def) {
    const int32_t g = def->groupNum;
    if (!GroupInUse(g)) return true;
    ParticleGroupRecord& r = gParticleGroups[g];
    const int32_t i = Pool_AllocateIndex(r.pool);
    if (i < 0) return true;
    GAME_ASSERT(def->where && def->delta);
    r.coord[i] = *def->where;
    r.delta[i] = *def->delta;
    r.scale[i] = def->scale;
    r.rotZ[i] = def->rotZ;
    r.rotDZ[i] = def->rotDZ;
    r.alpha[i] = def->alpha;
    return false;
}

// Slots are reused, so an index alone can't show that a group is still the caller's; the magic
// number tells it from a newer group in the same slot.
bool VerifyParticleGroup(int32_t group, uint32_t magicNum) {
    return GroupInUse(group) && uint32_t(gParticleGroups[group].magicNum) == magicNum;
}

int32_t KeptOrNewParticleGroup(int32_t* group, uint32_t* magic, ParticleGroupDefinition def) {
    // Magic 0 is never an owner's: the one-shot effects use it, and a fresh
    // object's scratch pair (0, 0) must not claim their group 0.
    if (*magic != 0 && VerifyParticleGroup(*group, *magic)) return *group;
    do {
        *magic = RandomLong();
    } while (*magic == 0);
    // def is passed by value, so the caller's definition keeps its own magicNum. If no slot is
    // free, the -1 written to *group fails the check at the top next time, and a group is tried
    // for again.
    def.magicNum = int32_t(*magic);
    *group = NewParticleGroup(&def);
    return *group;
}

void MoveParticleGroups(ObjNode* theNode) {
    if (!gParticleGroupPool) return;
    const float dt = gSecondsPerFrame;
    for (int32_t g = Pool_First(gParticleGroupPool); g >= 0;) {
        // Fetched before the group can be released below, so the walk doesn't depend on a slot
        // that was just given back. The particle loop does the same.
        const int32_t nextGroup = Pool_Next(gParticleGroupPool, g);
        GAME_ASSERT_MESSAGE(Pool_IsUsed(gParticleGroupPool, g), "Pool_IsUsed(gParticleGroupPool, g)");
        ParticleGroupRecord& r = gParticleGroups[g];
        const bool magnetic = r.type == PARTICLE_TYPE_MAGNETIC;
        // Has to run before the first particle moves. gPairStrength is shared by all groups, so
        // its contents hold just for this group's turn.
        if (magnetic) CalcPairStrengths(r);
        for (int32_t i = Pool_First(r.pool); i >= 0;) {
            const int32_t next = Pool_Next(r.pool, i);
            r.delta[i].y -= r.gravity * dt;
            r.rotZ[i] += r.rotDZ[i] * dt;
            if (magnetic) ApplyMagnetism(r, i, dt);
            r.coord[i].x += r.delta[i].x * dt;
            r.coord[i].y += r.delta[i].y * dt;
            r.coord[i].z += r.delta[i].z * dt;

            bool alive = !((r.flags & PARTICLE_FLAG_DIEABOVEWATER) && r.coord[i].y > r.dieAboveWaterY);
            if (alive) alive = ParticleGroundTest(r, i);
            if (alive) {
                r.scale[i] -= r.decayRate * dt;
                if (r.scale[i] <= 0) {
                    alive = false;
                } else {
                    r.alpha[i] -= r.fadeRate * dt;
                    if (r.alpha[i] <= 0) alive = false;
                }
            }
            if (!alive) Pool_ReleaseIndex(r.pool, i);
            i = next;
        }
        // An owner still holding this index will now fail VerifyParticleGroup, which is how it
        // learns that the group is gone.
        if (Pool_Empty(r.pool)) Pool_ReleaseIndex(gParticleGroupPool, g);
        g = nextGroup;
    }
    ShowEffectObject(theNode, !Pool_Empty(gParticleGroupPool));
}

void DrawParticleGroup(ObjNode*) {
    if (!gParticleGroupPool || Pool_Empty(gParticleGroupPool)) return;
    OGL_PushState();
    OGL_Enable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    for (int32_t g = Pool_First(gParticleGroupPool); g >= 0; g = Pool_Next(gParticleGroupPool, g)) {
        GAME_ASSERT_MESSAGE(Pool_IsUsed(gParticleGroupPool, g), "Pool_IsUsed(gParticleGroupPool, g)");
        ParticleGroupRecord& r = gParticleGroups[g];
        MOVertexArrayData& d = r.geometryObj->objectData;
        const bool eachFaces = r.flags & PARTICLE_FLAG_FACECAMERA;
        Matrix4x4 facing;
        bool haveFacing = false;
        int32_t p = 0;
        BoundingBox box = {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, 0};
        for (int32_t i = Pool_First(r.pool); i >= 0; i = Pool_Next(r.pool, i)) {
            const float s = r.baseScale * r.scale[i];
            const Point3D corners[4] = {{-s, s, 0}, {-s, -s, 0}, {s, -s, 0}, {s, s, 0}};
            // With PARTICLE_FLAG_FACECAMERA the matrix is worked out for each particle. Otherwise
            // the first particle's rotation serves the whole group, and just the translation in
            // elements 12 to 14 is replaced.
            if (eachFaces || !haveFacing) {
                SetAlignmentMatrixAtPoint(&facing, &gGameView.cameraUp, &r.coord[i], &gGameView.cameraFrom);
                haveFacing = true;
            } else {
                facing.value[12] = r.coord[i].x;
                facing.value[13] = r.coord[i].y;
                facing.value[14] = r.coord[i].z;
            }
            Matrix4x4 m = facing;
            if (r.rotZ[i] != 0) {
                Matrix4x4 turn;
                SetMatrixRotateZ(&turn, r.rotZ[i]);
                // The turn comes first, so the quad spins in its own plane before it is faced to
                // the camera and put in place.
                MatrixMultiply(&turn, &facing, &m);
            }
            TransformPoints3D(corners, &m, &d.points[p], 4);
            // Clamped because a definition may start alpha above 1, which wouldn't fit in a byte.
            // An alpha of 0.5 gives 127.
            const uint8_t a = uint8_t(std::fmin(std::fmax(r.alpha[i], 0.0f), 1.0f) * 255);
            for (int c = 0; c < 4; c++) {
                d.colorsByte[p + c] = {255, 255, 255, a};
                const Point3D& q = d.points[p + c];
                box.min = {std::fmin(box.min.x, q.x), std::fmin(box.min.y, q.y), std::fmin(box.min.z, q.z)};
                box.max = {std::fmax(box.max.x, q.x), std::fmax(box.max.y, q.y), std::fmax(box.max.z, q.z)};
            }
            p += 4;
        }
        d.numPoints = p;
        d.numTriangles = p / 2;
        d.bBox = box;
        if (p == 0 || !IsBBoxVisible(&d.bBox, nullptr)) continue;
        if (d.numMaterials == 1 && d.materials[0] && !(d.materials[0]->objectData.flags & MO_MATERIAL_SPHEREMAP)) {
            BatchGroup(r, d);
        } else {
            // Groups batched so far must be drawn before this one changes the blending and draws
            // directly, or the groups would come out in a different order.
            FlushBatch();
            OGL_BlendFunc(r.srcBlend, r.dstBlend);
            MO_DrawObject(r.geometryObj);
        }
    }
    FlushBatch();
    OGL_PopState();
}

bool ParticleHitObject(const ObjNode* theNode, uint32_t flagMask) {
    if (!gParticleGroupPool || !theNode) return false;
    for (int32_t g = Pool_First(gParticleGroupPool); g >= 0; g = Pool_Next(gParticleGroupPool, g)) {
        const ParticleGroupRecord& r = gParticleGroups[g];
        if (flagMask && !(r.flags & flagMask)) continue;
        for (int32_t i = Pool_First(r.pool); i >= 0; i = Pool_Next(r.pool, i)) {
            // Faded particles are still drawn for a while but no longer count as a touch.
            if (r.alpha[i] < kBurningAlpha) continue;
            const Point3D& c = r.coord[i];
            if (CollideBoxWithObject(c.y + kTouchReach, c.y - kTouchReach, c.x - kTouchReach, c.x + kTouchReach,
                                     c.z + kTouchReach, c.z - kTouchReach, theNode))
                return true;
        }
    }
    return false;
}
