// The sidewalk's snake on the player test world: the trail and its rings
// (a trail index out of range, a trail still piled at the hole), the holes'
// release rules, swallowing within 60, the swallowed player held in the
// mouth, removal off screen, and the links let go when either side goes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "engine/view/camera.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/skeleton.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/player/player.h"
#include "support/player_fixture.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kStep = 800 * kDt;  // the head's travel in one frame

class Snake : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        LoadASkeleton(SKELETON_TYPE_SNAKEHEAD);
        gCurrentLevel = LEVEL_NUM_SIDEWALK;
        gSuperTileActiveRange = 3;
        UpdateActiveSuperTiles(3000, 3000);
        InitSnakes();
        player_ = Make(3000, 4000, 0);
        gPlayerStatus.health = 1;
        gPlayerStatus.lives = 3;
        gPlayerStatus.heldBySnake = -1;
        gCameraFreezeXZ = gCameraFreezeY = 0;
        gSnakeArea = 1;
        items_[0] = items_[1] = {3000 * 16 / 150, 3000 * 16 / 150, 22, {}, 0};
    }
    void TearDown() override {
        DeleteAllObjects();
        PlayerWorld::TearDown();
    }

    // The player standing at x, z with his centre at the head's height there.
    void PutPlayer(float x, float z, float above = 40) {
        player_->Coord = {x, GetTerrainHeightAt(x, z) + above, z};
        player_->OldCoord = player_->Coord;
        UpdateCollisionBoxFromCoord(player_);
        gPlayerStatus.coord = player_->Coord;
    }

    ObjNode* MakeHole(int i, float x, float z) {
        AddSnakeHole(&items_[i], x, z);
        for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode)
            if (n->MoveCall == MoveSnakeHole && n->TerrainItemLink == &items_[i] && n->CType != INVALID_NODE_FLAG)
                return n;
        return nullptr;
    }

    // A snake let out of a hole at x, z, heading for the player.
    ObjNode* ReleaseAt(float x, float z) {
        ObjNode* hole = MakeHole(0, x, z);
        hole->Timer = 0;
        MoveSnakeHole(hole);
        return hole;
    }

    TerrainItem items_[2];
    ObjNode* player_ = nullptr;
};

TEST_F(Snake, TrailIndicesWrapIntoTheTrail) {
    struct Case {
        int32_t from;
        int back;
        int expect;
    };
    const Case cases[] = {
        {0, 0, 0},    {0, 1, 149},      {0, 5, 145},       {149, -1, 0},
        {4, 150, 4},  {1000, 0, 100},   {-1, 0, 149},      {-151, 5, 144},
        {INT32_MAX, 0, INT32_MAX % 150}, {INT32_MIN, 0, int((int64_t(INT32_MIN) % 150 + 150) % 150)},
    };
    for (const Case& c : cases) EXPECT_EQ(SnakeTrailIndex(c.from, c.back), c.expect) << c.from << " - " << c.back;
}

// Whatever the trail index, and with the whole trail still piled up at the
// hole, the rings come from trail points: 29 rings, upright, growing from
// 0.3 to full size and shrinking from ring 21 on, every point finite.
TEST_F(Snake, RingsStayOnTheTrailWhateverItsIndexOrLength) {
    static Point3D points[SNAKE_MAX_RINGS * SNAKE_RING_POINTS];
    static Vector3D normals[SNAKE_MAX_RINGS * SNAKE_RING_POINTS];
    SnakeRecord s = {};
    for (Point3D& p : s.trail) p = {500, 60, 700};
    for (int32_t index : {0, 149, 150, 1000, -1, -3000}) {
        SCOPED_TRACE(testing::Message() << "trail index " << index);
        s.trailIndex = index;
        const int rings = BuildSnakeRings(s, points, normals);
        ASSERT_EQ(rings, 29);
        for (int i = 0; i < rings * SNAKE_RING_POINTS; i++) {
            ASSERT_TRUE(std::isfinite(points[i].x) && std::isfinite(points[i].y) && std::isfinite(points[i].z));
            EXPECT_NEAR(points[i].y, 60, 1e-3f) << "an upright ring lies flat round its point";
        }
        const float radii[][2] = {{0, 12}, {1, 40}, {20, 40}, {21, 35.2f}, {28, 1.6f}};
        for (const auto& r : radii)
            EXPECT_NEAR(std::hypot(points[int(r[0]) * SNAKE_RING_POINTS].x - 500,
                                   points[int(r[0]) * SNAKE_RING_POINTS].z - 700),
                        r[1], 0.01f)
                << "ring " << r[0];
    }

    // A straight trail along -x: each ring is round its own trail point and
    // faces along the body.
    for (int i = 0; i < SNAKE_TRAIL_POINTS; i++) s.trail[i] = {float(i) * 10, 60, 0};
    s.trailIndex = 149;
    const int rings = BuildSnakeRings(s, points, normals);
    ASSERT_EQ(rings, 29);
    for (int r = 0; r < rings; r++) {
        const float x = float(149 - 5 * r) * 10;
        for (int k = 0; k < SNAKE_RING_POINTS; k++)
            EXPECT_NEAR(points[r * SNAKE_RING_POINTS + k].x, x, 1e-2f) << "ring " << r;
    }
}

// A hole releases the one snake only while the player is hunted (in the snake
// area, riding nothing, not held) within 5000 and its timer has run out; a
// second hole only restarts its timer while the snake is out.
TEST_F(Snake, HolesReleaseTheOneSnakeOnlyWhileThePlayerIsHunted) {
    struct Case {
        const char* what;
        int32_t area;
        bool riding;
        int32_t held;
        float playerDz;
        float timer;
        bool released;
    };
    const Case cases[] = {
        {"hunted", 1, false, -1, 1000, 0, true},
        {"just within range", 1, false, -1, 4999, 0, true},
        {"at 5000", 1, false, -1, 5000, 0, false},
        {"out of the area", 0, false, -1, 1000, 0, false},
        {"riding", 1, true, -1, 1000, 0, false},
        {"held", 1, false, 0, 1000, 0, false},
        {"timer running", 1, false, -1, 1000, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjNode* hole = MakeHole(0, 3000, 3000);
        ASSERT_NE(hole, nullptr);
        gSnakeArea = c.area;
        gPlayerStatus.ridingObj = c.riding ? hole : nullptr;
        gPlayerStatus.heldBySnake = c.held;
        PutPlayer(3000, 3000 + c.playerDz);
        hole->Timer = c.timer;
        MoveSnakeHole(hole);
        EXPECT_EQ(gSnake.active, c.released);
        if (c.released) {
            ASSERT_NE(gSnake.headObj, nullptr);
            EXPECT_FLOAT_EQ(gSnake.headObj->Coord.x, hole->Coord.x);
            EXPECT_FLOAT_EQ(gSnake.headObj->Coord.z, hole->Coord.z);
            EXPECT_FLOAT_EQ(gSnake.headObj->Scale.x, 1.5f);
            for (const Point3D& p : gSnake.trail) EXPECT_FLOAT_EQ(p.z, hole->Coord.z);
            EXPECT_GE(hole->Timer, 0);
            EXPECT_LE(hole->Timer, 4);

            // Another hole only restarts its timer; this one releases no more.
            ObjNode* other = MakeHole(1, 3000, 3100);
            other->Timer = 0;
            ObjNode* head = gSnake.headObj;
            MoveSnakeHole(other);
            EXPECT_EQ(gSnake.headObj, head);
            EXPECT_GE(other->Timer, 0);
            DeleteObject(head);
            hole->Timer = 0;
            MoveSnakeHole(hole);
            EXPECT_FALSE(gSnake.active) << "a hole lets its snake out once";
        }
        gPlayerStatus.ridingObj = nullptr;
        DeleteAllObjects();
        gSnake = {};
        InitSnakes();
        gSnakeArea = 1;
        player_ = Make(3000, 4000, 0);
    }
}

// The head that comes within 60 of the player swallows him: the eaten death,
// held by snake 0, the camera frozen, the head's swallow. At 60 it only opens
// its mouth.
TEST_F(Snake, SwallowsThePlayerWithin60) {
    for (float gap : {59.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << "gap " << gap);
        PutPlayer(3000, 3000 + kStep + gap);
        ReleaseAt(3000, 3000);
        ASSERT_TRUE(gSnake.active);
        MoveSnake(nullptr);
        const bool eaten = gap < 60;
        EXPECT_EQ(gPlayerStatus.isDead, eaten);
        EXPECT_EQ(gPlayerStatus.heldBySnake, eaten ? 0 : -1);
        EXPECT_EQ(gCameraFreezeXZ, eaten ? 1 : 0);
        EXPECT_EQ(gCameraFreezeY, eaten ? 1 : 0);
        EXPECT_EQ(player_->Skeleton->animNum == PLAYER_ANIM_EATEN, eaten);
        EXPECT_EQ(gSnake.headObj->Skeleton->animNum, eaten ? SNAKE_ANIM_SWALLOW : SNAKE_ANIM_MOUTH_OPEN);
        if (eaten) {
            EXPECT_FLOAT_EQ(gPlayerStatus.deathTimer, 3);
            EXPECT_FLOAT_EQ(player_->Coord.x, gSnake.headObj->Coord.x);
            EXPECT_FLOAT_EQ(player_->Rot.y, gSnake.headObj->Rot.y);
        }
        DeleteAllObjects();
        gSnake = {};
        InitSnakes();
        gSnakeArea = 1;
        player_ = Make(3000, 4000, 0);
        gPlayerStatus = {};
        gPlayerStatus.objNode = player_;
        gPlayerStatus.heldBySnake = -1;
        gPlayerStatus.lives = 3;
        gCameraFreezeXZ = gCameraFreezeY = 0;
    }
}

// Swallowed, the player rides in the mouth (joint 7) while the snake wanders
// off, and his own routine counts the death down by the frame.
TEST_F(Snake, TheSwallowedPlayerIsHeldInTheMouth) {
    PutPlayer(3000, 3000 + kStep + 30);
    ReleaseAt(3000, 3000);
    MoveSnake(nullptr);
    ASSERT_EQ(gPlayerStatus.heldBySnake, 0);
    for (int f = 0; f < 30; f++) {
        MoveSnake(nullptr);
        UpdateSkeletonAnimation(gSnake.headObj);
        const float before = gPlayerStatus.deathTimer;
        MovePlayer(player_);
        EXPECT_NEAR(gPlayerStatus.deathTimer, before - kDt, 1e-5f);
    }
    Point3D mouth;
    FindCoordOfJoint(gSnake.headObj, 7, &mouth);
    EXPECT_NEAR(player_->Coord.x, mouth.x, 1e-3f);
    EXPECT_NEAR(player_->Coord.y, mouth.y, 1e-3f);
    EXPECT_NEAR(player_->Coord.z, mouth.z, 1e-3f);
    EXPECT_FLOAT_EQ(gPlayerStatus.coord.z, mouth.z);
    EXPECT_EQ(gSnake.headObj->Skeleton->animNum, SNAKE_ANIM_SWALLOW);
}

// Out of view the snake goes once the hunt is over (out of the area or
// riding); in view, or still hunting, it stays and its body is drawn.
TEST_F(Snake, GoesOnlyWhenOutOfViewAndNoLongerHunting) {
    Matrix4x4 hidden, shown;
    SetMatrixIdentity(&hidden);
    hidden.value[12] = 1e7f;  // every point right of the view
    SetMatrixScale(&shown, 1e-5f, 1e-5f, 1e-5f);
    shown.value[14] = 0.5f;
    shown.value[15] = 1;
    struct Case {
        const char* what;
        const Matrix4x4* view;
        int32_t area;
        bool riding;
        bool stays;
    };
    const Case cases[] = {
        {"in view out of the area", &shown, 0, false, true},
        {"out of view while hunted", &hidden, 1, false, true},
        {"out of view and out of the area", &hidden, 0, false, false},
        {"out of view and riding", &hidden, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutPlayer(3000, 4000);
        ReleaseAt(3000, 3000);
        ASSERT_TRUE(gSnake.active);
        for (int f = 0; f < 20; f++) MoveSnake(nullptr);
        gSnakeArea = c.area;
        gPlayerStatus.ridingObj = c.riding ? player_ : nullptr;
        gWorldToFrustumMatrix = *c.view;
        DrawSnake(nullptr);
        EXPECT_EQ(gSnake.active, c.stays);
        EXPECT_EQ(gSnake.headObj != nullptr, c.stays);
        gPlayerStatus.ridingObj = nullptr;
        gSnakeArea = 1;
        DeleteAllObjects();
        gSnake = {};
        InitSnakes();
        gSnakeArea = 1;
        player_ = Make(3000, 4000, 0);
    }
}

// The snake and the player it holds let go of each other when either goes.
TEST_F(Snake, SnakeAndHeldPlayerForgetEachOtherWhenEitherGoes) {
    PutPlayer(3000, 3000 + kStep + 30);
    ReleaseAt(3000, 3000);
    MoveSnake(nullptr);
    ASSERT_EQ(gPlayerStatus.heldBySnake, 0);
    DeleteObject(gSnake.headObj);
    EXPECT_EQ(gSnake.headObj, nullptr);
    EXPECT_FALSE(gSnake.active);
    EXPECT_EQ(gPlayerStatus.heldBySnake, -1);
    MovePlayer(player_);  // no head to follow: the death still counts down
    MoveSnake(nullptr);

    PutPlayer(3000, 3500);
    gPlayerStatus.isDead = false;
    player_->Skeleton->animNum = 0;
    ObjNode* second = MakeHole(1, 3000, 3000);
    second->Timer = 0;
    MoveSnakeHole(second);
    ASSERT_TRUE(gSnake.active);
    gPlayerStatus.heldBySnake = 0;
    DeleteObject(player_);
    EXPECT_EQ(gPlayerStatus.heldBySnake, -1);
    EXPECT_EQ(gPlayerStatus.objNode, nullptr);
    MoveSnake(nullptr);  // no player to reach
}

}  // namespace
