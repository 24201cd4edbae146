// Box collision: detection against the object list, the push-out response,
// and the box, point, height and line queries gameplay uses.
#pragma once
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

// One world-space box and the same box before the current move.
struct CollisionBox {
    float left, right, front, back, top, bottom;
    float oldLeft, oldRight, oldFront, oldBack, oldTop, oldBottom;
};

// Solid sides of a target's boxes.
enum : uint32_t {
    CBITS_TOP = 1,
    CBITS_BOTTOM = 2,
    CBITS_LEFT = 4,
    CBITS_RIGHT = 8,
    CBITS_FRONT = 16,
    CBITS_BACK = 32,
    CBITS_ALLSOLID = 0x3F,
    CBITS_TOUCHABLE = 64,
    CBITS_SIDES_FROM_CENTER = 128,
};

// Sides of the mover that struck something.
enum : uint16_t {
    SIDE_BITS_TOP = 1,
    SIDE_BITS_BOTTOM = 2,
    SIDE_BITS_LEFT = 4,
    SIDE_BITS_RIGHT = 8,
    SIDE_BITS_FRONT = 16,
    SIDE_BITS_BACK = 32,
    ALL_SOLID_SIDES = 0x3F,
};

// CType bits the collision code and the camera read.
enum : uint32_t {
    CTYPE_PLAYER = 0x1,
    CTYPE_PLAYERONLY = 0x2,
    CTYPE_ENEMYTRIGGER = 0x8,
    CTYPE_TRIGGER = 0x10,
    CTYPE_MISC = 0x40,
    CTYPE_BLOCKSHADOW = 0x80,
    CTYPE_WATER = 0x100,
    CTYPE_HURTME = 0x400,
    CTYPE_FENCE = 0x1000,
    CTYPE_TERRAIN = 0x2000,
    CTYPE_CAMERA_RISES = 0x80000,
    CTYPE_PLATFORM = 0x200000,
};

constexpr int MAX_COLLISIONS = 60;

// Objects from this slot on are never collided with or found by a query.
constexpr int16_t SLOT_OF_DUMB = 3000;

struct CollisionRec {
    uint8_t baseBox;
    uint8_t targetBox;
    uint16_t sides;
    ObjNode* objectPtr;
};

extern CollisionRec gCollisionList[MAX_COLLISIONS];
extern int32_t gNumCollisions;
extern uint8_t gTouchKeepsMoverDelta;

void CollisionDetect(ObjNode* baseNode, uint32_t cType, int32_t startNumCollisions);
uint8_t HandleCollisions(ObjNode* theNode, uint32_t cType, float deltaBounce);

int32_t CollideBoxWithObjects(float top, float bottom, float left, float right, float front, float back,
                              uint32_t cType);
bool CollideBoxWithObject(float top, float bottom, float left, float right, float front, float back,
                          const ObjNode* theNode);
bool CollideBoxWithPlayer(float top, float bottom, float left, float right, float front, float back);
bool CollidePointWithPlayer(const Point3D* pt);

float GetHighestSurfaceAtXZ(float x, float z, uint32_t cType);

bool LineSegmentHitsAnySolid(const Point3D* from, const Point3D* to, const ObjNode* except, uint32_t cType);
bool LineSegmentHitsObject(const Point3D* from, const Point3D* to, const ObjNode* theNode);
ObjNode* FindObjectHitByLineSegment(const Point3D* from, const Point3D* to, int32_t category);
