/*
 * Checks the random routines against a fixed value, replayed raw steps and range limits, and the
 * RGB/HSV conversions against a table and a round trip. The generator's state outlives each call,
 * so every random test seeds or resets it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/random.h"
#include "framework/core/utilities.h"

TEST(Random, SeedZeroFirstStep) {
    SetRandomSeed(0);
    EXPECT_EQ(RandomLong(), 212121053u);
}

TEST(Random, ResetRestartsTheSameStream) {
    ResetRandomSeed();
    // Declarators run left to right, so a is the first step and b the second.
    uint32_t a = RandomLong(), b = RandomLong();
    ResetRandomSeed();
    EXPECT_EQ(RandomLong(), a);
    EXPECT_EQ(RandomLong(), b);
}

TEST(Random, DerivedRoutinesTakeOneStepEach) {
    SetRandomSeed(1234);
    uint32_t raw[4];
    // Raw steps to compare with: a routine taking two steps would shift the later comparisons onto
    // the wrong word.
    for (uint32_t& r : raw) r = RandomLong();

    SetRandomSeed(1234);
    uint32_t k = raw[0] & 0xFFF;
    EXPECT_FLOAT_EQ(RandomFloat01(), k ? float(k) * 0.00024420026f : 0.0f);
    k = raw[1] & 0xFFF;
    // Zero is a special case: the formula alone would give -1. So k = 1 gives the lowest value,
    // about -0.9995, and 4095 gives 1.
    EXPECT_FLOAT_EQ(RandomFloatSigned(), k ? float(k) * 0.0004884005f - 1.0f : 0.0f);
    // The widest range spans 65536 values, one more than 16 bits hold.
    EXPECT_EQ(RandomIntInRange(0, 65535), uint16_t(raw[2] & 0xFFFF));
    EXPECT_EQ(RandomIntInRange(5, 5), 5);
}

TEST(Random, RangesHold) {
    SetRandomSeed(99);
    for (int i = 0; i < 20000; i++) {
        float f = RandomFloat01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float s = RandomFloatSigned();
        ASSERT_GT(s, -1.0f);
        ASSERT_LE(s, 1.0f);
        uint16_t n = RandomIntInRange(10, 20);
        ASSERT_GE(n, 10);
        ASSERT_LE(n, 20);
    }
}

TEST(ColorConversion, RGBToHSVTable) {
    // Black has no hue, which is reported as -1.
    struct Case { float r, g, b, h, s, v; } cases[] = {
        {1, 0, 0, 0, 1, 1},
        {0, 1, 0, 120, 1, 1},
        {0, 0, 1, 240, 1, 1},
        {1, 0, 1, 300, 1, 1},
        {0, 0, 0, -1, 0, 0},
        {0.5f, 0.25f, 0.25f, 0, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        ConvertRGBToHSV(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_NEAR(h, c.h, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(v, c.v, 1e-6);
    }
}

TEST(ColorConversion, RoundTripsIncludingGreys) {
    // The grey has zero saturation, so its hue must not affect the colour that comes back.
    const float colours[][3] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.8f, 0.1f}};
    for (const auto& c : colours) {
        float h, s, v, r, g, b;
        ConvertRGBToHSV(c[0], c[1], c[2], &h, &s, &v);
        ConvertHSVToRGB(&r, &g, &b, h, s, v);
        EXPECT_NEAR(r, c[0], 1e-5);
        EXPECT_NEAR(g, c[1], 1e-5);
        EXPECT_NEAR(b, c[2], 1e-5);
    }
}
