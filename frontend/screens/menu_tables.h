// The game's menu sets: pause, level select, settings with its submenus, and
// the two notices shown after the settings.
#pragma once
#include "frontend/menu/menu.h"

// Pick ids of the pause menu.
enum { PAUSE_PICK_RESUME = 0, PAUSE_PICK_SETTINGS = 1, PAUSE_PICK_QUIT = 2 };

extern const MenuItem gPauseMenuTree[];
extern const MenuItem gLevelSelectMenuTree[];
extern const MenuItem gSettingsMenuTree[];
extern const MenuItem gAntialiasingWarningMenuTree[];
extern const MenuItem gAnaglyphWarningMenuTree[];
