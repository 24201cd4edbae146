// The balsa level's model plane, flown by the player in place of walking:
// it flies level at a fixed height, fires bullets and drops bombs on the ant
// hills; shot down, the pilot falls out and the plane crashes.
#pragma once
#include <cstdint>

struct ObjNode;

// At most this many of the plane's bullets, and of its bombs, are alive.
constexpr int32_t MAX_PLANE_BULLETS = 4;
constexpr int32_t MAX_PLANE_BOMBS = 4;
// What the bombs look for.
constexpr int32_t CATEGORY_ANT_HILL = 11;

// The plane, null when there is none (before it is made, after it crashed).
extern ObjNode* gPlayerPlane;
// The flying height: the player's start height + 1900. The level's flyers keep to it.
extern float gPlaneAltitude;
// Live bullets and bombs.
extern int32_t gNumPlaneBullets;
extern int32_t gNumPlaneBombs;

// Level start: no plane and nothing in the air.
void ResetPlayerPlaneState();

void MakePlayerPlane(ObjNode* player);
// After a lost life: the old plane and its shots go, a new plane is made.
void RemakePlayerPlane(ObjNode* player);
void MovePlayerPlane(ObjNode* plane);
void UpdatePlanePropellers(ObjNode* plane);
// The player's move routine while he sits in the plane.
void MovePilotInPlane(ObjNode* player);
void PlayerPlaneGotHit();
void ShootDownPlayerPlane(ObjNode* player);
void MoveCrashingPlane(ObjNode* plane);
void MoveFallingPilot(ObjNode* player);

void FirePlaneBullet(ObjNode* plane);
void DropPlaneBomb(ObjNode* plane);
void MoveBullet(ObjNode* bullet);
void MoveBomb(ObjNode* bomb);
void ExplodeBomb(ObjNode* bomb);
void MoveBlastRing(ObjNode* ring);
