/*
 * Keeps the world-space collision boxes of an object in step with its position. A box is a
 * position plus six signed offsets, and each box also carries an old copy that collision compares
 * it with. The makers work out offsets from a bounding box and end in SetCollisionBoxOffsets,
 * which stores them in BoxOffsets for the later updates. The update functions move only the
 * current box, so SaveOldCollisionBoxes has to run before a move if the old copy is to show where
 * the box came from.
 */
#include "framework/objects/collision_boxes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/objects.h"

namespace {

void SetBoxAt(CollisionBox* box, const Point3D& at, const float* offsets) {
    box->left = at.x + offsets[BOX_LEFT];
    box->right = at.x + offsets[BOX_RIGHT];
    box->front = at.z + offsets[BOX_FRONT];
    box->back = at.z + offsets[BOX_BACK];
    box->top = at.y + offsets[BOX_TOP];
    box->bottom = at.y + offsets[BOX_BOTTOM];
}

void SaveOldBox(CollisionBox* box) {
    box->oldLeft = box->left;
    box->oldRight = box->right;
    box->oldFront = box->front;
    box->oldBack = box->back;
    box->oldTop = box->top;
    box->oldBottom = box->bottom;
}

}  // namespace

// Every maker leaves the object with one box whose old copy equals it, so the
// first collision test sees no motion.
void SetCollisionBoxOffsets(ObjNode* theNode, float top, float bottom, float left, float right, float front,
                            float back) {
    theNode->NumCollisionBoxes = 1;
    theNode->BoxOffsets[BOX_LEFT] = left;
    theNode->BoxOffsets[BOX_RIGHT] = right;
    theNode->BoxOffsets[BOX_FRONT] = front;
    theNode->BoxOffsets[BOX_BACK] = back;
    theNode->BoxOffsets[BOX_TOP] = top;
    theNode->BoxOffsets[BOX_BOTTOM] = bottom;
    SetBoxAt(&theNode->CollisionBoxes[0], theNode->Coord, theNode->BoxOffsets);
    SaveOldBox(&theNode->CollisionBoxes[0]);
    theNode->OldCoord = theNode->Coord;
}

namespace {

// Front is the larger z and back the smaller. xzFactor scales the sides about the object's origin,
// while topFactor scales the height from the bottom up: with y from -10 to 30, sy 2 and topFactor
// 0.5, bottom is -20 and top is -20 + 40 * 2 * 0.5 = 20.
void SetBoxFromBBox(ObjNode* theNode, const BoundingBox& bb, float sx, float sy, float sz, float xzFactor,
                    float topFactor) {
    float left = xzFactor * sx * bb.min.x;
    float right = xzFactor * sx * bb.max.x;
    float front = xzFactor * sz * bb.max.z;
    float back = xzFactor * sz * bb.min.z;
    float bottom = sy * bb.min.y;
    float top = bottom + (bb.max.y - bb.min.y) * sy * topFactor;
    SetCollisionBoxOffsets(theNode, top, bottom, left, right, front, back);
}

}  // namespace

void MakeCollisionBoxFromBBox(ObjNode* theNode, float xzFactor, float topFactor) {
    float sx = theNode->Scale.x, sy = theNode->Scale.y, sz = theNode->Scale.z;
    if (theNode->Genre == SKELETON_GENRE) sx = sy = sz = 1;  // its box is already in object size
    SetBoxFromBBox(theNode, theNode->BBox, sx, sy, sz, xzFactor, topFactor);
}

// Measures the model again under the object's rotation instead of turning BBox, so skeletons are
// scaled here too. Scale.x serves for all three axes, which expects a uniform scale.
void MakeCollisionBoxFromBBoxRotated(ObjNode* theNode, float xzFactor, float topFactor) {
    bool skeleton = theNode->Genre == SKELETON_GENRE;
    int32_t group = skeleton ? MODELGROUP_SKELETONS + theNode->Type : theNode->Group;
    int32_t type = skeleton ? 0 : theNode->Type;
    GAME_ASSERT(group >= 0 && group < MAX_QV3D_GROUPS);
    GAME_ASSERT(type >= 0 && type < gNumObjectsInQV3DGroupList[group]);

    Matrix4x4 rotation;
    SetMatrixRotateXYZ(&rotation, theNode->Rot.x, theNode->Rot.y, theNode->Rot.z);
    BoundingBox rotated;
    MO_CalcBoundingBox(gQV3DGroupList[group][type], &rotated, &rotation);
    float s = theNode->Scale.x;
    SetBoxFromBBox(theNode, rotated, s, s, s, xzFactor, topFactor);
}

// Makes a square footprint from the extent farthest from the origin, so it does not depend on the
// object's yaw. With x from -3 to 5, z from -8 to 2 and scale 2, m is 16 and the sides lie at -16
// and 16.
void MakeCollisionBoxFromBBoxMaximized(ObjNode* theNode) {
    float s = theNode->Genre == SKELETON_GENRE ? 1.0f : theNode->Scale.x;
    const BoundingBox& bb = theNode->BBox;
    float m = std::max({std::fabs(bb.min.x), std::fabs(bb.max.x), std::fabs(bb.min.z), std::fabs(bb.max.z)}) * s;
    SetCollisionBoxOffsets(theNode, s * bb.max.y, s * bb.min.y, -m, m, m, -m);
}

// The offsets of an added box are not kept, so it stays where Coord was at this call. Saving
// afterwards resets the old copies of all the object's boxes, not just the new one.
void AddCollisionBox(ObjNode* theNode, float top, float bottom, float left, float right, float front, float back) {
    GAME_ASSERT(theNode->NumCollisionBoxes < MAX_COLLISION_BOXES);
    const float offsets[6] = {left, right, front, back, top, bottom};
    SetBoxAt(&theNode->CollisionBoxes[theNode->NumCollisionBoxes], theNode->Coord, offsets);
    theNode->NumCollisionBoxes++;
    SaveOldCollisionBoxes(theNode);
}

void UpdateCollisionBoxFromCoord(ObjNode* theNode) {
    // BoxOffsets describes one box only, so objects with several boxes are left as they are.
    if (theNode->NumCollisionBoxes == 1) SetBoxAt(&theNode->CollisionBoxes[0], theNode->Coord, theNode->BoxOffsets);
}

// Places the first box at gMoveCoord, the position being worked on, rather than at Coord. The old
// copy stays untouched.
void UpdateCollisionBoxFromGlobals(ObjNode* theNode) {
    if (!theNode) return;
    SetBoxAt(&theNode->CollisionBoxes[0], gMoveCoord, theNode->BoxOffsets);
}

void SaveOldCollisionBoxes(ObjNode* theNode) {
    int count = theNode->NumCollisionBoxes < MAX_COLLISION_BOXES ? theNode->NumCollisionBoxes : MAX_COLLISION_BOXES;
    for (int i = 0; i < count; i++) SaveOldBox(&theNode->CollisionBoxes[i]);
    theNode->OldCoord = theNode->Coord;
}
