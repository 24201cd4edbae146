/*
 * Moves objects along splines by way of gSplineObjectList, separate from the main object list.
 * MoveSplineObjects runs the listed objects' move calls; such a call can use AdvanceOnSpline or
 * its ping-pong form to change the placement, PlaceObjectOnSpline to turn it into coordinates, and
 * SyncSplineObjectWithActiveArea to link or unlink the node. An object keeps its slot while
 * unlinked, so it goes on travelling outside the active area.
 */
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/alerts.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_internal.h"

namespace {

const Spline* SplineOf(const ObjNode* theNode) {
    GAME_ASSERT(theNode->SplineNum < gNumSplines);
    return &gSplineList[theNode->SplineNum];
}

// Leaves a hole instead of closing the list up, so other nodes' SplineObjectIndex stays valid and
// MoveSplineObjects can carry on if its current node gives up its slot. Holes are not refilled and
// still count towards MAX_SPLINE_OBJECTS.
void GiveUpSlot(ObjNode* theNode) {
    const int16_t slot = theNode->SplineObjectIndex;
    if (slot >= 0 && slot < MAX_SPLINE_OBJECTS) gSplineObjectList[slot] = nullptr;
    theNode->SplineObjectIndex = -1;
    theNode->SplineItemLink = nullptr;
    theNode->SplineMoveCall = nullptr;
}

}  // namespace

void AddToSplineObjectList(ObjNode* theNode, bool aim) {
    GAME_ASSERT(gNumSplineObjects < MAX_SPLINE_OBJECTS);
    theNode->SplineObjectIndex = int16_t(gNumSplineObjects);
    gSplineObjectList[gNumSplineObjects++] = theNode;
    // Aiming reads Coord, SplineNum and SplinePlacement, so these have to be set first.
    if (aim) AimObjectAlongSpline(theNode);
}

void AimObjectAlongSpline(ObjNode* theNode) {
    float x, z;
    GetSplineCoordWithOffset(SplineOf(theNode), theNode->SplinePlacement, 3, &x, &z);
    theNode->Rot.y = HeadingFromPointToPoint(theNode->Rot.y, theNode->Coord.x, theNode->Coord.z, x, z);
}

void MoveSplineObjects() {
    for (int32_t i = 0; i < gNumSplineObjects; i++) {
        ObjNode* theNode = gSplineObjectList[i];
        if (!theNode || !theNode->SplineMoveCall) continue;
        // Taken before the move, so the boxes saved are those of the previous position.
        SaveOldCollisionBoxes(theNode);
        theNode->SplineMoveCall(theNode);
    }
}

bool SyncSplineObjectWithActiveArea(ObjNode* theNode) {
    int32_t row, col;
    const bool onMap = SuperTileCellAt(theNode->Coord.x, theNode->Coord.z, &row, &col);
    if (onMap && gSuperTileStatusGrid && gSuperTileStatusGrid[row][col].active) {
        if (theNode->StatusBits & STATUS_BIT_DETACHED) LinkObjectIntoList(theNode, true);
        return true;
    }
    if (!(theNode->StatusBits & STATUS_BIT_DETACHED)) UnlinkObjectFromList(theNode, true);
    return false;
}

void PlaceObjectOnSpline(ObjNode* theNode) {
    float& p = theNode->SplinePlacement;
    if (p < 0) p = 0;
    // A placement of 1 would wrap to the start of the loop in GetSplineCoordAt, so it is held just
    // short; p is a reference, so the node keeps the clamped value.
    if (p >= 1) p = SPLINE_PLACEMENT_MAX;
    GetSplineCoordAt(SplineOf(theNode), p, &theNode->Coord.x, &theNode->Coord.z);
    // Units per second: 2 units in a frame at 60 fps give 120. OldCoord must still hold the last
    // position.
    theNode->Delta.x = (theNode->Coord.x - theNode->OldCoord.x) * gFramesPerSecond;
    theNode->Delta.z = (theNode->Coord.z - theNode->OldCoord.z) * gFramesPerSecond;
}

void GetObjectSplineCoord(const ObjNode* theNode, float* x, float* z) {
    float p = theNode->SplinePlacement;
    if (p < 0) p = 0;
    if (p >= 1) p = SPLINE_PLACEMENT_MAX;
    GetSplineCoordAt(SplineOf(theNode), p, x, z);
}

// Changes the placement alone; Coord follows when PlaceObjectOnSpline is called.
bool AdvanceOnSpline(ObjNode* theNode, float speed) {
    return StepSplinePlacement(&theNode->SplinePlacement, speed, SplineOf(theNode)->numPoints);
}

void AdvanceOnSplinePingPong(ObjNode* theNode, float speed) {
    bool reverse = (theNode->StatusBits & STATUS_BIT_SPLINE_REVERSE) != 0;
    StepSplinePlacementPingPong(&theNode->SplinePlacement, &reverse, speed, SplineOf(theNode)->numPoints);
    if (reverse) {
        theNode->StatusBits |= STATUS_BIT_SPLINE_REVERSE;
    } else {
        theNode->StatusBits &= ~STATUS_BIT_SPLINE_REVERSE;
    }
}

void TakeObjectOffSpline(ObjNode* theNode, void (*moveCall)(ObjNode*)) {
    if (!(theNode->StatusBits & STATUS_BIT_ON_SPLINE)) return;
    LinkObjectIntoList(theNode, true);
    theNode->StatusBits &= ~STATUS_BIT_ON_SPLINE;
    // Clears SplineMoveCall too, so MoveSplineObjects no longer moves the node.
    GiveUpSlot(theNode);
    theNode->HomeCoord = theNode->Coord;
    theNode->MoveCall = moveCall;
}

bool RemoveFromSplineObjectList(ObjNode* theNode) {
    theNode->StatusBits &= ~STATUS_BIT_ON_SPLINE;
    if (theNode->SplineObjectIndex < 0) return false;
    GiveUpSlot(theNode);
    return true;
}

void ClearSplineObjectList() {
    for (int32_t i = 0; i < gNumSplineObjects; i++) {
        ObjNode* theNode = gSplineObjectList[i];
        if (!theNode) continue;
        gSplineObjectList[i] = nullptr;
        // Cleared before deletion, so a RemoveFromSplineObjectList call made during it finds no
        // slot to give up.
        theNode->SplineObjectIndex = -1;
        DeleteObject(theNode);
    }
    gNumSplineObjects = 0;
}
