#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "support/fatal_capture.h"
#include "world/rain.h"
#include "world/ripples.h"
#include "world/terrain_data.h"
#include "world/water.h"

namespace {

int Count(const Pool* pool) { return pool->allocated; }

class RainAndRipples : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectManager();
        gSecondsPerFrame = 0.1f;
    }
    void TearDown() override {
        DeleteAllObjects();
        DisposeObjectManager();
        DisposeRipples();
        DisposeRain();
        gNumWaterPatches = 0;
        gSecondsPerFrame = 0;
    }
};

TEST_F(RainAndRipples, RainFadesInRunsAndFadesOutAfterItsDropsLand) {
    InitRain();
    EXPECT_EQ(gRainState, RAIN_STATE_OFF);
    MoveRain(nullptr);
    EXPECT_EQ(Count(gRainScreenDropPool), 0);

    StartRainEffect();
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_IN);
    for (int f = 0; f < 5; f++) MoveRain(nullptr);
    EXPECT_NEAR(gRainIntensity, 0.5f, 1e-5f);
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_IN);
    EXPECT_GT(Count(gRainScreenDropPool), 0);
    EXPECT_GT(Count(gRainGroundDropPool), 0);
    for (int f = 0; f < 5; f++) MoveRain(nullptr);
    EXPECT_EQ(gRainState, RAIN_STATE_ON);
    EXPECT_FLOAT_EQ(gRainIntensity, 1);

    // Two streaks every 0.04 s at most, each falling out of the screen within 0.34 s.
    for (int f = 0; f < 20; f++) MoveRain(nullptr);
    EXPECT_LE(Count(gRainScreenDropPool), 2 * 4);
    // Ground splashes fade in under 0.17 s: at most two frames' worth live.
    EXPECT_LE(Count(gRainGroundDropPool), 2 * 4);

    StopRainEffect();
    for (int f = 0; f < 5; f++) MoveRain(nullptr);
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_OUT);
    EXPECT_NEAR(gRainIntensity, 0.5f, 1e-5f);

    // Started again while fading out: resumes from the current intensity.
    StartRainEffect();
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_IN);
    MoveRain(nullptr);
    EXPECT_NEAR(gRainIntensity, 0.6f, 1e-5f);

    StopRainEffect();
    for (int f = 0; f < 6; f++) MoveRain(nullptr);
    EXPECT_EQ(gRainIntensity, 0);
    // At zero intensity no new drops are made, but the falling ones finish first.
    const int falling = Count(gRainScreenDropPool);
    EXPECT_GT(falling, 0);
    EXPECT_EQ(gRainState, RAIN_STATE_FADE_OUT);
    for (int f = 0; f < 5; f++) MoveRain(nullptr);
    EXPECT_EQ(Count(gRainScreenDropPool), 0);
    MoveRain(nullptr);
    EXPECT_EQ(gRainState, RAIN_STATE_OFF);
}

TEST_F(RainAndRipples, RainNeedsItsPools) {
    EXPECT_FATAL_AROUND(StartRainEffect(), "StartRainEffect:", ": gRainGroundDropPool");
    EXPECT_FATAL_AROUND(StopRainEffect(), "StopRainEffect:", ": gRainGroundDropPool");
}

TEST_F(RainAndRipples, RipplesGrowFadeAndNeedWater) {
    InitRipples();
    EXPECT_FATAL_AROUND(InitRipples(), "InitRipples:", ": !gRipplePool");

    gNumWaterPatches = 1;
    gWaterBBoxes[0] = {{0, 40, 0}, {1000, 40, 1000}, 0};
    SpawnRipple(2000, 500, 10, 100, 0.5f);  // dry ground
    EXPECT_EQ(Count(gRipplePool), 0);

    SpawnRipple(1000, 500, 10, 100, 0.5f);  // on the patch's edge
    ASSERT_EQ(Count(gRipplePool), 1);
    const Ripple r = gRipples[Pool_First(gRipplePool)];
    EXPECT_FLOAT_EQ(r.y, 40.5f);
    EXPECT_GE(r.scale, 10);
    EXPECT_LE(r.scale, 40);
    EXPECT_LE(r.alpha, 0.999f);
    EXPECT_GE(r.alpha, 0.799f);

    MoveRipples(nullptr);
    const Ripple& moved = gRipples[Pool_First(gRipplePool)];
    EXPECT_FLOAT_EQ(moved.scale, r.scale + 10);
    EXPECT_FLOAT_EQ(moved.alpha, r.alpha - 0.05f);
    for (int f = 0; f < 20; f++) MoveRipples(nullptr);  // at most 1 second to fade from 0.999
    EXPECT_EQ(Count(gRipplePool), 0);

    // A full pool refuses quietly.
    for (int i = 0; i < MAX_RIPPLES + 5; i++) SpawnRipple(500, 500, 10, 100, 0.5f);
    EXPECT_EQ(Count(gRipplePool), MAX_RIPPLES);
}

}  // namespace
