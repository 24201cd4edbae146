/*
 * Resets the player's status, places him on the terrain's start point with a camera behind him,
 * and handles a lost life by counting it, reviving him and starting a fade. The level start takes
 * the ground height first, since the camera's target is built on it.
 */
#include "gameplay/gameplay_interim.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/ogl.h"
#include "frontend/screens/fades.h"
#include "gameplay/player.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

int gInterimLivesLost = 0;

void Interim_InitPlayerInfo() {
    gPlayerStatus.isDead = false;
    gPlayerStatus.deathTimer = 0;
    gPlayerStatus.coord = {0, 0, 0};
}

void Interim_InitPlayerAtStartOfLevel() {
    gPlayerStatus.isDead = false;
    gPlayerStatus.deathTimer = 0;
    gPlayerStatus.heldObj = nullptr;
    const float x = gTerrainStartPoint.x, z = gTerrainStartPoint.z;
    gPlayerStatus.coord = {x, GetTerrainHeightAt(x, z), z};
    MakeTerrainDrawObject();
    UpdateActiveSuperTiles(x, z);
    gCameraFreezeXZ = 0;
    gCameraFreezeY = 0;

    // Where the follow camera would start behind a player at the start point.
    const float rotY = gTerrainStartPoint.rotY;
    // With rotY 0 the camera stands 350 units toward +z, then 200 above the ground at that spot,
    // not above the player's.
    Point3D from = {x + std::sin(rotY) * 350, 0, z + std::cos(rotY) * 350};
    from.y = GetTerrainHeightAt(from.x, from.z) + 200;
    Point3D to = {x, gPlayerStatus.coord.y + 100, z};
    OGL_UpdateCameraFromTo(&from, &to);
    // Remembered as the last camera placement, so that later camera moves continue from this view.
    gCameraLastFrom = from;
    gCameraLastTo = to;
}

void Interim_PlayerLoseLife() {
    gInterimLivesLost++;
    gPlayerStatus.isDead = false;
    gPlayerStatus.deathTimer = 0;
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
