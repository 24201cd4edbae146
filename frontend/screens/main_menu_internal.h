// The main menu's state and per-frame steps, shared with the tests, which
// drive the navigation frame by frame from fake input.
#pragma once
#include <SDL.h>

#include <cstdint>

struct ObjNode;

enum MainMenuIcon : int32_t {
    MAIN_MENU_ICON_PLAY = 0,
    MAIN_MENU_ICON_SAVED_GAME = 1,
    MAIN_MENU_ICON_SETTINGS = 2,
    MAIN_MENU_ICON_HIGH_SCORES = 3,
    MAIN_MENU_ICON_CREDITS = 4,
    MAIN_MENU_ICON_QUIT = 5,
    NUM_MAIN_MENU_ICONS = 6,
};
constexpr int32_t MAIN_MENU_CENTRE_PICTURE = -1;
constexpr float MAIN_MENU_HOVER_RADIUS = 72;
constexpr float MAIN_MENU_IDLE_HINT_SECONDS = 10;

// Logical 2D centres of the icons, by icon index.
extern const float kMainMenuIconCentres[NUM_MAIN_MENU_ICONS][2];

// Held while play is chosen: opens the level-select menu over the main menu.
constexpr SDL_Scancode MAIN_MENU_LEVEL_SELECT_KEY = SDL_SCANCODE_KP_MULTIPLY;
// Held while play is chosen: the start level is the key's level (keypad 1 is
// the first level, keypad 0 the tenth); the highest of several wins.
extern const SDL_Scancode kMainMenuLevelKeys[10];

extern int32_t gMainMenuSelection;
extern uint8_t gMainMenuMouseHover;
extern uint8_t gMainMenuChoiceMade;
extern uint8_t gMainMenuSelectPressed;
extern float gMainMenuIdleTime;
extern uint8_t gShowHighScoresOverlay;
extern float gHighScoresOverlayFade;
extern ObjNode* gMainMenuIdleHint;

void SetupMainMenuScreen();
// Everything after the fade-out: held inputs ignored, objects, skeleton
// types, effects, scene sprites and models freed.
void DisposeMainMenuScreen();
void MainMenuLoop();
void NavigateMainMenu();
// The mouse step of the navigation, for a pointer at (x, y) in logical units.
void UpdateMainMenuMouseHover(float x, float y);
// The play choice, with the hidden start-level paths.
void ChooseMainMenuPlay();
// The icon within the hover radius of (x, y) nearest to it, -1 when none.
int32_t FindMainMenuIconAt(float x, float y);

void MakeMainMenuCritter();
void MoveMainMenuIcon(ObjNode* node);
void MoveMainMenuIdleHint(ObjNode* node);
void MoveMainMenuLeaf(ObjNode* node);
void MoveMainMenuCritter(ObjNode* node);
