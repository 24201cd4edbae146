#include "engine/view/effects_internal.h"
#include "engine/render/metaobjects.h"
#include "engine/view/particles.h"
#include "engine/view/shards.h"
#include "engine/view/sparkles.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects.h"
#include "world/terrain_items.h"

void InitEffects() {
    // Deleted objects free their sparkles through this, and the terrain's
    // bubble vents are the effects' own items.
    gDeleteSparkleRoutine = DeleteSparkle;
    gTerrainItemAddRoutines[TERRAIN_ITEM_BUBBLE_VENT] = AddBubbleVent;
    InitParticleSystem();
    InitSparkles();
    InitConfettiManager();
    InitShardSystem();
}

void DisposeEffects() {
    DisposeParticleSystem();
    DisposeConfettiManager();
    DisposeShardSystem();
    DisposeSparkles();
}

MOMaterialObject* GetParticleSpriteMaterial(int32_t textureNum) {
    if (textureNum < 0 || textureNum >= gNumSpritesInGroupList[SPRITE_GROUP_PARTICLES]) return nullptr;
    if (!gSpriteGroupList[SPRITE_GROUP_PARTICLES]) return nullptr;
    return gSpriteGroupList[SPRITE_GROUP_PARTICLES][textureNum].materialObject;
}

MOVertexArrayObject* NewEffectGeometry(int32_t maxPoints, int32_t maxTriangles, bool withNormals) {
    MOVertexArrayData data = {};
    data.numMaterials = 0;
    data.pointCapacity = maxPoints;
    data.triangleCapacity = maxTriangles;
    // Not cleared: the maker fills the constant UVs and triangles, and each
    // frame writes the points, normals and colours of every piece it draws,
    // so untouched pages of a mostly idle pool are never faulted in.
    data.points = static_cast<Point3D*>(AllocPtr(int32_t(sizeof(Point3D)) * maxPoints));
    if (withNormals) data.normals = static_cast<Vector3D*>(AllocPtr(int32_t(sizeof(Vector3D)) * maxPoints));
    data.uvs[0] = static_cast<TexCoord*>(AllocPtr(int32_t(sizeof(TexCoord)) * maxPoints));
    data.colorsByte = static_cast<ColorRGBA8*>(AllocPtr(int32_t(sizeof(ColorRGBA8)) * maxPoints));
    data.triangles = static_cast<MOTriangleIndices*>(AllocPtr(int32_t(sizeof(MOTriangleIndices)) * maxTriangles));
    data.bBox.isEmpty = 1;
    return static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &data));
}

void DisposeEffectGeometry(MOVertexArrayObject** geometry) {
    if (!*geometry) return;
    (*geometry)->objectData.numMaterials = 0;
    MO_DisposeObjectReference(*geometry);
    *geometry = nullptr;
}

void ShowEffectObject(ObjNode* theNode, bool anyInUse) {
    if (anyInUse)
        theNode->StatusBits &= ~STATUS_BIT_HIDDEN;
    else
        theNode->StatusBits |= STATUS_BIT_HIDDEN;
}
