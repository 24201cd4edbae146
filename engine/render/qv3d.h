// .qv3d model files and the 30 numbered model groups they are imported into.
#pragma once
#include <cstdint>

#include "engine/render/metaobjects.h"
#include "toolbox/types.h"

// Models are addressed by a group number from 0 to 29 and a type within the group, and the tables
// below share those indices. Five group numbers have fixed names.
enum {
    MODELGROUP_GLOBAL = 0,
    MODELGROUP_LEVEL = 1,
    MODELGROUP_SCREEN = 2,
    MODELGROUP_FOLIAGE = 3,
    MODELGROUP_SKELETONS = 4,
};

constexpr int MAX_QV3D_GROUPS = 30;
constexpr int MAX_OBJECTS_IN_QV3D_GROUP = 100;
constexpr int MAX_QV3D_MATERIALS = 400;
constexpr int QV3D_GROUP_STACK_SIZE = 50;
constexpr uint32_t QV3D_GEOMETRYTYPE_VERTEXELEMENTS = 0;

// Holds what one group owns: its materials, with the first numMaterials entries in use, and the
// root object of its models.
struct QV3DContainer {
    int32_t numMaterials;
    MOMaterialObject* materials[MAX_QV3D_MATERIALS];
    MOGroupObject* root;
};

extern QV3DContainer* gQV3DContainerList[MAX_QV3D_GROUPS];
extern MetaObjectPtr gQV3DGroupList[MAX_QV3D_GROUPS][MAX_OBJECTS_IN_QV3D_GROUP];
// The valid types for a group run from 0 to this count minus 1.
extern int16_t gNumObjectsInQV3DGroupList[MAX_QV3D_GROUPS];
extern BoundingBox gQV3DModelBBoxList[MAX_QV3D_GROUPS][MAX_OBJECTS_IN_QV3D_GROUP];

void InitQV3DManager();
int ImportQV3D(const FSSpec* spec, int groupNum);
void DisposeQV3DContainer(int groupNum);
void DisposeAllQV3DContainers();

// A negative geometryNum applies the change to all geometry of the model.
void QV3D_SphereMapGeomteryMaterial(int groupNum, int type, int geometryNum, uint16_t envMapMode,
                                    uint16_t envMapNum);
void SetSphereMapInfoOnVertexArrayObject(MOVertexArrayObject* mo, uint16_t envMapMode, uint16_t envMapNum);
void SetSphereMapInfoOnVertexArrayData(MOVertexArrayData* data, uint16_t envMapMode, uint16_t envMapNum);
void SetSphereMapInfoOnMaterialObject(MOMaterialObject* mat, uint16_t envMapMode, uint16_t envMapNum);
// Flags are added to those already set; none are cleared.
void QV3D_SetContainerMaterialFlags(int groupNum, int type, int geometryNum, uint32_t flags);
