// Stand-ins for what the player calls before the buddy bugs, the snake, the
// ride, the plane, the flying carriers and the vacuum exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

// The anim routines of riding (15) and of being eaten (20, which counts the
// death down like drowning) until the ride and the snake exist.
void Interim_MovePlayer_Ride(ObjNode* player);
void Interim_MovePlayer_Eaten(ObjNode* player);

// Buddy bugs; the plane of the balsa level: made, hit, shot down, made again.
void Interim_LaunchBuddyBug(ObjNode* player);
void Interim_MakePlayerPlane(ObjNode* player);
void Interim_PlayerPlaneGotHit();
void Interim_ShootDownPlayerPlane();
void Interim_RemakePlayerPlane();

// The snake's area on the sidewalk, the vacuum pulling him in and the ride's reset.
extern int32_t gInterimSnakeArea;
extern ObjNode* gInterimVacuumObject;
extern bool gInterimRideItemReset;
