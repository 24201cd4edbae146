// The score and the player record's resets for a new run and for a level's start.
#include <cstring>

#include "engine/view/camera.h"
#include "framework/objects.h"
#include "framework/core/level_state.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "world/terrain.h"
#include "world/terrain_items.h"
#include "world/terrain_objects.h"

uint32_t gScore = 0;

// A restored game keeps the score, lives, health and cloverPiecesB that RestoreSavedGameProgress
// put in place; the rest is reset in both cases.
void InitPlayerInfo() {
    PlayerStatus& p = gPlayerStatus;
    if (!gRestoredFromSavedGame) {
        gScore = 0;
        p.lives = 4;
        p.health = 1;
        p.cloverPiecesB = 0;
    }
    p.blinkTimer = 2;
    p.deathTimer = 0;
    p.startX = p.startZ = 0;
    p.coord = {0, 0, 0};
    p.glidePower = 1;
    std::memset(p.keys, 0, sizeof(p.keys));
}

// The object pointers are just cleared, not deleted, so the old level's objects must be gone or
// owned elsewhere by now.
void InitPlayerAtStartOfLevel() {
    PlayerStatus& p = gPlayerStatus;
    p.invincibilityTimer = 0;
    p.glideWingsObj = nullptr;
    p.glideTrailObj = nullptr;
    p.glideWingFrame = 0;
    p.heldObj = nullptr;
    p.pushedObj = nullptr;
    p.ridingObj = nullptr;
    p.slotCarObj = nullptr;
    p.hasMap = 0;
    p.heldBySnake = -1;
    p.speedRunTimer = 0;
    p.shieldObjs[0] = p.shieldObjs[1] = nullptr;
    // -1 means that no hum is playing; UpdatePlayerShield starts one when it finds this value.
    p.shieldChannel = -1;
    p.clovers = 0;
    p.cloverPiecesA = 0;
    p.miceFreed = 0;
    p.numBuddies = 0;
    for (ObjNode*& buddy : p.buddies) buddy = nullptr;
    p.isDead = false;
    ResetPlayerPlaneState();

    // The start item was read with the terrain.
    p.startX = int32_t(gTerrainStartPoint.x);
    // The whole-number start drops the fraction, 1234.7 becoming 1234, while p.coord below keeps
    // it.
    p.startZ = int32_t(gTerrainStartPoint.z);
    p.startRotY = gTerrainStartPoint.rotY;
    p.coord = {gTerrainStartPoint.x, 0, gTerrainStartPoint.z};

    MakeTerrainDrawObject();
    UpdateActiveSuperTiles(p.coord.x, p.coord.z);
    gCameraFreezeXZ = 0;
    gCameraFreezeY = 0;

    // A copy, so that MakePlayer's input cannot change if it writes p.coord.
    const Point3D where = p.coord;
    MakePlayer(&where, p.startRotY);
    // Taken from the finished player, so any adjustment made by MakePlayer is part of the restart
    // place.
    p.restartX = p.objNode->Coord.x;
    p.restartZ = p.objNode->Coord.z;
    p.restartRotY = p.objNode->Rot.y;
}
