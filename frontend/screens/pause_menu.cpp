/*
 * Holds a running level still while the pause menu is up, then either resumes it or fades it out
 * for quitting. DoPauseMenu picks one pair of update and draw hooks for the kind of level and
 * passes it to the pause menu, the settings and the fade alike. The panel sprite lives for the
 * whole call and is merely hidden while the settings are open.
 */
#include "frontend/screens/pause_menu.h"

#include "engine/view/camera.h"
#include "engine/render/sprites.h"
#include "framework/objects/input.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu.h"
#include "frontend/screens/menu_tables.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/settings_menu.h"
#include "world/terrain.h"

namespace {

constexpr int kPausePanelSprite = 6;
constexpr int16_t kPausePanelSlot = 3900;

// Instant fades and no pane: the frozen level stays in view under the panel.
MenuStyle PauseMenuStyle() {
    MenuStyle style = kDefaultMenuStyle;
    style.fadeInSpeed = 999;
    style.fadeOutSpeed = 999;
    style.darkenPaneOpacity = 0;
    style.startButtonExits = 1;
    style.centerX = 440;
    style.centerY = 245;
    return style;
}

ObjNode* MakePausePanel() {
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_INFOBAR;
    def.type = kPausePanelSprite;
    def.coord = {320, 240, 0};
    def.flags = STATUS_BIT_MOVE_IN_PAUSE;
    def.slot = kPausePanelSlot;
    def.scale = 190;
    return MakeSpriteObject(&def);
}

void ShowPanel(ObjNode* panel, bool show) {
    if (show) {
        panel->StatusBits &= ~STATUS_BIT_HIDDEN;
    } else {
        panel->StatusBits |= STATUS_BIT_HIDDEN;
    }
}

}  // namespace

void UpdateTerrainDuringFade() { UpdateActiveSuperTiles(gCameraLastFrom.x, gCameraLastFrom.z); }

void (*gPauseMenuTunnelDraw)() = nullptr;

bool IsPauseWanted() {
    // Taken every frame, so a window that went away while the pause key was
    // pressed does not pause the level a second time.
    const bool away = TakeWindowWentAway();
    return GetNeedState(NEED_UI_PAUSE) == KEYSTATE_PRESSED || away;
}

void DoPauseMenu() {
    gGamePaused = true;
    PauseAllSoundChannels(true);
    GrabMouse(false);
    InvalidateAllInputs();

    const bool tunnel = IsTunnelLevel(gCurrentLevel);
    // Tunnel levels have no supertiles to keep built, so they get no update hook, and their
    // drawing comes from the hook they installed.
    void (*updateHook)() = tunnel ? nullptr : UpdateTerrainDuringFade;
    void (*drawHook)() = tunnel ? gPauseMenuTunnelDraw : DrawAllObjects;
    const MenuStyle style = PauseMenuStyle();

    ObjNode* panel = MakePausePanel();
    int32_t pick;
    for (;;) {
        ShowPanel(panel, true);
        pick = RunMenu(gPauseMenuTree, &style, updateHook, drawHook);
        ShowPanel(panel, false);
        // Only settings loops back; a result other than settings or quit resumes the level.
        if (pick != PAUSE_PICK_SETTINGS) break;
        DoSettingsMenu(updateHook, drawHook);
    }

    if (pick == PAUSE_PICK_QUIT) {
        gGameOver = true;
        ShowPanel(panel, true);
        // FadeOutScene takes the draw hook first, the reverse of RunMenu. Both hooks have the same
        // type, so the compiler would not notice a swap.
        FadeOutScene(drawHook, updateHook);
    }

    DeleteObject(panel);
    gGamePaused = false;
    // After quitting, sound stays paused and the mouse free. On resume the music setting is
    // applied again because it may have changed in the settings.
    if (!gGameOver) {
        PauseAllSoundChannels(false);
        ApplyMusicSetting();
        GrabMouse(true);
    }
}
