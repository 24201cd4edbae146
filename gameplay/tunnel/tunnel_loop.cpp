// The tunnel levels' frame loop: the ride until its end or the last life,
// with the death fade and the restart at the line's restart point.
#include <SDL.h>

#include "engine/render/ogl.h"
#include "framework/objects/skeleton.h"
#include "engine/render/tunnel_spline.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "engine/view/level_frame.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/pause_menu.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel.h"
#include "gameplay/tunnel/tunnel_internal.h"

namespace {

// False until the fade-out of the present death has been started, which lets
// UpdateTunnelLevelState start it once and then wait for it.
bool gTunnelDeathFadeStarted = false;

// The hidden keys: true when the level is to end at once.
bool CheckTunnelDebugKeys() {
    if (AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12)) return true;
    // A ride has no map to give.
    if (AreCheatKeysDown()) GivePlayerCheats(false);
    return false;
}

// The same ObjNode is reused, so what a fall changed must be put back: its MoveCall, and the spin
// left in Rot.z. Rot.y needs no reset, as the next move sets it from the line.
void RespawnTunnelPlayer() {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    player->MoveCall = MoveTunnelPlayer;
    player->Rot.x = player->Rot.z = 0;
    player->Health = 1;
    p.health = 1;
    p.isDead = false;
    SetSkeletonAnim(player->Skeleton, TUNNEL_ANIM_STRAIGHT);
    p.tunnelIndex = TUNNEL_RESTART_POINT;
    // From a speed of zero NextTunnelSpeed adds 70 a second, so he is back at the minimum speed
    // after about one second.
    p.tunnelAngle = p.tunnelAngleSpeed = p.tunnelSpeed = 0;
    MakeFadeEvent(true, 1);
}

}  // namespace

bool UpdateTunnelLevelState() {
    if (gGameOver) return false;
    if (gLevelCompleted) {
        gLevelCompletionTimer -= gSecondsPerFrame;
        if (gLevelCompletionTimer <= 0) return false;
    }
    PlayerStatus& p = gPlayerStatus;
    if (!p.isDead) {
        gTunnelDeathFadeStarted = false;
        return true;
    }
    // A death passes through three stages over many calls: this timer runs out, the fade-out
    // starts, and once gFadeLevel reaches zero a life is taken. The timer stays below zero
    // meanwhile, so later calls go straight to the fade.
    p.deathTimer -= gSecondsPerFrame;
    if (p.deathTimer > 0) return true;
    if (!gTunnelDeathFadeStarted) {
        gTunnelDeathFadeStarted = true;
        MakeFadeEvent(false, 1);
    } else if (gFadeLevel <= 0) {
        gTunnelDeathFadeStarted = false;
        if (p.lives > 0) p.lives--;
        if (p.lives == 0) {
            // This call still returns true; the loop runs one more frame before the test at the
            // top ends it.
            gGameOver = true;
        } else {
            RespawnTunnelPlayer();
        }
    }
    return true;
}

void PlayTunnelLevel() {
    gTunnelDeathFadeStarted = false;
    for (;;) {
        UpdateInput();
        UpdateLevelFrame();
        OGL_DrawScene(DrawTunnel);
        if (IsPauseWanted()) DoPauseMenu();
        UpdateFrameTiming();
        gLevelFrameCounter++;
        if (CheckTunnelDebugKeys()) {
            gLevelCompleted = true;
            return;
        }
        if (!UpdateTunnelLevelState()) return;
    }
}
