// Screen fades and the 640 x 480 logical 2D space.
#pragma once

// The visible part of the logical space; y grows downward.
struct LogicalRect {
    float top;
    float lower;
    float left;
    float right;
};

// Interim: the two values other parts read, until fades are built.
extern LogicalRect g2DLogicalRect;
extern float gFadeLevel;  // 0 black .. 1 fully visible
