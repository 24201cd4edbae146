#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"

namespace {

uint64_t gNow = 0;
uint64_t gStepPerRead = 0;
int gSleeps = 0;

uint64_t FakeClock() {
    uint64_t t = gNow;
    gNow += gStepPerRead;
    return t;
}

void FakeSleep(uint32_t ms) {
    gSleeps++;
    gNow += uint64_t(ms) * 1000;
}

class FrameTiming : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 1000000;
        gStepPerRead = 0;
        gSleeps = 0;
        SetFrameClock(FakeClock, FakeSleep);
        InitFrameTiming();
        UpdateFrameTiming();  // first update after a reset: clock reads the same, counts 16666
    }
    void TearDown() override { SetFrameClock(nullptr, nullptr); }

    // One frame that took `micros` on the clock.
    void Frame(uint64_t micros) {
        gNow += micros;
        UpdateFrameTiming();
    }
};

TEST_F(FrameTiming, InitSetsSixtyFramesPerSecond) {
    InitFrameTiming();
    EXPECT_EQ(gFramesPerSecond, 60.0f);
    EXPECT_EQ(gSecondsPerFrame, 0.016666668f);
}

TEST_F(FrameTiming, ZeroDeltaCountsAsDefaultFrame) {
    Frame(0);
    EXPECT_NEAR(gSecondsPerFrame, 16 * 16666 * 6.25e-8, 1e-7);
}

TEST_F(FrameTiming, FirstFrameAfterResetAveragesWithDefaults) {
    // The reset reads the clock, then the update reads it again: 50 ms pass
    // between the two reads.
    InitFrameTiming();
    gStepPerRead = 50000;
    UpdateFrameTiming();
    EXPECT_NEAR(gSecondsPerFrame, (15 * 16666 + 50000) * 6.25e-8, 1e-6);
}

TEST_F(FrameTiming, LongFramesAreCappedAtFiftyMilliseconds) {
    for (int i = 0; i < 16; i++) Frame(200000);
    EXPECT_NEAR(gSecondsPerFrame, 0.05, 1e-6);
    EXPECT_NEAR(gFramesPerSecond, 20.0, 1e-3);
}

TEST_F(FrameTiming, AveragesTheLastSixteenFrames) {
    for (int i = 0; i < 16; i++) Frame(10000);
    EXPECT_NEAR(gSecondsPerFrame, 0.01, 1e-6);
    for (int i = 0; i < 8; i++) Frame(30000);
    EXPECT_NEAR(gSecondsPerFrame, 0.02, 1e-6);
}

TEST_F(FrameTiming, ShortFramesWaitForTheRateLimit) {
    // 1 ms frames would be 1000 fps: the update spins on the clock until the
    // frame lasts at least 1/300 s, without sleeping (rate - 300 <= 1000).
    gStepPerRead = 50;
    for (int i = 0; i < 16; i++) Frame(1000);
    EXPECT_EQ(gSleeps, 0);
    EXPECT_GE(gSecondsPerFrame, 1.0f / 300.0f - 1e-6f);
    EXPECT_LT(gSecondsPerFrame, 1.0f / 300.0f + 1e-4f);
}

TEST_F(FrameTiming, VeryShortFramesSleep) {
    gStepPerRead = 1;
    Frame(100);  // 10000 fps: sleeps 1 ms at a time until within 1300 fps
    EXPECT_GE(gSleeps, 1);
}

TEST_F(FrameTiming, LowWordWrapIsHarmless) {
    gNow = 0xFFFFFFFFull - 5000;
    InitFrameTiming();
    UpdateFrameTiming();
    for (int i = 0; i < 16; i++) Frame(20000);
    EXPECT_NEAR(gSecondsPerFrame, 0.02, 1e-6);
}

}  // namespace
