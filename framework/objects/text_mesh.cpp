// Quad meshes and the text meshes built on them: game objects whose geometry
// is rebuilt only when their text changes.
#include <SDL_opengl.h>

#include "engine/render/atlas.h"
#include "engine/render/ogl.h"
#include "framework/objects/text_mesh.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"

// Throws away the old arrays without copying them, so the caller must fill in the points and UVs
// again. With quads at zero or less the mesh ends up empty, with null arrays and no capacity.
// Otherwise the capacities are set but numPoints and numTriangles stay zero until the caller sets
// how much to draw.
void AllocQuadMesh(MOVertexArrayData* mesh, int quads) {
    if (mesh->points) SafeDisposePtr(mesh->points);
    mesh->points = nullptr;
    mesh->pointCapacity = 0;
    mesh->numPoints = 0;
    if (mesh->uvs[0]) SafeDisposePtr(mesh->uvs[0]);
    mesh->uvs[0] = nullptr;
    if (mesh->triangles) SafeDisposePtr(mesh->triangles);
    mesh->triangles = nullptr;
    mesh->triangleCapacity = 0;
    mesh->numTriangles = 0;
    if (quads <= 0) return;

    // Byte sizes are computed in 32 bits, so a count that would overflow the points array must
    // stop here.
    GAME_ASSERT(quads <= INT32_MAX / int32_t(4 * sizeof(Point3D)));
    mesh->numMaterials = 1;
    mesh->points = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D)) * 4 * quads));
    mesh->uvs[0] = static_cast<TexCoord*>(AllocPtrClear(int32_t(sizeof(TexCoord)) * 4 * quads));
    mesh->triangles = static_cast<MOTriangleIndices*>(AllocPtrClear(int32_t(sizeof(MOTriangleIndices)) * 2 * quads));
    GAME_ASSERT(mesh->points && mesh->uvs[0] && mesh->triangles);
    mesh->pointCapacity = 4 * quads;
    mesh->triangleCapacity = 2 * quads;
    // Each quad owns four consecutive points and splits along a diagonal: quad 1 gives triangles
    // 4, 5, 6 and 6, 7, 4. The pattern does not depend on the content, so later text updates leave
    // the indices alone.
    for (int k = 0; k < quads; k++) {
        uint32_t p = uint32_t(4 * k);
        mesh->triangles[2 * k] = {{p, p + 1, p + 2}};
        mesh->triangles[2 * k + 1] = {{p + 2, p + 3, p}};
    }
}

// A null material is replaced by a plain white one made here. Genre 255 counts as unset and
// becomes QUADMESH_GENRE; another genre is kept, which is how text meshes keep their own.
ObjNode* MakeQuadMeshObject(NewObjectDefinition* newObjDef, int quads, MOMaterialObject* material) {
    bool ownMaterial = false;
    if (!material) {
        MOMaterialData m = {};
        m.diffuseColor = {1, 1, 1, 1};
        material = static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
        ownMaterial = true;
    }
    if (newObjDef->genre == 255) newObjDef->genre = QUADMESH_GENRE;
    ObjNode* obj = MakeNewObject(newObjDef);

    MOVertexArrayData mesh = {};
    mesh.numMaterials = 1;
    mesh.materials[0] = material;
    AllocQuadMesh(&mesh, quads);
    MetaObjectPtr va = MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &mesh);

    CreateBaseGroup(obj);
    AddGeometryToObjectGroup(obj, va);
    // The local references are given up once the geometry is in the group. A material passed in is
    // not released, since that reference belongs to the caller.
    MO_DisposeObjectReference(va);
    if (ownMaterial) MO_DisposeObjectReference(material);
    RebuildObjectMatrix(obj);
    return obj;
}

// Relies on the vertex array being member 1 of the base group, as MakeQuadMeshObject leaves it.
// The pointer leads into the object's own data, so don't free it or keep it longer than the node.
MOVertexArrayData* GetQuadMeshWithin(ObjNode* node) {
    GAME_ASSERT(node->Genre == TEXTMESH_GENRE || node->Genre == QUADMESH_GENRE);
    GAME_ASSERT(node->BaseGroup);
    GAME_ASSERT(node->BaseGroup->objectData.numObjectsInGroup >= 2);
    MetaObjectHeader* member = static_cast<MetaObjectHeader*>(node->BaseGroup->objectData.objects[1]);
    GAME_ASSERT(member->type == MO_TYPE_VERTEXARRAY);
    return &static_cast<MOVertexArrayObject*>(node->BaseGroup->objectData.objects[1])->objectData;
}

namespace {

// The definition's group doubles as the atlas index, and the mesh shares that atlas's material
// instead of making one.
ObjNode* NewTextMeshObject(NewObjectDefinition* newObjDef, int quads) {
    newObjDef->flags |= STATUS_BIT_CLAMP_UV | STATUS_BIT_NO_CULL | STATUS_BIT_NO_LIGHTING | STATUS_BIT_NO_DEPTH_TEST |
                        STATUS_BIT_NO_DEPTH_WRITE | STATUS_BIT_NO_FOG;
    newObjDef->genre = TEXTMESH_GENRE;
    int fontAtlasNum = newObjDef->group;
    GAME_ASSERT(fontAtlasNum < MAX_ATLASES);
    GAME_ASSERT(gAtlases[fontAtlasNum]);
    return MakeQuadMeshObject(newObjDef, quads, gAtlases[fontAtlasNum]->material);
}

}  // namespace

// Starts with zero capacity, so the update makes the first allocation, sized from the text.
ObjNode* TextMesh_New(const char* text, uint32_t flags, NewObjectDefinition* newObjDef) {
    ObjNode* obj = NewTextMeshObject(newObjDef, 0);
    TextMesh_Update(text, flags, obj);
    return obj;
}

// Reserves room for later text; the point and triangle counts stay zero until TextMesh_Update
// fills them.
ObjNode* TextMesh_NewEmpty(int quads, NewObjectDefinition* newObjDef) { return NewTextMeshObject(newObjDef, quads); }

void TextMesh_Update(const char* text, uint32_t flags, ObjNode* textNode) {
    GAME_ASSERT(textNode->Group >= 0 && textNode->Group < MAX_ATLASES);
    const Atlas* font = gAtlases[textNode->Group];
    GAME_ASSERT(font);
    MOVertexArrayData* mesh = GetQuadMeshWithin(textNode);

    TextMetrics m;
    ComputeMetrics(font, text, flags, &m);
    // The box is stored unscaled and relative to Coord, so moving or scaling the node needs no new
    // layout.
    textNode->BoxOffsets[BOX_LEFT] = m.lineXOffset[0];
    textNode->BoxOffsets[BOX_RIGHT] = m.lineXOffset[0] + m.maxWidth;
    textNode->BoxOffsets[BOX_TOP] = m.lineYOffset[0];
    textNode->BoxOffsets[BOX_BOTTOM] = m.lineYOffset[0] + m.totalHeight;

    // Growing doubles the need to avoid frequent reallocation: 10 quads in an empty mesh reserve
    // 20, and later texts of up to 20 quads reuse the arrays.
    if (mesh->triangleCapacity / 2 < m.numQuads) AllocQuadMesh(mesh, 2 * m.numQuads);
    mesh->numTriangles = 2 * m.numQuads;
    mesh->numPoints = 4 * m.numQuads;
    // An empty text must leave before the checks below, because a mesh that never held text has
    // null arrays.
    if (m.numQuads == 0) return;

    GAME_ASSERT(mesh->uvs[0]);
    GAME_ASSERT(mesh->triangles);
    GAME_ASSERT(mesh->numMaterials == 1);
    GAME_ASSERT(mesh->materials[0]);
    Atlas_GenerateQuads(font, text, flags, &m, mesh->points, mesh->uvs[0]);
}

// Scales the stored box, then moves it: Coord.x 100, Scale.x 0.5 and a left offset of -40 give 80.
// Rotation is not taken into account.
OGLRect TextMesh_GetExtents(const ObjNode* textNode) {
    GAME_ASSERT(textNode->Genre == TEXTMESH_GENRE);
    OGLRect r;
    r.top = textNode->Coord.y + textNode->Scale.y * textNode->BoxOffsets[BOX_TOP];
    r.lower = textNode->Coord.y + textNode->Scale.y * textNode->BoxOffsets[BOX_BOTTOM];
    r.left = textNode->Coord.x + textNode->Scale.x * textNode->BoxOffsets[BOX_LEFT];
    r.right = textNode->Coord.x + textNode->Scale.x * textNode->BoxOffsets[BOX_RIGHT];
    return r;
}

void TextMesh_DrawExtents(const ObjNode* textNode) {
    OGLRect r = TextMesh_GetExtents(textNode);
    float z = textNode->Coord.z;
    OGL_PushState();
    OGL_Disable(GL_TEXTURE_2D);
    // The corners go round the box so that the loop closes along the left side. The colour set
    // last applies to the vertices after it, giving a white top and a blue bottom.
    glBegin(GL_LINE_LOOP);
    glColor4f(1, 1, 1, 1);
    glVertex3f(r.left, r.top, z);
    glVertex3f(r.right, r.top, z);
    glColor4f(0, 0.5f, 1, 1);
    glVertex3f(r.right, r.lower, z);
    glVertex3f(r.left, r.lower, z);
    glEnd();
    OGL_PopState();
}
