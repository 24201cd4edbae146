/*
 * Turns an object's position, rotation and scale into its matrix and carries the result of a move
 * back into the object. Move code works on the globals gMoveCoord and gMoveDelta; storing them
 * updates the node first, then its matrix, collision boxes and shadow, which follow from the new
 * position. Friction changes the global delta, so it belongs before the store.
 */
#include "framework/objects/object_transforms.h"

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "framework/objects/shadows.h"

namespace {

void MultiplyRotations(Matrix4x4* out, const Matrix4x4& a, const Matrix4x4& b, const Matrix4x4& c) {
    Matrix4x4 ab;
    MatrixMultiply(&a, &b, &ab);
    MatrixMultiply(&ab, &c, out);
}

}  // namespace

void RebuildObjectMatrix(ObjNode* theNode) {
    if (theNode->CType == INVALID_NODE_FLAG) return;

    Matrix4x4 r;
    uint32_t bits = theNode->StatusBits;
    if (bits & STATUS_BIT_EXPLICIT_MATRIX) {
        r = theNode->ExplicitMatrix;
    } else if (bits & (STATUS_BIT_ROT_XZY | STATUS_BIT_ROT_YZX | STATUS_BIT_ROT_ZXY)) {
        Matrix4x4 rx, ry, rz;
        SetMatrixRotateX(&rx, theNode->Rot.x);
        SetMatrixRotateY(&ry, theNode->Rot.y);
        SetMatrixRotateZ(&rz, theNode->Rot.z);
        // The order bits are tested in turn, so with several set XZY wins over YZX, and YZX over
        // ZXY.
        if (bits & STATUS_BIT_ROT_XZY) MultiplyRotations(&r, rx, rz, ry);
        else if (bits & STATUS_BIT_ROT_YZX) MultiplyRotations(&r, ry, rz, rx);
        else MultiplyRotations(&r, rz, rx, ry);
    } else {
        SetMatrixRotateXYZ(&r, theNode->Rot.x, theNode->Rot.y, theNode->Rot.z);
    }
    // Written after the rotation is chosen, so Coord replaces the translation an explicit matrix
    // brings along.
    r.value[12] = theNode->Coord.x;
    r.value[13] = theNode->Coord.y;
    r.value[14] = theNode->Coord.z;

    Matrix4x4 s;
    SetMatrixScale(&s, theNode->Scale.x, theNode->Scale.y, theNode->Scale.z);
    MatrixMultiply(&s, &r, &theNode->BaseTransformMatrix);

    if (theNode->BaseTransformObject) SetObjectTransformMatrix(theNode);
}

void SetObjectTransformMatrix(ObjNode* theNode) {
    if (theNode->BaseTransformObject) theNode->BaseTransformObject->matrix = theNode->BaseTransformMatrix;
}

void StoreObjectCoordAndDelta(ObjNode* theNode) {
    // A node deleted during its own move is already waiting in the delete queue and must not be
    // placed again.
    if (theNode->CType == INVALID_NODE_FLAG) return;
    theNode->Coord = gMoveCoord;
    theNode->Delta = gMoveDelta;
    RebuildObjectMatrix(theNode);
    UpdateCollisionBoxFromCoord(theNode);
    PlaceObjectShadow(theNode);
}

void ApplyFrictionXZ(ObjNode* theNode, float friction) {
    Vector2D v = {gMoveDelta.x, gMoveDelta.z};
    Vector2D dir;
    NormalizeVector2D(&v, &dir);
    // The loss is split along the direction of travel, which keeps the heading: a delta of (300,
    // 400) and an amount of 100 give steps of 60 and 80, so (240, 320) remains and the speed falls
    // from 500 to 400.
    float amount = friction * gSecondsPerFrame;

    // Each component moves toward 0 and stops there rather than crossing it.
    auto slow = [](float value, float step) {
        if (value == 0) return 0.0f;
        float next = value - step;
        if ((value > 0 && next < 0) || (value < 0 && next > 0)) return 0.0f;
        return next;
    };
    gMoveDelta.x = slow(gMoveDelta.x, dir.x * amount);
    gMoveDelta.z = slow(gMoveDelta.z, dir.y * amount);
    if (gMoveDelta.x == 0 && gMoveDelta.z == 0) theNode->SpeedXZ = 0;
}

void RandomizeTargetOffset(ObjNode* theNode, float r) {
    theNode->TargetOffset.x = RandomFloatSigned() * r;
    theNode->TargetOffset.z = RandomFloatSigned() * r;
}
