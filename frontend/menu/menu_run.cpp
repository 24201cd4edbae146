// The menu run: registration of a menu set, the frame loop and its states,
// the back action and the menu sounds.
#include <SDL.h>

#include <cstring>

#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu_internal.h"
#include "frontend/overlay/darken_pane.h"
#include "frontend/overlay/fades.h"

// Runs a menu from its first layout to its end and holds the state that the layout and navigation
// share. StartMenuRun resets that state and lays out the first menu, UpdateMenuState advances
// gMenuState frame by frame, and FinishMenuRun removes the objects or lets them fade on their own.
// RunMenu ties these together and returns the last picked ID once the state is off. The history
// stack of menu IDs and rows lets MenuGoBack return to a parent with its selection kept.
const MenuStyle kDefaultMenuStyle = {
    3,                      // fade-in speed
    3,                      // fade-out speed
    1,                      // asynchronous fade-out
    0,                      // centred
    {1, 1, 0.2f, 1},        // title colour
    {0.3f, 0.7f, 0.2f, 1},  // idle colour
    {0.2f, 0.4f, 0.8f, 0.5f},
    0.3f,                   // text scale
    0.375f,                 // title scale
    0.24f,                  // subtitle scale
    19.5f,                  // row height
    0,                      // minimum hit half-width
    0.75f,                  // darken-pane opacity
    0,                      // Start exits
    1,                      // interactive
    1,                      // can leave root
    320,
    240,
};

// First row of the current menu, not its sentinel; null outside a run.
const MenuItem* gMenu = nullptr;
const MenuStyle* gMenuStyle = &kDefaultMenuStyle;
int32_t gNumMenuEntries = 0;
int32_t gMenuSelectedRow = -1;
int32_t gMenuKeyColumn = 0;
int32_t gMenuPadColumn = 0;
float gMenuRowY[MAX_MENU_ROWS];
ObjNode* gMenuCells[MAX_MENU_ROWS][MAX_MENU_COLUMNS];
float gMenuFadeLevel = 0;
MenuState gMenuState = kMenuStateOff;
const MenuItem* gRegisteredMenus[MAX_REGISTERED_MENUS];
int32_t gNumMenusRegistered = 0;
// Entry 0 is the root menu and gMenuHistoryPos the current one. Entries above it are left over and
// get overwritten on the next descent.
MenuHistoryEntry gMenuHistory[MAX_STACK_LENGTH];
int32_t gMenuHistoryPos = 0;
int32_t gMenuPickedID = -1;
bool gMouseHoverValidRow = false;
int32_t gMouseHoverColumn = -1;
ObjNode* gMenuCursor = nullptr;
float gMenuTextFadeOutSpeed = 2;
const float gMenuColumnX[MAX_MENU_COLUMNS] = {0, 190, 300, 430, 560};

namespace {

constexpr int kMenuCursorSprite = 14;
constexpr int16_t kMenuObjectSlot = 3950;

ObjNode* gMenuDarkenPane = nullptr;
// Whether the system cursor was visible before the run, to be restored at its end.
bool gCursorWasShown = true;

bool IsMenuRegistered(int32_t id) {
    for (int i = 0; i < gNumMenusRegistered; i++) {
        if (gRegisteredMenus[i]->id == id) return true;
    }
    return false;
}

void MakeMenuCursor() {
    NewObjectDefinition def = {};
    def.group = SPRITE_GROUP_GLOBAL;
    def.type = kMenuCursorSprite;
    def.coord = {0, 0, 0};
    def.flags = STATUS_BIT_MOVE_IN_PAUSE;
    def.slot = kMenuObjectSlot;
    def.moveCall = MoveMenuCursor;
    def.scale = 20;
    gMenuCursor = MakeSpriteObject(&def);
    GAME_ASSERT(gMenuCursor);
    // Not placed yet, so the cursor starts without a position to move from.
    gMenuCursor->Mode = 0;
    gMenuCursor->SpecialF[0] = 0;
    gMenuCursor->SpecialF[1] = 0;
}

// The back action of a non-interactive menu's skip press.
void SkipBack() {
    if (gMenuHistoryPos > 0) {
        MenuGoBack();
    } else if (gMenuStyle->canBackOutOfRootMenu) {
        gMenuState = kMenuStateFadeOut;
    } else {
        PlayMenuEffect(EFFECT_SKIPLAND, 256, 1.0f);
    }
}

}  // namespace

// In units of the style's row height: at 19.5 a title takes 27.3 and a spacer 9.75. Both passes of
// LayOutMenu use it, which keeps the measured height and the row steps in agreement.
float GetMenuItemHeight(int32_t type) {
    switch (type) {
        case kMISPACER:
            return 0.5f;
        case kMITITLE:
            return 1.4f;
        case kMISUBTITLE:
            return 0.8f;
        case kMIPICK:
        case kMILABEL:
        case kMICYCLER:
        case kMIKEYBINDING:
        case kMIPADBINDING:
        case kMIMOUSEBINDING:
            return 1;
        default:
            return 0;
    }
}

// The selection and the hover test both go by this; a new kind that can be selected also needs a
// case in NavigateMenu.
bool IsMenuItemSelectable(int32_t type) {
    switch (type) {
        case kMIPICK:
        case kMICYCLER:
        case kMIKEYBINDING:
        case kMIPADBINDING:
        case kMIMOUSEBINDING:
            return true;
        default:
            return false;
    }
}

void PlayMenuEffect(int effectNum, float volume, float rate) {
    // The rate is a factor on the normal channel rate, so 1.5 plays half as fast again. Both
    // channels get the same volume.
    PlayEffect_Parms(effectNum, volume, volume, int32_t(rate * float(NORMAL_CHANNEL_RATE)));
}

// Walks one table that holds several menus, each opened by a sentinel with its ID, until a
// sentinel with ID 0. Leave that one out and the walk runs past the table. Only pointers are kept,
// so the table must outlive the run.
void RegisterMenu(const MenuItem* menuSet) {
    for (const MenuItem* row = menuSet;; row++) {
        if (row->type != kMISENTINEL) continue;
        if (row->id == 0) break;
        // The first menu registered under an ID stays the one in use.
        if (IsMenuRegistered(row->id)) continue;
        GAME_ASSERT_MESSAGE(gNumMenusRegistered < MAX_REGISTERED_MENUS, "gNumMenusRegistered < MAX_REGISTERED_MENUS");
        gRegisteredMenus[gNumMenusRegistered++] = row;
    }
}

void StartMenuRun(const MenuItem* menuSet, const MenuStyle* style) {
    GAME_ASSERT(menuSet);
    GAME_ASSERT(menuSet->type == kMISENTINEL);
    // Asked before the cursor is changed below, or the state of the caller would be lost.
    gCursorWasShown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Drops the pointers without deleting anything. LayOutMenu deletes whatever the table holds,
    // so it must not find stale entries.
    std::memset(gMenuCells, 0, sizeof(gMenuCells));
    gMenuState = kMenuStateFadeIn;
    gMenuFadeLevel = 0;
    gMenuSelectedRow = -1;
    // Set before the pane and the layout, which both read it. The style is kept by pointer and has
    // to last through the run.
    gMenuStyle = style ? style : &kDefaultMenuStyle;
    gNumMenusRegistered = 0;
    RegisterMenu(menuSet);
    gMenuHistoryPos = 0;
    // Zeroed rows mean nothing is remembered, so the first menu opens on its first selectable row.
    std::memset(gMenuHistory, 0, sizeof(gMenuHistory));
    gMouseHoverValidRow = false;
    gMouseHoverColumn = -1;

    MakeMenuCursor();

    gMenuDarkenPane = nullptr;
    if (gMenuStyle->darkenPaneOpacity > 0) {
        gMenuDarkenPane = MakeDarkenPane();
        gMenuDarkenPane->StatusBits |= STATUS_BIT_MOVE_IN_PAUSE;
        gMenuDarkenPane->MoveCall = MoveMenuDarkenPane;
    }

    // Comes last: it looks the ID up among the registered menus and needs the style and the
    // cleared history.
    LayOutMenu(menuSet->id);
}

void UpdateMenuState() {
    RefreshChangedCyclerTexts();
    // Tested before the switch, so the fade-out step already runs in this frame.
    if (gMenuStyle->startButtonExits && GetNeedState(NEED_UI_START) == KEYSTATE_PRESSED) {
        gMenuState = kMenuStateFadeOut;
    }

    switch (gMenuState) {
        case kMenuStateFadeIn:
            // The speed is in levels per second: at 3 the fade takes a third of a second, or 17
            // frames of 0.02 s at 0.06 each. Input isn't navigated until the level reaches 1.
            gMenuFadeLevel += gSecondsPerFrame * gMenuStyle->fadeInSpeed;
            if (gMenuFadeLevel >= 1) {
                gMenuFadeLevel = 1;
                gMenuState = kMenuStateReady;
            }
            break;
        case kMenuStateReady:
            if (gMenuStyle->isInteractive) {
                NavigateMenu();
            } else if (IsSkipPressed()) {
                PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.5f);
                SkipBack();
            }
            break;
        case kMenuStateFadeOut:
            if (gMenuStyle->asyncFadeOut) {
                // The run ends at once and FinishMenuRun leaves the fading to the objects
                // themselves.
                gMenuState = kMenuStateOff;
            } else {
                gMenuFadeLevel -= gSecondsPerFrame * gMenuStyle->fadeOutSpeed;
                if (gMenuFadeLevel <= 0) {
                    gMenuFadeLevel = 0;
                    gMenuState = kMenuStateOff;
                }
            }
            break;
        case kMenuStateAwaitingKeyPress:
            CaptureKeyBinding();
            break;
        case kMenuStateAwaitingPadPress:
            CaptureControllerBinding();
            break;
        case kMenuStateAwaitingMouseClick:
            CaptureMouseBinding();
            break;
        default:
            break;
    }
}

void FinishMenuRun() {
    DeleteObject(gMenuCursor);
    gMenuCursor = nullptr;

    if (gMenuStyle->asyncFadeOut) {
        // Copied out of the style because the texts go on fading after the run is over.
        gMenuTextFadeOutSpeed = gMenuStyle->fadeOutSpeed;
        if (gMenuDarkenPane) gMenuDarkenPane->MoveCall = MoveMenuTextFadeOut;
        for (auto& row : gMenuCells) {
            for (ObjNode*& cell : row) {
                if (cell) cell->MoveCall = MoveMenuTextFadeOut;
                // Only the pointer is dropped: the object lives on under its fade routine, and a
                // later menu must not delete or rewrite it.
                cell = nullptr;
            }
        }
    } else {
        DeleteMenuTextObjects();
        DeleteObject(gMenuDarkenPane);
    }
    gMenuDarkenPane = nullptr;

    gMenu = nullptr;
    SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Hides the cursor again if it was hidden when the run began.
    if (!gCursorWasShown) SetSystemCursor(-1);
}

int32_t RunMenu(const MenuItem* menuSet, const MenuStyle* style, void (*updateHook)(), void (*drawHook)()) {
    StartMenuRun(menuSet, style);
    while (gMenuState != kMenuStateOff) {
        // Input is sampled before the menu step, and the objects move after it, so a new selection
        // or layout is drawn in the same frame.
        UpdateInput();
        UpdateMenuState();
        UpdateFrameTiming();
        MoveObjects();
        if (updateHook) updateHook();
        OGL_DrawScene(drawHook);
    }
    FinishMenuRun();
    // Takes a fresh sample, so the caller doesn't start from the one that closed the menu.
    UpdateInput();
    return gMenuPickedID;
}

void MenuGoBack() {
    if (gMenuHistoryPos > 0) {
        gMenuHistoryPos--;
        // The parent's entry still holds the row it was left on, and LayOutMenu selects it again.
        LayOutMenu(gMenuHistory[gMenuHistoryPos].menuID);
    } else if (gMenuStyle->canBackOutOfRootMenu) {
        gMenuState = kMenuStateFadeOut;
    } else {
        PlayMenuEffect(EFFECT_SKIPLAND, 256, 1.0f);
    }
}

int32_t GetCurrentMenuID() {
    if (!gMenu) return 0;
    GAME_ASSERT_MESSAGE(gMenu[-1].type == kMISENTINEL, "gMenu[-1].type == kMISENTINEL");
    GAME_ASSERT_MESSAGE(gMenu[-1].id != 0, "gMenu[-1].id != 0");
    return gMenu[-1].id;
}
