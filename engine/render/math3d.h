// The 3D math library: vectors, matrices, boxes, planes, headings and turns.
// Matrices are in the fixed-function OpenGL memory order with row vectors on
// the left (see engine.h). Outputs may be the same variable as an input unless
// a comment says otherwise.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"

struct ObjNode;

// Four floats in one SIMD register where the target has them.
namespace Math3DLanes {
typedef float Lanes __attribute__((vector_size(16)));
inline Lanes LoadLanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
inline void StoreLanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof(v)); }
}  // namespace Math3DLanes

constexpr float EPS = 0.0001f;
constexpr float PI = 3.14159265358979f;
constexpr float PI2 = 6.2831855f;
constexpr float PI_HALF = PI / 2;

// A plane: its points p satisfy normal . p = constant.
struct Plane3D {
    Vector3D normal;
    float constant;
};

// Vectors, lengths and comparisons.
float VectorLength3D(const Vector3D* v);
float VectorLength2D(const Vector2D* v);
float Distance2D(const Point2D* a, const Point2D* b);
float Distance3D(const Point3D* a, const Point3D* b);
void NormalizeVector(const Vector3D* in, Vector3D* out);
void NormalizeVectorXYZ(float x, float y, float z, Vector3D* out);
void NormalizeVector2D(const Vector2D* in, Vector2D* out);
float CrossProduct2D(const Vector2D* a, const Vector2D* b);
void CrossProductNormalized(const Vector3D* a, const Vector3D* b, Vector3D* out);
float DotProduct2DClamped(const Vector2D* a, const Vector2D* b);
float DotProduct3DClamped(const Vector3D* a, const Vector3D* b);
// Inline: the skeleton reader runs it over every pair of a model's normals.
inline bool PointsNearlyEqual(const Point3D* a, const Point3D* b) {
    return std::fabs(a->x - b->x) < 0.02f && std::fabs(a->y - b->y) < 0.02f && std::fabs(a->z - b->z) < 0.02f;
}
void ReflectVector2D(const Vector2D* v, const Vector2D* n, Vector2D* out);
void ReflectVector3D(const Vector3D* v, const Vector3D* n, Vector3D* out);

// Friction and decay, per second of gSecondsPerFrame.
void ApplyFrictionToVector3D(float friction, Vector3D* v);
void ApplyFrictionToVectorXZ(float friction, Vector3D* v);
void DecayVectorComponents(float amount, Vector3D* v);

// Matrix builders; each writes every element.
void SetMatrixIdentity(Matrix4x4* out);
void SetMatrixTranslate(Matrix4x4* out, float x, float y, float z);
void SetMatrixScale(Matrix4x4* out, float sx, float sy, float sz);
void SetMatrixRotateX(Matrix4x4* out, float a);
void SetMatrixRotateY(Matrix4x4* out, float a);
void SetMatrixRotateZ(Matrix4x4* out, float a);
void SetMatrixRotateXYZ(Matrix4x4* out, float rx, float ry, float rz);
void SetMatrixRotateXYZAboutPoint(Matrix4x4* out, const Point3D* pivot, float rx, float ry, float rz);
void SetMatrixRotateAboutAxis(Matrix4x4* out, const Vector3D* axis, float a);
void SetMatrixRotateVectorToVector(Matrix4x4* out, const Vector3D* from, const Vector3D* to);
void SetMatrixFromDirection(Matrix4x4* out, const Vector3D* dir);
void SetMatrixFromDirectionAndRoll(Matrix4x4* out, const Vector3D* dir, float roll);
void SetAlignmentMatrix(Matrix4x4* out, const Vector3D* up, const Point3D* a, const Point3D* b);
void SetAlignmentMatrixAtPoint(Matrix4x4* out, const Vector3D* up, const Point3D* a, const Point3D* b);
void SetLookAtMatrix(Matrix4x4* out, const Point3D* from, const Point3D* to, const Vector3D* up);
void SetPerspectiveMatrix(Matrix4x4* out, float fov, float aspect, float nearClip, float farClip);
void SetViewportMatrix(Matrix4x4* out);
// Inline, so the joint and object matrix chains multiply without a call.
inline void MatrixMultiply(const Matrix4x4* a, const Matrix4x4* b, Matrix4x4* out) {
    using namespace Math3DLanes;
    // Row r of the product is the sum of b's rows weighted by a's row r; all
    // of both are read before out is written, so out may be a or b.
    const Lanes b0 = LoadLanes(b->value), b1 = LoadLanes(b->value + 4);
    const Lanes b2 = LoadLanes(b->value + 8), b3 = LoadLanes(b->value + 12);
    const float* v = a->value;
    const Lanes r0 = b0 * v[0] + b1 * v[1] + b2 * v[2] + b3 * v[3];
    const Lanes r1 = b0 * v[4] + b1 * v[5] + b2 * v[6] + b3 * v[7];
    const Lanes r2 = b0 * v[8] + b1 * v[9] + b2 * v[10] + b3 * v[11];
    const Lanes r3 = b0 * v[12] + b1 * v[13] + b2 * v[14] + b3 * v[15];
    StoreLanes(out->value, r0);
    StoreLanes(out->value + 4, r1);
    StoreLanes(out->value + 8, r2);
    StoreLanes(out->value + 12, r3);
}
void TransposeMatrix4x4(const Matrix4x4* in, Matrix4x4* out);
void InvertMatrix4x4(const Matrix4x4* in, Matrix4x4* out);

// 2D homogeneous transforms.
void SetMatrix3x3Identity(Matrix3x3* out);
void SetMatrix3x3Rotate(Matrix3x3* out, float a);
void SetMatrix3x3RotateAboutPoint(Matrix3x3* out, const Point2D* pivot, float a);
void MatrixMultiply3x3(const Matrix3x3* a, const Matrix3x3* b, Matrix3x3* out);
void TransformPoints2D(const Point2D* in, const Matrix3x3* m, Point2D* out, int32_t count);
void TransformPoint2D(const Point2D* p, const Matrix3x3* m, Point2D* out);
void TransformVector2D(const Vector2D* v, const Matrix3x3* m, Vector2D* out);

// Point and vector transforms.
void TransformPoint3D(const Point3D* p, const Matrix4x4* m, Point3D* out);
void TransformPoints3D(const Point3D* in, const Matrix4x4* m, Point3D* out, int32_t count);
void TransformVectorNormalized(const Vector3D* v, const Matrix4x4* m, Vector3D* out);
void TransformNormals(const Vector3D* in, const Matrix4x4* m, Vector3D* out, int32_t count);
void TransformBoundingBox(const BoundingBox* box, const Matrix4x4* m, BoundingBox* out);

// Boxes and visibility.
void CalcBBoxOfPoints(const Point3D* points, int32_t count, BoundingBox* out);
// Tests the box against the camera frustum; localToWorld may be null.
bool IsBBoxVisible(const BoundingBox* box, const Matrix4x4* localToWorld);

// Planes and segments.
bool IntersectSegmentWithPlane(const Plane3D* plane, const Point3D* p1, const Point3D* p2, Point3D* out);
float GetPlaneYAtXZ(float x, float z, const Plane3D* plane);
bool IntersectLineSegments2D(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                             float* outX, float* outY);
float DistanceToSegment2D(const Point2D* p, float ax, float ay, float bx, float by, float* outT);

// Headings and turning. Results of the turn routines are the angle still to go.
float HeadingFromPointToPoint(float oldAngle, float x1, float z1, float x2, float z2);
float TurnObjectTowardTarget(ObjNode* obj, const Point3D* from, float x, float z, float turnSpeed,
                             bool addTargetOffset);
float TurnObjectTowardPlayer(ObjNode* obj, const Point3D* from, float turnSpeed, float tolerance, float* outSide);
// Faces (sin, -cos) of the rotation: for sprites that move in the 2D space.
float TurnObjectTowardPoint(ObjNode* obj, float fromX, float fromZ, float toX, float toZ, float turnSpeed);
float TurnAngleTowardPoint(float* angle, const Point3D* from, float toX, float toZ, float maxStep);
