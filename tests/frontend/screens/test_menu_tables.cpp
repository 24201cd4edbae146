// The game's menu sets run through the framework: every menu of the settings
// set lays out, the pause and level-select picks return their ids, and the
// settings rows' stand-in callbacks edit only what they should.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/core/keybinding.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "frontend/menu/menu_internal.h"
#include "frontend/screens/menu_tables.h"
#include "frontend/screens/settings_menu.h"
#include "support/menu_fixture.h"

namespace {

using MenuTables = MenuTest;

// The row of the current menu with this label string.
int RowWithText(int32_t text) {
    // Rows are matched by their string number, not by drawn text, so the lookup works in whatever
    // language is loaded. If two rows share a number, the first one wins.
    for (int row = 0; row < gNumMenuEntries; row++) {
        if (gMenu[row].text == text) return row;
    }
    return -1;
}

// Objects are told apart by their move function. A node marked INVALID_NODE_FLAG can still be
// linked in the list, so it is left out of the count.
int CountObjectsWithMove(ObjNodeCall call) {
    int n = 0;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == call && node->CType != INVALID_NODE_FLAG) n++;
    }
    return n;
}

}  // namespace

TEST_F(MenuTables, PauseAndLevelSelectPicksReturnTheirIds) {
    struct Case {
        const MenuItem* set;
        int downs;
        int32_t id;
    };
    // The number is how many times Down is pressed from the row the menu starts on, so
    // {gPauseMenuTree, 2, ...} reaches Quit. In the level select the id equals that number: nine
    // presses must return 9.
    const Case cases[] = {{gPauseMenuTree, 0, PAUSE_PICK_RESUME}, {gPauseMenuTree, 1, PAUSE_PICK_SETTINGS},
                          {gPauseMenuTree, 2, PAUSE_PICK_QUIT},   {gLevelSelectMenuTree, 0, 0},
                          {gLevelSelectMenuTree, 3, 3},           {gLevelSelectMenuTree, 9, 9}};
    for (const Case& c : cases) {
        Start(c.set);
        for (int i = 0; i < c.downs; i++) Press(SDL_SCANCODE_DOWN);
        Press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(gMenuState, kMenuStateOff);
        EXPECT_EQ(gMenuPickedID, c.id);
        // A pick ends the menu, so each case closes its run and clears the objects before the next
        // Start lays out another set.
        FinishMenuRun();
        DeleteAllObjects();
    }
    // The notices leave by their one pick; "BACK" at the root lays nothing out,
    // so the pick's id (0) stands.
    for (const MenuItem* notice : {gAntialiasingWarningMenuTree, gAnaglyphWarningMenuTree}) {
        Start(notice);
        Press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(gMenuState, kMenuStateOff);
        EXPECT_EQ(gMenuPickedID, 0);
        FinishMenuRun();
        DeleteAllObjects();
    }
}

TEST_F(MenuTables, EverySettingsSubmenuLaysOutAndComesBack) {
    Start(gSettingsMenuTree);
    // The five are the root menu and the four submenus visited below.
    EXPECT_EQ(gNumMenusRegistered, 5);
    struct Case {
        int32_t pickText;
        int32_t id;
        const char* name;
    };
    const Case cases[] = {{93, MenuID("vide"), "vide"},
                          {129, MenuID("keyb"), "keyb"},
                          {135, MenuID("mous"), "mous"},
                          {132, MenuID("gpad"), "gpad"}};
    for (const Case& c : cases) {
        // The cursor is set directly instead of by pressing Down, so the test does not depend on
        // the order of the rows. The assertion that follows catches the -1 of a missing label
        // before Return is pressed on it.
        gMenuSelectedRow = RowWithText(c.pickText);
        ASSERT_GE(gMenuSelectedRow, 0);
        Press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(GetCurrentMenuID(), c.id);
        EXPECT_GT(gNumMenuEntries, 5);
        // Binding rows are labelled with string 156 + need.
        for (int row = 0; row < gNumMenuEntries; row++) {
            int type = gMenu[row].type;
            if (type != kMIKEYBINDING && type != kMIPADBINDING && type != kMIMOUSEBINDING) continue;
            char label[128];
            // The expected label comes from the need the row edits, not from its position: a row
            // for need 4 must show string 160 and a colon.
            std::snprintf(label, sizeof(label), "%s:", GetLocalizedString(156 + gMenu[row].target.need));
            EXPECT_TRUE(CellShows(row, 0, label)) << c.name << " row " << row;
        }
        if (c.id == MenuID("gpad")) {
            EXPECT_TRUE(CellShows(0, 0, GetLocalizedString(136))) << "no controller";
        }
        EXPECT_EQ(CountObjectsWithMove(MoveMouseHintText), c.id == MenuID("mous") ? 1 : 0);
        Press(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(GetCurrentMenuID(), MenuID("sett"));
        // The row is looked up again because gMenu held the submenu's rows until Escape brought
        // the settings back.
        EXPECT_EQ(gMenuSelectedRow, RowWithText(c.pickText)) << "back on the row that opened it";
        EXPECT_EQ(CountObjectsWithMove(MoveMouseHintText), 0) << "the hint goes with its menu";
    }
}

TEST_F(MenuTables, LanguageCyclerReloadsTheStringsAndKeepsTheRow) {
    Start(gSettingsMenuTree);
    const int row = RowWithText(98);
    gMenuSelectedRow = row;
    Press(SDL_SCANCODE_RIGHT);
    // One step to the right must land on 1, so the test relies on the language starting at 0.
    EXPECT_EQ(gPrefs.language, 1);
    EXPECT_EQ(gMenuSelectedRow, row);
    // The expected text is fetched after the press, so it comes from the newly loaded strings. The
    // label in column 0 is checked as well, since the reload must reach more than the cell that
    // was cycled.
    EXPECT_TRUE(CellShows(row, 1, GetLocalizedString(87)));
    char label[128];
    std::snprintf(label, sizeof(label), "%s:", GetLocalizedString(98));
    EXPECT_TRUE(CellShows(row, 0, label));
}

TEST_F(MenuTables, FullScreenRowFollowsAltReturnWhileTheVideoMenuIsOpen) {
    gPrefs.fullscreen = 1;
    Start(gSettingsMenuTree);
    gMenuSelectedRow = RowWithText(93);
    Press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(GetCurrentMenuID(), MenuID("vide"));
    const int row = RowWithText(104);
    ASSERT_GE(row, 0);
    gMenuSelectedRow = RowWithText(89);  // away from the row: Return must not cycle it
    // The second round starts from what the first one left: 1 becomes 0, then 0 becomes 1. Both
    // directions are covered without laying the menu out again.
    for (uint8_t before : {uint8_t(1), uint8_t(0)}) {
        ASSERT_EQ(gPrefs.fullscreen, before);
        EXPECT_TRUE(CellShows(row, 1, GetLocalizedString(before ? 90 : 91)));
        // Alt gets a frame of its own before Return, so it is already down when Return arrives.
        // The frame after its release lets the next round start with Alt up.
        keys[SDL_SCANCODE_LALT] = 1;
        Frame();
        Press(SDL_SCANCODE_RETURN);
        keys[SDL_SCANCODE_LALT] = 0;
        Frame();
        EXPECT_EQ(gPrefs.fullscreen, !before);
        EXPECT_TRUE(CellShows(row, 1, GetLocalizedString(before ? 91 : 90))) << "after Alt+Return from " << int(before);
        EXPECT_EQ(GetCurrentMenuID(), MenuID("vide")) << "the Return went to the toggle, not to Back";
    }
}

TEST_F(MenuTables, ResetRowsTouchOnlyTheirPartOfTheRemappableNeeds) {
    Start(gSettingsMenuTree);
    // The 9s are a filler put into every binding, so a field that still holds 9 afterwards was not
    // touched by a reset.
    KeyBinding changed = {{9, 9, 9, 9}, {{kInputTypeButton, 9}, {kInputTypeButton, 9}, {kInputTypeButton, 9},
                                          {kInputTypeButton, 9}}, 9, 0};
    for (KeyBinding& b : gPrefs.bindings) b = changed;
    gPrefs.mouseControl = 0;

    struct Case {
        int32_t menu;
        void (*reset)();
    };
    const Case cases[] = {{MenuID("keyb"), ResetKeyboardBindings},
                          {MenuID("gpad"), ResetGamepadBindings},
                          {MenuID("mous"), ResetMouseBindings}};
    for (const Case& c : cases) {
        // Each reset runs with its own menu laid out, as it would when picked there. The results
        // are checked only after all three, so a reset that spoiled another's part would show.
        LayOutMenu(c.menu);
        c.reset();
    }
    for (int need = 0; need < NUM_CONTROL_NEEDS; need++) {
        const KeyBinding& b = gPrefs.bindings[need];
        // Needs below NUM_REMAPPABLE_NEEDS must be back at their defaults, and those from there up
        // must still hold the filler.
        const KeyBinding& want = need < NUM_REMAPPABLE_NEEDS ? kDefaultKeyBindings[need] : changed;
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(b.key[k], want.key[k]) << need;
            EXPECT_EQ(b.gamepad[k].kind, want.gamepad[k].kind) << need;
            EXPECT_EQ(b.gamepad[k].id, want.gamepad[k].id) << need;
        }
    }
    // Mouse buttons are compared with a literal table, because the loop above leaves them out.
    // Need 4 expects button 1, for example, and need 7 expects button 3.
    const uint8_t mouse[NUM_REMAPPABLE_NEEDS] = {0, 0, 0, 0, 1, 2, 0, 3, 4, 5, 0, 0, 0, 0};
    for (int need = 0; need < NUM_REMAPPABLE_NEEDS; need++) EXPECT_EQ(gPrefs.bindings[need].mouseButton, mouse[need]);
    EXPECT_EQ(gPrefs.bindings[NEED_UI_BACK].mouseButton, 9);
    // This was set to 0 before the resets, so the 1 can only come from them.
    EXPECT_EQ(gPrefs.mouseControl, 1);
}
