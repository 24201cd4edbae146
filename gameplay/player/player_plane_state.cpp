/*
 * Defines the plane's shared state and clears it without deleting any object.
 */
#include "gameplay/player/player_plane.h"

ObjNode* gPlayerPlane = nullptr;
float gPlaneAltitude = 0;
int32_t gNumPlaneBullets = 0;
int32_t gNumPlaneBombs = 0;

void ResetPlayerPlaneState() {
    gPlayerPlane = nullptr;
    gPlaneAltitude = 0;
    gNumPlaneBullets = 0;
    gNumPlaneBombs = 0;
}
