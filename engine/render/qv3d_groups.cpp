// The model-group tables, their disposal and the per-model material setters.
#include "engine/render/qv3d.h"

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"

// Holds the model tables and changes the materials of loaded models. The public setters first go
// through ModelHeader, which checks the group, type and object cookie, and then branch on whether
// the model is a group or a single vertex array. In either case the change lands on the first
// material of a geometry. Disposing a group empties its table row and sets its count to 0, so a
// later lookup in it fails the range check and does not reach freed objects.
QV3DContainer* gQV3DContainerList[MAX_QV3D_GROUPS] = {};
MetaObjectPtr gQV3DGroupList[MAX_QV3D_GROUPS][MAX_OBJECTS_IN_QV3D_GROUP] = {};
int16_t gNumObjectsInQV3DGroupList[MAX_QV3D_GROUPS] = {};
BoundingBox gQV3DModelBBoxList[MAX_QV3D_GROUPS][MAX_OBJECTS_IN_QV3D_GROUP] = {};

namespace {

MetaObjectHeader* ModelHeader(int groupNum, int type) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_QV3D_GROUPS);
    GAME_ASSERT(type >= 0 && type < gNumObjectsInQV3DGroupList[groupNum]);
    // The object is examined through its header before its real type is known, which relies on the
    // header being the first thing in it.
    MetaObjectHeader* h = static_cast<MetaObjectHeader*>(gQV3DGroupList[groupNum][type]);
    GAME_ASSERT(h && h->cookie == MO_COOKIE);
    return h;
}

// Accepts only a vertex array with at least one material. The material is reached by pointer, so
// any other geometry pointing to the same one gets the flags as well.
void OrFirstMaterialFlags(MetaObjectPtr object, uint32_t flags) {
    MetaObjectHeader* objHead = static_cast<MetaObjectHeader*>(object);
    GAME_ASSERT(objHead->type == MO_TYPE_VERTEXARRAY);
    MOVertexArrayData& v = static_cast<MOVertexArrayObject*>(object)->objectData;
    GAME_ASSERT(v.numMaterials > 0 && v.materials[0]);
    v.materials[0]->objectData.flags |= flags;
}

}  // namespace

// Frees nothing. Groups that are already loaded must be disposed of first, or their containers can
// no longer be reached.
void InitQV3DManager() {
    for (int i = 0; i < MAX_QV3D_GROUPS; i++) {
        gQV3DContainerList[i] = nullptr;
        gNumObjectsInQV3DGroupList[i] = 0;
    }
}

// An empty group returns early, so disposing twice does no harm.
void DisposeQV3DContainer(int groupNum) {
    GAME_ASSERT(groupNum >= 0 && groupNum < MAX_QV3D_GROUPS);
    QV3DContainer* c = gQV3DContainerList[groupNum];
    if (!c) return;
    for (int i = 0; i < c->numMaterials; i++) {
        if (c->materials[i]) MO_DisposeObjectReference(c->materials[i]);
        c->materials[i] = nullptr;
    }
    if (c->root) MO_DisposeObjectReference(c->root);
    // The container goes last, as its material list and root pointer are still read above.
    SafeDisposePtr(c);
    gQV3DContainerList[groupNum] = nullptr;

    // The models went with the root; leave no dangling entries behind.
    for (int i = 0; i < MAX_OBJECTS_IN_QV3D_GROUP; i++) gQV3DGroupList[groupNum][i] = nullptr;
    gNumObjectsInQV3DGroupList[groupNum] = 0;
}

// Visits all 30 groups, loaded or not, relying on the early return for empty ones.
void DisposeAllQV3DContainers() {
    for (int i = 0; i < MAX_QV3D_GROUPS; i++) DisposeQV3DContainer(i);
}

// Adds the sphere map flag to those already present, but replaces the environment map mode and
// number and resets multiTextureMode to 0.
void SetSphereMapInfoOnMaterialObject(MOMaterialObject* mat, uint16_t envMapMode, uint16_t envMapNum) {
    GAME_ASSERT(mat);
    GAME_ASSERT(mat->objectHeader.type == MO_TYPE_MATERIAL);
    mat->objectData.flags |= MO_MATERIAL_SPHEREMAP;
    mat->objectData.multiTextureMode = 0;
    mat->objectData.envMapMode = envMapMode;
    mat->objectData.envMapNum = envMapNum;
}

// Materials after the first are left unchanged.
void SetSphereMapInfoOnVertexArrayData(MOVertexArrayData* data, uint16_t envMapMode, uint16_t envMapNum) {
    GAME_ASSERT(data->numMaterials > 0 && data->materials[0]);
    SetSphereMapInfoOnMaterialObject(data->materials[0], envMapMode, envMapNum);
}

void SetSphereMapInfoOnVertexArrayObject(MOVertexArrayObject* mo, uint16_t envMapMode, uint16_t envMapNum) {
    GAME_ASSERT(mo);
    GAME_ASSERT(mo->objectHeader.type == MO_TYPE_VERTEXARRAY);
    SetSphereMapInfoOnVertexArrayData(&mo->objectData, envMapMode, envMapNum);
}

// For a group, geometryNum from 0 upward picks one child and a negative number means every child.
// A model that is a single vertex array ignores geometryNum.
void QV3D_SphereMapGeomteryMaterial(int groupNum, int type, int geometryNum, uint16_t envMapMode,
                                    uint16_t envMapNum) {
    MetaObjectHeader* h = ModelHeader(groupNum, type);
    if (h->type == MO_TYPE_GROUP) {
        MOGroupObject* groupObj = reinterpret_cast<MOGroupObject*>(h);
        if (geometryNum >= 0) {
            GAME_ASSERT(geometryNum < groupObj->objectData.numObjectsInGroup);
            // Children are assumed to be vertex arrays; the type check in the called function
            // catches a nested group.
            SetSphereMapInfoOnVertexArrayObject(
                static_cast<MOVertexArrayObject*>(groupObj->objectData.objects[geometryNum]), envMapMode, envMapNum);
        } else {
            for (int i = 0; i < groupObj->objectData.numObjectsInGroup; i++)
                SetSphereMapInfoOnVertexArrayObject(static_cast<MOVertexArrayObject*>(groupObj->objectData.objects[i]),
                                                    envMapMode, envMapNum);
        }
    } else if (h->type == MO_TYPE_VERTEXARRAY) {
        SetSphereMapInfoOnVertexArrayObject(reinterpret_cast<MOVertexArrayObject*>(h), envMapMode, envMapNum);
    } else {
        ShowFatalAlert("QV3D_SphereMapGeomteryMaterial: model is neither a group nor a vertex array");
    }
}

// Selects geometry in the same way as QV3D_SphereMapGeomteryMaterial. A model that is not a group
// goes straight to OrFirstMaterialFlags, whose assertion rejects anything but a vertex array.
void QV3D_SetContainerMaterialFlags(int groupNum, int type, int geometryNum, uint32_t flags) {
    MetaObjectHeader* h = ModelHeader(groupNum, type);
    if (h->type != MO_TYPE_GROUP) {
        OrFirstMaterialFlags(h, flags);
        return;
    }
    MOGroupObject* groupObj = reinterpret_cast<MOGroupObject*>(h);
    if (geometryNum >= 0) {
        GAME_ASSERT(geometryNum < groupObj->objectData.numObjectsInGroup);
        OrFirstMaterialFlags(groupObj->objectData.objects[geometryNum], flags);
    } else {
        for (int i = 0; i < groupObj->objectData.numObjectsInGroup; i++)
            OrFirstMaterialFlags(groupObj->objectData.objects[i], flags);
    }
}
