// Losing a life: the game ends with the last one; otherwise the player
// starts again at the restart point and the level goes on.
#include "engine/view/camera.h"
#include "framework/objects/collision.h"
#include "framework/core/level_state.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/snake.h"
#include "gameplay/items/ride_item.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_plane.h"
#include "world/terrain.h"
#include "world/water.h"

void PlayerLoseLife() {
    PlayerStatus& p = gPlayerStatus;
    // Does not go below 0, even if called again after the last life.
    if (p.lives > 0) p.lives--;
    if (p.lives == 0) {
        gGameOver = true;
        return;
    }

    ObjNode* player = p.objNode;
    if (player) {
        player->Coord.x = p.restartX;
        player->Coord.z = p.restartZ;
        p.coord = player->Coord;
        // The terrain round the restart point is made active before its height is asked for.
        UpdateActiveSuperTiles(p.restartX, p.restartZ);
        // The bottom offset is measured from the origin: with a surface at 100 and an offset of
        // -50 he is put at 160, with his feet 10 above it.
        player->Coord.y = GetHighestSurfaceAtXZ(p.restartX, p.restartZ, CTYPE_PLATFORM | CTYPE_TERRAIN | CTYPE_MISC) -
                          player->BoxOffsets[BOX_BOTTOM] + 10;
        p.coord.y = player->Coord.y;

        player->StatusBits &= ~(STATUS_BIT_HIDDEN | STATUS_BIT_NO_MOVE);
        // Keeps the jump across the level from counting as motion.
        player->OldCoord = player->Coord;
        player->Delta = {0, 0, 0};
        player->CType = CTYPE_PLAYER;
        player->Health = 1;
        player->Rot.y = p.restartRotY;
    }
    p.health = 1;
    // Stops CountDownPlayerDeath, which would otherwise take another life.
    p.isDead = false;
    gRideItemReset = 1;
    gSnakeArea = 0;
    p.heldBySnake = -1;

    if (gCurrentLevel == LEVEL_NUM_BALSA) {
        RemakePlayerPlane(player);
    } else if (player) {
        MorphPlayerToStandAnim(player, 100);
    }

    if (gCurrentLevel == LEVEL_NUM_GARBAGE) {
        ResetWaterLevel();
        if (gCarrierDragonFly) {
            DeleteObject(gCarrierDragonFly);
            // ForgetPlayerLinksTo does not cover this pointer, so it is cleared by hand.
            gCarrierDragonFly = nullptr;
        }
    }

    if (player) RebuildObjectMatrix(player);
    InitCamera();
    // Undoes the fade-out that CountDownPlayerDeath began.
    MakeFadeEvent(true, 1);
}
