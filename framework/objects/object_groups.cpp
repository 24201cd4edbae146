// Display-group objects: the base group with its transform matrix, and the
// model a display-group object shows.
#include <SDL.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"

namespace {

// The model a node shows. A group number outside the table is refused before
// it indexes anything.
void AppendModel(ObjNode* theNode, bool reset) {
    int32_t group = theNode->Group;
    int32_t type = theNode->Type;
    // The type check below reads a table by group, so the group must be proved in range first.
    GAME_ASSERT(group >= 0 && group < MAX_QV3D_GROUPS);
    if (type < 0 || type >= gNumObjectsInQV3DGroupList[group]) {
        if (reset) ShowFatalAlert("ResetDisplayGroupObject: type > gNumObjectsInGroupList[]!");
        GAME_ASSERT_MESSAGE(false, "type < gNumObjectsInQV3DGroupList[group]");
    }
    AddGeometryToObjectGroup(theNode, gQV3DGroupList[group][type]);
    // The box follows the model shown; the distance fade in the draw pass uses its width.
    theNode->BBox = gQV3DModelBBoxList[group][type];
}

}  // namespace

// Builds the group and its matrix from the node's Coord, Rot and Scale, so these must be set
// first. It does not release a group the node already has; DisposeBaseGroup does that.
void CreateBaseGroup(ObjNode* theNode) {
    MOGroupObject* group = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    if (!group) ShowFatalAlert("CreateBaseGroup: MO_CreateNewObjectOfType failed!");
    if (theNode->Scale.x == 0 || theNode->Scale.y == 0 || theNode->Scale.z == 0) {
        ShowFatalAlert("CreateBaseGroup: A scale component == 0");
    }

    Matrix4x4 rotation, scale;
    SetMatrixRotateXYZ(&rotation, theNode->Rot.x, theNode->Rot.y, theNode->Rot.z);
    // Elements 12 to 14 hold the position.
    rotation.value[12] = theNode->Coord.x;
    rotation.value[13] = theNode->Coord.y;
    rotation.value[14] = theNode->Coord.z;
    SetMatrixScale(&scale, theNode->Scale.x, theNode->Scale.y, theNode->Scale.z);
    // Scale comes first, so it changes the object's size without stretching its position.
    MatrixMultiply(&scale, &rotation, &theNode->BaseTransformMatrix);

    MOMatrixObject* transform =
        static_cast<MOMatrixObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &theNode->BaseTransformMatrix));
    if (!transform) ShowFatalAlert("CreateBaseGroup: MO_CreateNewObjectOfType/Matrix Failed!");

    // The group takes its own reference; the node keeps the maker's.
    MO_AttachToGroupStart(group, transform);
    theNode->BaseTransformObject = transform;
    theNode->BaseGroup = group;
}

// Gives back the node's two references, group and matrix. Clearing the pointers makes a second
// call harmless and lets CreateBaseGroup follow.
void DisposeBaseGroup(ObjNode* theNode) {
    if (theNode->BaseGroup) {
        MO_DisposeObjectReference(theNode->BaseGroup);
        theNode->BaseGroup = nullptr;
    }
    if (theNode->BaseTransformObject) {
        MO_DisposeObjectReference(theNode->BaseTransformObject);
        theNode->BaseTransformObject = nullptr;
    }
}

// Geometry goes at the end, behind the matrix placed at the start, so that the matrix applies to
// it. The base group must exist already.
void AddGeometryToObjectGroup(ObjNode* theNode, void* geometry) {
    MO_AppendToGroup(theNode->BaseGroup, geometry);
}

ObjNode* MakeNewDisplayGroupObject(NewObjectDefinition* newObjDef) {
    // Written into the caller's own definition, which keeps this genre afterwards.
    newObjDef->genre = DISPLAY_GROUP_GENRE;
    ObjNode* newObj = MakeNewObject(newObjDef);
    CreateBaseGroup(newObj);
    AppendModel(newObj, false);
    return newObj;
}

// Shows the model that Group and Type name now, so call it after changing them. The old group is
// let go whole, and extra geometry added to it must be added again.
void ResetDisplayGroupObject(ObjNode* theNode) {
    DisposeBaseGroup(theNode);
    CreateBaseGroup(theNode);
    AppendModel(theNode, true);
}
