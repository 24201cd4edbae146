/*
 * Does vector, matrix, bounding-box and segment arithmetic on plain structs passed by pointer.
 * Matrices take a row vector on their left: rows 0 to 2 say where the x, y and z axes go, and row
 * 3 holds the translation, at 12 to 14 in a 4x4. In a product the left matrix acts first, and the
 * composed transforms here depend on that. The normalising functions give a zero vector for input
 * within EPS of zero instead of dividing. What comes from outside is the frame time, the current
 * viewport and gWorldToFrustumMatrix.
 */
#include "engine/render/math3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"

namespace {

using namespace Math3DLanes;
// TransformPoints3D treats point arrays as a plain run of floats, twelve for four points, so any
// padding in Point3D would shift the coordinates after the first point.
static_assert(sizeof(Point3D) == 3 * sizeof(float));

// Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN; the
// clamp keeps it in range.
inline float Clamp1(float c) { return c < -1 ? -1 : (c > 1 ? 1 : c); }

inline Vector3D Cross(const Vector3D& a, const Vector3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Normalises, giving zero for a length at or below the epsilon.
inline Vector3D Unit(const Vector3D& v) {
    Vector3D out;
    NormalizeVector(&v, &out);
    return out;
}

// Also zeroes the translation, so a caller that places the frame must write 12 to 14 afterwards,
// as SetAlignmentMatrixAtPoint does.
void SetRows3x3(Matrix4x4* out, const Vector3D& r0, const Vector3D& r1, const Vector3D& r2) {
    float* m = out->value;
    m[0] = r0.x; m[1] = r0.y; m[2] = r0.z; m[3] = 0;
    m[4] = r1.x; m[5] = r1.y; m[6] = r1.z; m[7] = 0;
    m[8] = r2.x; m[9] = r2.y; m[10] = r2.z; m[11] = 0;
    m[12] = 0; m[13] = 0; m[14] = 0; m[15] = 1;
}

// An axis that is not parallel to v, for frames whose usual up vector is.
Vector3D FallbackUp(const Vector3D& v) {
    float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    // (0, 1, 0) has y as its largest part and gets -z; a vector mostly along x or z gets the usual
    // +y.
    if (ay >= ax && ay >= az) return {0, 0, -1};
    return {0, 1, 0};
}

}  // namespace

float VectorLength3D(const Vector3D* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

float VectorLength2D(const Vector2D* v) { return std::sqrt(v->x * v->x + v->y * v->y); }

float Distance2D(const Point2D* a, const Point2D* b) {
    float dx = a->x - b->x, dy = a->y - b->y;
    return std::sqrt(dx * dx + dy * dy);
}

float Distance3D(const Point3D* a, const Point3D* b) {
    float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void NormalizeVector(const Vector3D* in, Vector3D* out) {
    float len = VectorLength3D(in);
    if (len <= EPS) {
        *out = {0, 0, 0};
        return;
    }
    float k = 1.0f / len;
    *out = {in->x * k, in->y * k, in->z * k};
}

void NormalizeVectorXYZ(float x, float y, float z, Vector3D* out) {
    // Tests the parts and not the length, unlike NormalizeVector: x and y both at 0.8 EPS make a
    // length of 1.13 EPS, yet the result is zero.
    if (std::fabs(x) <= EPS && std::fabs(y) <= EPS && std::fabs(z) <= EPS) {
        *out = {0, 0, 0};
        return;
    }
    float k = 1.0f / std::sqrt(x * x + y * y + z * z);
    *out = {x * k, y * k, z * k};
}

// in and out may be the same vector, as ReflectVector2D and TurnAngleTowardPoint pass it: both
// parts are worked out before out is written.
void NormalizeVector2D(const Vector2D* in, Vector2D* out) {
    float len = VectorLength2D(in);
    if (len <= EPS) {
        *out = {0, 0};
        return;
    }
    *out = {in->x / len, in->y / len};
}

float CrossProduct2D(const Vector2D* a, const Vector2D* b) { return a->x * b->y - a->y * b->x; }

// Parallel inputs, or a zero one, have no common perpendicular and give the zero vector.
void CrossProductNormalized(const Vector3D* a, const Vector3D* b, Vector3D* out) {
    Vector3D c = Cross(*a, *b);
    NormalizeVector(&c, out);
}

float DotProduct2DClamped(const Vector2D* a, const Vector2D* b) { return Clamp1(a->x * b->x + a->y * b->y); }

float DotProduct3DClamped(const Vector3D* a, const Vector3D* b) { return Clamp1(Dot(*a, *b)); }

// Mirrors v in the line whose unit normal is n and keeps its speed. (3, -4) with n = (0, 1) has
// speed 5 and direction (0.6, -0.8); d is -1.6, the mirrored direction (0.6, 0.8) and the result
// (3, 4).
void ReflectVector2D(const Vector2D* v, const Vector2D* n, Vector2D* out) {
    float speed = VectorLength2D(v);
    Vector2D u;
    NormalizeVector2D(v, &u);
    float d = 2 * (n->x * u.x + n->y * u.y);
    Vector2D r = {u.x - d * n->x, u.y - d * n->y};
    NormalizeVector2D(&r, &r);
    *out = {r.x * speed, r.y * speed};
}

// Unlike ReflectVector2D this returns a direction of length 1, so a caller that needs the speed
// must take it from v beforehand. n must have length 1.
void ReflectVector3D(const Vector3D* v, const Vector3D* n, Vector3D* out) {
    float d = 2 * Dot(*n, *v);
    Vector3D r = {v->x - d * n->x, v->y - d * n->y, v->z - d * n->z};
    NormalizeVector(&r, out);
}

// friction is the speed lost per second. At length 10, friction 30 and a frame of 0.1 s, the new
// length is 7 and each part is scaled by 0.7, so the direction stays.
void ApplyFrictionToVector3D(float friction, Vector3D* v) {
    float len = VectorLength3D(v);
    if (len <= EPS) {
        *v = {0, 0, 0};
        return;
    }
    float newLen = len - friction * gSecondsPerFrame;
    // Stops at zero; a negative length would turn the vector round.
    if (newLen < 0) {
        *v = {0, 0, 0};
        return;
    }
    float k = newLen / len;
    v->x *= k;
    v->y *= k;
    v->z *= k;
}

// As ApplyFrictionToVector3D, but y neither counts towards the speed nor changes.
void ApplyFrictionToVectorXZ(float friction, Vector3D* v) {
    float len = std::sqrt(v->x * v->x + v->z * v->z);
    if (len <= EPS) {
        v->x = v->z = 0;
        return;
    }
    float newLen = len - friction * gSecondsPerFrame;
    if (newLen < 0) {
        v->x = v->z = 0;
        return;
    }
    float k = newLen / len;
    v->x *= k;
    v->z *= k;
}

// Moves each part towards zero on its own, so the direction can change, and stops at zero instead
// of crossing it: a step of 2 takes (3, -1, 0) to (1, 0, 0).
void DecayVectorComponents(float amount, Vector3D* v) {
    float step = amount * gSecondsPerFrame;
    for (float* c : {&v->x, &v->y, &v->z}) {
        if (*c > 0)
            *c = std::max(0.0f, *c - step);
        else if (*c < 0)
            *c = std::min(0.0f, *c + step);
    }
}

void SetMatrixIdentity(Matrix4x4* out) {
    // In a 4x4 the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; i++) out->value[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void SetMatrixTranslate(Matrix4x4* out, float x, float y, float z) {
    SetMatrixIdentity(out);
    out->value[12] = x;
    out->value[13] = y;
    out->value[14] = z;
}

void SetMatrixScale(Matrix4x4* out, float sx, float sy, float sz) {
    SetMatrixIdentity(out);
    out->value[0] = sx;
    out->value[5] = sy;
    out->value[10] = sz;
}

// The signs follow from the row-vector layout: a quarter turn takes +y to +z here, +z to +x in
// SetMatrixRotateY and +x to +y in SetMatrixRotateZ.
void SetMatrixRotateX(Matrix4x4* out, float a) {
    float c = std::cos(a), s = std::sin(a);
    SetMatrixIdentity(out);
    out->value[5] = c;
    out->value[6] = s;
    out->value[9] = -s;
    out->value[10] = c;
}

void SetMatrixRotateY(Matrix4x4* out, float a) {
    float c = std::cos(a), s = std::sin(a);
    SetMatrixIdentity(out);
    out->value[0] = c;
    out->value[2] = -s;
    out->value[8] = s;
    out->value[10] = c;
}

void SetMatrixRotateZ(Matrix4x4* out, float a) {
    float c = std::cos(a), s = std::sin(a);
    SetMatrixIdentity(out);
    out->value[0] = c;
    out->value[1] = s;
    out->value[4] = -s;
    out->value[5] = c;
}

// The product of the X, Y and Z rotations written out, with X acting first and Z last; another
// order would give other terms.
void SetMatrixRotateXYZ(Matrix4x4* out, float rx, float ry, float rz) {
    float sx = std::sin(rx), cx = std::cos(rx);
    float sy = std::sin(ry), cy = std::cos(ry);
    float sz = std::sin(rz), cz = std::cos(rz);
    float* m = out->value;
    m[0] = cy * cz;
    m[1] = cy * sz;
    m[2] = -sy;
    m[3] = 0;
    m[4] = sx * sy * cz - cx * sz;
    m[5] = sx * sy * sz + cx * cz;
    m[6] = sx * cy;
    m[7] = 0;
    m[8] = cx * sy * cz + sx * sz;
    m[9] = cx * sy * sz - sx * cz;
    m[10] = cx * cy;
    m[11] = 0;
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

// Moves the pivot to the origin, turns, and moves it back, so the pivot itself stays where it is.
// The second product has out as both input and result.
void SetMatrixRotateXYZAboutPoint(Matrix4x4* out, const Point3D* pivot, float rx, float ry, float rz) {
    Matrix4x4 to, rot, back;
    SetMatrixTranslate(&to, -pivot->x, -pivot->y, -pivot->z);
    SetMatrixRotateXYZ(&rot, rx, ry, rz);
    SetMatrixTranslate(&back, pivot->x, pivot->y, pivot->z);
    MatrixMultiply(&to, &rot, out);
    MatrixMultiply(out, &back, out);
}

// axis must have length 1; its length is not corrected here, and any other length would add
// scaling to the turn.
void SetMatrixRotateAboutAxis(Matrix4x4* out, const Vector3D* axis, float a) {
    float c = std::cos(a), s = std::sin(a), t = 1 - c;
    float x = axis->x, y = axis->y, z = axis->z;
    SetRows3x3(out, {t * x * x + c, t * x * y + s * z, t * x * z - s * y},
               {t * x * y - s * z, t * y * y + c, t * y * z + s * x},
               {t * x * z + s * y, t * y * z - s * x, t * z * z + c});
}

// Gives the shortest turn that takes from onto to. Both must be unit vectors, because their dot
// and cross products are used directly as the cosine and sine of the angle.
void SetMatrixRotateVectorToVector(Matrix4x4* out, const Vector3D* from, const Vector3D* to) {
    Vector3D n = Cross(*from, *to);
    float c = Clamp1(Dot(*from, *to));
    float nLen = VectorLength3D(&n);
    // A cross product near zero means parallel vectors, which define no axis. If they point the
    // same way no turn is needed; a zero input also ends up with the identity.
    if (nLen <= EPS) {
        if (c >= 0) {
            SetMatrixIdentity(out);
            return;
        }
        // Opposite vectors: a half-turn about any axis perpendicular to them.
        Vector3D t = Unit(*to);
        // Starts from the coordinate axis along which t is smallest, so that e is far from
        // parallel to t and something is left once the part along t is removed. For t = (0, 1, 0),
        // e and w are both (1, 0, 0).
        float ax = std::fabs(t.x), ay = std::fabs(t.y), az = std::fabs(t.z);
        Vector3D e = {1, 0, 0};
        if (ax > ay) e = {0, 1, 0};
        if (az < ax && az < ay) e = {0, 0, 1};
        float d = Dot(e, t);
        Vector3D w = Unit({e.x - d * t.x, e.y - d * t.y, e.z - d * t.z});
        // A half-turn about w is 2 * w * w transposed minus the identity. With w = (1, 0, 0) the
        // diagonal is 1, -1, -1, which takes (0, -1, 0) to (0, 1, 0).
        SetRows3x3(out, {2 * w.x * w.x - 1, 2 * w.x * w.y, 2 * w.x * w.z},
                   {2 * w.y * w.x, 2 * w.y * w.y - 1, 2 * w.y * w.z},
                   {2 * w.z * w.x, 2 * w.z * w.y, 2 * w.z * w.z - 1});
        return;
    }
    Vector3D axis = {n.x / nLen, n.y / nLen, n.z / nLen};
    float s = nLen, t = 1 - c;
    float x = axis.x, y = axis.y, z = axis.z;
    SetRows3x3(out, {t * x * x + c, t * x * y + s * z, t * x * z - s * y},
               {t * x * y - s * z, t * y * y + c, t * y * z + s * x},
               {t * x * z + s * y, t * y * z - s * x, t * z * z + c});
}

// Builds a frame whose -z axis points along dir; dir = (0, 0, -1) gives the identity. dir should
// have length 1, since it goes into the third row unscaled.
void SetMatrixFromDirection(Matrix4x4* out, const Vector3D* dir) {
    Vector3D d = *dir;
    Vector3D up = {0, 1, 0};
    Vector3D xc = Cross(d, up);
    // Straight up or down, the cross product with +y vanishes and the frame would lose its x axis,
    // so another up vector steps in.
    if (VectorLength3D(&xc) <= EPS) xc = Cross(d, FallbackUp(d));
    Vector3D x = Unit(xc);
    Vector3D y = Unit(Cross(x, d));
    SetRows3x3(out, x, y, {-d.x, -d.y, -d.z});
}

void SetMatrixFromDirectionAndRoll(Matrix4x4* out, const Vector3D* dir, float roll) {
    Matrix4x4 frame, r;
    SetMatrixFromDirection(&frame, dir);
    SetMatrixRotateZ(&r, roll);
    // The roll acts first, about the frame's own z axis, and the rolled frame is then turned to
    // face dir; swapping the two would roll about the world's z.
    MatrixMultiply(&r, &frame, out);
}

namespace {

// Rows 0 and 1 of an alignment frame facing along n; up is replaced when it is
// parallel to n so the frame never collapses.
void AlignmentRows(const Vector3D* upIn, const Point3D* a, const Point3D* b, Vector3D* n, Vector3D* x, Vector3D* y,
                   Vector3D* up) {
    *n = Unit({a->x - b->x, a->y - b->y, a->z - b->z});
    *up = *upIn;
    Vector3D xc = Cross(*up, *n);
    if (VectorLength3D(&xc) <= EPS) {
        *up = FallbackUp(*n);
        xc = Cross(*up, *n);
    }
    *x = Unit(xc);
    *y = Unit(Cross(*n, *x));
}

}  // namespace

// The third row is x crossed with up, not the facing direction n that SetAlignmentMatrixAtPoint
// stores. For a unit up vector square to n the two are equal.
void SetAlignmentMatrix(Matrix4x4* out, const Vector3D* up, const Point3D* a, const Point3D* b) {
    Vector3D n, x, y, u;
    AlignmentRows(up, a, b, &n, &x, &y, &u);
    SetRows3x3(out, x, y, Cross(x, u));
}

void SetAlignmentMatrixAtPoint(Matrix4x4* out, const Vector3D* up, const Point3D* a, const Point3D* b) {
    Vector3D n, x, y, u;
    AlignmentRows(up, a, b, &n, &x, &y, &u);
    // Copied before the rows are written, so a may point into out.
    Point3D at = *a;
    SetRows3x3(out, x, y, n);
    out->value[12] = at.x;
    out->value[13] = at.y;
    out->value[14] = at.z;
}

// Fills the columns, not the rows, with the side, up and backward axes, because the matrix takes
// world points into the camera's axes. up must not be parallel to the view direction: there is no
// fallback here, and the side and up axes would be zero.
void SetLookAtMatrix(Matrix4x4* out, const Point3D* from, const Point3D* to, const Vector3D* up) {
    Vector3D f = Unit({to->x - from->x, to->y - from->y, to->z - from->z});
    Vector3D s = Unit(Cross(f, *up));
    Vector3D u = Cross(s, f);
    Vector3D e = {from->x, from->y, from->z};
    float* m = out->value;
    m[0] = s.x; m[4] = s.y; m[8] = s.z;
    m[1] = u.x; m[5] = u.y; m[9] = u.z;
    m[2] = -f.x; m[6] = -f.y; m[10] = -f.z;
    m[3] = m[7] = m[11] = 0;
    // The translation takes the eye to the origin. The third axis is -f, so its two minus signs
    // cancel.
    m[12] = -Dot(s, e);
    m[13] = -Dot(u, e);
    m[14] = Dot(f, e);
    m[15] = 1;
}

// fov is the full vertical angle in radians. The -1 at 11 makes w the distance in front of the
// camera, and depth then runs from -1 at the near plane to 1 at the far one: with 1 and 3, z = -1
// gives -1 / 1 and z = -3 gives 3 / 3.
void SetPerspectiveMatrix(Matrix4x4* out, float fov, float aspect, float nearClip, float farClip) {
    float k = 1.0f / std::tan(fov * 0.5f);
    for (float& v : out->value) v = 0;
    out->value[0] = k / aspect;
    out->value[5] = k;
    out->value[10] = (nearClip + farClip) / (nearClip - farClip);
    out->value[11] = -1;
    out->value[14] = 2 * farClip * nearClip / (nearClip - farClip);
}

// Maps the range -1 to 1 onto pixels with y downward: at a height of 480, y = 1 gives 0 and y = -1
// gives 480. The viewport's x and y are not added, so results count from its own corner.
void SetViewportMatrix(Matrix4x4* out) {
    int x, y, w, h;
    OGL_GetCurrentViewport(&x, &y, &w, &h);
    float width = float(w), height = float(h);
    SetMatrixIdentity(out);
    out->value[0] = width / 2;
    out->value[5] = -height / 2;
    out->value[12] = width / 2;
    out->value[13] = height / 2;
}

void TransposeMatrix4x4(const Matrix4x4* in, Matrix4x4* out) {
    // Built apart from out, so in may be out.
    float r[16];
    for (int row = 0; row < 4; row++)
        for (int c = 0; c < 4; c++) r[c * 4 + row] = in->value[row * 4 + c];
    std::copy(r, r + 16, out->value);
}

// Gauss-Jordan elimination: the row operations that turn a into the identity turn inv, which
// starts as the identity, into the inverse. Both are local, so in may be out.
void InvertMatrix4x4(const Matrix4x4* in, Matrix4x4* out) {
    float a[4][4], inv[4][4];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            a[r][c] = in->value[r * 4 + c];
            inv[r][c] = (r == c) ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; col++) {
        int pivot = col;
        // Taking the largest entry copes with a zero on the diagonal, as a quarter turn has, and
        // keeps rounding errors from growing through division by a small number.
        for (int r = col + 1; r < 4; r++)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // The matrix has no inverse, for example a scale with sz = 0. The caller gets the identity
        // and no other sign of it.
        if (a[pivot][col] == 0) {
            SetMatrixIdentity(out);
            return;
        }
        if (pivot != col)
            for (int c = 0; c < 4; c++) {
                std::swap(a[pivot][c], a[col][c]);
                std::swap(inv[pivot][c], inv[col][c]);
            }
        float k = 1.0f / a[col][col];
        for (int c = 0; c < 4; c++) {
            a[col][c] *= k;
            inv[col][c] *= k;
        }
        // Clears the column above the diagonal as well as below it, so no back substitution is
        // needed.
        for (int r = 0; r < 4; r++) {
            if (r == col) continue;
            float f = a[r][col];
            if (f == 0) continue;
            for (int c = 0; c < 4; c++) {
                a[r][c] -= f * a[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) out->value[r * 4 + c] = inv[r][c];
}

void SetMatrix3x3Identity(Matrix3x3* out) {
    for (int i = 0; i < 9; i++) out->value[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

void SetMatrix3x3Rotate(Matrix3x3* out, float a) {
    float c = std::cos(a), s = std::sin(a);
    SetMatrix3x3Identity(out);
    out->value[0] = c;
    out->value[1] = s;
    out->value[3] = -s;
    out->value[4] = c;
}

void SetMatrix3x3RotateAboutPoint(Matrix3x3* out, const Point2D* pivot, float a) {
    float c = std::cos(a), s = std::sin(a);
    float px = pivot->x, py = pivot->y;
    SetMatrix3x3Rotate(out, a);
    // Chosen so that the pivot maps to itself. For the pivot (10, 0) and a quarter turn, c = 0 and
    // s = 1 give the translation (10, -10); the pivot turns to (0, 10) and is moved back to (10,
    // 0).
    out->value[6] = py * s - px * c + px;
    out->value[7] = -px * s - py * c + py;
}

void MatrixMultiply3x3(const Matrix3x3* a, const Matrix3x3* b, Matrix3x3* out) {
    float r[9];
    for (int row = 0; row < 3; row++)
        for (int c = 0; c < 3; c++)
            r[row * 3 + c] = a->value[row * 3] * b->value[c] + a->value[row * 3 + 1] * b->value[3 + c] +
                             a->value[row * 3 + 2] * b->value[6 + c];
    std::copy(r, r + 9, out->value);
}

// Ignores the third column and does not divide by w, unlike TransformPoint2D, so it suits matrices
// made of rotation, scale and translation. Each point is read before it is written, so out may be
// in.
void TransformPoints2D(const Point2D* in, const Matrix3x3* m, Point2D* out, int32_t count) {
    const float* v = m->value;
    for (int32_t i = 0; i < count; i++) {
        float x = in[i].x, y = in[i].y;
        out[i].x = x * v[0] + y * v[3] + v[6];
        out[i].y = x * v[1] + y * v[4] + v[7];
    }
}

void TransformPoint2D(const Point2D* p, const Matrix3x3* m, Point2D* out) {
    const float* v = m->value;
    float x = p->x * v[0] + p->y * v[3] + v[6];
    float y = p->x * v[1] + p->y * v[4] + v[7];
    float w = p->x * v[2] + p->y * v[5] + v[8];
    // With w = 1 the division would change nothing, and with w = 0 it is impossible, so the point
    // is then left undivided.
    if (w != 1.0f && w != 0.0f) {
        x /= w;
        y /= w;
    }
    *out = {x, y};
}

// A direction has no position, so the translation row is left out.
void TransformVector2D(const Vector2D* v, const Matrix3x3* m, Vector2D* out) {
    float x = v->x * m->value[0] + v->y * m->value[3];
    float y = v->x * m->value[1] + v->y * m->value[4];
    *out = {x, y};
}

void TransformPoint3D(const Point3D* p, const Matrix4x4* m, Point3D* out) {
    const float* v = m->value;
    float x = p->x * v[0] + p->y * v[4] + p->z * v[8] + v[12];
    float y = p->x * v[1] + p->y * v[5] + p->z * v[9] + v[13];
    float z = p->x * v[2] + p->y * v[6] + p->z * v[10] + v[14];
    float w = p->x * v[3] + p->y * v[7] + p->z * v[11] + v[15];
    if (w != 1.0f && w != 0.0f) {
        float k = 1.0f / w;
        x *= k;
        y *= k;
        z *= k;
    }
    *out = {x, y, z};
}

void TransformPoints3D(const Point3D* in, const Matrix4x4* m, Point3D* out, int32_t count) {
    // Each point is x * row 0 + y * row 1 + z * row 2 + row 3, without the
    // divide by w. Four points are twelve floats, three lane groups; each
    // output group takes x, y and z of its points times the matching rotation
    // of the matrix columns. A batch is read whole before it is written, so
    // out may be in.
    const float* v = m->value;
    const Lanes x0 = {v[0], v[1], v[2], v[0]}, x1 = {v[1], v[2], v[0], v[1]}, x2 = {v[2], v[0], v[1], v[2]};
    const Lanes y0 = {v[4], v[5], v[6], v[4]}, y1 = {v[5], v[6], v[4], v[5]}, y2 = {v[6], v[4], v[5], v[6]};
    const Lanes z0 = {v[8], v[9], v[10], v[8]}, z1 = {v[9], v[10], v[8], v[9]}, z2 = {v[10], v[8], v[9], v[10]};
    const Lanes t0 = {v[12], v[13], v[14], v[12]}, t1 = {v[13], v[14], v[12], v[13]};
    const Lanes t2 = {v[14], v[12], v[13], v[14]};
    int32_t i = 0;
    // Ten points make two batches of four; the loop below does points 8 and 9.
    for (; i + 4 <= count; i += 4) {
        const float* src = &in[i].x;
        const Lanes a = LoadLanes(src), b = LoadLanes(src + 4), c = LoadLanes(src + 8);
        // Shuffle indices 0 to 3 pick from the first vector and 4 to 7 from the second. a holds x,
        // y, z of point 0 and x of point 1, so 0, 0, 0, 3 repeats x of point 0 three times for its
        // three outputs, followed by x of point 1.
        const Lanes o0 = __builtin_shufflevector(a, a, 0, 0, 0, 3) * x0 + __builtin_shufflevector(a, b, 1, 1, 1, 4) * y0 +
                         __builtin_shufflevector(a, b, 2, 2, 2, 5) * z0 + t0;
        const Lanes o1 = __builtin_shufflevector(a, b, 3, 3, 6, 6) * x1 + __builtin_shufflevector(b, b, 0, 0, 3, 3) * y1 +
                         __builtin_shufflevector(b, c, 1, 1, 4, 4) * z1 + t1;
        const Lanes o2 = __builtin_shufflevector(b, c, 2, 5, 5, 5) * x2 + __builtin_shufflevector(b, c, 3, 6, 6, 6) * y2 +
                         __builtin_shufflevector(c, c, 0, 3, 3, 3) * z2 + t2;
        float* dst = &out[i].x;
        StoreLanes(dst, o0);
        StoreLanes(dst + 4, o1);
        StoreLanes(dst + 8, o2);
    }
    for (; i < count; i++) {
        const float x = in[i].x, y = in[i].y, z = in[i].z;
        out[i] = {x * v[0] + y * v[4] + z * v[8] + v[12], x * v[1] + y * v[5] + z * v[9] + v[13],
                  x * v[2] + y * v[6] + z * v[10] + v[14]};
    }
}

// Uses only the upper 3x3 part and brings the result back to length 1, so scale in the matrix does
// not show; a vector scaled to nothing comes out as zero.
void TransformVectorNormalized(const Vector3D* vec, const Matrix4x4* m, Vector3D* out) {
    const float* v = m->value;
    float x = vec->x * v[0] + vec->y * v[4] + vec->z * v[8];
    float y = vec->x * v[1] + vec->y * v[5] + vec->z * v[9];
    float z = vec->x * v[2] + vec->y * v[6] + vec->z * v[10];
    NormalizeVectorXYZ(x, y, z, out);
}

void TransformNormals(const Vector3D* in, const Matrix4x4* m, Vector3D* out, int32_t count) {
    for (int32_t i = 0; i < count; i++) TransformVectorNormalized(&in[i], m, &out[i]);
}

// A turned box no longer lies along the axes, so all eight corners are moved and a new box is put
// round them; a unit cube turned 45 degrees about y gets about 1.41 wide. The input's isEmpty is
// not read.
void TransformBoundingBox(const BoundingBox* box, const Matrix4x4* m, BoundingBox* out) {
    Point3D corners[8];
    for (int i = 0; i < 8; i++) {
        // The three low bits of i choose max or min for x, y and z, so 0 to 7 cover every corner;
        // i = 5 is max x, min y, max z.
        corners[i].x = (i & 1) ? box->max.x : box->min.x;
        corners[i].y = (i & 2) ? box->max.y : box->min.y;
        corners[i].z = (i & 4) ? box->max.z : box->min.z;
    }
    TransformPoints3D(corners, m, corners, 8);
    BoundingBox r;
    r.min = r.max = corners[0];
    for (int i = 1; i < 8; i++) {
        r.min.x = std::min(r.min.x, corners[i].x);
        r.min.y = std::min(r.min.y, corners[i].y);
        r.min.z = std::min(r.min.z, corners[i].z);
        r.max.x = std::max(r.max.x, corners[i].x);
        r.max.y = std::max(r.max.y, corners[i].y);
        r.max.z = std::max(r.max.z, corners[i].z);
    }
    r.isEmpty = 0;
    *out = r;
}

void CalcBBoxOfPoints(const Point3D* points, int32_t count, BoundingBox* out) {
    // Only the flag is written here; min and max keep their old contents, so callers must check
    // isEmpty before using them.
    if (count <= 0) {
        out->isEmpty = 1;
        return;
    }
    // Starting inside out lets the first point set all six limits, provided the coordinates lie
    // within 1e8 of zero.
    float minX = 1e8f, minY = 1e8f, minZ = 1e8f, maxX = -1e8f, maxY = -1e8f, maxZ = -1e8f;
    for (int32_t i = 0; i < count; i++) {
        const Point3D& p = points[i];
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        minZ = std::min(minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
    }
    out->min = {minX, minY, minZ};
    out->max = {maxX, maxY, maxZ};
    out->isEmpty = 0;
}

// Rejects a box only when all eight corners lie outside the same frustum plane, so a box beside a
// frustum edge may be reported visible though none of it shows. A null localToWorld means the box
// is already in world space.
bool IsBBoxVisible(const BoundingBox* box, const Matrix4x4* localToWorld) {
    Matrix4x4 m = gWorldToFrustumMatrix;
    if (localToWorld) MatrixMultiply(localToWorld, &gWorldToFrustumMatrix, &m);
    const float* v = m.value;
    uint32_t all = 0xFF;
    for (int i = 0; i < 8; i++) {
        float px = (i & 1) ? box->max.x : box->min.x;
        float py = (i & 2) ? box->max.y : box->min.y;
        float pz = (i & 4) ? box->max.z : box->min.z;
        float x = px * v[0] + py * v[4] + pz * v[8] + v[12];
        float y = px * v[1] + py * v[5] + pz * v[9] + v[13];
        float z = px * v[2] + py * v[6] + pz * v[10] + v[14];
        float w = px * v[3] + py * v[7] + pz * v[11] + v[15];
        uint32_t code = 0;
        // The tests are made against w in clip space, so no division is needed, which could fail
        // at w = 0.
        if (x > w) code |= 1;
        if (x < -w) code |= 2;
        if (y > w) code |= 4;
        if (y < -w) code |= 8;
        if (z > w) code |= 0x20;
        if (z < 0) code |= 0x10;
        // Keeps the planes that every corner so far is outside of. One corner off the right (1)
        // and another off the left (2) leave 0, so the box may span the view and the search can
        // stop.
        all &= code;
        if (!all) return true;
    }
    return all == 0;
}

bool IntersectSegmentWithPlane(const Plane3D* plane, const Point3D* p1, const Point3D* p2, Point3D* out) {
    const Vector3D& n = plane->normal;
    float s1 = n.x * p1->x + n.y * p1->y + n.z * p1->z - plane->constant;
    float s2 = n.x * p2->x + n.y * p2->y + n.z * p2->z - plane->constant;
    // A point on the plane counts as being in front. A segment from the plane to its front
    // therefore misses, while one from the plane to behind it hits at its start.
    if ((s1 >= 0) == (s2 >= 0)) return false;
    Vector3D d = {p2->x - p1->x, p2->y - p1->y, p2->z - p1->z};
    float denom = Dot(n, d);
    if (denom == 0) return false;
    // The share of the way from p1 to p2: signed distances of 3 and -1 give -3 / -4 = 0.75.
    float t = (plane->constant - (n.x * p1->x + n.y * p1->y + n.z * p1->z)) / denom;
    *out = {p1->x + t * d.x, p1->y + t * d.y, p1->z + t * d.z};
    return true;
}

// The plane must not be vertical: normal.y divides, so it may not be zero.
float GetPlaneYAtXZ(float x, float z, const Plane3D* plane) {
    return (plane->constant - (plane->normal.x * x + plane->normal.z * z)) / plane->normal.y;
}

bool IntersectLineSegments2D(float fx1, float fy1, float fx2, float fy2, float fx3, float fy3, float fx4, float fy4,
                             float* outX, float* outY) {
    // All in double: the products reach 1e9 and more at world coordinates of
    // 30000, which a 32-bit integer would overflow.
    double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2, x3 = fx3, y3 = fy3, x4 = fx4, y4 = fy4;
    // Segments whose bounding boxes are apart cannot meet, which settles distant pairs cheaply.
    if (std::max(x1, x2) < std::min(x3, x4) || std::max(x3, x4) < std::min(x1, x2)) return false;
    if (std::max(y1, y2) < std::min(y3, y4) || std::max(y3, y4) < std::min(y1, y2)) return false;

    auto sameSign = [](double a, double b) { return (a < 0) == (b < 0); };

    // a1 * x + b1 * y + c1 is zero on the first line and has opposite signs on its two sides. For
    // (0, 0) to (10, 0), the point (5, 3) gives -30 and (5, -3) gives 30.
    double a1 = y2 - y1, b1 = x1 - x2, c1 = x2 * y1 - x1 * y2;
    double r3 = std::trunc(a1 * x3 + b1 * y3 + c1);
    double r4 = std::trunc(a1 * x4 + b1 * y4 + c1);
    // Both ends of the second segment on one side means no meeting. Values below 1 were truncated
    // to 0 and count as on the line, so an end that just touches is not rejected.
    if (r3 != 0 && r4 != 0 && sameSign(r3, r4)) return false;

    double a2 = y4 - y3, b2 = x3 - x4, c2 = x4 * y3 - x3 * y4;
    double r1 = std::trunc(a2 * x1 + b2 * y1 + c2);
    double r2 = std::trunc(a2 * x2 + b2 * y2 + c2);
    if (r1 != 0 && r2 != 0 && sameSign(r1, r2)) return false;

    double denom = a1 * b2 - a2 * b1;
    // Parallel lines that passed the tests have no single crossing point, so the first segment's
    // start is reported.
    if (denom == 0) {
        *outX = fx1;
        *outY = fy1;
        return true;
    }
    double offset = std::fabs(denom) / 2;
    double num = b1 * c2 - b2 * c1;
    *outX = float((num < 0 ? num - offset : num + offset) / denom);
    num = a2 * c1 - a1 * c2;
    *outY = float((num < 0 ? num - offset : num + offset) / denom);
    return true;
}

// Projects p onto the line and limits t to the segment. For (0, 0) to (10, 0) and p = (13, 4), t
// goes from 1.3 to 1, the nearest point is (10, 0) and the distance is 5.
float DistanceToSegment2D(const Point2D* p, float ax, float ay, float bx, float by, float* outT) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = 0;
    // A segment this short is treated as the point a, with t = 0, which avoids dividing by almost
    // nothing.
    if (len2 >= 0.0001f) {
        t = ((p->x - ax) * dx + (p->y - ay) * dy) / len2;
        t = std::clamp(t, 0.0f, 1.0f);
    }
    if (outT) *outT = t;
    float cx = ax + t * dx - p->x, cy = ay + t * dy - p->y;
    return std::sqrt(cx * cx + cy * cy);
}

float HeadingFromPointToPoint(float oldAngle, float x1, float z1, float x2, float z2) {
    float dx = x2 - x1, dz = z2 - z1;
    // Points in the same place give no direction, so the old heading is kept.
    if (std::fabs(dx) <= EPS && std::fabs(dz) <= EPS) return oldAngle;
    float len = std::sqrt(dx * dx + dz * dz);
    dx /= len;
    dz /= len;
    float angle = std::acos(Clamp1(-dz));
    // acos covers only half a circle, so targets on the +x side take the other half. Heading 0
    // looks along -z, the same convention TurnAngleTowardPoint uses.
    if (dx > 0) angle = PI2 - angle;
    return angle;
}

// Turns the angle the shorter way towards a target by at most maxStep and returns how much is left
// to turn. A maxStep of 0 only measures. The angle is not wrapped, so it can leave the range of
// one full circle.
float TurnAngleTowardPoint(float* angle, const Point3D* from, float toX, float toZ, float maxStep) {
    float fx = -std::sin(*angle), fz = -std::cos(*angle);
    Vector2D d = {toX - from->x, toZ - from->z};
    NormalizeVector2D(&d, &d);
    // The target is at the starting point, so there is nothing to turn towards.
    if (d.x == 0 && d.y == 0) return 0;
    float a = std::acos(Clamp1(fx * d.x + fz * d.y));
    float step = 0;
    if (maxStep != 0) {
        // Limited to the remaining angle, so the turn never overshoots the target.
        step = std::min(a, maxStep);
        // The sign tells on which side the target lies. From angle 0 with the target along +x,
        // side is 1; a maxStep of 0.5 changes the angle to -0.5 and leaves 1.07 of the 1.57 to
        // turn.
        float side = fx * d.y - fz * d.x;
        if (side > 0) step = -step;
        *angle += step;
    }
    return a - std::fabs(step);
}
