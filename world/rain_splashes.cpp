/*
 * Draws the rain's ground splashes by placing one small model at each live drop. On first use the
 * model is flattened into gSplash, a cache of plain triangles keyed by the model's pointer; later
 * frames scale and move those triangles on the CPU and hand them to the batcher. A model that
 * cannot be flattened, or lit drawing, goes through DrawEachSplash and the GL matrix stack
 * instead. ForgetRainSplashModel has to be called when the model may have changed, since a new one
 * at the same address would pass for the cached one.
 */
#include "world/rain_splashes.h"

#include <SDL_opengl.h>

#include <cmath>

#include "engine/render/draw_batch.h"
#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "world/rain.h"

namespace {

constexpr int kSplashModel = 9;
constexpr int kMaxFlatVertices = 1536;
constexpr int kMaxFlatMeshes = 16;

// One vertex array of the model: its triangles' corners in model space.
struct FlatMesh {
    MOMaterialObject* material;
    bool vertexColors;  // the mesh's own colours, not the material's
    int first, count;
};

struct FlatModel {
    MetaObjectPtr source;  // what was flattened; null when not yet
    bool flat;             // false: the model holds what a run cannot draw
    int numMeshes;
    FlatMesh meshes[kMaxFlatMeshes];
    BatchVertex vertices[kMaxFlatVertices];
    int numVertices;
    Point3D min, max;  // of the vertices
};

FlatModel gSplash = {};

// Appends one vertex array to gSplash, already transformed by matrix. False means the batched path
// cannot reproduce it; entries written by then stay unused, because DrawRainGroundDrops checks
// flat first. An array without triangles adds nothing and still counts as success.
bool FlattenVertexArray(const MOVertexArrayData& d, const Matrix4x4& matrix) {
    if (d.numTriangles <= 0 || !d.triangles || !d.points) return true;
    if (d.numMaterials != 1 || !d.materials[0] || gSplash.numMeshes >= kMaxFlatMeshes) return false;
    MOMaterialObject* material = d.materials[0];
    const uint32_t flags = material->objectData.flags | gDrawMaterialFlags;
    if (flags & MO_MATERIAL_SPHEREMAP) return false;
    if ((flags & MO_MATERIAL_TEXTURED) && !d.uvs[0]) return false;
    // Corners are unrolled, not shared: 100 triangles take 300 vertices whatever numPoints is.
    if (gSplash.numVertices + d.numTriangles * 3 > kMaxFlatVertices) return false;

    // Drawn unlit, a vertex-array draw takes the byte colours; float ones
    // alone are left to it.
    if (!d.colorsByte && d.colorsFloat) return false;
    FlatMesh& mesh = gSplash.meshes[gSplash.numMeshes++];
    mesh.material = material;
    mesh.vertexColors = d.colorsByte != nullptr;
    mesh.first = gSplash.numVertices;
    for (int32_t t = 0; t < d.numTriangles; t++)
        for (uint32_t index : d.triangles[t].vertexIndices) {
            if (index >= uint32_t(d.numPoints)) return false;
            BatchVertex& v = gSplash.vertices[gSplash.numVertices++];
            Point3D p;
            TransformPoint3D(&d.points[index], &matrix, &p);
            // White merely fills the slot when there are no byte colours, since vertexColors is
            // false for such a mesh.
            v = {p.x, p.y, p.z, 0, 0, d.colorsByte ? d.colorsByte[index] : ColorRGBA8{255, 255, 255, 255}};
            if (d.uvs[0]) {
                v.u = d.uvs[0][index].u;
                v.v = d.uvs[0][index].v;
            }
        }
    mesh.count = gSplash.numVertices - mesh.first;
    return true;
}

// Walks the model depth first, with matrix as the running transform. A matrix object changes it
// for the siblings that follow, and the enclosing group puts it back on leaving, so it does not
// reach the parent's later children. One unsupported object fails the whole model.
bool Flatten(MetaObjectPtr object, Matrix4x4& matrix) {
    const MetaObjectHeader* head = static_cast<const MetaObjectHeader*>(object);
    GAME_ASSERT(head->cookie == MO_COOKIE);
    switch (head->type) {
        case MO_TYPE_GROUP: {
            const MOGroupData& g = static_cast<const MOGroupObject*>(object)->objectData;
            const Matrix4x4 saved = matrix;
            bool ok = true;
            for (int i = 0; ok && i < g.numObjectsInGroup && i < MO_MAX_ITEMS_IN_GROUP; i++)
                ok = Flatten(g.objects[i], matrix);
            matrix = saved;
            return ok;
        }
        case MO_TYPE_MATRIX: {
            const Matrix4x4 running = matrix;
            MatrixMultiply(&static_cast<const MOMatrixObject*>(object)->matrix, &running, &matrix);
            return true;
        }
        case MO_TYPE_VERTEXARRAY:
            return FlattenVertexArray(static_cast<const MOVertexArrayObject*>(object)->objectData, matrix);
        default:
            return false;
    }
}

void FlattenSplash(MetaObjectPtr model) {
    // Recorded even if flattening fails, so a model that cannot be flattened is not tried again
    // each frame.
    gSplash.source = model;
    gSplash.numMeshes = 0;
    gSplash.numVertices = 0;
    Matrix4x4 matrix;
    SetMatrixIdentity(&matrix);
    gSplash.flat = Flatten(model, matrix);
    gSplash.min = {1e30f, 1e30f, 1e30f};
    gSplash.max = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < gSplash.numVertices; i++) {
        const BatchVertex& v = gSplash.vertices[i];
        gSplash.min = {std::fmin(gSplash.min.x, v.x), std::fmin(gSplash.min.y, v.y), std::fmin(gSplash.min.z, v.z)};
        gSplash.max = {std::fmax(gSplash.max.x, v.x), std::fmax(gSplash.max.y, v.y), std::fmax(gSplash.max.z, v.z)};
    }
    // A little slack so rounding never drops a splash that touches the view.
    const float pad = 0.05f * std::fmax(gSplash.max.x - gSplash.min.x,
                                        std::fmax(gSplash.max.y - gSplash.min.y, gSplash.max.z - gSplash.min.z)) + 0.01f;
    // The pad is in model units and grows with the splash's scale: a box 20 long gets 0.05 * 20 +
    // 0.01 = 1.01 on every side.
    gSplash.min = {gSplash.min.x - pad, gSplash.min.y - pad, gSplash.min.z - pad};
    gSplash.max = {gSplash.max.x + pad, gSplash.max.y + pad, gSplash.max.z + pad};
}

// False only when every corner of the splash's box lies beyond one and the
// same clip plane, the near one included, so GL would clip all of it away.
bool SplashMayShow(const RainGroundDrop& d) {
    const float* m = gWorldToFrustumMatrix.value;
    uint32_t all = 0x3F;
    for (int i = 0; i < 8 && all; i++) {
        // The bits of i pick the corner: 5 is binary 101, giving max x, min y, max z.
        const float x = d.x + d.scale * ((i & 1) ? gSplash.max.x : gSplash.min.x);
        const float y = d.y + d.scale * ((i & 2) ? gSplash.max.y : gSplash.min.y);
        const float z = d.z + d.scale * ((i & 4) ? gSplash.max.z : gSplash.min.z);
        const float cx = x * m[0] + y * m[4] + z * m[8] + m[12];
        const float cy = x * m[1] + y * m[5] + z * m[9] + m[13];
        const float cz = x * m[2] + y * m[6] + z * m[10] + m[14];
        const float cw = x * m[3] + y * m[7] + z * m[11] + m[15];
        uint32_t code = 0;
        if (cx > cw) code |= 1;
        if (cx < -cw) code |= 2;
        if (cy > cw) code |= 4;
        if (cy < -cw) code |= 8;
        if (cz > cw) code |= 0x10;
        if (cz < -cw) code |= 0x20;
        // Keeps the planes that all corners so far lie beyond. A box with some corners off the
        // left and others off the right ends at 0 and is drawn, so the test errs towards drawing.
        all &= code;
    }
    return all == 0;
}

// Each splash drawn by itself, for a model a run cannot draw.
void DrawEachSplash(MetaObjectPtr model) {
    for (int32_t i = Pool_First(gRainGroundDropPool); i >= 0; i = Pool_Next(gRainGroundDropPool, i)) {
        const RainGroundDrop& d = gRainGroundDrops[i];
        glPushMatrix();
        // The scale is issued last and so acts first, about the model's origin, matching d.x + v.x
        // * d.scale in the batched path.
        glTranslatef(d.x, d.y, d.z);
        glScalef(d.scale, d.scale, d.scale);
        gDrawTransparency = d.alpha;
        MO_DrawObject(model);
        glPopMatrix();
    }
}

}  // namespace

void ForgetRainSplashModel() { gSplash.source = nullptr; }

void DrawRainGroundDrops() {
    if (gNumObjectsInQV3DGroupList[MODELGROUP_GLOBAL] <= kSplashModel) return;
    MetaObjectPtr model = gQV3DGroupList[MODELGROUP_GLOBAL][kSplashModel];
    if (!model) return;
    if (model != gSplash.source) FlattenSplash(model);
    // Lit drawing would need the normals, which a run does not carry.
    if (!gSplash.flat || gLightingEnabled) {
        DrawEachSplash(model);
        return;
    }

    BatchVertex corners[3];
    for (int32_t i = Pool_First(gRainGroundDropPool); i >= 0; i = Pool_Next(gRainGroundDropPool, i)) {
        const RainGroundDrop& d = gRainGroundDrops[i];
        if (!SplashMayShow(d)) continue;
        // Set before this splash's triangles are handed over, as each drop has its own alpha.
        gDrawTransparency = d.alpha;
        for (int m = 0; m < gSplash.numMeshes; m++) {
            const FlatMesh& mesh = gSplash.meshes[m];
            const BatchLook look = {mesh.material, GL_TRIANGLES, mesh.vertexColors, false, 0, 0, false};
            for (int k = 0; k < mesh.count; k += 3) {
                for (int c = 0; c < 3; c++) {
                    // A copy, so the cached model-space vertex stays as it was for the next
                    // splash.
                    BatchVertex v = gSplash.vertices[mesh.first + k + c];
                    v.x = d.x + v.x * d.scale;
                    v.y = d.y + v.y * d.scale;
                    v.z = d.z + v.z * d.scale;
                    corners[c] = v;
                }
                BatchVertices(look, corners, 3);
            }
        }
    }
    // Sends what is still queued while the world projection holds; DrawRainDrops switches to 2D
    // right after.
    FlushBatch();
}
