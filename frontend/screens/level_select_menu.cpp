/*
 * Runs the level-select menu tree and passes RunMenu's result straight back.
 */
#include "frontend/screens/level_select_menu.h"

#include "frontend/menu/menu.h"
#include "frontend/screens/menu_tables.h"

int32_t DoLevelSelectMenu(void (*drawHook)()) { return RunMenu(gLevelSelectMenuTree, nullptr, nullptr, drawHook); }
