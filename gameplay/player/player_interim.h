// Stand-ins for what the player calls before the plane and the flying
// carriers exist. Each is named for the routine that replaces it.
#pragma once
#include <cstdint>

struct ObjNode;

// The plane of the balsa level: made, hit, shot down, made again.
void Interim_MakePlayerPlane(ObjNode* player);
void Interim_PlayerPlaneGotHit();
void Interim_ShootDownPlayerPlane();
void Interim_RemakePlayerPlane();
