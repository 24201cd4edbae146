#include "gameplay/player/player_interim.h"

void Interim_MakePlayerPlane(ObjNode*) {}
void Interim_PlayerPlaneGotHit() {}
void Interim_ShootDownPlayerPlane() {}
void Interim_RemakePlayerPlane() {}
