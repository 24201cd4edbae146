// Stand-ins for what the player calls before the snake, the
// ride and the flying carriers exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

// The anim routines of riding (15) and of being eaten (20, which counts the
// death down like drowning) until the ride and the snake exist.
void Interim_MovePlayer_Ride(ObjNode* player);
void Interim_MovePlayer_Eaten(ObjNode* player);

// The snake's area on the sidewalk and the ride's reset.
extern int32_t gInterimSnakeArea;
extern bool gInterimRideItemReset;
