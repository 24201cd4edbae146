/*
 * Breaks the meshes of an object and its chained children into single triangles that fly, spin,
 * shrink and die. ExplodeGeometry finds the meshes, brings their corners into world space and
 * fills one slot of gShardPool per triangle, copying the object's colour so the shard no longer
 * needs the object. MoveShards then advances the live shards and rebuilds their matrices, which
 * DrawShards uses to place them. InitShardSystem must come before the first explosion, and a full
 * pool cuts an explosion short without an error.
 */
#include "engine/view/shards.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "engine/view/effects_internal.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "framework/core/random.h"
#include "world/terrain.h"

Pool* gShardPool = nullptr;
ShardRecord gShards[MAX_SHARDS];

namespace {

// What one ExplodeGeometry call hands down to every mesh it shatters.
struct Explosion {
    const ObjNode* object;
    float force;
    uint8_t flags;
    // Step between the triangles that become shards: 1 takes them all, 3 takes triangles 0, 3, 6
    // and so on.
    int density;
    float decaySpeed;
    Point3D centre;
    Matrix4x4 matrix;  // the running transform of the display-object walk
};

// Fills shards from one mesh; false once the pool is full.
bool ExplodeVertexArray(Explosion& e, const MOVertexArrayData* mesh, MOMaterialObject* material) {
    GAME_ASSERT(gShardPool);
    if (mesh->numTriangles <= 0 || !mesh->triangles || !mesh->points) return true;
    const bool hasUVs = mesh->uvs[0] != nullptr;
    // A material handed in wins over the mesh's own. It may still be null after this, and
    // DrawShards then uses plain colour.
    if (!material && mesh->numMaterials > 0) material = mesh->materials[0];

    for (int32_t t = 0; t < mesh->numTriangles; t += e.density) {
        const MOTriangleIndices& tri = mesh->triangles[t];
        bool legal = true;
        // A triangle with an index past the points is skipped before a slot is taken, so no slot
        // is lost on it.
        for (uint32_t v : tri.vertexIndices) legal = legal && v < uint32_t(mesh->numPoints);
        if (!legal) continue;

        const int32_t i = Pool_AllocateIndex(gShardPool);
        if (i < 0) return false;
        GAME_ASSERT(i < MAX_SHARDS);
        ShardRecord& s = gShards[i];

        Point3D corners[3];
        for (int k = 0; k < 3; k++) TransformPoint3D(&mesh->points[tri.vertexIndices[k]], &e.matrix, &corners[k]);
        // The corners are stored relative to their centre, so that the shard spins about itself.
        // Corners at x = 0, 3 and 6 give a centre near 3 and offsets of about -3, 0 and 3.
        const Point3D c = {(corners[0].x + corners[1].x + corners[2].x) * 0.3333f,
                           (corners[0].y + corners[1].y + corners[2].y) * 0.3333f,
                           (corners[0].z + corners[1].z + corners[2].z) * 0.3333f};
        for (int k = 0; k < 3; k++) {
            s.points[k] = {corners[k].x - c.x, corners[k].y - c.y, corners[k].z - c.z};
            s.uvs[k] = hasUVs ? mesh->uvs[0][tri.vertexIndices[k]] : TexCoord{0, 0};
        }
        s.material = material;
        s.colorFilter = e.object->ColorFilter;
        s.glow = e.object->StatusBits & STATUS_BIT_ADDITIVE;
        s.coord = c;
        s.rotX = s.rotY = s.rotZ = 0;
        s.scale = 1;

        if (e.flags & SHARD_FLAG_FROMCENTER) {
            const float dx = c.x - e.centre.x, dy = c.y - e.centre.y, dz = c.z - e.centre.z;
            // A triangle right at the centre has no outward direction, so it gets no speed instead
            // of a normalized near-zero vector.
            if (std::fabs(dx) < EPS && std::fabs(dy) < EPS && std::fabs(dz) < EPS) {
                s.delta = {0, 0, 0};
            } else {
                NormalizeVectorXYZ(dx, dy, dz, &s.delta);
                s.delta = {s.delta.x * e.force, s.delta.y * e.force, s.delta.z * e.force};
            }
        } else {
            s.delta = {RandomFloatSigned() * e.force, RandomFloatSigned() * e.force, RandomFloatSigned() * e.force};
        }
        // Force 200 adds 300 upward, which takes a shard without SHARD_FLAG_HEAVY one second of
        // gravity in MoveShards to lose.
        if (e.flags & SHARD_FLAG_LIFT) s.delta.y += e.force * 1.5f;

        s.rotDX = RandomFloatSigned() * e.force * 0.008f;
        s.rotDY = RandomFloatSigned() * e.force * 0.008f;
        s.rotDZ = RandomFloatSigned() * e.force * 0.008f;
        s.flags = e.flags;
        s.decaySpeed = e.decaySpeed;
        // Holds until MoveShards builds the real matrix, which has to happen before the shard is
        // drawn, as its corners are relative to its own centre.
        SetMatrixIdentity(&s.matrix);
    }
    return true;
}

// Walks the display objects with a running transform. A matrix object changes it for what follows
// in the same group, and the group puts it back on leaving, so the group's siblings aren't
// affected. False means the pool is full and ends the walk.
bool ExplodeGeometry_Recurse(Explosion& e, MetaObjectPtr object) {
    const MetaObjectHeader* objHead = static_cast<const MetaObjectHeader*>(object);
    GAME_ASSERT(objHead->cookie == MO_COOKIE);
    switch (objHead->type) {
        case MO_TYPE_GROUP: {
            const MOGroupData& g = static_cast<const MOGroupObject*>(object)->objectData;
            const Matrix4x4 saved = e.matrix;
            bool room = true;
            for (int i = 0; room && i < g.numObjectsInGroup && i < MO_MAX_ITEMS_IN_GROUP; i++)
                room = ExplodeGeometry_Recurse(e, g.objects[i]);
            e.matrix = saved;
            return room;
        }
        case MO_TYPE_MATRIX: {
            // Copied first, since the product is written to e.matrix, which is also one of its
            // inputs.
            const Matrix4x4 running = e.matrix;
            MatrixMultiply(&static_cast<const MOMatrixObject*>(object)->matrix, &running, &e.matrix);
            return true;
        }
        case MO_TYPE_VERTEXARRAY:
            return ExplodeVertexArray(e, &static_cast<const MOVertexArrayObject*>(object)->objectData, nullptr);
        default:
            return true;
    }
}

// A skeleton's skinned meshes are already in world space.
bool ExplodeSkeleton(Explosion& e, ObjNode* theNode) {
    const int32_t type = theNode->Type;
    if (!theNode->Skeleton || type < 0 || type >= MAX_SKELETON_TYPES || !gLocalTriMeshesOfSkelType ||
        !gLocalTriMeshesOfSkelType[type])
        return true;
    // The meshes are kept per skeleton type, not per object, so they're brought up to date for
    // this object just before they are read.
    UpdateSkinnedGeometry(theNode);
    const int n = std::min<int>(gNumLocalTriMeshesOfSkelType[type], MAX_DECOMPOSED_TRIMESHES);
    for (int m = 0; m < n; m++)
        if (!ExplodeVertexArray(e, &gLocalTriMeshesOfSkelType[type][m], theNode->Skeleton->textureOverride[m]))
            return false;
    return true;
}

}  // namespace

void InitShardSystem() {
    GAME_ASSERT(!gShardPool);
    gShardPool = Pool_New(MAX_SHARDS);
    ObjNode* obj = MakeCustomDrawObject(3600, DrawShards, MoveShards);
    // Two-sided because a spinning shard shows its back, and unlit because DrawShards sends no
    // normals.
    obj->StatusBits |= STATUS_BIT_NO_LIGHTING | STATUS_BIT_TWO_SIDED;
}

void DisposeShardSystem() {
    if (gShardPool) Pool_Free(gShardPool);
    gShardPool = nullptr;
}

void ExplodeGeometry(ObjNode* theNode, float boomForce, uint8_t flags, int density, float decaySpeed) {
    // A density below 1 would never step through the triangles.
    if (density < 1) density = 1;
    // Bounds the walk, should the ChainChild links ever form a loop.
    int visited = 0;
    for (ObjNode* obj = theNode; obj && visited <= MAX_OBJECTS; obj = obj->ChainChild, visited++) {
        Explosion e = {obj, boomForce, flags, density, decaySpeed, {}, {}};
        SetMatrixIdentity(&e.matrix);
        // The middle of the bounding box, moved to the object's position: with Coord.y 100 and a
        // box from -20 to 60, centre.y is 120.
        if (flags & SHARD_FLAG_FROMCENTER)
            e.centre = {obj->Coord.x + (obj->BBox.min.x + obj->BBox.max.x) * 0.5f,
                        obj->Coord.y + (obj->BBox.min.y + obj->BBox.max.y) * 0.5f,
                        obj->Coord.z + (obj->BBox.min.z + obj->BBox.max.z) * 0.5f};
        const bool room = obj->Genre == SKELETON_GENRE ? ExplodeSkeleton(e, obj)
                          : obj->BaseGroup             ? ExplodeGeometry_Recurse(e, obj->BaseGroup)
                                                       : true;
        // A full pool ends the whole explosion; shards already made stay and fly on.
        if (!room) return;
    }
}

void MoveShards(ObjNode* theNode) {
    if (!gShardPool) return;
    ShowEffectObject(theNode, !Pool_Empty(gShardPool));
    if (Pool_Empty(gShardPool)) return;
    const float dt = gSecondsPerFrame;
    for (int32_t i = Pool_First(gShardPool); i >= 0;) {
        const int32_t next = Pool_Next(gShardPool, i);
        ShardRecord& s = gShards[i];
        s.rotX += s.rotDX * dt;
        s.rotY += s.rotDY * dt;
        s.rotZ += s.rotDZ * dt;
        s.delta.y -= ((s.flags & SHARD_FLAG_HEAVY) ? 1000.0f : 300.0f) * dt;
        s.coord.x += s.delta.x * dt;
        s.coord.y += s.delta.y * dt;
        s.coord.z += s.delta.z * dt;

        bool alive = true;
        const float ground = GetTerrainHeightAt(s.coord.x, s.coord.z);
        if (s.coord.y <= ground) {
            if (s.flags & SHARD_FLAG_BOUNCE) {
                s.coord.y = ground;
                s.delta.y *= -0.5f;
                s.delta.x *= 0.9f;
                s.delta.z *= 0.9f;
            } else {
                alive = false;
            }
        }
        if (alive) {
            // From scale 1, a decaySpeed of 0.5 lasts 2 seconds. Shrinking is the only death for a
            // shard with SHARD_FLAG_BOUNCE, so a decaySpeed of 0 would hold its slot until
            // DisposeShardSystem.
            s.scale -= s.decaySpeed * dt;
            alive = s.scale > 0;
        }
        if (!alive) {
            Pool_ReleaseIndex(gShardPool, i);
        } else {
            Matrix4x4 scale, rotate;
            SetMatrixScale(&scale, s.scale, s.scale, s.scale);
            SetMatrixRotateXYZ(&rotate, s.rotX, s.rotY, s.rotZ);
            // Scale, then rotation; the translation is written straight into elements 12 to 14, so
            // that neither of them acts on it.
            MatrixMultiply(&scale, &rotate, &s.matrix);
            s.matrix.value[12] = s.coord.x;
            s.matrix.value[13] = s.coord.y;
            s.matrix.value[14] = s.coord.z;
        }
        i = next;
    }
    ShowEffectObject(theNode, !Pool_Empty(gShardPool));
}

namespace {

bool DrawnAlike(const ShardRecord& a, const ShardRecord& b) {
    return a.material == b.material && a.glow == b.glow && a.colorFilter.r == b.colorFilter.r &&
           a.colorFilter.g == b.colorFilter.g && a.colorFilter.b == b.colorFilter.b &&
           a.colorFilter.a == b.colorFilter.a;
}

}  // namespace

// Shards that look alike and follow each other share one state change and one
// batch of triangles, placed here rather than by the modelview matrix: a
// burst of bottles is thousands of shards, and a draw of its own for each made
// the software renderer hold tens of megabytes long after they were gone.
void DrawShards(ObjNode*) {
    if (!gShardPool || Pool_Empty(gShardPool)) return;
    const ShardRecord* batch = nullptr;
    for (int32_t i = Pool_First(gShardPool); i >= 0; i = Pool_Next(gShardPool, i)) {
        const ShardRecord& s = gShards[i];
        if (!batch || !DrawnAlike(*batch, s)) {
            // The open run must be closed first, because OpenGL doesn't allow state changes like
            // those below between glBegin and glEnd.
            if (batch) glEnd();
            batch = &s;
            gDrawColorFilter = {s.colorFilter.r, s.colorFilter.g, s.colorFilter.b};
            gDrawTransparency = s.colorFilter.a;
            OGL_BlendFunc(GL_SRC_ALPHA, s.glow ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (s.material) {
                MO_DrawMaterial(s.material);
            } else {
                OGL_Disable(GL_TEXTURE_2D);
                glColor4f(s.colorFilter.r, s.colorFilter.g, s.colorFilter.b, s.colorFilter.a);
                if (s.colorFilter.a < 1) OGL_Enable(GL_BLEND);
            }
            glBegin(GL_TRIANGLES);
        }
        for (int k = 0; k < 3; k++) {
            Point3D corner;
            TransformPoint3D(&s.points[k], &s.matrix, &corner);
            glTexCoord2f(s.uvs[k].u, s.uvs[k].v);
            glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    if (batch) glEnd();
    // Put back so that whatever is drawn next doesn't take on the last shard's colour and
    // blending.
    gDrawColorFilter = {1, 1, 1};
    gDrawTransparency = 1;
    OGL_BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
