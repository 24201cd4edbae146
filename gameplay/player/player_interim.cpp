/*
 * Moves the player once and morphs him to standing, so that riding ends at once; being eaten only
 * runs the death countdown.
 */
#include "gameplay/player/player_interim.h"

#include "framework/objects/skeleton.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"

bool gInterimRideItemReset = false;

void Interim_MovePlayer_Ride(ObjNode* player) {
    ApplyPlayerGravityAndFriction(player, 2000);
    MovePlayerAndCollide(player);
    MorphPlayerToStandAnim(player, 6);
    UpdatePlayer(player);
}

void Interim_HoldPlayerInFishMouth(ObjNode*) { CountDownPlayerDeath(); }
