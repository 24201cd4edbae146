// Text menus: tables of typed rows laid out as text meshes in the logical 2D
// space, driven by keyboard, controller and mouse, editing settings bytes and
// capturing new bindings in place. One menu runs at a time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/engine.h"

struct ObjNode;

enum MenuItemType : int32_t {
    kMISENTINEL = 0,
    kMIPICK = 1,
    kMILABEL = 2,
    kMISPACER = 3,
    kMICYCLER = 4,
    kMITITLE = 5,
    kMISUBTITLE = 6,
    kMIKEYBINDING = 7,
    kMIPADBINDING = 8,
    kMIMOUSEBINDING = 9,
};

constexpr int MAX_MENU_CYCLER_CHOICES = 8;
constexpr int MAX_MENU_ROWS = 32;
constexpr int MAX_MENU_COLUMNS = 5;
constexpr int MAX_REGISTERED_MENUS = 32;
constexpr int MAX_STACK_LENGTH = 16;
constexpr int MENU_CHOICE_TEXT_SIZE = 64;

// A four-character code, first character in the high byte.
constexpr uint32_t MenuFourCC(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}
constexpr int32_t MenuID(const char (&s)[5]) { return int32_t(MenuFourCC(s)); }

constexpr uint32_t kMenuNextNoop = MenuFourCC("NOOP");
constexpr uint32_t kMenuNextBack = MenuFourCC("BACK");
constexpr uint32_t kMenuNextExit = MenuFourCC("EXIT");

using MenuLabelGetter = const char* (*)();
using MenuCallback = void (*)();
using MenuCountGetter = uint8_t (*)();
using MenuChoiceTextGetter = const char* (*)(char* buffer, size_t bufferSize, int value);

// A cycler edits a settings byte; the binding rows show one need's binding.
union MenuItemTarget {
    uint8_t* value;
    int32_t need;
};

// Tables name only the fields they use; the rest start empty.
struct MenuItem {
    int32_t type = kMISENTINEL;
    int32_t text = 0;                 // localised string id of the label
    const char* rawText = nullptr;    // shown instead of the string when present
    int32_t id = 0;                   // sentinel: menu id (0 ends the set); pick: the value RunMenu returns
    uint32_t next = 0;                // pick: "NOOP"/0, "BACK", "EXIT" or a submenu id
    MenuLabelGetter getLabel = nullptr;
    MenuCallback callback = nullptr;  // pick: when picked; cycler: after a change; sentinel: after layout
    MenuItemTarget target = {};
    uint8_t lock = 0;                 // a locked cycler keeps its value
    uint8_t numChoices = 0;
    int32_t choices[MAX_MENU_CYCLER_CHOICES] = {};
    MenuCountGetter getNumChoices = nullptr;
    MenuChoiceTextGetter getChoiceText = nullptr;
};

struct MenuStyle {
    float fadeInSpeed;
    float fadeOutSpeed;
    uint8_t asyncFadeOut;
    uint8_t centered;
    ColorRGBA titleColor;
    ColorRGBA idleColor;
    ColorRGBA bindingLabelColor;
    float standardScale;
    float titleScale;
    float subtitleScale;
    float rowHeight;
    float minHitHalfWidth;
    float darkenPaneOpacity;
    uint8_t startButtonExits;
    uint8_t isInteractive;
    uint8_t canBackOutOfRootMenu;
    float centerX;
    float centerY;
};

extern const MenuStyle kDefaultMenuStyle;

enum MenuState : int32_t {
    kMenuStateOff = 0,
    kMenuStateFadeIn = 1,
    kMenuStateReady = 2,
    kMenuStateFadeOut = 3,
    kMenuStateAwaitingKeyPress = 4,
    kMenuStateAwaitingPadPress = 5,
    kMenuStateAwaitingMouseClick = 6,
};

struct MenuHistoryEntry {
    int32_t menuID;
    int32_t row;
};

extern const MenuItem* gMenu;
extern const MenuStyle* gMenuStyle;
extern int32_t gNumMenuEntries;
extern int32_t gMenuSelectedRow;
extern int32_t gMenuKeyColumn;
extern int32_t gMenuPadColumn;
extern float gMenuRowY[MAX_MENU_ROWS];
extern ObjNode* gMenuCells[MAX_MENU_ROWS][MAX_MENU_COLUMNS];
extern float gMenuFadeLevel;
extern MenuState gMenuState;
extern const MenuItem* gRegisteredMenus[MAX_REGISTERED_MENUS];
extern int32_t gNumMenusRegistered;
extern MenuHistoryEntry gMenuHistory[MAX_STACK_LENGTH];
extern int32_t gMenuHistoryPos;
extern int32_t gMenuPickedID;
extern bool gMouseHoverValidRow;
extern int32_t gMouseHoverColumn;
extern ObjNode* gMenuCursor;
extern float gMenuTextFadeOutSpeed;
extern const float gMenuColumnX[MAX_MENU_COLUMNS];

// Runs the menu set to its end (a kMISENTINEL row with id 0 closes the set);
// returns the id of the last picked row, -1 when none. The update hook (may
// be null) runs once a frame after the objects move; the draw hook goes to
// OGL_DrawScene.
int32_t RunMenu(const MenuItem* menuSet, const MenuStyle* style, void (*updateHook)(), void (*drawHook)());

void LayOutMenu(int32_t menuID);
void LayoutCurrentMenuAgain();
int32_t GetCurrentMenuID();
void MenuGoBack();
void SwapMenuRowLabel(int32_t oldStringID, int32_t newStringID);
