#include "gameplay/player/gameplay_interim.h"

#include "frontend/overlay/fades.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "gameplay/player/player.h"
#include "world/terrain.h"

int gInterimLivesLost = 0;

void Interim_PlayerLoseLife() {
    gInterimLivesLost++;
    PlayerStatus& p = gPlayerStatus;
    p.isDead = false;
    p.deathTimer = 0;
    p.health = 1;
    if (ObjNode* player = p.objNode) {
        player->Coord.x = p.restartX;
        player->Coord.z = p.restartZ;
        player->Coord.y = GetTerrainHeightAt(p.restartX, p.restartZ) - player->BBox.min.y;
        player->Rot.y = p.restartRotY;
        player->Delta = {0, 0, 0};
        MorphPlayerToStandAnim(player, 10);
        RebuildObjectMatrix(player);
        p.coord = player->Coord;
    }
    MakeFadeEvent(true, 1);
}

void Interim_GivePlayerCheats() {}

void Interim_InitEnemyManager() {}
void Interim_InitItemsManager() {}
void Interim_InitSnakes() {}
void Interim_CountBerryItems() {}
void Interim_CountTickItems() {}
void Interim_CountFleaItems() {}
void Interim_ResetSlotCarRace() {}
void Interim_ResetFloodQuest() {}
void Interim_ResetParkQuests() {}
void Interim_UpdateSprinkler() {}
void Interim_UpdateSlotCarCountdown() {}
