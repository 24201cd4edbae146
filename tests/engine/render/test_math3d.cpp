// The math library against glm as an independent oracle, plus the behaviours
// glm has no counterpart for.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "framework/core/frame_timing.h"

namespace {

// Copies the sixteen floats in memory order with no transpose. That works because both sides keep
// the translation in elements 12 to 14.
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    const float* p = glm::value_ptr(g);
    for (int i = 0; i < 16; i++) m.value[i] = p[i];
    return m;
}

glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.value); }

// Compares element by element. A tolerance of 0 demands equal values, which the aliasing and
// identity checks use.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(a.value[i], b.value[i], tol) << "element " << i;
}

// A few non-trivial matrices to combine.
Matrix4x4 SampleA() {
    Matrix4x4 r, t, m;
    SetMatrixRotateXYZ(&r, 0.3f, -1.1f, 2.0f);
    SetMatrixTranslate(&t, 5, -7, 11);
    // Turn first, then move, so the move itself is not turned and elements 12 to 14 come out as 5,
    // -7, 11.
    MatrixMultiply(&r, &t, &m);
    return m;
}

Matrix4x4 SampleB() {
    Matrix4x4 s, r, m;
    SetMatrixScale(&s, 2, 0.5f, 3);
    SetMatrixRotateY(&r, 0.7f);
    MatrixMultiply(&s, &r, &m);
    m.value[3] = 0.01f;  // not affine, so every element takes part
    return m;
}

}  // namespace

// Checks the order of the operands twice: against glm with the factors swapped, and with a point
// worked out by hand, which does not depend on the conversion helpers.
TEST(Math3D, MultiplyMatchesGlmAndAppliesFirstOperandFirst) {
    Matrix4x4 a = SampleA(), b = SampleB(), out;
    MatrixMultiply(&a, &b, &out);
    // Row vectors on the left: p * (a * b) is, in column-vector terms, B * A * p.
    ExpectMatrixNear(out, FromGlm(ToGlm(b) * ToGlm(a)), 1e-4f);

    // The worked example: turn to heading pi/2, then move by 10 on x.
    Matrix4x4 r, t, m;
    SetMatrixRotateY(&r, PI / 2);
    SetMatrixTranslate(&t, 10, 0, 0);
    MatrixMultiply(&r, &t, &m);
    Point3D forward = {0, 0, -1};
    TransformPoint3D(&forward, &m, &forward);
    // The quarter turn takes (0, 0, -1) to (-1, 0, 0) and the move adds 10, giving 9. In the other
    // order the point would end at (-1, 0, -10).
    EXPECT_NEAR(forward.x, 9, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
}

// Each operation first writes to a separate matrix and then over its own input, and both results
// must be equal. A routine that stored elements while still reading its input would pick up values
// it had already overwritten.
TEST(Math3D, MultiplyOutputMayAliasEitherInput) {
    Matrix4x4 a = SampleA(), b = SampleB(), separate;
    MatrixMultiply(&a, &b, &separate);

    Matrix4x4 intoA = a;
    MatrixMultiply(&intoA, &b, &intoA);
    ExpectMatrixNear(intoA, separate, 0);

    Matrix4x4 intoB = b;
    MatrixMultiply(&a, &intoB, &intoB);
    ExpectMatrixNear(intoB, separate, 0);

    Matrix4x4 t = a, tt;
    TransposeMatrix4x4(&a, &tt);
    TransposeMatrix4x4(&t, &t);
    ExpectMatrixNear(t, tt, 0);

    Matrix4x4 inv = a, invSeparate;
    InvertMatrix4x4(&a, &invSeparate);
    InvertMatrix4x4(&inv, &inv);
    ExpectMatrixNear(inv, invSeparate, 0);
}

TEST(Math3D, RotationsMatchGlm) {
    // Covers no turn, a negative angle, a half turn and an angle past it.
    const float angles[] = {0.0f, 0.5f, -1.3f, PI, 4.0f};
    for (float a : angles) {
        Matrix4x4 m;
        SetMatrixRotateX(&m, a);
        ExpectMatrixNear(m, FromGlm(glm::rotate(glm::mat4(1), a, glm::vec3(1, 0, 0))));
        SetMatrixRotateY(&m, a);
        ExpectMatrixNear(m, FromGlm(glm::rotate(glm::mat4(1), a, glm::vec3(0, 1, 0))));
        SetMatrixRotateZ(&m, a);
        ExpectMatrixNear(m, FromGlm(glm::rotate(glm::mat4(1), a, glm::vec3(0, 0, 1))));

        // Normalised before the engine gets it, so the test only relies on
        // SetMatrixRotateAboutAxis for unit axes.
        glm::vec3 axis = glm::normalize(glm::vec3(1, -2, 0.5f));
        Vector3D ax = {axis.x, axis.y, axis.z};
        SetMatrixRotateAboutAxis(&m, &ax, a);
        ExpectMatrixNear(m, FromGlm(glm::rotate(glm::mat4(1), a, axis)));
    }

    // X first, then Y, then Z.
    Matrix4x4 xyz;
    SetMatrixRotateXYZ(&xyz, 0.4f, -0.9f, 1.7f);
    // glm multiplies column vectors, so the turn applied first, about X, stands rightmost.
    glm::mat4 g = glm::rotate(glm::mat4(1), 1.7f, glm::vec3(0, 0, 1)) *
                  glm::rotate(glm::mat4(1), -0.9f, glm::vec3(0, 1, 0)) *
                  glm::rotate(glm::mat4(1), 0.4f, glm::vec3(1, 0, 0));
    ExpectMatrixNear(xyz, FromGlm(g));

    // About a pivot: the pivot stays where it is.
    Point3D pivot = {3, 4, 5};
    Matrix4x4 about;
    SetMatrixRotateXYZAboutPoint(&about, &pivot, 0.4f, -0.9f, 1.7f);
    Point3D p = pivot;
    TransformPoint3D(&p, &about, &p);
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 4, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
}

// The view matrix gets the looser tolerance because its translation terms come from coordinates in
// the hundreds, where float rounding is larger.
TEST(Math3D, LookAtAndPerspectiveMatchGlm) {
    Point3D from = {100, 250, -40}, to = {-30, 20, -900};
    Vector3D up = {0, 1, 0};
    Matrix4x4 m;
    SetLookAtMatrix(&m, &from, &to, &up);
    ExpectMatrixNear(m, FromGlm(glm::lookAt(glm::vec3(100, 250, -40), glm::vec3(-30, 20, -900), glm::vec3(0, 1, 0))),
                     1e-3f);

    SetPerspectiveMatrix(&m, 1.1f, 16.0f / 9.0f, 10, 4000);
    ExpectMatrixNear(m, FromGlm(glm::perspective(1.1f, 16.0f / 9.0f, 10.0f, 4000.0f)), 1e-4f);
    // These two elements make w equal to -z, so a point 20 units ahead of the camera is divided by
    // 20. They are constants, hence the exact comparison.
    EXPECT_EQ(m.value[15], 0.0f);
    EXPECT_EQ(m.value[11], -1.0f);
}

TEST(Math3D, InverseMatchesGlmAndSingularGivesIdentity) {
    Matrix4x4 a = SampleA(), b = SampleB(), inv;
    InvertMatrix4x4(&a, &inv);
    ExpectMatrixNear(inv, FromGlm(glm::inverse(ToGlm(a))), 1e-4f);
    // SampleB has a non-zero element 3, so an inverse that assumed an affine matrix would fail
    // here.
    InvertMatrix4x4(&b, &inv);
    ExpectMatrixNear(inv, FromGlm(glm::inverse(ToGlm(b))), 1e-4f);

    Matrix4x4 singular, identity;
    // A zero scale on y makes the determinant 0. The caller then gets the exact identity instead
    // of infinities.
    SetMatrixScale(&singular, 1, 0, 1);
    SetMatrixIdentity(&identity);
    InvertMatrix4x4(&singular, &inv);
    ExpectMatrixNear(inv, identity, 0);
}

TEST(Math3D, TransformsMatchGlm) {
    Matrix4x4 m = SampleA();
    glm::mat4 g = ToGlm(m);
    // The origin is included because it comes out as the translation alone: 5, -7, 11.
    Point3D in[3] = {{1, 2, 3}, {-4, 0.5f, 9}, {0, 0, 0}}, out[3];
    TransformPoints3D(in, &m, out, 3);
    for (int i = 0; i < 3; i++) {
        glm::vec4 e = g * glm::vec4(in[i].x, in[i].y, in[i].z, 1);
        EXPECT_NEAR(out[i].x, e.x, 1e-4f);
        EXPECT_NEAR(out[i].y, e.y, 1e-4f);
        EXPECT_NEAR(out[i].z, e.z, 1e-4f);
    }

    // The projective transform divides by w.
    Matrix4x4 p;
    SetPerspectiveMatrix(&p, 1.0f, 1.5f, 1, 100);
    Point3D q = {3, -2, -20};
    TransformPoint3D(&q, &p, &q);
    // Here w is 20, since z is -20, so leaving out the division would make x and y twenty times
    // too large.
    glm::vec4 e = ToGlm(p) * glm::vec4(3, -2, -20, 1);
    EXPECT_NEAR(q.x, e.x / e.w, 1e-5f);
    EXPECT_NEAR(q.y, e.y / e.w, 1e-5f);
    EXPECT_NEAR(q.z, e.z / e.w, 1e-5f);

    // Directions use only the upper 3x3 part, so the translation in m must have no effect, and the
    // input length of 2 must come out as 1.
    Vector3D v = {0, 0, 2};
    TransformVectorNormalized(&v, &m, &v);
    glm::vec3 ev = glm::normalize(glm::mat3(g) * glm::vec3(0, 0, 2));
    EXPECT_NEAR(v.x, ev.x, 1e-5f);
    EXPECT_NEAR(v.y, ev.y, 1e-5f);
    EXPECT_NEAR(v.z, ev.z, 1e-5f);
}

TEST(Math3D, NormalisingTreatsTinyVectorsAsZero) {
    Vector3D v = {0.00005f, 0, 0}, out;
    NormalizeVector(&v, &out);
    EXPECT_EQ(out.x, 0);
    // This vector is about 0.0002 long and must still be normalised, so the cutoff for zero lies
    // between 0.00005 and that length.
    NormalizeVectorXYZ(0.00005f, 0, 0.0002f, &out);
    EXPECT_NEAR(VectorLength3D(&out), 1, 1e-5f);

    Vector3D a = {1, 0, 0}, b = {0, 1, 0};
    // The output is also the first input; x cross y must still give z.
    CrossProductNormalized(&a, &b, &a);
    EXPECT_NEAR(a.z, 1, 1e-6f);
}

// Heading 0 looks down -Z and angles grow toward -X: a target at -X is pi/2, at +Z pi and at +X 3
// pi/2.
TEST(Math3D, Headings) {
    EXPECT_NEAR(HeadingFromPointToPoint(0, 0, 0, 10, 0), 3 * PI / 2, 1e-4f);
    EXPECT_NEAR(HeadingFromPointToPoint(0, 0, 0, 0, -10), 0, 1e-4f);
    EXPECT_NEAR(HeadingFromPointToPoint(0, 0, 0, 0, 10), PI, 1e-4f);
    // With both points equal there is no direction, so the first argument comes back unchanged.
    EXPECT_EQ(HeadingFromPointToPoint(1.25f, 5, 5, 5, 5), 1.25f);

    // A step larger than the remaining angle lands on the target.
    float angle = 0;
    Point3D from = {0, 0, 0};
    // The target is pi/2 away and the step allows 10, so the turn stops at pi/2 and the returned
    // remainder is 0.
    float left = TurnAngleTowardPoint(&angle, &from, -10, 0, 10);
    EXPECT_NEAR(angle, PI / 2, 1e-4f);
    EXPECT_NEAR(left, 0, 1e-4f);
    angle = 0;
    TurnAngleTowardPoint(&angle, &from, 10, 0, 0.1f);
    // The target's heading is 3 pi/2, but the short way there is backwards. The step of 0.1 is
    // therefore subtracted, and the angle may go below zero without being wrapped.
    EXPECT_NEAR(angle, -0.1f, 1e-6f);
}

TEST(Math3D, RotateVectorToVector) {
    Matrix4x4 m, identity;
    SetMatrixIdentity(&identity);
    Vector3D a = {0, 1, 0};
    // Equal vectors have no turning axis, so the result must be the exact identity.
    SetMatrixRotateVectorToVector(&m, &a, &a);
    ExpectMatrixNear(m, identity, 0);

    // The first two pairs are exact opposites, whose cross product is zero and gives no axis. They
    // lie on different world axes because a fixed substitute axis could suit one and be parallel
    // to the other.
    const Vector3D cases[][2] = {
        {{0, 1, 0}, {0, -1, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {0.6f, 0.8f, 0}},
        {{0.6f, 0, 0.8f}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SetMatrixRotateVectorToVector(&m, &c[0], &c[1]);
        Vector3D r;
        TransformVectorNormalized(&c[0], &m, &r);
        EXPECT_NEAR(r.x, c[1].x, 1e-5f);
        EXPECT_NEAR(r.y, c[1].y, 1e-5f);
        EXPECT_NEAR(r.z, c[1].z, 1e-5f);
    }
}

// The last two directions run along the up vector, where a cross product with up vanishes and a
// naive frame would collapse. The matrix must still turn -Z into the direction.
TEST(Math3D, DirectionFramesStayOrthonormalEvenAlongUp) {
    const Vector3D dirs[] = {{0, 0, -1}, {1, 0, 0}, {0.3f, 0.4f, -0.866f}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3D& d : dirs) {
        Matrix4x4 m;
        SetMatrixFromDirection(&m, &d);
        Vector3D forward = {0, 0, -1}, r;
        TransformVectorNormalized(&forward, &m, &r);
        Vector3D dn;
        // The third direction is only close to unit length, so the expected value is normalised
        // first.
        NormalizeVector(&d, &dn);
        EXPECT_NEAR(r.x, dn.x, 1e-5f);
        EXPECT_NEAR(r.y, dn.y, 1e-5f);
        EXPECT_NEAR(r.z, dn.z, 1e-5f);
        // A determinant of 1 means a pure rotation, with no scaling and no mirroring.
        EXPECT_NEAR(glm::determinant(glm::mat3(ToGlm(m))), 1, 1e-4f);

        Point3D a = {d.x * 10, d.y * 10, d.z * 10}, b = {0, 0, 0};
        Vector3D up = {0, 1, 0};
        SetAlignmentMatrixAtPoint(&m, &up, &a, &b);
        // Only the size is checked, so this frame may have either handedness. Its position goes
        // into the translation elements.
        EXPECT_NEAR(std::fabs(glm::determinant(glm::mat3(ToGlm(m)))), 1, 1e-4f);
        EXPECT_EQ(m.value[12], a.x);
    }
    Matrix4x4 m, identity;
    // -Z is the direction an unturned frame already faces, so nothing should change.
    Vector3D d = {0, 0, -1};
    SetMatrixFromDirection(&m, &d);
    SetMatrixIdentity(&identity);
    ExpectMatrixNear(m, identity, 1e-6f);
}

TEST(Math3D, SegmentIntersection) {
    float x, y;
    // Collinear overlapping segments report the first start point.
    EXPECT_TRUE(IntersectLineSegments2D(0, 0, 10, 0, 5, 0, 20, 0, &x, &y));
    // The overlap itself begins at x = 5, but the reported point is still the first segment's
    // start.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Disjoint boxes.
    EXPECT_FALSE(IntersectLineSegments2D(0, 0, 1, 1, 5, 5, 6, 7, &x, &y));
    // A plain crossing lands within half a unit of the exact point.
    EXPECT_TRUE(IntersectLineSegments2D(0, 0, 100, 100, 0, 100, 100, 0, &x, &y));
    EXPECT_NEAR(x, 50, 0.5f);
    EXPECT_NEAR(y, 50, 0.5f);
    // Lines that would cross beyond the segments' ends.
    EXPECT_FALSE(IntersectLineSegments2D(0, 0, 10, 10, 0, 30, 30, 12, &x, &y));

    // World coordinates of 30000 and more: products pass 2^31.
    EXPECT_TRUE(IntersectLineSegments2D(30000, 30000, 50000, 50000, 30000, 50000, 50000, 30000, &x, &y));
    EXPECT_NEAR(x, 40000, 1.0f);
    EXPECT_NEAR(y, 40000, 1.0f);
    // Parallel segments 1000 apart at the same large scale: large products must not produce a
    // false hit.
    EXPECT_FALSE(IntersectLineSegments2D(40000, 30000, 45000, 30500, 40000, 31000, 45000, 31500, &x, &y));

    float t;
    Point2D p = {5, 5};
    // The nearest point is (5, 0), halfway along the segment, so the distance is 5 and t is 0.5.
    EXPECT_NEAR(DistanceToSegment2D(&p, 0, 0, 10, 0, &t), 5, 1e-5f);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    // A segment of zero length counts as a point. The distance is sqrt(16 + 16), and t is 0 rather
    // than the result of dividing by zero.
    EXPECT_NEAR(DistanceToSegment2D(&p, 1, 1, 1, 1, &t), std::sqrt(32.0f), 1e-5f);
    EXPECT_EQ(t, 0);
}

TEST(Math3D, BoxesAndVisibility) {
    BoundingBox box = {{1, 2, 3}, {4, 5, 6}, 0};
    // With no points only isEmpty is set; min and max keep their old values, so a caller must look
    // at the flag before using them.
    CalcBBoxOfPoints(nullptr, 0, &box);
    EXPECT_EQ(box.isEmpty, 1);
    EXPECT_EQ(box.min.x, 1);
    EXPECT_EQ(box.max.z, 6);

    Point3D pts[] = {{1, -1, 2}, {-3, 4, 0}};
    CalcBBoxOfPoints(pts, 2, &box);
    EXPECT_EQ(box.isEmpty, 0);
    EXPECT_EQ(box.min.x, -3);
    // The old max.y was 5, so a result of 4 shows the box is computed afresh and not merely grown.
    EXPECT_EQ(box.max.y, 4);

    // Camera at the origin looking down -Z.
    Point3D from = {0, 0, 0}, to = {0, 0, -1};
    Vector3D up = {0, 1, 0};
    Matrix4x4 view, proj;
    SetLookAtMatrix(&view, &from, &to, &up);
    SetPerspectiveMatrix(&proj, 1.1f, 1, 10, 4000);
    // IsBBoxVisible is given no camera, so this global must hold view followed by projection
    // before the calls below.
    MatrixMultiply(&view, &proj, &gWorldToFrustumMatrix);

    BoundingBox ahead = {{-10, -10, -110}, {10, 10, -90}, 0};
    BoundingBox behind = {{-10, -10, 90}, {10, 10, 110}, 0};
    // At a depth of 100 the view reaches about 61 to each side. This box runs from far outside to
    // x = -10 and counts as visible; the next one ends at -900 and does not.
    BoundingBox straddling = {{-1000, -10, -110}, {-10, 10, -90}, 0};
    BoundingBox farLeft = {{-1000, -10, -110}, {-900, 10, -90}, 0};
    EXPECT_TRUE(IsBBoxVisible(&ahead, nullptr));
    EXPECT_FALSE(IsBBoxVisible(&behind, nullptr));
    EXPECT_TRUE(IsBBoxVisible(&straddling, nullptr));
    EXPECT_FALSE(IsBBoxVisible(&farLeft, nullptr));
    Matrix4x4 moveAhead;
    // Moves the box behind the camera from z 90..110 to -110..-90, exactly where the first box is.
    SetMatrixTranslate(&moveAhead, 0, 0, -200);
    EXPECT_TRUE(IsBBoxVisible(&behind, &moveAhead));

    BoundingBox t;
    TransformBoundingBox(&ahead, &moveAhead, &t);
    EXPECT_EQ(t.min.z, -310);
    EXPECT_EQ(t.max.z, -290);
}

TEST(Math3D, FrictionAndDecayScaleWithFrameTime) {
    // The frame time is a global that other tests share, so it is saved here and put back at the
    // end.
    float saved = gSecondsPerFrame;
    gSecondsPerFrame = 0.5f;
    Vector3D v = {3, 0, 4};
    ApplyFrictionToVector3D(2, &v);  // length 5 -> 4
    EXPECT_NEAR(v.x, 2.4f, 1e-5f);
    EXPECT_NEAR(v.z, 3.2f, 1e-5f);
    // The loss would be 50 against a length of 4. The vector must stop at zero and not turn round.
    ApplyFrictionToVector3D(100, &v);
    EXPECT_EQ(v.x, 0);

    v = {3, 7, 4};
    ApplyFrictionToVectorXZ(2, &v);
    // Y neither changes nor counts towards the length: 3 and 4 still give 5, so x shrinks to 2.4
    // as before.
    EXPECT_EQ(v.y, 7);
    EXPECT_NEAR(v.x, 2.4f, 1e-5f);

    v = {1, -0.2f, 0};
    DecayVectorComponents(1, &v);  // step 0.5, never crossing zero
    EXPECT_NEAR(v.x, 0.5f, 1e-6f);
    // -0.2 is closer to zero than the step of 0.5, so it ends at exactly 0.
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 0);
    gSecondsPerFrame = saved;
}

TEST(Math3D, TwoDimensionalMatricesAndReflection) {
    Matrix3x3 m;
    Point2D pivot = {10, 20};
    SetMatrix3x3RotateAboutPoint(&m, &pivot, 1.0f);
    Point2D p = pivot;
    TransformPoints2D(&p, &m, &p, 1);
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 20, 1e-4f);

    Matrix3x3 r, r2;
    SetMatrix3x3Rotate(&r, PI / 2);
    // Two quarter turns make a half turn, so (1, 0) must become (-1, 0).
    MatrixMultiply3x3(&r, &r, &r2);
    Vector2D v = {1, 0};
    TransformVector2D(&v, &r2, &v);
    EXPECT_NEAR(v.x, -1, 1e-5f);
    EXPECT_NEAR(v.y, 0, 1e-5f);

    Vector2D vel = {3, -4}, n = {0, 1}, out;
    // The velocity's component along the normal is -4; taking it away twice turns y from -4 to 4
    // and leaves x alone.
    ReflectVector2D(&vel, &n, &out);
    EXPECT_NEAR(out.x, 3, 1e-5f);
    EXPECT_NEAR(out.y, 4, 1e-5f);

    // The second value is the plane's constant, so this is the level plane y = 5.
    Plane3D ground = {{0, 1, 0}, 5};
    Point3D a = {0, 10, 0}, b = {0, 0, 0}, hit;
    EXPECT_TRUE(IntersectSegmentWithPlane(&ground, &a, &b, &hit));
    EXPECT_NEAR(hit.y, 5, 1e-6f);
    // This end is at y = 6, still above the plane, so the segment stops short of it.
    Point3D c = {0, 6, 0};
    EXPECT_FALSE(IntersectSegmentWithPlane(&ground, &a, &c, &hit));
    EXPECT_EQ(GetPlaneYAtXZ(3, 4, &ground), 5);
}
