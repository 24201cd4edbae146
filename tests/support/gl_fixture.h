// A real window and GL context under the test X server, booted the way the
// game boots, with readback of the frame a draw routine has just drawn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/ogl.h"

class GLTest : public ::testing::Test {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;

protected:
    void SetUp() override;
    void TearDown() override;

    // Sets up a view (the defaults, edited by the caller) and draws one frame
    // with the routine, reading the back buffer before the swap.
    void DrawFrame(void (*routine)(), ViewDefinition* viewDef = nullptr);

    // RGBA of the last frame's pixel at (x, y), y counted from the top.
    const uint8_t* Pixel(int x, int y) const { return &frame_[size_t((kHeight - 1 - y) * kWidth + x) * 4]; }

    std::vector<uint8_t> frame_;
};

// Read by the draw routine at the end of the last eye pass.
void CaptureFrameNow();
// A pixel-unit 2D projection over the test window, y down.
void SetPixelProjection();
