// Display-object life: references, the global list, groups, boxes and copies.
#include <gtest/gtest.h>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_condition.h"

namespace {

// The caller owns the one reference this returns and must give it back with
// MO_DisposeObjectReference, even after a geometry or group has taken its own.
MOMaterialObject* NewPlainMaterial() {
    MOMaterialData m = {};
    m.diffuseColor = {1, 1, 1, 1};
    return static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
}

// A vertex array over the given points, one material, owning fresh arrays.
MOVertexArrayObject* NewGeometry(const Point3D* pts, int n, MOMaterialObject* mat) {
    // Zeroing first leaves the arrays not filled here, such as normals, null. The copy test
    // depends on that when it expects a null normals pointer.
    MOVertexArrayData d = {};
    d.numMaterials = mat ? 1 : 0;
    d.materials[0] = mat;
    d.numPoints = n;
    // The new object takes over these arrays, so they come from the counted allocator and no test
    // frees them itself. Static arrays would not do here.
    d.points = static_cast<Point3D*>(AllocPtr(int32_t(sizeof(Point3D)) * n));
    for (int i = 0; i < n; i++) d.points[i] = pts[i];
    // Zeroed UVs let a later offset be read back directly: 0 + 0.25 gives 0.25.
    d.uvs[0] = static_cast<TexCoord*>(AllocPtrClear(int32_t(sizeof(TexCoord)) * n));
    d.numTriangles = 1;
    d.triangles = static_cast<MOTriangleIndices*>(AllocPtr(sizeof(MOTriangleIndices)));
    // The single triangle uses indices 0 to 2, so n must be at least 3.
    d.triangles[0] = {{0, 1, 2}};
    return static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &d));
}

class MetaObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // Both counts are compared with a baseline rather than with zero, so objects and blocks
        // alive before the test do not matter. A test passes only if it releases everything it
        // made.
        objectsBefore = gNumMetaObjects;
        pointersBefore = gNumPointers;
    }
    void TearDown() override {
        EXPECT_EQ(gNumMetaObjects, objectsBefore);
        EXPECT_EQ(gNumPointers, pointersBefore);
    }
    int32_t objectsBefore = 0, pointersBefore = 0;
};

// Each axis has its own extent (x 0 to 1, y 0 to 2, z -3 to 0), so a bounding box with swapped
// axes would show.
const Point3D kTri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 2, -3}};

}  // namespace

TEST_F(MetaObjects, ListAndReferenceCounting) {
    MOGroupObject* g = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    EXPECT_EQ(g->objectHeader.cookie, MO_COOKIE);
    EXPECT_EQ(g->objectHeader.type, 0x67727570u);
    EXPECT_EQ(g->objectHeader.refCount, 1);
    // The global list links headers, and a new object goes to its end.
    EXPECT_EQ(gLastMetaObject, &g->objectHeader);

    MOMaterialObject* mat = NewPlainMaterial();
    MOVertexArrayObject* geo = NewGeometry(kTri, 3, mat);
    EXPECT_EQ(mat->objectHeader.refCount, 2);  // the maker's and the geometry's

    MO_AppendToGroup(g, geo);
    MO_DisposeObjectReference(geo);  // the group is now the only owner
    EXPECT_EQ(geo->objectHeader.refCount, 1);

    // Another holder keeps the geometry alive when the group goes.
    MO_GetNewReference(geo);
    // The extra reference raised the geometry's count to 2. Disposing of the group takes it back
    // to 1, so the object is still alive and its header may be read.
    MO_DisposeObjectReference(g);
    EXPECT_EQ(geo->objectHeader.cookie, MO_COOKIE);
    EXPECT_EQ(geo->objectHeader.refCount, 1);
    MO_DisposeObjectReference(geo);
    // The geometry's end also gives back its hold on the material, from 2 to 1.
    EXPECT_EQ(mat->objectHeader.refCount, 1);
    MO_DisposeObjectReference(mat);
}

TEST_F(MetaObjects, GroupHoldsFortyMembersAndAttachesAtStart) {
    MOGroupObject* g = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    Matrix4x4 ident;
    SetMatrixIdentity(&ident);
    MetaObjectPtr first = nullptr;
    // The first matrix is appended and the other 39 each go in at the start, pushing it along one
    // place at a time until it sits at index 39.
    for (int i = 0; i < MO_MAX_ITEMS_IN_GROUP; i++) {
        MetaObjectPtr m = MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &ident);
        if (i == 0)
            MO_AppendToGroup(g, m);
        else
            MO_AttachToGroupStart(g, m);
        if (i == 0) first = m;
        // The group holds its own reference, so the maker's is dropped at once and disposing of
        // the group later frees all 40.
        MO_DisposeObjectReference(m);
    }
    EXPECT_EQ(g->objectData.numObjectsInGroup, 40);
    EXPECT_EQ(g->objectData.objects[39], first);

    MetaObjectPtr extra = MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &ident);
    EXPECT_FATAL_CONDITION(MO_AppendToGroup(g, extra), "i < MO_MAX_ITEMS_IN_GROUP");
    // The refused 41st object never joined the group, so its only reference is still the test's to
    // give back.
    MO_DisposeObjectReference(extra);
    MO_DisposeObjectReference(g);
}

TEST_F(MetaObjects, BrokenReferencesAndKindsAreFatal) {
    EXPECT_FATAL_CONDITION(MO_DisposeObjectReference(nullptr), "header");
    EXPECT_FATAL(MO_CreateNewObjectOfType(FourCC("junk"), nullptr),
                 "MO_CreateNewObjectOfType: object type not recognized");

    // A stack object is enough here, because both calls must stop at their checks before they free
    // or draw it.
    MOGroupObject fake = {};
    fake.objectHeader.cookie = MO_COOKIE_DEAD;
    EXPECT_FATAL_CONDITION(MO_DisposeObjectReference(&fake), "header->cookie == MO_COOKIE");
    // With the cookie valid again, the unknown type is the only thing left to object to.
    fake.objectHeader.cookie = MO_COOKIE;
    fake.objectHeader.type = FourCC("junk");
    EXPECT_FATAL(MO_DrawObject(&fake), "MO_DrawObject: unknown type!");

    MOSpriteSetupData sprite = {0, 0};
    EXPECT_FATAL_CONDITION(MO_CreateNewObjectOfType(MO_TYPE_SPRITE, &sprite),
                           "inData->type < gNumSpritesInGroupList[group]");
}

TEST_F(MetaObjects, BoundingBoxOverTreeWithAndWithoutMatrix) {
    MOGroupObject* g = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    MOGroupObject* inner = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    MOMaterialObject* mat = NewPlainMaterial();
    MOVertexArrayObject* geo = NewGeometry(kTri, 3, mat);
    // The tree is g holding the material and inner, with inner holding the geometry. The box
    // therefore has to come from a nested group, past a member that has no points.
    MO_AppendToGroup(g, mat);
    MO_AppendToGroup(inner, geo);
    MO_AppendToGroup(g, inner);
    // Once the makers' references are gone the tree is the sole owner, and disposing of g at the
    // end frees all four objects.
    MO_DisposeObjectReference(geo);
    MO_DisposeObjectReference(inner);
    MO_DisposeObjectReference(mat);

    BoundingBox box;
    MO_CalcBoundingBox(g, &box, nullptr);
    EXPECT_EQ(box.isEmpty, 0);
    EXPECT_EQ(box.min.z, -3);
    EXPECT_EQ(box.max.y, 2);

    Matrix4x4 t;
    // The matrix is applied to the points before they are measured, so x 0 to 1 becomes 100 to
    // 101.
    SetMatrixTranslate(&t, 100, 0, 0);
    MO_CalcBoundingBox(g, &box, &t);
    EXPECT_EQ(box.min.x, 100);
    EXPECT_EQ(box.max.x, 101);

    // An empty group gives the untouched start box, still marked non-empty.
    MOGroupObject* empty = static_cast<MOGroupObject*>(MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr));
    // The box still holds 100 to 101 from the call before, so these values also show that each
    // call starts afresh instead of growing the old box.
    MO_CalcBoundingBox(empty, &box, nullptr);
    EXPECT_EQ(box.min.x, 1e8f);
    EXPECT_EQ(box.max.x, -1e8f);
    EXPECT_EQ(box.isEmpty, 0);

    // A transform may reach the calculation only as the matrix argument; a matrix object inside
    // the tree is refused.
    MetaObjectPtr matrix = MO_CreateNewObjectOfType(MO_TYPE_MATRIX, &t);
    MO_AppendToGroup(empty, matrix);
    MO_DisposeObjectReference(matrix);
    EXPECT_FATAL(MO_CalcBoundingBox(empty, &box, nullptr), "MO_CalcBoundingBox_Recurse: why is there a matrix here?");
    MO_DisposeObjectReference(empty);
    MO_DisposeObjectReference(g);
}

TEST_F(MetaObjects, DuplicateCopiesArraysAndReferencesMaterials) {
    MOMaterialObject* mat = NewPlainMaterial();
    MOVertexArrayObject* geo = NewGeometry(kTri, 3, mat);
    MOVertexArrayData copy;
    MO_DuplicateVertexArrayData(&geo->objectData, &copy);
    // The three holders are the test, the geometry and the copy. The arrays are duplicated but the
    // material is shared.
    EXPECT_EQ(mat->objectHeader.refCount, 3);
    EXPECT_NE(copy.points, geo->objectData.points);
    EXPECT_EQ(copy.points[2].z, -3);
    EXPECT_EQ(copy.normals, nullptr);
    EXPECT_EQ(copy.triangles[0].vertexIndices[2], 2u);

    // Offsetting UVs changes the object, not the copy.
    MO_Object_OffsetUVs(geo, 0.25f, -0.5f);
    EXPECT_EQ(geo->objectData.uvs[0][1].u, 0.25f);
    EXPECT_EQ(geo->objectData.uvs[0][1].v, -0.5f);
    EXPECT_EQ(copy.uvs[0][1].u, 0);
    EXPECT_FATAL(MO_Object_OffsetUVs(mat, 1, 1), "MO_Group_OffsetUVs: object type is not supported.");

    MOTriangleIndices rev;
    // Swapping the outer indices turns {0, 1, 2} into {2, 1, 0}.
    ReverseTriangleWinding(copy.triangles, &rev, 1);
    EXPECT_EQ(rev.vertexIndices[0], 2u);
    EXPECT_EQ(rev.vertexIndices[2], 0u);

    // Freeing the copy returns its material reference, 3 to 2, and clears its pointers, while the
    // geometry keeps its own arrays.
    MO_FreeVertexArrayData(&copy);
    EXPECT_EQ(copy.points, nullptr);
    EXPECT_EQ(mat->objectHeader.refCount, 2);
    MO_DisposeObjectReference(geo);
    MO_DisposeObjectReference(mat);
}

TEST_F(MetaObjects, NegativeLayerCountMeansNoMaterials) {
    MOVertexArrayData d = {};
    // The sign must survive creation, copying and freeing, with no material slot touched on the
    // way.
    d.numMaterials = -1;
    d.numPoints = 3;
    d.points = static_cast<Point3D*>(AllocPtr(int32_t(sizeof(kTri))));
    MOVertexArrayObject* water = static_cast<MOVertexArrayObject*>(MO_CreateNewObjectOfType(MO_TYPE_VERTEXARRAY, &d));
    MOVertexArrayData copy;
    MO_DuplicateVertexArrayData(&water->objectData, &copy);
    EXPECT_EQ(copy.numMaterials, -1);
    EXPECT_NE(copy.points, nullptr);
    MO_FreeVertexArrayData(&copy);
    MO_DisposeObjectReference(water);
}
