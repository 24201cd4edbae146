/*
 * Stands in for screens by returning fixed results or counting calls, and runs the real
 * level-select tree in between.
 */
#include "frontend/screens/main_menu_interim.h"

#include "frontend/menu/menu.h"
#include "frontend/screens/menu_tables.h"

bool gInterimFileScreenLoads = false;
int gInterimCreditsShown = 0;
InterimHighScore gInterimHighScores[INTERIM_NUM_HIGH_SCORES];

bool Interim_DoFileScreenLoad(void (*)()) { return gInterimFileScreenLoads; }

void Interim_DoCreditsScreen() { gInterimCreditsShown++; }

int32_t Interim_DoLevelSelectMenu(void (*drawHook)()) {
    MenuStyle style = kDefaultMenuStyle;
    // Lets the player leave the root menu, which callers see as -1.
    style.canBackOutOfRootMenu = 1;
    return RunMenu(gLevelSelectMenuTree, &style, nullptr, drawHook);
}

void Interim_LoadHighScores() {}
