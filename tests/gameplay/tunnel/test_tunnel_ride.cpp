// The tunnel ride on in-memory centre lines with the generated tunnel hero and
// plumbing models: the speed rules, the angle around the tube, the place below
// the line, the end of the level, obstacles, death and respawn, splash rings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/tunnel_spline.h"
#include "engine/view/particles.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel_internal.h"
#include "support/fatal_capture.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/files.h"
#include "toolbox/toolbox.h"

namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary
constexpr float kPi = 3.14159265f;

class TunnelRide : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        capture_ = std::make_unique<FatalAlertCapture>();
        Kestrix::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
        SetDefaultPrefs();
        InitSpriteManager();
        InitQV3DManager();
        InitSkeletonManager();
        InitSoundManager();
        InitObjectManager();
        InitEffects();
        LoadSoundBank(SOUND_BANK_PLUMBING);
        LoadASkeleton(SKELETON_TYPE_SKIP_TUNNEL);
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level4_Plumbing.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        gCurrentLevel = LEVEL_NUM_PLUMBING;
        gSecondsPerFrame = kDt;
        gFramesPerSecond = 1 / kDt;
        gPlayerStatus = {};
        gPlayerStatus.lives = 3;
        gPlayerStatus.health = 1;
        gLevelCompleted = false;
        gLevelCompletionTimer = 0;
        gGameOver = false;
        gGamePaused = false;
        Line(3000, 0);
    }
    void TearDown() override {
        gTunnelSplinePoints = nullptr;
        gNumTunnelSplinePoints = 0;
        gPlayerStatus = {};
        gCurrentLevel = -1;
        DeleteAllObjects();
        DisposeEffects();
        DisposeObjectManager();
        DisposeSkeletonManager();
        DisposeAllQV3DContainers();
        DisposeAllSpriteGroups();
        DisposeSoundBank(SOUND_BANK_PLUMBING);
        ShutdownSoundManager();
        Kestrix::Shutdown();
        GLTest::TearDown();
    }

    // A straight line along -z, 2 units a point, falling `drop` a point.
    void Line(int count, float drop) {
        line_.assign(size_t(count), {});
        for (int i = 0; i < count; i++) line_[size_t(i)].point = {0, -drop * float(i), -2.0f * float(i)};
        gTunnelSplinePoints = line_.data();
        gNumTunnelSplinePoints = count;
    }

    ObjNode* Player(int index = TUNNEL_RESTART_POINT) {
        InitPlayerAtStartOfTunnel();
        gPlayerStatus.tunnelIndex = float(index);
        return gPlayerStatus.objNode;
    }

    // One move pass: the player's move routine and the rest.
    static void Frames(int n) {
        for (int i = 0; i < n; i++) MoveObjects();
    }

    std::vector<TunnelSplinePoint> line_;
    std::unique_ptr<FatalAlertCapture> capture_;
};

TEST_F(TunnelRide, TheSpeedFollowsTheSlopeBetweenItsLimits) {
    // Flat: from a standstill it climbs by 70 a second to 70 and stays there.
    float speed = 0;
    for (int i = 0; i < 64; i++) speed = NextTunnelSpeed(speed, 500, kDt);
    EXPECT_FLOAT_EQ(speed, 70);
    for (int i = 0; i < 640; i++) speed = NextTunnelSpeed(speed, 500, kDt);
    EXPECT_FLOAT_EQ(speed, 70);

    // A drop of 10 over the next 5 points adds 80 a second until 120.
    Line(3000, 2);
    speed = 70;
    speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 90);
    for (int i = 0; i < 10; i++) speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 120);

    // After a hit at 100 it is 40 and climbs back by 70 a second to 70, then
    // follows the slope again.
    speed = 100 * 0.4f;
    speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 57.5f);
    speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 75);
    speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 95);

    // Uphill never slows him below 70.
    Line(3000, -2);
    speed = 100;
    for (int i = 0; i < 10; i++) speed = NextTunnelSpeed(speed, 500, 0.25f);
    EXPECT_FLOAT_EQ(speed, 70);
}

TEST_F(TunnelRide, HeRidesBelowTheLineAndSwingsBackToTheLowestPoint) {
    ObjNode* player = Player();
    Frames(1);
    Point3D centre;
    GetTunnelSplineCoord(gPlayerStatus.tunnelIndex, &centre);
    EXPECT_NEAR(player->Coord.x, centre.x, 1e-3);
    EXPECT_NEAR(player->Coord.y, centre.y - TUNNEL_RIDE_DEPTH, 1e-3);
    EXPECT_NEAR(player->Coord.z, centre.z, 1e-3);
    EXPECT_NEAR(player->Rot.y, 0, 1e-5) << "facing along the line, down -z";

    // A quarter turn up the side: the offset turns about the line.
    gPlayerStatus.tunnelAngle = kPi / 2;
    gPlayerStatus.tunnelAngleSpeed = 0;
    UpdateTunnelPlayerPosition(player);
    GetTunnelSplineCoord(gPlayerStatus.tunnelIndex, &centre);
    EXPECT_NEAR(std::hypot(gMoveCoord.x - centre.x, gMoveCoord.y - centre.y), TUNNEL_RIDE_DEPTH, 1e-2);
    EXPECT_GT(std::fabs(gMoveCoord.x - centre.x), 20);

    // Let go: gravity and friction bring him back to the bottom and he stays.
    gPlayerStatus.tunnelAngle = 1.2f;
    gPlayerStatus.tunnelAngleSpeed = 0;
    Frames(64 * 20);
    // Friction holds him once the pull is weaker than it, a little off the bottom.
    EXPECT_LT(std::fabs(gPlayerStatus.tunnelAngle), 0.15f);
    EXPECT_EQ(gPlayerStatus.tunnelAngleSpeed, 0);
    EXPECT_EQ(player->MoveCall, MoveTunnelPlayer);
}

TEST_F(TunnelRide, FullSteeringThrowsHimOutOfTheGutterButRoundThePipe) {
    gCurrentLevel = LEVEL_NUM_GUTTER;
    ObjNode* player = Player();
    gPlayerStatus.steeringX = 1;
    int frames = 0;
    while (player->MoveCall == MoveTunnelPlayer && frames < 64 * 10) {
        Frames(1);
        frames++;
    }
    ASSERT_EQ(player->MoveCall, MoveTunnelPlayerFallingOut);
    EXPECT_TRUE(gPlayerStatus.isDead);
    EXPECT_FLOAT_EQ(gPlayerStatus.deathTimer, 2);
    EXPECT_LT(gPlayerStatus.tunnelAngle, -GUTTER_THROW_ANGLE) << "steering right climbs the left side";
    EXPECT_FLOAT_EQ(player->DeltaRot.z, -12);
    const float index = gPlayerStatus.tunnelIndex, y = player->Coord.y;
    Frames(32);
    EXPECT_GT(gPlayerStatus.tunnelIndex, index) << "the camera keeps riding the line";
    EXPECT_LT(player->Coord.y, y) << "he falls";
    DeleteAllObjects();

    // The pipe has no rim: the same steering carries him round it.
    gCurrentLevel = LEVEL_NUM_PLUMBING;
    gPlayerStatus.isDead = false;
    player = Player();
    gPlayerStatus.steeringX = -1;
    float lowest = 0;
    bool wrapped = false;
    for (int i = 0; i < 64 * 10; i++) {
        const float before = gPlayerStatus.tunnelAngle;
        Frames(1);
        lowest = std::fmin(lowest, gPlayerStatus.tunnelAngle);
        wrapped |= before > 2.5f && gPlayerStatus.tunnelAngle < -2.5f;
        ASSERT_LE(std::fabs(gPlayerStatus.tunnelAngle), kPi + 1e-4);
    }
    EXPECT_EQ(player->MoveCall, MoveTunnelPlayer);
    EXPECT_TRUE(wrapped);
}

TEST_F(TunnelRide, PassingNinetyFivePercentEndsTheLevelOnce) {
    Line(1000, 0);
    ObjNode* player = Player(930);
    (void)player;
    gPlayerStatus.tunnelSpeed = 70;
    int frames = 0;
    while (!gLevelCompleted && frames < 64 * 2) {
        Frames(1);
        frames++;
    }
    ASSERT_TRUE(gLevelCompleted);
    EXPECT_GE(gPlayerStatus.tunnelIndex, 950);
    EXPECT_LT(gPlayerStatus.tunnelIndex, 952);
    EXPECT_EQ(gLevelCompletionTimer, 0);
    gLevelCompletionTimer = 5;
    Frames(64 * 2);
    EXPECT_EQ(gLevelCompletionTimer, 5) << "started once";
    EXPECT_FLOAT_EQ(gPlayerStatus.tunnelIndex, 999) << "held at the last point";
}

// The middle of the player's box, where an obstacle surely meets him.
Point3D BoxCentre(const ObjNode* player) {
    const CollisionBox& b = player->CollisionBoxes[0];
    return {(b.left + b.right) / 2, (b.bottom + b.top) / 2, (b.back + b.front) / 2};
}

// A level model at the player's place, or elsewhere.
ObjNode* Obstacle(int type, const Point3D& where, int16_t slot = 201) {
    NewObjectDefinition def = {};
    def.group = MODELGROUP_LEVEL;
    def.type = uint8_t(type);
    def.coord = where;
    def.slot = slot;
    def.scale = 1;
    ObjNode* obj = MakeNewDisplayGroupObject(&def);
    RebuildObjectMatrix(obj);
    return obj;
}

TEST_F(TunnelRide, ObstaclesHitOnlyBelowTheOverlaysAndNotWhileInvincible) {
    ObjNode* player = Player();
    Frames(1);
    const Point3D at = BoxCentre(player);

    // An overlay-slot sludge and one while invincible do nothing.
    ObjNode* overlay = Obstacle(1, at, 3005);
    gPlayerStatus.tunnelSpeed = 100;
    EXPECT_FALSE(DoTunnelObstacles(player));
    DeleteObject(overlay);
    ObjNode* sludge = Obstacle(1, at);
    gPlayerStatus.invincibilityTimer = 0.5f;
    EXPECT_FALSE(DoTunnelObstacles(player));
    EXPECT_EQ(sludge->CType == INVALID_NODE_FLAG, false);

    gPlayerStatus.invincibilityTimer = 0;
    EXPECT_TRUE(DoTunnelObstacles(player));
    EXPECT_FLOAT_EQ(gPlayerStatus.tunnelSpeed, 40);
    EXPECT_FLOAT_EQ(gPlayerStatus.invincibilityTimer, 2.5f);
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.8f);
    EXPECT_EQ(player->Skeleton->animNum, TUNNEL_ANIM_HIT);
    EXPECT_EQ(sludge->CType, INVALID_NODE_FLAG) << "the sludge shatters";

    // A nail far along the line misses.
    gPlayerStatus.invincibilityTimer = 0;
    Obstacle(0, {at.x, at.y, at.z - 400});
    EXPECT_FALSE(DoTunnelObstacles(player));
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.8f);
}

TEST_F(TunnelRide, AHealthPickUpCrossedByBothSegmentsGivesPointFour) {
    ObjNode* player = Player();
    Frames(1);
    gPlayerStatus.health = 0.5f;
    // A box both of the pick-up's segments cross, whatever the hero's size.
    CollisionBox& box = player->CollisionBoxes[0];
    const Point3D centre = BoxCentre(player);
    box.left = centre.x - 4;
    box.right = centre.x + 4;
    box.back = centre.z - 4;
    box.front = centre.z + 4;
    box.bottom = centre.y - 4;
    box.top = centre.y + 4;
    ObjNode* pickUp = Obstacle(2, centre);
    EXPECT_FALSE(DoTunnelObstacles(player)) << "a pick-up is no obstacle";
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.9f);
    ASSERT_NE(pickUp->MoveCall, nullptr) << "collected";
    EXPECT_FALSE(DoTunnelObstacles(player));
    EXPECT_FLOAT_EQ(gPlayerStatus.health, 0.9f) << "only once";
}

// The counts line's view of the ride: his angle measured back from his
// place, and obstacles listed by distance with the angles where they hit.
TEST_F(TunnelRide, TheCountsSeeHisAngleAndWhereObstaclesAheadWouldHitHim) {
    Line(3000, 0.3f);
    ObjNode* player = Player(500);
    Frames(1);
    for (float a : {0.0f, 0.7f, -1.4f, 2.5f, -3.0f}) {
        gPlayerStatus.tunnelAngle = a;
        gPlayerStatus.tunnelAngleSpeed = 0;
        UpdateTunnelPlayerPosition(player);
        float angle, radius;
        TunnelCrossSection(gMoveCoord, gPlayerStatus.tunnelIndex, &angle, &radius);
        EXPECT_NEAR(angle, gPlayerStatus.tunnelAngle, 1e-3) << a;
        EXPECT_NEAR(radius, TUNNEL_RIDE_DEPTH, 0.5f) << a;  // his offset is not square to a slope
    }

    // Where he would ride at an angle at spline point i.
    const auto rideAt = [](float i, float a) {
        Point3D c;
        Vector3D d;
        GetTunnelSplineCoord(i, &c);
        GetTunnelSplineDirection(i, &d);
        Matrix4x4 m;
        SetMatrixRotateAboutAxis(&m, &d, a);
        const Point3D down = {0, -TUNNEL_RIDE_DEPTH, 0};
        Point3D off;
        TransformPoint3D(&down, &m, &off);
        return Point3D{c.x + off.x, c.y + off.y, c.z + off.z};
    };
    gPlayerStatus.tunnelIndex = 500;
    gPlayerStatus.tunnelAngle = 0;
    Obstacle(0, rideAt(560, 0.5f));                  // a nail
    ObjNode* ring = Obstacle(3, rideAt(530, -0.3f));  // a nail ring, turned
    ring->Scale = {0.6f, 0.6f, 0.6f};
    ring->Rot.y = 0.8f;
    RebuildObjectMatrix(ring);
    Obstacle(2, rideAt(520, 0));    // a pick-up: no obstacle
    Obstacle(1, rideAt(480, 0));    // sludge passed
    Obstacle(1, rideAt(1200, 0));   // sludge out of sight
    LiveCounts counts = {};
    FillRideCounts(&counts);
    EXPECT_FLOAT_EQ(counts.ride, 500);
    EXPECT_EQ(counts.ridePoints, 3000);
    ASSERT_EQ(counts.numAhead, 2);
    EXPECT_NEAR(counts.ahead[0].distance, 30, 2.5f);
    EXPECT_NEAR(counts.ahead[1].distance, 60, 2.5f);
    const uint32_t nailBins = counts.ahead[1].blocked, ringBins = counts.ahead[0].blocked;
    const auto bin = [](float a) { return int(std::floor((a + kPi) / (2 * kPi) * kRideAngleBins)) % kRideAngleBins; };
    EXPECT_TRUE(nailBins & (1u << bin(0.5f)));
    EXPECT_FALSE(nailBins & (1u << bin(0.5f + kPi))) << "the far side of the tube is clear";

    // Ridden through each at every bin's middle: wherever it hits him, the
    // counts said that bin was blocked; and some bins are clear.
    for (const auto& [index, bins] : {std::pair{560, nailBins}, std::pair{530, ringBins}}) {
        int clear = 0;
        for (int k = 0; k < kRideAngleBins; k++) {
            gPlayerStatus.tunnelIndex = float(index);
            gPlayerStatus.tunnelAngle = -kPi + (float(k) + 0.5f) * 2 * kPi / kRideAngleBins;
            gPlayerStatus.tunnelAngleSpeed = 0;
            gPlayerStatus.invincibilityTimer = 0;
            gPlayerStatus.health = 1;
            UpdateTunnelPlayerPosition(player);
            UpdateTunnelPlayerEffects(player);
            gPlayerStatus.invincibilityTimer = 0;
            if (DoTunnelObstacles(player)) {
                EXPECT_TRUE(bins & (1u << k)) << "hit at index " << index << " bin " << k;
            }
            if (!(bins & (1u << k))) clear++;
        }
        EXPECT_GE(clear, 8) << "a way past the obstacle at " << index;
        EXPECT_LE(clear, kRideAngleBins - 2) << "the obstacle at " << index << " blocks something";
    }
}

TEST_F(TunnelRide, ADeathFadesOutAndRestartsAtTheRestartPointUntilTheLastLife) {
    ObjNode* player = Player(1500);
    gPlayerStatus.tunnelSpeed = 90;
    gPlayerStatus.tunnelAngle = 0.5f;
    gPlayerStatus.isDead = true;
    gPlayerStatus.deathTimer = 4 * kDt;
    for (int i = 0; i < 3; i++) EXPECT_TRUE(UpdateTunnelLevelState());
    EXPECT_EQ(gPlayerStatus.lives, 3);
    EXPECT_TRUE(UpdateTunnelLevelState());  // the timer runs out: the fade starts
    gFadeLevel = 0;
    EXPECT_TRUE(UpdateTunnelLevelState());
    EXPECT_EQ(gPlayerStatus.lives, 2);
    EXPECT_FALSE(gPlayerStatus.isDead);
    EXPECT_FLOAT_EQ(gPlayerStatus.tunnelIndex, TUNNEL_RESTART_POINT);
    EXPECT_EQ(gPlayerStatus.tunnelSpeed, 0);
    EXPECT_EQ(gPlayerStatus.tunnelAngle, 0);
    EXPECT_EQ(gPlayerStatus.health, 1);
    EXPECT_EQ(player->MoveCall, MoveTunnelPlayer);
    EXPECT_FALSE(gGameOver);

    // The last life ends the game.
    gPlayerStatus.lives = 1;
    gPlayerStatus.isDead = true;
    gPlayerStatus.deathTimer = 0;
    EXPECT_TRUE(UpdateTunnelLevelState());
    gFadeLevel = 0;
    UpdateTunnelLevelState();
    EXPECT_EQ(gPlayerStatus.lives, 0);
    EXPECT_TRUE(gGameOver);
    EXPECT_FALSE(UpdateTunnelLevelState());
}

TEST_F(TunnelRide, SplashRingsFillTheGapToHisJointUnlessItIsTooWide) {
    ObjNode* player = Player();
    auto rings = [] {
        int n = 0;
        for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
            n += node->Slot == 3010 && node->CType != INVALID_NODE_FLAG;
        return n;
    };
    gLastSplashRingPoint = {0, 0, 0};
    EXPECT_EQ(MakeSplashRings(player, {0, 0, -10}), 4);
    EXPECT_EQ(rings(), 4);
    EXPECT_NEAR(gLastSplashRingPoint.z, -8.8f, 1e-4);
    EXPECT_EQ(MakeSplashRings(player, {0, 0, -10}), 0) << "less than a step left";

    gLastSplashRingPoint = {0, 0, 0};
    EXPECT_EQ(MakeSplashRings(player, {0, 0, -24.2f}), 0);
    EXPECT_EQ(gLastSplashRingPoint.z, -24.2f) << "the chain restarts at the joint";
    EXPECT_EQ(rings(), 4);

    // Rings spread and fade away.
    DeleteObject(player);
    gPlayerStatus.objNode = nullptr;
    Frames(16);
    EXPECT_EQ(rings(), 0);
}

}  // namespace
