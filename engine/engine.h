// The value types every subsystem shares. Plain records, copied freely.
#pragma once
#include <cstdint>

struct Point3D { float x, y, z; };
struct Vector3D { float x, y, z; };
struct Point2D { float x, y; };
struct Vector2D { float x, y; };
struct TexCoord { float u, v; };
struct ColorRGB { float r, g, b; };
struct ColorRGBA { float r, g, b, a; };
struct ColorRGBA8 { uint8_t r, g, b, a; };

// An axis-aligned box; isEmpty non-zero means it holds no points. The same
// layout is stored in model files.
struct BoundingBox {
    Point3D min;
    Point3D max;
    uint8_t isEmpty;
};

// Fixed-function OpenGL memory order: points are row vectors multiplied on the
// left, translation in elements 12-14, and a x b applies a first.
struct Matrix4x4 { float value[16]; };

// A 2D homogeneous transform for row vectors (x, y, 1); translation in 6 and 7.
struct Matrix3x3 { float value[9]; };
