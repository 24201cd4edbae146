/*
 * Checks how an object's matrix, collision boxes, friction and culled flag follow from its fields.
 * Expected matrices are built from single rotations, scales and translations and compared element
 * by element. The move helpers work on gMoveCoord and gMoveDelta, which tests fill by hand before
 * the call, and the culling test supplies its own world-to-frustum matrix, so no GL drawing is
 * involved. Display group objects are tested with a small model placed in the global model tables
 * for the length of the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/qv3d.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/culling.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "object_fixture.h"
#include "support/fatal_capture.h"
#include "support/fatal_condition.h"
#include "framework/core/level_state.h"

namespace {

// Multiplies from left to right, so the first matrix listed is the first applied to a point:
// {scale, rotation, translate} leaves the translation unscaled. The product goes through t so that
// no operand is overwritten while it is being read.
Matrix4x4 Product(std::initializer_list<Matrix4x4> ms) {
    Matrix4x4 out;
    SetMatrixIdentity(&out);
    for (const Matrix4x4& m : ms) {
        Matrix4x4 t;
        MatrixMultiply(&out, &m, &t);
        out = t;
    }
    return out;
}

Matrix4x4 Rx(float a) { Matrix4x4 m; SetMatrixRotateX(&m, a); return m; }
Matrix4x4 Ry(float a) { Matrix4x4 m; SetMatrixRotateY(&m, a); return m; }
Matrix4x4 Rz(float a) { Matrix4x4 m; SetMatrixRotateZ(&m, a); return m; }

void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(a.value[i], b.value[i], 1e-5) << "element " << i;
}

}  // namespace

class ObjectTransforms : public ObjectManagerTest {};

TEST_F(ObjectTransforms, RotationOrderBits) {
    // Three different angles, none of them zero, give each rotation order its own matrix, so a
    // wrong order cannot pass.
    const float x = 0.3f, y = 1.1f, z = -0.7f;
    struct Case {
        uint32_t bits;
        Matrix4x4 rotation;
    };
    const Case cases[] = {
        {0, Product({Rx(x), Ry(y), Rz(z)})},
        {STATUS_BIT_ROT_XZY, Product({Rx(x), Rz(z), Ry(y)})},
        {STATUS_BIT_ROT_YZX, Product({Ry(y), Rz(z), Rx(x)})},
        {STATUS_BIT_ROT_ZXY, Product({Rz(z), Rx(x), Ry(y)})},
        {STATUS_BIT_ROT_XZY | STATUS_BIT_ROT_ZXY, Product({Rx(x), Rz(z), Ry(y)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        ObjNode* node = MakeAt(5, {10, 20, 30}, nullptr, c.bits);
        node->Rot = {x, y, z};
        // Unequal scales show that scaling comes before the rotation; with equal ones the order
        // would make no difference.
        node->Scale = {2, 3, 4};
        RebuildObjectMatrix(node);
        Matrix4x4 scale, translate;
        SetMatrixScale(&scale, 2, 3, 4);
        SetMatrixTranslate(&translate, 10, 20, 30);
        ExpectMatrixNear(node->BaseTransformMatrix, Product({scale, c.rotation, translate}));
    }

    // The explicit matrix replaces the rotation whatever the order bits say.
    ObjNode* node = MakeAt(5, {1, 2, 3}, nullptr, STATUS_BIT_EXPLICIT_MATRIX | STATUS_BIT_ROT_YZX);
    node->Rot = {x, y, z};
    node->ExplicitMatrix = Rz(0.5f);
    RebuildObjectMatrix(node);
    Matrix4x4 translate;
    SetMatrixTranslate(&translate, 1, 2, 3);
    ExpectMatrixNear(node->BaseTransformMatrix, Product({Rz(0.5f), translate}));

    // A deleted node is left alone.
    Matrix4x4 before = node->BaseTransformMatrix;
    // Deletion only queues the record, so it can still be written and read here.
    DeleteObject(node);
    node->Coord.x = 99;
    RebuildObjectMatrix(node);
    ExpectMatrixNear(node->BaseTransformMatrix, before);
}

TEST_F(ObjectTransforms, StoreCopiesTheMoveIntoTheObject) {
    ObjNode* node = MakeAt(5, {0, 0, 0});
    SetCollisionBoxOffsets(node, 10, 0, -5, 5, 5, -5);
    gMoveCoord = {100, 50, -20};
    gMoveDelta = {1, 2, 3};
    StoreObjectCoordAndDelta(node);
    EXPECT_EQ(node->Coord.x, 100);
    EXPECT_EQ(node->Delta.z, 3);
    EXPECT_EQ(node->BaseTransformMatrix.value[13], 50);
    // The offsets are added to the new position: 100 - 5 = 95 on the left, and 50 + 10 = 60 at the
    // top.
    EXPECT_EQ(node->CollisionBoxes[0].left, 95);
    EXPECT_EQ(node->CollisionBoxes[0].top, 60);
    EXPECT_EQ(node->CollisionBoxes[0].oldLeft, -5);  // the old copy is the move pass's
}

TEST_F(ObjectTransforms, BoxMakers) {
    ObjNode* node = MakeAt(5, {100, 40, -100});
    node->BBox = {{-10, 0, -20}, {30, 100, 40}, 0};
    node->Scale = {2, 2, 2};
    MakeCollisionBoxFromBBox(node, 1, 0.5f);
    const CollisionBox& b = node->CollisionBoxes[0];
    EXPECT_EQ(node->NumCollisionBoxes, 1);
    EXPECT_EQ(b.bottom, 40);
    EXPECT_EQ(b.top, 140);
    EXPECT_EQ(b.left, 80);
    EXPECT_EQ(b.right, 160);
    EXPECT_EQ(b.back, -140);
    EXPECT_EQ(b.front, -20);
    // The old box and old position start equal to the new ones, so a new box does not look as if
    // it had just moved.
    EXPECT_EQ(b.oldTop, 140);
    EXPECT_EQ(node->OldCoord.x, 100);

    MakeCollisionBoxFromBBox(node, 0.5f, 1);
    EXPECT_EQ(node->CollisionBoxes[0].left, 90);
    EXPECT_EQ(node->CollisionBoxes[0].top, 240);

    // The square box covers every heading; skeletons are already in size.
    MakeCollisionBoxFromBBoxMaximized(node);
    // The farthest horizontal extent is 40, doubled by the scale to 80 and used on all four sides.
    // For a skeleton the scale is left out, which gives 40.
    EXPECT_EQ(node->BoxOffsets[BOX_LEFT], -80);
    EXPECT_EQ(node->BoxOffsets[BOX_FRONT], 80);
    EXPECT_EQ(node->BoxOffsets[BOX_TOP], 200);
    node->Genre = SKELETON_GENRE;
    MakeCollisionBoxFromBBoxMaximized(node);
    EXPECT_EQ(node->BoxOffsets[BOX_RIGHT], 40);
    MakeCollisionBoxFromBBox(node, 1, 1);
    EXPECT_EQ(node->BoxOffsets[BOX_TOP], 100);
}

TEST_F(ObjectTransforms, ExtraBoxesAndUpdates) {
    ObjNode* node = MakeAt(5, {10, 0, 0});
    SetCollisionBoxOffsets(node, 10, 0, -1, 1, 1, -1);
    node->Coord.x = 20;
    UpdateCollisionBoxFromCoord(node);
    EXPECT_EQ(node->CollisionBoxes[0].left, 19);
    // Only the global position moves to 30; the object's Coord stays at 20, and the boxes added
    // below are placed from that.
    gMoveCoord = {30, 0, 0};
    UpdateCollisionBoxFromGlobals(node);
    EXPECT_EQ(node->CollisionBoxes[0].left, 29);
    // A null node must be accepted and ignored.
    UpdateCollisionBoxFromGlobals(nullptr);

    for (int i = 1; i < MAX_COLLISION_BOXES; i++) AddCollisionBox(node, 5, 0, 0, 1, 1, 0);
    EXPECT_EQ(node->NumCollisionBoxes, MAX_COLLISION_BOXES);
    EXPECT_EQ(node->CollisionBoxes[7].left, 20);
    EXPECT_EQ(node->CollisionBoxes[7].oldRight, 21);
    // The array is full, so one more box must stop with a fatal instead of writing past its end.
    EXPECT_FATAL_CONDITION(AddCollisionBox(node, 5, 0, 0, 1, 1, 0), "theNode->NumCollisionBoxes < MAX_COLLISION_BOXES");

    // With more than one box the boxes are the owner's to move.
    node->Coord.x = 50;
    UpdateCollisionBoxFromCoord(node);
    // A single box would have moved to 49; with several it keeps its place.
    EXPECT_EQ(node->CollisionBoxes[0].left, 29);
}

// Friction takes 100 x 0.1 = 10 from the speed each frame. A speed of 3 is less than that and ends
// at 0 instead of turning backward, and the vertical motion is not touched.
TEST_F(ObjectTransforms, FrictionStopsAtZero) {
    float savedSeconds = gSecondsPerFrame;
    gSecondsPerFrame = 0.1f;
    ObjNode* node = MakeAt(5);
    node->SpeedXZ = 3;
    gMoveDelta = {3, 7, 0};
    ApplyFrictionXZ(node, 100);
    EXPECT_EQ(gMoveDelta.x, 0);
    EXPECT_EQ(gMoveDelta.z, 0);
    EXPECT_EQ(gMoveDelta.y, 7);
    EXPECT_EQ(node->SpeedXZ, 0);

    node->SpeedXZ = 500;
    gMoveDelta = {300, 0, -400};
    ApplyFrictionXZ(node, 100);
    // The length falls from 500 to 490, a factor of 0.98 on both axes: 300 becomes 294 and -400
    // becomes -392.
    EXPECT_NEAR(gMoveDelta.x, 294, 1e-3);
    EXPECT_NEAR(gMoveDelta.z, -392, 1e-3);
    // SpeedXZ is cleared when the object stops, but slowing down leaves it as it was.
    EXPECT_EQ(node->SpeedXZ, 500);
    gSecondsPerFrame = savedSeconds;
}

namespace {

// Multiplies the view by the projection, so the result takes world points straight to clip space.
// The near plane is at 10 and the far plane at 4000.
void SetCamera(Point3D from, Point3D to) {
    Matrix4x4 view, projection;
    Vector3D up = {0, 1, 0};
    SetLookAtMatrix(&view, &from, &to, &up);
    SetPerspectiveMatrix(&projection, 1.1f, 4.0f / 3.0f, 10, 4000);
    MatrixMultiply(&view, &projection, &gWorldToFrustumMatrix);
}

}  // namespace

// At a depth of 500 the side plane lies at tan(0.55) x 500 x 4/3, about 408.7. A box from 407 to
// 411 therefore straddles it and must stay visible. The force bit brings the test back for objects
// that are hidden or marked as not to be culled.
TEST_F(ObjectTransforms, FrustumCulling) {
    SetCamera({0, 0, 0}, {0, 0, -100});
    struct Case {
        const char* name;
        Point3D at;
        uint32_t bits;
        bool empty;
        bool culled;
    };
    const Case cases[] = {
        {"ahead", {0, 0, -500}, 0, false, false},
        {"behind", {0, 0, 500}, 0, false, true},
        {"nearer than the near plane", {0, 0, -4}, 0, false, true},
        {"beyond the far plane", {0, 0, -5000}, 0, false, true},
        {"cut by a side plane", {409, 0, -500}, 0, false, false},
        {"beside the view", {2000, 0, -500}, 0, false, true},
        {"no cull", {0, 0, 500}, STATUS_BIT_NO_CULL, false, false},
        {"forced test", {0, 0, 500}, STATUS_BIT_NO_CULL | STATUS_BIT_FORCE_CULL_TEST, false, true},
        {"hidden, forced", {0, 0, 500}, STATUS_BIT_HIDDEN | STATUS_BIT_FORCE_CULL_TEST, false, true},
        {"empty box", {0, 0, 500}, 0, true, false},
    };
    std::vector<ObjNode*> nodes;
    for (const Case& c : cases) {
        // The culled bit starts set, so a visible object passes only if the test clears it.
        ObjNode* node = MakeAt(5, c.at, nullptr, c.bits | STATUS_BIT_CULLED);
        node->BBox = {{-2, -2, -2}, {2, 2, 2}, uint8_t(c.empty)};
        // The box is in the object's own space, so the matrix must be up to date before culling.
        RebuildObjectMatrix(node);
        nodes.push_back(node);
    }
    // It stands in plain view, so a test would clear its bit; that the bit stays shows hidden
    // objects are skipped.
    ObjNode* hidden = MakeAt(5, {0, 0, -500}, nullptr, STATUS_BIT_HIDDEN | STATUS_BIT_CULLED);
    hidden->BBox = {{-2, -2, -2}, {2, 2, 2}, 0};
    ObjNode* skeleton = MakeAt(5, {0, 0, 500});
    skeleton->Genre = SKELETON_GENRE;
    skeleton->BBox = {{-2, -2, -2}, {2, 2, 2}, 0};

    CullObjectsToFrustum();
    for (size_t i = 0; i < nodes.size(); i++) {
        EXPECT_EQ((nodes[i]->StatusBits & STATUS_BIT_CULLED) != 0, cases[i].culled) << cases[i].name;
    }
    EXPECT_TRUE(hidden->StatusBits & STATUS_BIT_CULLED);  // untouched
    EXPECT_TRUE(skeleton->StatusBits & STATUS_BIT_CULLED);  // placed by its Coord alone
}

namespace {

// A stand-in model in group 1: a group with a known box.
struct FakeModelGroup {
    // The tables borrow the model; this struct keeps the reference. With a count of 1, type 0 is
    // valid and type 1 is the first one out of range.
    FakeModelGroup() {
        model = MO_CreateNewObjectOfType(MO_TYPE_GROUP, nullptr);
        gQV3DGroupList[MODELGROUP_LEVEL][0] = model;
        gQV3DModelBBoxList[MODELGROUP_LEVEL][0] = {{-1, 0, -1}, {1, 5, 1}, 0};
        gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] = 1;
    }
    // The table entries are cleared before the reference is dropped, so they never point at a
    // disposed model.
    ~FakeModelGroup() {
        gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] = 0;
        gQV3DGroupList[MODELGROUP_LEVEL][0] = nullptr;
        MO_DisposeObjectReference(model);
    }
    MetaObjectPtr model;
};

}  // namespace

TEST_F(ObjectTransforms, DisplayGroupObjects) {
    FakeModelGroup models;
    // Counted after the model exists, so the check after deletion covers just what the object
    // itself created.
    int32_t metaObjectsBefore = gNumMetaObjects;

    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = 0;
    def.slot = 50;
    def.coord = {1, 2, 3};
    def.scale = 0;  // made 0.0001, which the base group accepts
    ObjNode* node = MakeNewDisplayGroupObject(&def);
    EXPECT_EQ(node->Genre, DISPLAY_GROUP_GENRE);
    ASSERT_NE(node->BaseGroup, nullptr);
    ASSERT_NE(node->BaseTransformObject, nullptr);
    EXPECT_EQ(node->BaseGroup->objectData.numObjectsInGroup, 2);
    // The matrix must come before the model in the group, because it applies to what is drawn
    // after it.
    EXPECT_EQ(node->BaseGroup->objectData.objects[0], node->BaseTransformObject);
    EXPECT_EQ(node->BaseGroup->objectData.objects[1], models.model);
    EXPECT_EQ(node->BBox.max.y, 5);
    EXPECT_FALSE(node->BBox.isEmpty);
    EXPECT_FLOAT_EQ(node->BaseTransformObject->matrix.value[0], 0.0001f);

    // A rebuilt matrix reaches the matrix object.
    node->Scale = {1, 1, 1};
    node->Coord.x = 40;
    RebuildObjectMatrix(node);
    EXPECT_EQ(node->BaseTransformObject->matrix.value[12], 40);

    ResetDisplayGroupObject(node);
    // A reset replaces the contents; adding to them would leave more than two entries.
    EXPECT_EQ(node->BaseGroup->objectData.numObjectsInGroup, 2);

    DeleteObject(node);
    EXPECT_EQ(gNumMetaObjects, metaObjectsBefore);

    def.type = 1;
    EXPECT_FATAL_CONDITION(MakeNewDisplayGroupObject(&def), "type < gNumObjectsInQV3DGroupList[group]");
    def.group = 30;
    def.type = 0;
    EXPECT_FATAL_CONDITION(MakeNewDisplayGroupObject(&def), "group >= 0 && group < MAX_QV3D_GROUPS");

    ObjNode* other = MakeAt(5);
    // Group and type are set by hand to get past the checks made at creation, leaving the reset to
    // catch type 3 against a count of 1.
    other->Group = MODELGROUP_LEVEL;
    other->Type = 3;
    EXPECT_FATAL(ResetDisplayGroupObject(other), "ResetDisplayGroupObject: type > gNumObjectsInGroupList[]!");
}
