/*
 * Runs bursts of small square pieces that spin, fall, bounce, shrink and fade. A caller opens a
 * group with NewConfettiGroup and fills it with AddConfettiParticle; MoveConfettiGroups then
 * advances the pieces each frame and DrawConfettiGroups rebuilds their vertices from the same
 * records. Groups sit in a fixed table whose slots one pool hands out, and each group has its own
 * pool for its pieces. InitConfettiManager must run first, since it creates the pools, the vertex
 * arrays and the object that carries the move and draw calls. A group left without pieces is
 * released at the next move, so it must be filled before then.
 */
#include <cmath>

#include "engine/view/effects_internal.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/view/particles.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "world/terrain.h"

Pool* gConfettiGroupPool = nullptr;
ConfettiGroupRecord gConfettiGroups[MAX_CONFETTI_GROUPS];

namespace {

constexpr int kPointsPerPiece = 8;
constexpr int kTrianglesPerPiece = 4;
constexpr float kGroundClearance = 10;
// Up to this many points a group is drawn without a view test.
constexpr int kAlwaysDrawnPoints = 16;

// Also false before initialisation and for numbers outside the table, so callers may pass -1 or an
// old group number.
bool GroupInUse(int32_t g) {
    return gConfettiGroupPool && g >= 0 && g < MAX_CONFETTI_GROUPS && Pool_IsUsed(gConfettiGroupPool, g);
}

// Two squares per piece, front and back, with the same UVs.
void FillConstantGeometry(MOVertexArrayData& d) {
    static const TexCoord uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int p = 0; p < MAX_CONFETTI_IN_GROUP; p++) {
        const uint32_t base = uint32_t(p * kPointsPerPiece);
        // Corners 0-3 and 4-7 take the same four UVs, as c & 3 maps corner 5 to entry 1.
        for (int c = 0; c < kPointsPerPiece; c++) d.uvs[0][base + c] = uv[c & 3];
        MOTriangleIndices* t = &d.triangles[p * kTrianglesPerPiece];
        t[0] = {{base + 0, base + 1, base + 2}};
        t[1] = {{base + 0, base + 2, base + 3}};
        t[2] = {{base + 4, base + 5, base + 6}};
        t[3] = {{base + 4, base + 6, base + 7}};
    }
}

// Ground contact of one piece; false when it is to be freed.
bool ConfettiGroundTest(ConfettiGroupRecord& g, int i) {
    if (g.flags & PARTICLE_FLAG_NOGROUNDTEST) return true;
    Point3D& p = g.coord[i];
    Vector3D& v = g.delta[i];
    float h = GetTerrainHeightAt(p.x, p.z);
    // A height of exactly -10000 is not used as ground; the piece is tested against 0 instead.
    if (h == -10000.0f) h = 0;
    if (p.y >= h + kGroundClearance) return true;
    if (!(g.flags & PARTICLE_FLAG_BOUNCE)) return false;
    // Only a falling piece is turned round. One already rising below the clearance height is left
    // alone, so it is not reversed again on the next frame.
    if (v.y < 0) {
        p.y = h + kGroundClearance;
        // Keeps 40% of the speed, turned upwards: -100 becomes 40, and the low bounce below cuts
        // that to 16 while multiplying the sideways speed by 5.
        v.y *= -0.4f;
        // The slope pushes the piece sideways: a normal with x = 0.5 adds 150, while level ground
        // adds nothing.
        v.x += gRecentTerrainNormal.x * 300.0f;
        v.z += gRecentTerrainNormal.z * 300.0f;
        if (g.flags & PARTICLE_FLAG_LOWBOUNCE) {
            v.y *= 0.4f;
            v.x *= 5;
            v.z *= 5;
        }
    }
    return true;
}

}  // namespace

// Must not run twice without DisposeConfettiManager between, as the assertions demand a null pool
// and null geometry pointers.
void InitConfettiManager() {
    GAME_ASSERT(!gConfettiGroupPool);
    gConfettiGroupPool = Pool_New(MAX_CONFETTI_GROUPS);
    for (int g = 0; g < MAX_CONFETTI_GROUPS; g++) {
        ConfettiGroupRecord& r = gConfettiGroups[g];
        GAME_ASSERT_MESSAGE(r.geometryObj == nullptr, "gConfettiGroups[g].geometryObj == NULL");
        r.pool = Pool_New(MAX_CONFETTI_IN_GROUP);
        r.geometryObj = NewEffectGeometry(MAX_CONFETTI_IN_GROUP * kPointsPerPiece,
                                          MAX_CONFETTI_IN_GROUP * kTrianglesPerPiece, true);
        // UVs and triangles never change afterwards, so they are written once here and the draw
        // fills in only points, normals and colours.
        FillConstantGeometry(r.geometryObj->objectData);
    }
    MakeCustomDrawObject(3601, DrawConfettiGroups, MoveConfettiGroups);
}

// Does nothing when the manager is not set up. Every pointer is cleared, which lets
// InitConfettiManager run again for the next level.
void DisposeConfettiManager() {
    if (!gConfettiGroupPool) return;
    for (ConfettiGroupRecord& r : gConfettiGroups) {
        DisposeEffectGeometry(&r.geometryObj);
        if (r.pool) Pool_Free(r.pool);
        r.pool = nullptr;
    }
    Pool_Free(gConfettiGroupPool);
    gConfettiGroupPool = nullptr;
}

// Returns the group number, or -1 when the manager is not set up or all groups are taken. The
// definition's values are copied, so it may be a local of the caller.
int16_t NewConfettiGroup(const ConfettiGroupDefinition* def) {
    if (!gConfettiGroupPool) return -1;
    const int32_t g = Pool_AllocateIndex(gConfettiGroupPool);
    if (g < 0) return -1;
    GAME_ASSERT(g < MAX_CONFETTI_GROUPS);
    ConfettiGroupRecord& r = gConfettiGroups[g];
    Pool_Reset(r.pool);
    r.magicNum = def->magicNum;
    r.flags = def->flags;
    r.textureNum = def->textureNum;
    r.gravity = def->gravity;
    r.baseScale = def->baseScale;
    r.decayRate = def->decayRate;
    r.fadeRate = def->fadeRate;
    MOVertexArrayData& d = r.geometryObj->objectData;
    d.materials[0] = GetParticleSpriteMaterial(def->textureNum);
    // Without a sprite the material count is 0, so the stale or null entry in materials[0] is not
    // counted.
    d.numMaterials = d.materials[0] ? 1 : 0;
    d.numPoints = 0;
    d.numTriangles = 0;
    return int16_t(g);
}

// Returns true when the piece was refused, because the group is not in use or is full, and false
// when it was added. The position and velocity are copied from the pointers.
bool AddConfettiParticle(const ConfettiDefinition* def) {
    const int32_t g = def->groupNum;
    if (!GroupInUse(g)) return true;
    ConfettiGroupRecord& r = gConfettiGroups[g];
    const int32_t i = Pool_AllocateIndex(r.pool);
    if (i < 0) return true;
    GAME_ASSERT(def->where && def->delta);
    r.fadeDelay[i] = def->fadeDelay;
    r.alpha[i] = def->alpha;
    r.scale[i] = def->scale;
    r.rotation[i] = {def->rotX, def->rotY, def->rotZ};
    r.rotationDelta[i] = {def->rotDX, def->rotDY, def->rotDZ};
    r.coord[i] = *def->where;
    r.delta[i] = *def->delta;
    return false;
}

// A group number can be reused after its group ends, so a holder must also match the magic number
// it gave when creating the group.
bool VerifyConfettiGroup(int32_t group, uint32_t magicNum) {
    return GroupInUse(group) && uint32_t(gConfettiGroups[group].magicNum) == magicNum;
}

void MoveConfettiGroups(ObjNode* theNode) {
    if (!gConfettiGroupPool) return;
    const float dt = gSecondsPerFrame;
    for (int32_t g = Pool_First(gConfettiGroupPool); g >= 0;) {
        // The successor is read before the group can be released below; the piece loop does the
        // same with its own pool.
        const int32_t nextGroup = Pool_Next(gConfettiGroupPool, g);
        GAME_ASSERT_MESSAGE(Pool_IsUsed(gConfettiGroupPool, g), "Pool_IsUsed(gConfettiGroupPool, g)");
        ConfettiGroupRecord& r = gConfettiGroups[g];
        for (int32_t i = Pool_First(r.pool); i >= 0;) {
            const int32_t next = Pool_Next(r.pool, i);
            r.rotation[i].x += r.rotationDelta[i].x * dt;
            r.rotation[i].y += r.rotationDelta[i].y * dt;
            r.rotation[i].z += r.rotationDelta[i].z * dt;
            r.coord[i].x += r.delta[i].x * dt;
            r.coord[i].z += r.delta[i].z * dt;
            // Gravity changes the speed before the height is advanced, so the new speed already
            // counts in this frame.
            r.delta[i].y -= r.gravity * dt;
            r.coord[i].y += r.delta[i].y * dt;

            bool alive = ConfettiGroundTest(r, i);
            if (alive) {
                // A negative decayRate makes the piece grow, and then only fading or the ground
                // can end it.
                r.scale[i] -= r.decayRate * dt;
                if (r.scale[i] <= 0) {
                    alive = false;
                } else {
                    // Fading starts once the delay has run out: with alpha 1 and a fadeRate of 1.5
                    // the piece lasts about 0.67 seconds more.
                    r.fadeDelay[i] -= dt;
                    if (r.fadeDelay[i] <= 0) {
                        r.alpha[i] -= r.fadeRate * dt;
                        if (r.alpha[i] <= 0) alive = false;
                    }
                }
            }
            if (!alive) Pool_ReleaseIndex(r.pool, i);
            i = next;
        }
        if (Pool_Empty(r.pool)) Pool_ReleaseIndex(gConfettiGroupPool, g);
        g = nextGroup;
    }
    ShowEffectObject(theNode, !Pool_Empty(gConfettiGroupPool));
}

void DrawConfettiGroups(ObjNode*) {
    if (!gConfettiGroupPool || Pool_Empty(gConfettiGroupPool)) return;
    OGL_PushState();
    glColor4f(1, 1, 1, 1);
    for (int32_t g = Pool_First(gConfettiGroupPool); g >= 0; g = Pool_Next(gConfettiGroupPool, g)) {
        GAME_ASSERT_MESSAGE(Pool_IsUsed(gConfettiGroupPool, g), "Pool_IsUsed(gConfettiGroupPool, g)");
        ConfettiGroupRecord& r = gConfettiGroups[g];
        MOVertexArrayData& d = r.geometryObj->objectData;
        int32_t p = 0;
        // Starts inside out, so the first point sets both the minimum and the maximum.
        BoundingBox box = {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, 0};
        for (int32_t i = Pool_First(r.pool); i >= 0; i = Pool_Next(r.pool, i)) {
            const float s = r.baseScale * r.scale[i];
            // The second square lists its corners in the opposite winding, so the two faces get
            // opposite normals.
            const Point3D corners[kPointsPerPiece] = {{s, s, 0},   {s, -s, 0}, {-s, -s, 0}, {-s, s, 0},
                                                      {-s, s, 0}, {-s, -s, 0}, {s, -s, 0},  {s, s, 0}};
            Matrix4x4 m;
            SetMatrixRotateXYZ(&m, r.rotation[i].x, r.rotation[i].y, r.rotation[i].z);
            m.value[12] = r.coord[i].x;
            m.value[13] = r.coord[i].y;
            m.value[14] = r.coord[i].z;
            TransformPoints3D(corners, &m, &d.points[p], kPointsPerPiece);

            // Clamped first because alpha may start above 1, and a value over 255 would not fit
            // the byte. An alpha of 0.5 gives 127.
            const uint8_t a = uint8_t(std::fmin(std::fmax(r.alpha[i], 0.0f), 1.0f) * 255);
            for (int c = 0; c < kPointsPerPiece; c++) {
                d.colorsByte[p + c] = {255, 255, 255, a};
                const Point3D& q = d.points[p + c];
                box.min = {std::fmin(box.min.x, q.x), std::fmin(box.min.y, q.y), std::fmin(box.min.z, q.z)};
                box.max = {std::fmax(box.max.x, q.x), std::fmax(box.max.y, q.y), std::fmax(box.max.z, q.z)};
            }
            // Each triangle's face normal on its three corners.
            for (int t = 0; t < kTrianglesPerPiece; t++) {
                // Live pieces are packed from the start of the arrays whatever their pool index,
                // so the triangles are found by output position: p = 16 is the third piece, whose
                // triangles start at 8.
                const MOTriangleIndices& tri = d.triangles[p / kPointsPerPiece * kTrianglesPerPiece + t];
                const Point3D& v0 = d.points[tri.vertexIndices[0]];
                const Point3D& v1 = d.points[tri.vertexIndices[1]];
                const Point3D& v2 = d.points[tri.vertexIndices[2]];
                const Vector3D e1 = {v1.x - v0.x, v1.y - v0.y, v1.z - v0.z};
                const Vector3D e2 = {v2.x - v0.x, v2.y - v0.y, v2.z - v0.z};
                Vector3D n;
                CrossProductNormalized(&e1, &e2, &n);
                for (uint32_t v : tri.vertexIndices) d.normals[v] = n;
            }
            p += kPointsPerPiece;
        }
        d.numPoints = p;
        // Three live pieces give 24 points and 12 triangles; entries beyond these are left over
        // from earlier frames.
        d.numTriangles = p / kPointsPerPiece * kTrianglesPerPiece;
        d.bBox = box;
        if (p == 0) continue;
        if (p > kAlwaysDrawnPoints && !IsBBoxVisible(&d.bBox, nullptr)) continue;
        MO_DrawObject(r.geometryObj);
    }
    OGL_PopState();
}
