// Splines: looping paths of points on the ground, read from the terrain file,
// along which spline items' objects travel every frame.
#pragma once
#include <cstdint>

#include "world/terrain_data.h"

struct ObjNode;

constexpr int MAX_SPLINE_OBJECTS = 100;
constexpr uint16_t MAX_SPLINE_ITEM_NUM = 68;
constexpr float SPLINE_PLACEMENT_MAX = 0.999f;

using SplineItemPrimeRoutine = bool (*)(int32_t splineNum, SplineItem* item);
extern SplineItemPrimeRoutine gSplineItemPrimeRoutines[MAX_SPLINE_ITEM_NUM + 1];
bool NilSplineItem(int32_t splineNum, SplineItem* item);

extern ObjNode* gSplineObjectList[MAX_SPLINE_OBJECTS];
extern int32_t gNumSplineObjects;

// Scales the points to world units and primes every spline item once.
void PrimeSplines();

// Lookups on a spline's points. Placements outside 0..1 and point positions
// past the end wrap around the loop.
void GetSplineCoordAt(const Spline* spline, float placement, float* x, float* z);
void GetSplineCoordWithOffset(const Spline* spline, float placement, int32_t pointOffset, float* x, float* z);
void GetSplineCoordAtPoint(const Spline* spline, float pointPosition, float* x, float* z);
void GetNextSplineCoord(const Spline* spline, float placement, float* x, float* z);

// One frame's advance of a placement by speed points per second; true when
// it wrapped past the end (a lap).
bool StepSplinePlacement(float* placement, float speed, int32_t numPoints);
// Forward, or backward while *reverse; turns around at either end.
void StepSplinePlacementPingPong(float* placement, bool* reverse, float speed, int32_t numPoints);

// Spline objects: moved every frame by MoveSplineObjects, linked into the
// object list only while they stand on an active supertile.
void AddToSplineObjectList(ObjNode* theNode, bool aim);
void MoveSplineObjects();
bool SyncSplineObjectWithActiveArea(ObjNode* theNode);
void PlaceObjectOnSpline(ObjNode* theNode);
bool AdvanceOnSpline(ObjNode* theNode, float speed);
void AdvanceOnSplinePingPong(ObjNode* theNode, float speed);
void GetObjectSplineCoord(const ObjNode* theNode, float* x, float* z);
void AimObjectAlongSpline(ObjNode* theNode);
void TakeObjectOffSpline(ObjNode* theNode, void (*moveCall)(ObjNode*));
bool RemoveFromSplineObjectList(ObjNode* theNode);
void ClearSplineObjectList();
