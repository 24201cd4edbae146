// The main menu: a 3D scene under six icons, the hub the game returns to
// after every run of levels.
#pragma once

#include "framework/core/level_state.h"

// Runs the menu until a game is to start; the start level is left in
// gCurrentLevel. Quitting never returns.
void DoMainMenu();
// The main menu's draw hook (all objects, then the high-score overlay), for
// the menus and screens that run on top of it.
void DrawMainMenu();
// One string of the font atlas, left- and top-aligned at the high-score size.
void DrawScoreText(const char* text, float x, float y);
