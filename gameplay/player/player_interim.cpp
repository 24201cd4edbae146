#include "gameplay/player/player_interim.h"

#include "framework/objects/skeleton.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "gameplay/enemies/fish.h"
#include "gameplay/player/player.h"

int32_t gInterimSnakeArea = 0;

void Interim_MovePlayer_Eaten(ObjNode* player) {
    if (gCurrentLevel == LEVEL_NUM_PARK) {
        HoldPlayerInFishMouth(player);
        return;
    }
    CountDownPlayerDeath();
}

void Interim_MakePlayerPlane(ObjNode*) {}
void Interim_PlayerPlaneGotHit() {}
void Interim_ShootDownPlayerPlane() {}
void Interim_RemakePlayerPlane() {}
