// The balsa level's model plane, flown by the player in place of walking.
#pragma once
#include <cstdint>

struct ObjNode;

// At most this many of the plane's bullets, and of its bombs, are alive.
constexpr int32_t MAX_PLANE_BULLETS = 4;
constexpr int32_t MAX_PLANE_BOMBS = 4;

// The plane, null when there is none (before it is made, after it crashed).
extern ObjNode* gPlayerPlane;
// The flying height: the player's start height + 1900. The level's flyers keep to it.
extern float gPlaneAltitude;
// Live bullets and bombs.
extern int32_t gNumPlaneBullets;
extern int32_t gNumPlaneBombs;

// Level start: no plane and nothing in the air.
void ResetPlayerPlaneState();
