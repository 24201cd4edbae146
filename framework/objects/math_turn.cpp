// Turning objects toward targets; these read and write an object's Y rotation.
#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"

namespace {

// Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN.
inline float Clamp1(float c) { return c < -1 ? -1 : (c > 1 ? 1 : c); }

// The shared steps of the turn toward a point in the x/z plane: returns the
// angle to go before turning, and the side value through outSide.
bool AngleToTarget(const ObjNode* obj, float fromX, float fromZ, float x, float z, float* outAngle, float* outSide) {
    // At rotation 0 the object faces -z.
    float fx = -std::sin(obj->Rot.y), fz = -std::cos(obj->Rot.y);
    Vector2D d = {x - fromX, z - fromZ};
    NormalizeVector2D(&d, &d);
    // The object stands on the target, so there is no direction to turn to.
    if (d.x == 0 && d.y == 0) return false;
    *outAngle = std::acos(Clamp1(fx * d.x + fz * d.y));
    *outSide = fx * d.y - fz * d.x;
    return true;
}

// Turns by at most the angle left, so it does not swing past the target: speed 2 over 0.05 seconds
// allows 0.1, but with 0.06 to go the step is 0.06 and the result 0. A speed of 0 only measures.
// For example, facing -z with the target toward +x gives side 1, and the rotation goes down.
float TurnBy(ObjNode* obj, float angle, float side, float turnSpeed) {
    float step = 0;
    if (turnSpeed != 0) {
        step = std::min(turnSpeed * gSecondsPerFrame, angle);
        if (side > 0) step = -step;
        obj->Rot.y += step;
    }
    return angle - std::fabs(step);
}

}  // namespace

float TurnObjectTowardTarget(ObjNode* obj, const Point3D* from, float x, float z, float turnSpeed,
                             bool addTargetOffset) {
    if (addTargetOffset) {
        x += obj->TargetOffset.x;
        z += obj->TargetOffset.z;
    }
    float fromX = from ? from->x : obj->Coord.x;
    float fromZ = from ? from->z : obj->Coord.z;
    float angle, side;
    if (!AngleToTarget(obj, fromX, fromZ, x, z, &angle, &side)) return 0;
    return TurnBy(obj, angle, side, turnSpeed);
}

float TurnObjectTowardPlayer(ObjNode* obj, const Point3D* from, float turnSpeed, float tolerance, float* outSide) {
    GAME_ASSERT(gPlayerStatus.objNode);
    const Point3D& target = gPlayerStatus.objNode->Coord;
    float fromX = from ? from->x : obj->Coord.x;
    float fromZ = from ? from->z : obj->Coord.z;
    float angle, side;
    if (!AngleToTarget(obj, fromX, fromZ, target.x, target.z, &angle, &side)) {
        if (outSide) *outSide = 0;
        return 0;
    }
    // Close enough: the object keeps its rotation and the side reads 0, but the true angle is
    // still returned.
    if (angle <= tolerance) {
        if (outSide) *outSide = 0;
        return angle;
    }
    // This is the side before the turn below.
    if (outSide) *outSide = side;
    return TurnBy(obj, angle, side, turnSpeed);
}

float TurnObjectTowardPoint(ObjNode* obj, float fromX, float fromZ, float toX, float toZ, float turnSpeed) {
    // A screen-space heading: rotation 0 faces up the screen.
    float sx = std::sin(obj->Rot.y), cx = std::cos(obj->Rot.y);
    Vector2D d = {toX - fromX, toZ - fromZ};
    NormalizeVector2D(&d, &d);
    if (d.x == 0 && d.y == 0) return 0;
    // The forward vector here is (sin, -cos), with y growing down the screen.
    float angle = std::acos(Clamp1(sx * d.x - cx * d.y));
    float side = sx * d.y + cx * d.x;
    float step = 0;
    if (turnSpeed != 0) {
        step = std::min(turnSpeed * gSecondsPerFrame, angle);
        // The sign test is the reverse of TurnBy's, because a growing rotation turns clockwise on
        // the screen: at rotation 0 a target to the right gives side 1 and a positive step.
        if (side < 0) step = -step;
        obj->Rot.y += step;
    }
    return angle - std::fabs(step);
}
