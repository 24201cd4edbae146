#include "gameplay/player/player_interim.h"

#include "engine/render/skeleton.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"

int32_t gInterimSnakeArea = 0;
ObjNode* gInterimPlayerCarrier = nullptr;
ObjNode* gInterimVacuumObject = nullptr;

void Interim_DoPlayerActionControls(ObjNode* player) { DoPlayerJumpControls(player); }

void Interim_PlayerGotHurt(ObjNode*, float, int) {}

bool Interim_PlayerLoseHealth(float amount, int) {
    gPlayerStatus.health -= amount;
    if (gPlayerStatus.health > 0) return false;
    gPlayerStatus.health = 0;
    if (!gPlayerStatus.isDead) {
        gPlayerStatus.isDead = true;
        gPlayerStatus.deathTimer = 3;
    }
    return true;
}

void Interim_UpdatePlayerEyes(ObjNode*) {}
void Interim_UpdatePlayerShield(ObjNode*) {}

void Interim_MovePlayer_Action(ObjNode* player) {
    ApplyPlayerGravityAndFriction(player, 2000);
    MovePlayerAndCollide(player);
    if (player->Skeleton->stopped) MorphPlayerToStandAnim(player, 6);
    UpdatePlayer(player);
}

void Interim_LaunchBuddyBug(ObjNode*) {}
void Interim_UpdatePlayerHeldObject(ObjNode*) {}
void Interim_MakePlayerPlane(ObjNode*) {}
