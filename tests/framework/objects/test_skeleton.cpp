// Skeleton objects from a small written skeleton: keyframe blends, the anim
// clock and its events, morphs, joint positions, skinning against a hand
// computation, and the pool limit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/core/pool.h"
#include "support/fatal_condition.h"
#include "support/skeleton_fixture.h"

namespace {

float RootX(const ObjNode* obj) { return obj->Skeleton->currentPose[0].coord.x; }

void ExpectPoint(const Point3D& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
    EXPECT_NEAR(p.z, z, 1e-3f);
}

}  // namespace

TEST_F(SkeletonTest, KeyframesBlendLinearlyOrAlongTheCurveAndHoldPastTheEnds) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(0);
    ASSERT_NE(obj, nullptr);
    SkeletonObjectData* data = obj->Skeleton;
    EXPECT_EQ(data->maxAnimTime, 10);

    struct Case {
        int anim;
        float time, x;
    };
    const Case cases[] = {
        {0, 0, 0},     {0, 5, 5},        {0, 2.5f, 2.5f},  {0, 10, 10}, {0, 25, 10},
        {1, 5, 5.0075f}, {1, 2.5f, 1.5681f}, {1, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anim " << c.anim << " time " << c.time);
        SetSkeletonAnim(data, c.anim);
        data->animTime = c.time;
        GetModelCurrentPosition(data);
        EXPECT_NEAR(RootX(obj), c.x, 2e-4f);
        EXPECT_EQ(data->jointMatrices[0].value[12], RootX(obj));
    }

    EXPECT_FATAL(GetAccelerationCurveValue(1.5f), " AccelerationPercent > 1.0");
    EXPECT_FATAL(GetAccelerationCurveValue(-0.1f), " AccelerationPercent < 0");
    EXPECT_FATAL(SetSkeletonAnim(data, 12), "SetSkeletonAnim: illegal animNum");
    EXPECT_FATAL(MorphToSkeletonAnim(data, 12, 1), "MorphToSkeletonAnim: bad anim #");
}

TEST_F(SkeletonTest, EasingModesTwoAndThreeEachSlowTheirOwnEnd) {
    // A key eases the arrival at it with mode 2 and the start from it with
    // mode 3; a mode at the other end of the span does nothing.
    enum Shape { kLinear, kSlowStart, kSlowEnd, kSlowBoth };
    struct Case {
        int32_t fromMode, toMode;
        Shape shape;
    };
    const Case cases[] = {{0, 0, kLinear},  {3, 0, kSlowStart}, {0, 2, kSlowEnd}, {2, 0, kLinear},
                          {0, 3, kLinear},  {2, 3, kLinear},    {3, 2, kSlowBoth}, {1, 1, kSlowBoth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << c.fromMode << " to " << c.toMode);
        AnimKeyframe from = {0, c.fromMode, {0, 0, 0}, 0, 0, 0, 1, 1, 1};
        AnimKeyframe to = {10, c.toMode, {10, 0, 0}, 0, 0, 0, 1, 1, 1};
        auto x = [&](float t) {
            AnimKeyframe out;
            InterpolateKeyframes(&from, &to, &out, t);
            return out.coord.x;
        };
        // The curve is a lookup table, so the ends land within its step.
        EXPECT_NEAR(x(0), 0, 0.02f);
        EXPECT_NEAR(x(10), 10, 0.02f);
        // Distance covered in the first and in the last 0.5 ticks; linear covers 0.5.
        const float first = x(0.5f), last = 10 - x(9.5f);
        const bool startSlow = c.shape == kSlowStart || c.shape == kSlowBoth;
        const bool endSlow = c.shape == kSlowEnd || c.shape == kSlowBoth;
        if (startSlow) EXPECT_LT(first, 0.1f); else EXPECT_GT(first, 0.45f);
        if (endSlow) EXPECT_LT(last, 0.1f); else EXPECT_GT(last, 0.45f);
    }
}

TEST_F(SkeletonTest, SkinningPlacesAVertexWhereTheJointChainPutsIt) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(0);
    SkeletonObjectData* data = obj->Skeleton;
    const SkeletonDefinition* s = data->skeleton;
    ASSERT_EQ(s->numDecomposedPoints, 3);
    ASSERT_EQ(s->numDecomposedNormals, 1);

    // Tick 5: the root has moved 5 along x, the arm has turned 90 degrees
    // about z. Point 2 lies at (0, -5, -7) in the arm's space: turned it is
    // (5, 0, -7), on the arm's offset (0, 10, 0), on the root (5, 0, 0) and
    // the object's position (100, 0, 0).
    data->animTime = 5;
    GetModelCurrentPosition(data);
    UpdateSkinnedGeometry(obj);
    const MOVertexArrayData& mesh = gLocalTriMeshesOfSkelType[SKELETON_TYPE_SNAIL][0];
    ExpectPoint(mesh.points[2], 110, 10, -7);
    ExpectPoint(mesh.points[0], 105, 0, 0);
    ExpectPoint(mesh.points[1], 115, 0, 0);
    // The one normal (0, 70, 50) normalised follows the arm's turn; the arm's
    // own vertex takes it as soon as the arm is skinned.
    const float ny = 70 / std::sqrt(70.0f * 70 + 50 * 50), nz = 50 / std::sqrt(70.0f * 70 + 50 * 50);
    ExpectPoint({mesh.normals[2].x, mesh.normals[2].y, mesh.normals[2].z}, -ny, 0, nz);
    // The box is relative to the object's position.
    ExpectPoint(obj->BBox.min, 5, 0, -7);
    ExpectPoint(obj->BBox.max, 15, 10, 0);

    Point3D p;
    FindCoordOfJoint(obj, 1, &p);
    ExpectPoint(p, 105, 10, 0);
    const Point3D offset = {0, -5, -7};
    FindCoordOnJoint(obj, 1, &offset, &p);
    ExpectPoint(p, 110, 10, -7);
    EXPECT_FATAL(FindJointFullMatrix(obj, 2, nullptr), "FindJointFullMatrix: illegal jointNum!");

    // Scale 2 on the root doubles the arm's offset below it.
    SetSkeletonAnim(data, 8);
    FindCoordOfJoint(obj, 1, &p);
    ExpectPoint(p, 100, 20, 0);
}

TEST_F(SkeletonTest, NewObjectTakesItsRadiusFromTheSkinnedBox) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(0);
    EXPECT_EQ(obj->Genre, SKELETON_GENRE);
    EXPECT_FLOAT_EQ(obj->Radius, 7);
    EXPECT_EQ(obj->Skeleton->animSpeed, 1);
    // The move pass advances the anim before the move routine.
    gSecondsPerFrame = 3 / 30.0f;
    MoveObjects();
    gSecondsPerFrame = 0;
    EXPECT_NEAR(obj->Skeleton->animTime, 3, 1e-4f);
    EXPECT_NEAR(RootX(obj), 3, 1e-4f);
}

TEST_F(SkeletonTest, LoopsJumpBackToTheStartOrTheMarker) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(2);
    SkeletonObjectData* data = obj->Skeleton;

    Step(obj, 38);
    EXPECT_NEAR(data->animTime, 38, 1e-3f);
    Step(obj, 4);
    EXPECT_NEAR(data->animTime, 2, 1e-3f);
    EXPECT_EQ(data->eventIndex, 0);
    EXPECT_NEAR(RootX(obj), 2, 1e-3f);

    // Marker at 10, loop at 40: 41 becomes 11 and the next event is the flag at 20.
    SetSkeletonAnim(data, 3);
    Step(obj, 41);
    EXPECT_NEAR(data->animTime, 11, 1e-3f);
    EXPECT_EQ(data->loopBackTime, 10);
    EXPECT_EQ(data->eventIndex, 1);
    EXPECT_EQ(obj->AnimEventFlags[1], 1);

    // Two loops in one frame end the pass: 12 loops at 1 to 11, then to 10.
    SetSkeletonAnim(data, 6);
    Step(obj, 12);
    EXPECT_NEAR(data->animTime, 10, 1e-3f);

    // A loop reached at time 0 cannot loop and stops the anim; above 0 it loops.
    SetSkeletonAnim(data, 10);
    data->animSpeed = 0;
    Step(obj, 1);
    EXPECT_EQ(data->stopped, 1);
    SetSkeletonAnim(data, 10);
    Step(obj, 1);
    EXPECT_EQ(data->stopped, 0);
}

TEST_F(SkeletonTest, ZigzagRunsBackToTheMarkerAndEventsRunOnlyOnTheWayUp) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(4);
    SkeletonObjectData* data = obj->Skeleton;

    Step(obj, 31);
    EXPECT_EQ(data->reversing, 1);
    EXPECT_NEAR(data->animTime, 29, 1e-3f);
    EXPECT_EQ(obj->AnimEventFlags[2], 1);
    obj->AnimEventFlags[2] = 0;

    Step(obj, 10);
    EXPECT_NEAR(data->animTime, 19, 1e-3f);
    EXPECT_NEAR(RootX(obj), 19, 1e-3f);
    EXPECT_EQ(obj->AnimEventFlags[2], 0);

    Step(obj, 10);  // 9 is below the marker: reflected to 11, forward again
    EXPECT_EQ(data->reversing, 0);
    EXPECT_NEAR(data->animTime, 11, 1e-3f);
    EXPECT_EQ(data->eventIndex, 1);
    Step(obj, 10);
    EXPECT_EQ(obj->AnimEventFlags[2], 1);
}

TEST_F(SkeletonTest, PauseHoldsThePoseThenFlagsAndStopFollow) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(5);
    SkeletonObjectData* data = obj->Skeleton;

    Step(obj, 6);  // the pause at 5 with value 15 holds for half a second
    EXPECT_NEAR(data->animTime, 5, 1e-4f);
    EXPECT_NEAR(data->pauseTimer, 0.5f, 1e-5f);
    Step(obj, 7.5f);
    Step(obj, 7.5f);
    EXPECT_NEAR(data->animTime, 5, 1e-4f);
    EXPECT_NEAR(RootX(obj), 5, 1e-4f);

    Step(obj, 6);
    EXPECT_EQ(obj->AnimEventFlags[3], 1);
    Step(obj, 10);
    EXPECT_EQ(obj->AnimEventFlags[3], 0);
    EXPECT_EQ(data->stopped, 0);
    Step(obj, 5);
    EXPECT_EQ(data->stopped, 1);
    // Stopped does not halt the clock.
    Step(obj, 5);
    EXPECT_NEAR(data->animTime, 31, 1e-3f);
}

TEST_F(SkeletonTest, AllFiveFlagsSetAndClearAndASixthIsFatal) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(11);
    Step(obj, 2);
    for (int f = 0; f < 5; f++) EXPECT_EQ(obj->AnimEventFlags[f], 1) << f;
    Step(obj, 2);
    for (int f = 0; f < 5; f++) EXPECT_EQ(obj->AnimEventFlags[f], 0) << f;

    SetSkeletonAnim(obj->Skeleton, 7);
    EXPECT_FATAL(Step(obj, 2), "Error: ANIMEVENT_TYPE_SETFLAG > MAX_FLAGS_IN_OBJNODE!");
}

TEST_F(SkeletonTest, MorphBlendsIntoTheNewAnimsFirstKeyframe) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(0);
    SkeletonObjectData* data = obj->Skeleton;
    MorphToSkeletonAnim(data, 9, 4);
    EXPECT_EQ(data->isMorphing, 1);
    Step(obj, 3.75f);  // 0.125 s at speed 4: halfway
    EXPECT_NEAR(RootX(obj), 10, 1e-4f);
    EXPECT_EQ(data->animTime, 0);
    Step(obj, 3.75f);
    EXPECT_EQ(data->isMorphing, 0);
    EXPECT_NEAR(RootX(obj), 20, 1e-4f);
    EXPECT_EQ(data->animNum, 9);
}

TEST_F(SkeletonTest, JointMatrixAtAFlagEventLeavesTheAnimAsItWas) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(3);
    SkeletonObjectData* data = obj->Skeleton;
    Step(obj, 5);
    const AnimKeyframe before = data->currentPose[0];

    Matrix4x4 m;
    FindJointFullMatrixAtFlagEvent(obj, 0, 1, &m);
    EXPECT_NEAR(m.value[12], 120, 1e-3f);  // the flag at 20 puts the root at x 20
    Point3D p;
    const Point3D zero = {0, 0, 0};
    FindCoordOnJointAtFlagEvent(obj, 1, &zero, &p);
    ExpectPoint(p, 120, 10, 0);

    EXPECT_NEAR(data->animTime, 5, 1e-4f);
    EXPECT_EQ(data->currentPose[0].coord.x, before.coord.x);
    EXPECT_NEAR(data->jointMatrices[0].value[12], 5, 1e-4f);
}

TEST_F(SkeletonTest, PoolHoldsTwoHundredFiftyObjects) {
    WriteSnail(TwoJointSkeleton());
    for (int i = 0; i < MAX_SKELETON_OBJS; i++) ASSERT_NE(MakeSnail(0), nullptr) << i;
    EXPECT_FATAL_CONDITION(MakeSnail(0), "pooledIndex >= 0");
    // A deleted object gives its record back.
    ObjNode* withRecord = gFirstNodePtr;
    while (withRecord && !withRecord->Skeleton) withRecord = withRecord->NextNode;
    ASSERT_NE(withRecord, nullptr);
    DeleteObject(withRecord);
    EXPECT_NE(MakeSnail(0), nullptr);
    DeleteAllObjects();
    EXPECT_TRUE(Pool_Empty(gSkeletonObjDataPool));
}

TEST_F(SkeletonTest, UnloadedTypeIsFatal) {
    NewObjectDefinition def = {};
    def.type = SKELETON_TYPE_GNOME;
    def.slot = 100;
    def.scale = 1;
    EXPECT_FATAL(MakeNewSkeletonBaseData(&def), "MakeNewSkeletonBaseData: Skeleton data 4 isn't loaded!");
    EXPECT_FATAL(LoadASkeleton(MAX_SKELETON_TYPES), "LoadASkeleton: MAX_SKELETON_TYPES exceeded!");
}

TEST_F(SkeletonTest, AnimTimeSetAsAFractionPicksTheNextEvent) {
    WriteSnail(TwoJointSkeleton());
    ObjNode* obj = MakeSnail(5);
    SkeletonObjectData* data = obj->Skeleton;
    EXPECT_EQ(data->maxAnimTime, 40);
    SetSkeletonAnimTime(data, 0.5f);  // time 20: the clear-flag event at 20 is next
    EXPECT_EQ(data->animTime, 20);
    EXPECT_EQ(data->eventIndex, 2);
    SetSkeletonAnimTime(data, 0.99f);  // past the last event: the index stays
    EXPECT_EQ(data->eventIndex, 2);
    EXPECT_EQ(FindAnimEventIndexAtTime(data, 30), 0);
    EXPECT_EQ(FindAnimEventIndexAtTime(data, 6), 1);
}
