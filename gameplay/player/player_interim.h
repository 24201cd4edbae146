// Stand-ins for what the player calls before the snake, the plane and the
// flying carriers exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

// The anim routine of being eaten (20, which counts the death down like
// drowning; the park's fish holds him in its mouth) until the snake exists.
void Interim_MovePlayer_Eaten(ObjNode* player);

// The plane of the balsa level: made, hit, shot down, made again.
void Interim_MakePlayerPlane(ObjNode* player);
void Interim_PlayerPlaneGotHit();
void Interim_ShootDownPlayerPlane();
void Interim_RemakePlayerPlane();

// The snake's area on the sidewalk.
extern int32_t gInterimSnakeArea;
