// Turning objects toward targets, players and screen points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/player_status.h"

TEST(TurnObject, TowardTargetStepsTheShortWayAndLandsExactly) {
    float saved = gSecondsPerFrame;
    gSecondsPerFrame = 0.1f;
    ObjNode obj = {};
    obj.Coord = {0, 0, 0};

    // Target on -X: heading pi/2, reached in one huge step.
    float left = TurnObjectTowardTarget(&obj, nullptr, -10, 0, 1000, false);
    EXPECT_NEAR(obj.Rot.y, PI / 2, 1e-5f);
    EXPECT_NEAR(left, 0, 1e-5f);

    // Target on +X from heading 0: a small step clockwise (negative).
    obj.Rot.y = 0;
    left = TurnObjectTowardTarget(&obj, nullptr, 10, 0, 1, false);
    EXPECT_NEAR(obj.Rot.y, -0.1f, 1e-6f);
    EXPECT_NEAR(left, PI / 2 - 0.1f, 1e-5f);

    // Turn speed 0 only measures; the target offset and a from point count.
    obj.Rot.y = 0;
    obj.TargetOffset = {0, 0, -20};
    Point3D from = {0, 0, 10};
    EXPECT_NEAR(TurnObjectTowardTarget(&obj, &from, 0, 0, 0, true), 0, 1e-5f);
    EXPECT_NEAR(TurnObjectTowardTarget(&obj, &from, 0, 20, 0, false), PI, 1e-3f);
    EXPECT_EQ(obj.Rot.y, 0);

    // A target on the object itself: nothing turns.
    EXPECT_EQ(TurnObjectTowardTarget(&obj, nullptr, 0, 0, 5, false), 0);
    EXPECT_EQ(obj.Rot.y, 0);
    gSecondsPerFrame = saved;
}

TEST(TurnObject, TowardPlayerHonoursTheTolerance) {
    float saved = gSecondsPerFrame;
    gSecondsPerFrame = 0.1f;
    ObjNode player = {};
    player.Coord = {-10, 0, -10};  // 45 degrees to the left of -Z
    PlayerStatus savedStatus = gPlayerStatus;
    gPlayerStatus.objNode = &player;

    ObjNode obj = {};
    float side = 99;
    float angle = TurnObjectTowardPlayer(&obj, nullptr, 1, 1.0f, &side);
    EXPECT_NEAR(angle, PI / 4, 1e-5f);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(obj.Rot.y, 0);

    angle = TurnObjectTowardPlayer(&obj, nullptr, 1, 0.1f, &side);
    EXPECT_LT(side, 0);
    EXPECT_NEAR(obj.Rot.y, 0.1f, 1e-6f);
    EXPECT_NEAR(angle, PI / 4 - 0.1f, 1e-5f);

    gPlayerStatus = savedStatus;
    gSecondsPerFrame = saved;
}

TEST(TurnObject, TowardScreenPointUsesScreenHeadings) {
    float saved = gSecondsPerFrame;
    gSecondsPerFrame = 1;
    ObjNode sprite = {};
    // Rotation 0 faces up the screen (toward smaller y): no turn for a point above.
    EXPECT_NEAR(TurnObjectTowardPoint(&sprite, 0, 0, 0, -10, 1), 0, 1e-5f);
    EXPECT_EQ(sprite.Rot.y, 0);
    // A point to the right: the heading grows toward +x.
    TurnObjectTowardPoint(&sprite, 0, 0, 10, 0, 10);
    EXPECT_NEAR(sprite.Rot.y, PI / 2, 1e-5f);
    EXPECT_NEAR(std::sin(sprite.Rot.y), 1, 1e-5f);
    gSecondsPerFrame = saved;
}
