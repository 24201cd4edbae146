#include "world/rain_splashes.h"

#include <SDL_opengl.h>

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
};

FlatModel gSplash = {};

bool FlattenVertexArray(const MOVertexArrayData& d, const Matrix4x4& matrix) {
    if (d.numTriangles <= 0 || !d.triangles || !d.points) return true;
    if (d.numMaterials != 1 || !d.materials[0] || gSplash.numMeshes >= kMaxFlatMeshes) return false;
    MOMaterialObject* material = d.materials[0];
    const uint32_t flags = material->objectData.flags | gDrawMaterialFlags;
    if (flags & MO_MATERIAL_SPHEREMAP) return false;
    if ((flags & MO_MATERIAL_TEXTURED) && !d.uvs[0]) return false;
    if (gSplash.numVertices + d.numTriangles * 3 > kMaxFlatVertices) return false;

    FlatMesh& mesh = gSplash.meshes[gSplash.numMeshes++];
    mesh.material = material;
    mesh.vertexColors = d.colorsByte || d.colorsFloat;
    mesh.first = gSplash.numVertices;
    for (int32_t t = 0; t < d.numTriangles; t++)
        for (uint32_t index : d.triangles[t].vertexIndices) {
            if (index >= uint32_t(d.numPoints)) return false;
            BatchVertex& v = gSplash.vertices[gSplash.numVertices++];
            Point3D p;
            TransformPoint3D(&d.points[index], &matrix, &p);
            v = {p.x, p.y, p.z, 0, 0, {1, 1, 1, 1}};
            if (d.uvs[0]) {
                v.u = d.uvs[0][index].u;
                v.v = d.uvs[0][index].v;
            }
            // Drawn unlit, so the byte colours win as in a vertex-array draw.
            if (d.colorsByte) {
                const ColorRGBA8& c = d.colorsByte[index];
                v.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
            } else if (d.colorsFloat) {
                v.color = d.colorsFloat[index];
            }
        }
    mesh.count = gSplash.numVertices - mesh.first;
    return true;
}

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
    gSplash.source = model;
    gSplash.numMeshes = 0;
    gSplash.numVertices = 0;
    Matrix4x4 matrix;
    SetMatrixIdentity(&matrix);
    gSplash.flat = Flatten(model, matrix);
}

// Each splash drawn by itself, for a model a run cannot draw.
void DrawEachSplash(MetaObjectPtr model) {
    for (int32_t i = Pool_First(gRainGroundDropPool); i >= 0; i = Pool_Next(gRainGroundDropPool, i)) {
        const RainGroundDrop& d = gRainGroundDrops[i];
        glPushMatrix();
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
        gDrawTransparency = d.alpha;
        for (int m = 0; m < gSplash.numMeshes; m++) {
            const FlatMesh& mesh = gSplash.meshes[m];
            const ColorRGBA color = MaterialDrawColor(mesh.material);
            const BatchLook look = {mesh.material, GL_TRIANGLES, false, 0, 0, false};
            for (int k = 0; k < mesh.count; k += 3) {
                for (int c = 0; c < 3; c++) {
                    BatchVertex v = gSplash.vertices[mesh.first + k + c];
                    v.x = d.x + v.x * d.scale;
                    v.y = d.y + v.y * d.scale;
                    v.z = d.z + v.z * d.scale;
                    if (!mesh.vertexColors) v.color = color;
                    corners[c] = v;
                }
                BatchVertices(look, corners, 3);
            }
        }
    }
    FlushBatch();
}
