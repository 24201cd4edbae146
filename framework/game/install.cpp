// The one place where the upper units register with the lower ones.
#include <cstdlib>

#include "engine/render/ogl.h"
#include "engine/view/camera.h"
#include "framework/core/alerts.h"
#include "framework/core/shutdown.h"
#include "framework/game/level_loop.h"
#include "framework/game/startup.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/live_counts.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/pause_menu.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/saved_game_progress.h"
#include "gameplay/tunnel/tunnel.h"
#include "world/splines.h"
#include "world/world_install.h"

namespace {

// Fills the caller's struct from the live globals, so each call gives the counts of that moment.
// hiveLit becomes exactly 0 or 1.
void ReportPlayCounts(LiveCounts* counts) {
    const QuestCounters& q = gQuestCounters;
    counts->kindling = q.numKindlingAtHive;
    counts->lit = q.hiveLit ? 1 : 0;
    counts->bees = q.numBeesOut;
    counts->camera = gCameraAngle;
    counts->kills[0] = q.fleasKilled;
    counts->kills[1] = q.ticksKilled;
}

}  // namespace

// GameMain calls this before Boot, so the shutdown and dialog routines are already registered if
// start-up fails.
void InstallGameRoutines() {
    InstallShutdownRoutine(ShutdownGame);
    SetSystemDialogInputRoutine(ReleaseInputForSystemDialog);
    gScreenPressesHeldBack = IsScreenFaded;
    InstallWorldRoutines();
    InstallLevelFrameHooks();
    InstallSavedGameProgressRoutines(GetSavedGameProgress, RestoreSavedGameProgress);
    gPauseMenuTunnelDraw = DrawTunnel;
    gDebugKeyRoutine = IsDebugKeyPressed;
    // These hand over addresses, not values: whoever reads through them sees the current object
    // counts without another registration.
    gDebugObjectCount = &gNumObjectNodes;
    gDebugSplineObjectCount = &gNumSplineObjects;
    SetPlayCountsSource(ReportPlayCounts);
    // The per-scene report is hooked in only when SetLiveCountsInterval accepts the environment
    // variable's value; otherwise gSceneDrawnRoutine is left as it was.
    if (SetLiveCountsInterval(std::getenv("BRAMBLET2_COUNTS_EVERY"))) gSceneDrawnRoutine = ReportLiveCountsIfDue;
}
