// The menu framework driven frame by frame from a fake keyboard, mouse and a
// virtual controller: layout, navigation, the row kinds, binding capture into
// the preferences, and the fatal checks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/objects/text_mesh.h"
#include "framework/objects/input.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu_internal.h"
#include "frontend/overlay/darken_pane.h"
#include "support/fatal_condition.h"
#include "support/menu_fixture.h"
#include "support/virtual_controller.h"

namespace {

// The cycler rows write straight into this byte through `target.value`.
uint8_t gTestCycler = 0;
int gPickCallbacks = 0;
int gCyclerCallbacks = 0;
void CountPick() { gPickCallbacks++; }
void CountCycler() { gCyclerCallbacks++; }
int gLayoutCallbacks = 0;
void CountLayout() { gLayoutCallbacks++; }

// Root: title, spacer, EXIT pick, submenu pick, NOOP pick, label, EXIT pick.
// "opts": cycler, key rows, controller rows, mouse rows, a BACK pick.
const MenuItem kTestMenus[] = {
    {.type = kMISENTINEL, .id = MenuID("root")},
    {.type = kMITITLE, .rawText = "Test Menu"},
    {.type = kMISPACER},
    {.type = kMIPICK, .rawText = "Resume", .id = 7, .next = kMenuNextExit},
    {.type = kMIPICK, .rawText = "Options", .id = 8, .next = MenuFourCC("opts")},
    {.type = kMIPICK, .rawText = "Nothing", .id = 9, .next = kMenuNextNoop, .callback = CountPick},
    {.type = kMILABEL, .rawText = "Static"},
    {.type = kMIPICK, .rawText = "Quit", .id = 10, .next = kMenuNextExit},
    {.type = kMISENTINEL, .id = MenuID("opts")},
    {.type = kMICYCLER, .text = 94, .callback = CountCycler, .target = {.value = &gTestCycler}, .numChoices = 3,
     .choices = {95, 96, 97}},
    {.type = kMIKEYBINDING, .target = {.need = NEED_JUMP}},
    {.type = kMIKEYBINDING, .target = {.need = NEED_KICK}},
    {.type = kMIPADBINDING, .target = {.need = NEED_JUMP}},
    {.type = kMIPADBINDING, .target = {.need = NEED_KICK}},
    {.type = kMIMOUSEBINDING, .target = {.need = NEED_JUMP}},
    {.type = kMIMOUSEBINDING, .target = {.need = NEED_KICK}},
    {.type = kMIPICK, .text = 89, .id = 11, .next = kMenuNextBack},
    {.type = kMISENTINEL, .id = 0},
};

// Row numbers in the "opts" menu, in table order and without the sentinel. The BACK pick follows
// as row 7.
enum { kOptsCycler = 0, kOptsKeyJump, kOptsKeyKick, kOptsPadJump, kOptsPadKick, kOptsMouseJump, kOptsMouseKick };

class Menu : public MenuTest {
protected:
    // These globals outlive a test, so they are reset here to let the tests count from zero in any
    // order.
    void SetUp() override {
        MenuTest::SetUp();
        gTestCycler = 0;
        gPickCallbacks = 0;
        gCyclerCallbacks = 0;
    }
    // Opens the options menu from the root by keyboard.
    void OpenOptions() {
        // The root opens on row 2, so one Down reaches "Options" on row 3.
        Start(kTestMenus);
        Press(SDL_SCANCODE_DOWN);
        Press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(GetCurrentMenuID(), MenuID("opts"));
        // Drops the sound of the pick, so the next sound check sees only what the test itself
        // caused.
        TakeSound();
    }
    // Jumps to a row without key presses and therefore without sounds. The hover flag is dropped
    // so that an earlier mouse position does not still claim a row.
    void Select(int row) {
        gMenuSelectedRow = row;
        gMouseHoverValidRow = false;
    }
    // Taking the sound also consumes it: each check covers one action, and a second look finds
    // effect -1.
    void ExpectSound(int effect, float volume, double rate) {
        Sound s = TakeSound();
        EXPECT_EQ(s.effect, effect);
        EXPECT_FLOAT_EQ(s.volume, volume);
        EXPECT_NEAR(s.rate, rate, 1e-6);
    }
};

// Walks the whole object list and skips nodes marked INVALID_NODE_FLAG, the mark that deleted
// objects carry.
std::vector<ObjNode*> ObjectsWithMove(ObjNodeCall call) {
    std::vector<ObjNode*> found;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->MoveCall == call && n->CType != INVALID_NODE_FLAG) found.push_back(n);
    }
    return found;
}

}  // namespace

TEST_F(Menu, LaysRowsOutRoundTheCentreByKindWithHitAreasToTheNextColumn) {
    Start(kTestMenus);
    // Heights 1.4, 0.5, 1, 1, 1, 1, 1 rows of 19.5 centred on y 240.
    const float wantY[] = {172.725f, 200.025f, 209.775f, 229.275f, 248.775f, 268.275f, 287.775f};
    // Spacers and labels count as entries; the sentinel does not. The heights add up to 6.9 rows,
    // 134.55 units, so the first row starts at 240 - 67.275 = 172.725. The title is 1.4 rows high,
    // which puts the next at 200.025.
    ASSERT_EQ(gNumMenuEntries, 7);
    for (int row = 0; row < 7; row++) EXPECT_NEAR(gMenuRowY[row], wantY[row], 1e-3f) << row;

    EXPECT_TRUE(CellShows(0, 0, "Test Menu"));
    EXPECT_EQ(gMenuCells[1][0], nullptr) << "a spacer has no text";
    EXPECT_TRUE(CellShows(2, 0, "Resume"));
    EXPECT_TRUE(CellShows(5, 0, "Static"));
    for (int row = 0; row < 7; row++) {
        for (int column = 1; column < MAX_MENU_COLUMNS; column++) EXPECT_EQ(gMenuCells[row][column], nullptr);
    }
    ObjNode* title = gMenuCells[0][0];
    ObjNode* pick = gMenuCells[2][0];
    // The scale depends on the row kind: a title is a quarter larger than a pick.
    EXPECT_FLOAT_EQ(title->Scale.x, 0.375f);
    EXPECT_FLOAT_EQ(pick->Scale.x, 0.3f);
    EXPECT_FLOAT_EQ(pick->Coord.x, 150);
    EXPECT_FLOAT_EQ(pick->Coord.y, wantY[2]);
    // Selectable and static rows differ in their move routine, which is what animates their colour
    // each frame.
    EXPECT_EQ(pick->MoveCall, MoveMenuPickText);
    EXPECT_EQ(gMenuCells[5][0]->MoveCall, MoveMenuStaticText);
    // Menus also run while the game is paused, so their objects must keep moving then.
    EXPECT_TRUE(pick->StatusBits & STATUS_BIT_MOVE_IN_PAUSE);
    // Left-aligned, and the hit area reaches column 1 at x 340.
    OGLRect r = TextMesh_GetExtents(pick);
    EXPECT_NEAR(r.left, 150, 1e-3f);
    // The width of 633 is in unscaled text units: 190 / 0.3 = 633.3, cut to a whole number. The
    // right edge falls at 339.9, just short of column 1.
    EXPECT_NEAR(r.right, 150 + 0.3f * 633, 1e-3f);

    // Rows 0 and 1 are a title and a spacer, which cannot be selected.
    EXPECT_EQ(gMenuSelectedRow, 2) << "the first selectable row";
    EXPECT_FLOAT_EQ(gMenuFadeLevel, 1);
    ASSERT_NE(gMenuCursor, nullptr);
    EXPECT_EQ(gMenuCursor->Genre, SPRITE_GENRE);
    EXPECT_EQ(gMenuCursor->Slot, 3950);
    // The cursor sits 16 units left of the text and 3 below the row's y.
    EXPECT_NEAR(gMenuCursor->HomeCoord.x, 150 - 16, 1e-3f);
    EXPECT_NEAR(gMenuCursor->HomeCoord.y, wantY[2] + 3, 1e-3f);
    std::vector<ObjNode*> panes = ObjectsWithMove(MoveMenuDarkenPane);
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_FLOAT_EQ(panes[0]->ColorFilter.a, 0.75f);
    EXPECT_EQ(panes[0]->Slot, DARKEN_PANE_SLOT);
    // Static texts take the fade as their opacity once they have appeared.
    EXPECT_FLOAT_EQ(gMenuCells[5][0]->ColorFilter.a, 1);
}

TEST_F(Menu, CentredStyleWithMinimumHitWidthAndNoPane) {
    // A copy, so the shared default style stays unchanged for the other tests.
    MenuStyle style = kDefaultMenuStyle;
    style.centered = 1;
    // The half width is in text units and is scaled with the text: 0.3 x 400 = 120, so the hit
    // area runs from 180 to 420 although the word is much narrower.
    style.minHitHalfWidth = 400;
    // With zero opacity no pane object is made at all.
    style.darkenPaneOpacity = 0;
    style.centerX = 300;
    Start(kTestMenus, &style);
    ObjNode* pick = gMenuCells[2][0];
    EXPECT_FLOAT_EQ(pick->Coord.x, 300);
    OGLRect r = TextMesh_GetExtents(pick);
    EXPECT_NEAR(r.left, 300 - 0.3f * 400, 1e-3f);
    EXPECT_NEAR(r.right, 300 + 0.3f * 400, 1e-3f);
    EXPECT_TRUE(ObjectsWithMove(MoveMenuDarkenPane).empty());
}

TEST_F(Menu, UpAndDownSkipUnselectableRowsAndWrap) {
    Start(kTestMenus);
    struct Step {
        int scancode;
        int row;
    };
    // Down goes 2, 3, 4, then past the label on 5 to 6, and wraps over the title and the spacer
    // back to 2. Up wraps from 2 to 6, and W, the other key for up, skips the label again to reach
    // 4.
    const Step steps[] = {{SDL_SCANCODE_DOWN, 3}, {SDL_SCANCODE_DOWN, 4}, {SDL_SCANCODE_DOWN, 6},
                          {SDL_SCANCODE_DOWN, 2}, {SDL_SCANCODE_UP, 6},   {SDL_SCANCODE_W, 4}};
    for (const Step& s : steps) {
        Press(s.scancode);
        EXPECT_EQ(gMenuSelectedRow, s.row);
        EXPECT_EQ(gMenuHistory[0].row, s.row) << "remembered in the history";
        ExpectSound(EFFECT_CHANGESELECT, 64, 1.0);
    }
}

TEST_F(Menu, PicksRunTheirNextAction) {
    Start(kTestMenus);
    // NOOP: the id stays picked, the callback ran, the cursor is nudged.
    Press(SDL_SCANCODE_DOWN);
    // The second Down moves from row 3 to row 4, the NOOP pick.
    Press(SDL_SCANCODE_DOWN);
    TakeSound();
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gMenuPickedID, 9);
    EXPECT_EQ(gPickCallbacks, 1);
    // SpecialF[1] above zero shows that the cursor's nudge was set off.
    EXPECT_GT(gMenuCursor->SpecialF[1], 0);
    ExpectSound(EFFECT_ACORNKICKED, 256, 1.0);
    EXPECT_EQ(gMenuState, kMenuStateReady);

    // A submenu: history grows, the pick is forgotten, its first row selected.
    Press(SDL_SCANCODE_UP);
    // Space is bound to the confirm need, so it picks a row just as Return does.
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(GetCurrentMenuID(), MenuID("opts"));
    EXPECT_EQ(gMenuHistoryPos, 1);
    // The id of the pick that opened a submenu is cleared, so a run that ends later does not
    // report it as the choice.
    EXPECT_EQ(gMenuPickedID, -1);
    EXPECT_EQ(gMenuSelectedRow, 0);
    ExpectSound(EFFECT_CHANGESELECT, 64, 1.5);

    // "BACK" returns to the remembered row of the root.
    Select(7);
    // Row 7 is the pick with kMenuNextBack.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(GetCurrentMenuID(), MenuID("root"));
    EXPECT_EQ(gMenuHistoryPos, 0);
    // Row 3 was stored in the history when "Options" was chosen, so the root reopens there and not
    // on its first selectable row.
    EXPECT_EQ(gMenuSelectedRow, 3);
    EXPECT_EQ(gMenuPickedID, -1);

    // "EXIT" fades out; with the asynchronous fade-out the run ends at once.
    Press(SDL_SCANCODE_UP);
    TakeSound();
    Press(SDL_SCANCODE_RETURN);
    ExpectSound(EFFECT_CHANGESELECT, 64, 1.5);
    // Up moved from row 3 to "Resume", whose id is 7. It stays readable after the run has ended,
    // which is how the caller learns the choice.
    EXPECT_EQ(gMenuPickedID, 7);
    EXPECT_EQ(gMenuState, kMenuStateOff);
}

TEST_F(Menu, BackLeavesTheRootOnlyWhenTheStyleAllows) {
    MenuStyle style = kDefaultMenuStyle;
    style.canBackOutOfRootMenu = 0;
    // With the asynchronous fade off, the run passes through kMenuStateFadeOut and the frames can
    // be counted.
    style.asyncFadeOut = 0;
    Start(kTestMenus, &style);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    // A refused back need makes a sound of its own and changes nothing else.
    ExpectSound(EFFECT_SKIPLAND, 256, 1.0);

    // From a submenu the back need goes up one level instead.
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GetCurrentMenuID(), MenuID("root"));
    EXPECT_EQ(gMenuState, kMenuStateReady);

    // The running menu reads the caller's style object, so this change takes effect at once. It
    // also means that the style must outlive the run.
    style.canBackOutOfRootMenu = 1;
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gMenuState, kMenuStateFadeOut);
    // No id is reported when the player backs out, which tells this apart from an EXIT pick.
    EXPECT_EQ(gMenuPickedID, -1);
    // The limit of 100 frames makes a fade that gets stuck fail the count below, not hang the
    // test.
    int frames = 0;
    while (gMenuState != kMenuStateOff && frames < 100) {
        Frame();
        frames++;
    }
    // Twenty steps of 1/20 at fade-out speed 3, the first in the frame the key came up.
    EXPECT_EQ(frames, 19);
    EXPECT_FLOAT_EQ(gMenuFadeLevel, 0);
}

TEST_F(Menu, StartExitsAndNonInteractiveMenusWaitForASkip) {
    MenuStyle style = kDefaultMenuStyle;
    // A non-interactive menu ignores navigation, but the confirm need still ends it.
    style.isInteractive = 0;
    Start(kTestMenus, &style);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(gMenuSelectedRow, 2) << "no navigation";
    Press(SDL_SCANCODE_RETURN);
    ExpectSound(EFFECT_CHANGESELECT, 64, 1.5);
    EXPECT_EQ(gMenuState, kMenuStateOff);
    // The navigation code insists on an interactive style, so callers must check that before they
    // call it.
    EXPECT_FATAL_CONDITION(NavigateMenu(), "gMenuStyle->isInteractive");
    // The finished run and its objects are cleared away before the same test starts a second one.
    FinishMenuRun();
    DeleteAllObjects();

    // The start need leaves only when the style says so.
    gPrefs.bindings[NEED_UI_START].key[0] = SDL_SCANCODE_F1;
    style = kDefaultMenuStyle;
    Start(kTestMenus, &style);
    Press(SDL_SCANCODE_F1);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    // Changed while the menu is open: the same key that was ignored a moment ago now ends the run.
    style.startButtonExits = 1;
    Press(SDL_SCANCODE_F1);
    EXPECT_EQ(gMenuState, kMenuStateOff);
    EXPECT_EQ(gMenuPickedID, -1);
}

TEST_F(Menu, CyclerStepsBothWaysWithWrapAndLock) {
    OpenOptions();
    ASSERT_EQ(gMenuSelectedRow, kOptsCycler);
    char label[64];
    // The label goes in column 0 with a colon added, and the current choice in column 1.
    std::snprintf(label, sizeof(label), "%s:", GetLocalizedString(94));
    EXPECT_TRUE(CellShows(0, 0, label));
    EXPECT_TRUE(CellShows(0, 1, GetLocalizedString(95)));

    struct Step {
        int scancode;
        uint8_t value;
    };
    // From 0: Right gives 1, Return also steps forward to 2, Right wraps to 0, Left wraps back to
    // 2, and A, the other key for left, gives 1.
    const Step steps[] = {{SDL_SCANCODE_RIGHT, 1}, {SDL_SCANCODE_RETURN, 2}, {SDL_SCANCODE_RIGHT, 0},
                          {SDL_SCANCODE_LEFT, 2},  {SDL_SCANCODE_A, 1}};
    for (const Step& s : steps) {
        Press(s.scancode);
        EXPECT_EQ(gTestCycler, s.value);
        // The three choices use consecutive string numbers, so value 2 shows string 97.
        EXPECT_TRUE(CellShows(0, 1, GetLocalizedString(95 + s.value)));
        Sound sound = TakeSound();
        EXPECT_EQ(sound.effect, EFFECT_ACORNKICKED);
        // The pitch varies from step to step, so only its range is checked: 1 plus or minus
        // 0.1875.
        EXPECT_GE(sound.rate, 0.8125 - 1e-6);
        EXPECT_LE(sound.rate, 1.1875 + 1e-6);
    }
    EXPECT_EQ(gCyclerCallbacks, 5);
}

TEST_F(Menu, LockedCyclerKeepsItsValueAndAnOutOfRangeByteShowsTheFirstChoice) {
    MenuItem menu[] = {
        {.type = kMISENTINEL, .id = MenuID("lock")},
        {.type = kMICYCLER, .text = 94, .callback = CountCycler, .target = {.value = &gTestCycler}, .lock = 1,
         .numChoices = 2, .choices = {95, 96}},
        {.type = kMISENTINEL, .id = 0},
    };
    // With two choices only 0 and 1 are valid. A byte such as 200 could come from damaged
    // preferences and must not index past the choices.
    gTestCycler = 200;
    Start(menu);
    EXPECT_TRUE(CellShows(0, 1, GetLocalizedString(95)));
    Press(SDL_SCANCODE_RIGHT);
    // The lock leaves the byte alone, even an invalid one, but the callback still runs, so a row
    // can react to the attempt.
    EXPECT_EQ(gTestCycler, 200);
    EXPECT_EQ(gCyclerCallbacks, 1);
}

TEST_F(Menu, MouseHoverSelectsAndClicksAct) {
    Start(kTestMenus);
    HoverCell(4, 0);
    EXPECT_EQ(gMenuSelectedRow, 4);
    EXPECT_TRUE(gMouseHoverValidRow);
    EXPECT_EQ(gMouseHoverColumn, 0);
    EXPECT_EQ(TakeSound().effect, -1) << "hovering is silent";

    // Within 10 units to the left of the text still counts; the label never.
    OGLRect r = TextMesh_GetExtents(gMenuCells[3][0]);
    // Nine units outside the left edge is within the margin of ten.
    UpdateMenuMouseHover(r.left - 9, (r.top + r.lower) / 2);
    EXPECT_EQ(gMenuSelectedRow, 3);
    r = TextMesh_GetExtents(gMenuCells[5][0]);
    UpdateMenuMouseHover(r.left + 1, (r.top + r.lower) / 2);
    // Over a row that cannot be selected, the hover is invalid while the keyboard selection stays
    // where it was.
    EXPECT_FALSE(gMouseHoverValidRow);
    EXPECT_EQ(gMenuSelectedRow, 3) << "the selection stays";
    // The click must follow the hover and not the selection; otherwise it would open "Options",
    // which is still selected on row 3.
    Click(SDL_BUTTON_LEFT);
    EXPECT_EQ(GetCurrentMenuID(), MenuID("root")) << "a click away from every row does nothing";

    HoverCell(4, 0);
    Click(SDL_BUTTON_LEFT);
    EXPECT_EQ(gMenuPickedID, 9);

    // Cyclers: left click +1, right click -1.
    HoverCell(3, 0);
    Click(SDL_BUTTON_LEFT);
    ASSERT_EQ(GetCurrentMenuID(), MenuID("opts"));
    HoverCell(kOptsCycler, 1);
    EXPECT_EQ(gMouseHoverColumn, 1);
    Click(SDL_BUTTON_LEFT);
    EXPECT_EQ(gTestCycler, 1);
    // The first right click goes from 1 to 0, and the second wraps from 0 to 2.
    Click(SDL_BUTTON_RIGHT);
    Click(SDL_BUTTON_RIGHT);
    EXPECT_EQ(gTestCycler, 2);
}

TEST_F(Menu, KeyBindingCaptureTakesTheKeyAndClearsItElsewhere) {
    OpenOptions();
    // References into gPrefs, so each check sees what the menu has just stored.
    KeyBinding& jump = gPrefs.bindings[NEED_JUMP];
    KeyBinding& kick = gPrefs.bindings[NEED_KICK];
    // Four key slots exist, but the row shows and edits only slots 0 and 1. Slots 2 and 3 get
    // values here to show that a capture does not touch them.
    jump.key[2] = SDL_SCANCODE_J;
    kick.key[3] = SDL_SCANCODE_LCTRL;
    Select(kOptsKeyJump);
    EXPECT_TRUE(CellShows(kOptsKeyJump, 1, "Space"));
    // String 118 is what an empty slot shows. Column 1 is slot 0 and column 2 is slot 1.
    EXPECT_TRUE(CellShows(kOptsKeyJump, 2, GetLocalizedString(118)));
    EXPECT_TRUE(CellShows(kOptsKeyKick, 1, "Left Ctrl"));

    // Left/right chooses the slot.
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(gMenuKeyColumn, 1);
    ExpectSound(EFFECT_CHANGESELECT, 64, 1.0);
    Press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(gMenuKeyColumn, 0);

    // Return starts the capture; the confirm need (Space) does not.
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gMenuState, kMenuStateAwaitingKeyPress);
    // While it waits, the cell shows the prompt, string 119, in place of the key name.
    EXPECT_TRUE(CellShows(kOptsKeyJump, 1, GetLocalizedString(119)));
    ExpectSound(EFFECT_ACORNKICKED, 256, 1.0);

    Press(SDL_SCANCODE_LCTRL);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    EXPECT_EQ(jump.key[0], SDL_SCANCODE_LCTRL);
    EXPECT_EQ(kick.key[0], 0) << "taken from the other row";
    // Only the slot that held the key is cleared; its neighbour keeps Right Ctrl.
    EXPECT_EQ(kick.key[1], SDL_SCANCODE_RCTRL);
    EXPECT_EQ(jump.key[2], SDL_SCANCODE_J) << "slots 2 and 3 are not edited";
    // The hidden slot holds the captured key as well and still keeps it, because the clearing
    // stops at the two editable slots.
    EXPECT_EQ(kick.key[3], SDL_SCANCODE_LCTRL);
    EXPECT_TRUE(CellShows(kOptsKeyJump, 1, "Left Ctrl"));
    EXPECT_TRUE(CellShows(kOptsKeyKick, 1, GetLocalizedString(118)));
    ExpectSound(EFFECT_ACORNKICKED, 256, 1.0);

    // Escape cancels and keeps the binding.
    Press(SDL_SCANCODE_RETURN);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    EXPECT_EQ(jump.key[0], SDL_SCANCODE_LCTRL);
    EXPECT_TRUE(CellShows(kOptsKeyJump, 1, "Left Ctrl"));
    ExpectSound(EFFECT_SKIPLAND, 256, 1.0);
    EXPECT_EQ(GetCurrentMenuID(), MenuID("opts")) << "the escape did not go back";

    // Delete clears the chosen slot.
    Press(SDL_SCANCODE_DELETE);
    // Scancode 0 is SDL's "unknown" and serves as the empty slot.
    EXPECT_EQ(jump.key[0], 0);
    EXPECT_TRUE(CellShows(kOptsKeyJump, 1, GetLocalizedString(118)));
    ExpectSound(EFFECT_POPACORN, 256, 1.0);
}

TEST_F(Menu, KeyBindingCaptureTakesTheKeyFromAnotherRowsSecondSlot) {
    OpenOptions();
    KeyBinding& jump = gPrefs.bindings[NEED_JUMP];
    KeyBinding& kick = gPrefs.bindings[NEED_KICK];
    // Checks the default that the test relies on: kick holds Right Ctrl in slot 1, not in slot 0.
    ASSERT_EQ(kick.key[1], SDL_SCANCODE_RCTRL);
    EXPECT_TRUE(CellShows(kOptsKeyKick, 2, "Right Ctrl"));
    Select(kOptsKeyJump);
    Press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gMenuState, kMenuStateAwaitingKeyPress);
    Press(SDL_SCANCODE_RCTRL);
    EXPECT_EQ(jump.key[0], SDL_SCANCODE_RCTRL);
    EXPECT_EQ(kick.key[1], 0) << "taken from the other row's second slot";
    EXPECT_EQ(kick.key[0], SDL_SCANCODE_LCTRL);
    EXPECT_TRUE(CellShows(kOptsKeyKick, 2, GetLocalizedString(118)));
    EXPECT_TRUE(CellShows(kOptsKeyKick, 1, "Left Ctrl"));
}

TEST_F(Menu, MouseBindingCaptureTakesTheButtonAndClearsItElsewhere) {
    OpenOptions();
    KeyBinding& jump = gPrefs.bindings[NEED_JUMP];
    KeyBinding& kick = gPrefs.bindings[NEED_KICK];
    // The left button starts out on kick, so giving it to jump must create a conflict.
    ASSERT_EQ(kick.mouseButton, 1);
    Select(kOptsMouseJump);
    Press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(gMenuState, kMenuStateAwaitingMouseClick);
    EXPECT_TRUE(CellShows(kOptsMouseJump, 1, GetLocalizedString(120)));
    // This click is taken as the binding and does not act on whatever row lies under the mouse.
    Click(SDL_BUTTON_LEFT);
    EXPECT_EQ(gMenuState, kMenuStateReady);
    EXPECT_EQ(jump.mouseButton, 1);
    EXPECT_EQ(kick.mouseButton, 0);
    EXPECT_TRUE(CellShows(kOptsMouseJump, 1, GetLocalizedString(122)));
    EXPECT_TRUE(CellShows(kOptsMouseKick, 1, GetLocalizedString(118)));

    // A middle click on the hovered row clears it.
    HoverCell(kOptsMouseJump, 1);
    // Middle click is the mouse counterpart of the Delete key.
    Click(SDL_BUTTON_MIDDLE);
    EXPECT_EQ(jump.mouseButton, 0);
}

TEST_F(Menu, ControllerBindingCaptureTakesButtonsAndFarAxes) {
    auto pad = std::make_unique<VirtualController>(false);
    // The new virtual device is opened by the input update, not by its constructor.
    UpdateInput();
    ASSERT_NE(GetOpenController(), nullptr);
    OpenOptions();
    KeyBinding& jump = gPrefs.bindings[NEED_JUMP];
    KeyBinding& kick = gPrefs.bindings[NEED_KICK];
    ASSERT_EQ(kick.gamepad[0].kind, kInputTypeButton);
    ASSERT_EQ(kick.gamepad[0].id, SDL_CONTROLLER_BUTTON_X);
    Select(kOptsPadJump);

    // The ASSERT inside returns only from the lambda; the test itself continues after a failure.
    auto capture = [&] {
        Press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(gMenuState, kMenuStateAwaitingPadPress);
    };
    capture();
    // The button is held for exactly one menu update and then let go, so the press is not seen a
    // second time by the normal navigation.
    pad->SetButton(SDL_CONTROLLER_BUTTON_X, true);
    UpdateInput();
    UpdateMenuState();
    pad->SetButton(SDL_CONTROLLER_BUTTON_X, false);
    UpdateInput();
    EXPECT_EQ(gMenuState, kMenuStateReady);
    EXPECT_EQ(jump.gamepad[0].kind, kInputTypeButton);
    EXPECT_EQ(jump.gamepad[0].id, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(kick.gamepad[0].kind, kInputTypeUnbound) << "taken from the other row";
    EXPECT_TRUE(CellShows(kOptsPadKick, 1, GetLocalizedString(118)));

    // An axis must go beyond 24575.
    struct Case {
        int16_t value;
        uint8_t kind;
    };
    // 24575 is three quarters of the full deflection of 32767. These values lie one step past the
    // limit on the plus side and on the minus side, and the sign picks the kind.
    const Case cases[] = {{24576, kInputTypeAxisPlus}, {-24576, kInputTypeAxisMinus}};
    for (const Case& c : cases) {
        capture();
        pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 24575);
        UpdateInput();
        UpdateMenuState();
        EXPECT_EQ(gMenuState, kMenuStateAwaitingPadPress) << "exactly 24575 is ignored";
        pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, c.value);
        UpdateInput();
        UpdateMenuState();
        EXPECT_EQ(gMenuState, kMenuStateReady);
        EXPECT_EQ(jump.gamepad[0].kind, c.kind);
        EXPECT_EQ(jump.gamepad[0].id, SDL_CONTROLLER_AXIS_RIGHTX);
        // The stick goes back to the centre first; otherwise the next capture would take the old
        // deflection at once.
        pad->SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
        UpdateInput();
    }
    // The last case was the negative one, so the row names the left direction.
    EXPECT_TRUE(CellShows(kOptsPadJump, 1, "RS left"));

    // Start held cancels.
    capture();
    // Start is reserved for cancelling a capture and so cannot be bound this way.
    pad->SetButton(SDL_CONTROLLER_BUTTON_START, true);
    UpdateInput();
    UpdateMenuState();
    EXPECT_EQ(gMenuState, kMenuStateReady);
    // The binding captured in the last loop pass is kept.
    EXPECT_EQ(jump.gamepad[0].kind, kInputTypeAxisMinus);
    ExpectSound(EFFECT_SKIPLAND, 256, 1.0);
    pad->SetButton(SDL_CONTROLLER_BUTTON_START, false);
    UpdateInput();

    // Controller navigation: the d-pad moves the selection.
    pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    UpdateInput();
    UpdateMenuState();
    EXPECT_EQ(gMenuSelectedRow, kOptsPadKick);
    pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    UpdateInput();
}

TEST_F(Menu, BindingNames) {
    OpenOptions();
    KeyBinding& jump = gPrefs.bindings[NEED_JUMP];
    struct KeyCase {
        uint16_t scancode;
        const char* name;
    };
    // Some keys get a name of the menu's own in place of SDL's: comma and period show their
    // shifted signs, and Shift and Gui show symbols. 600 lies past SDL's scancode table and gives
    // an empty name.
    const KeyCase keyCases[] = {{SDL_SCANCODE_COMMA, "<"},       {SDL_SCANCODE_PERIOD, ">"},
                                {SDL_SCANCODE_LSHIFT, "Left \u21E7"}, {SDL_SCANCODE_LGUI, "Left \u2318"},
                                {SDL_SCANCODE_RSHIFT, "Right \u21E7"}, {SDL_SCANCODE_RGUI, "Right \u2318"},
                                {SDL_SCANCODE_B, "B"},            {0, GetLocalizedString(118)},
                                {600, ""}};
    for (const KeyCase& c : keyCases) {
        jump.key[1] = c.scancode;
        EXPECT_STREQ(GetKeyBindingName(kOptsKeyJump, 1), c.name) << c.scancode;
    }
    struct PadCase {
        uint8_t kind, id;
        const char* name;
    };
    const PadCase padCases[] = {
        {kInputTypeUnbound, 0, GetLocalizedString(118)}, {kInputTypeButton, 0, "\u24B6"},
        {kInputTypeButton, 3, "\u24CE"},                 {kInputTypeButton, 9, "LB"},
        {kInputTypeButton, 14, "D-pad right"},           {kInputTypeButton, 255, GetLocalizedString(118)},
        {kInputTypeButton, 6, "start"},                  {kInputTypeButton, 200, "???"},
        {kInputTypeAxisPlus, 1, "LS down"},              {kInputTypeAxisMinus, 1, "LS up"},
        {kInputTypeAxisMinus, 5, "RT"},                  {9, 0, "???"},
    };
    for (const PadCase& c : padCases) {
        // Only slot 0 is written, and the 0 passed to GetPadBindingName asks for that slot.
        jump.gamepad[0] = {c.kind, c.id};
        EXPECT_STREQ(GetPadBindingName(kOptsPadJump, 0), c.name) << int(c.kind) << " " << int(c.id);
    }
    char button7[32];
    // Buttons without a string of their own are named by string 121 and their number.
    std::snprintf(button7, sizeof(button7), "%s 7", GetLocalizedString(121));
    struct MouseCase {
        uint8_t button;
        const char* name;
    };
    const MouseCase mouseCases[] = {{0, GetLocalizedString(118)}, {1, GetLocalizedString(122)},
                                    {3, GetLocalizedString(124)}, {29, GetLocalizedString(125)},
                                    {30, GetLocalizedString(126)}, {7, button7}};
    for (const MouseCase& c : mouseCases) {
        jump.mouseButton = c.button;
        // Needs no slot number, because a need has a single mouse button.
        EXPECT_STREQ(GetMouseBindingName(kOptsMouseJump), c.name) << int(c.button);
    }
}

TEST_F(Menu, FinishingWithAsynchronousFadeOutLeavesTheTextsToFadeOnTheirOwn) {
    Start(kTestMenus);
    Press(SDL_SCANCODE_RETURN);
    // With the asynchronous fade the run is already over here, while the objects are still at full
    // opacity.
    ASSERT_EQ(gMenuState, kMenuStateOff);
    // Keeps the pointer to look at the node's deletion mark after the run has been finished.
    ObjNode* cursor = gMenuCursor;
    FinishMenuRun();
    EXPECT_EQ(gMenu, nullptr);
    EXPECT_EQ(GetCurrentMenuID(), 0);
    EXPECT_EQ(cursor->CType, INVALID_NODE_FLAG);
    // The table no longer points at the texts, although they are still on screen. A new menu can
    // fill the cells while the old texts fade.
    EXPECT_EQ(gMenuCells[2][0], nullptr);
    std::vector<ObjNode*> fading = ObjectsWithMove(MoveMenuTextFadeOut);
    // Seven rows less the spacer give six texts.
    EXPECT_EQ(fading.size(), 7u) << "six texts and the pane";
    // Only MoveObjects is called: the fading objects remove themselves without any help from the
    // menu code.
    for (int i = 0; i < 60 && !ObjectsWithMove(MoveMenuTextFadeOut).empty(); i++) MoveObjects();
    EXPECT_TRUE(ObjectsWithMove(MoveMenuTextFadeOut).empty());
}

TEST_F(Menu, FatalChecks) {
    // A 33rd menu.
    std::vector<MenuItem> many;
    // Each menu takes two entries, a sentinel and a pick, so the sentinel of the 33rd menu is at
    // index 64.
    for (int i = 0; i < 33; i++) {
        many.push_back({.type = kMISENTINEL, .id = 1000 + i});
        many.push_back({.type = kMIPICK, .rawText = "x", .next = kMenuNextExit});
    }
    many.push_back({.type = kMISENTINEL, .id = 0});
    EXPECT_FATAL_CONDITION(StartMenuRun(many.data(), nullptr), "gNumMenusRegistered < MAX_REGISTERED_MENUS");
    DeleteAllObjects();

    // Duplicates are skipped, so 33 sentinels of 32 ids register.
    many[64].id = 1000;
    // The failed run left the registry full, so it is emptied by hand before the next
    // registration.
    gNumMenusRegistered = 0;
    RegisterMenu(many.data());
    EXPECT_EQ(gNumMenusRegistered, 32);

    MenuItem badKind[] = {{.type = kMISENTINEL, .id = 1}, {.type = 10}, {.type = kMISENTINEL, .id = 0}};
    // The kind is checked during the layout, so a bad row is reported as soon as its menu opens.
    EXPECT_FATAL(StartMenuRun(badKind, nullptr), "Unsupported menu item type");
    DeleteAllObjects();

    // 34 entries with a sentinel at each end leave 32 labels, one more than fits.
    std::vector<MenuItem> tall(34, MenuItem{.type = kMILABEL, .rawText = "row"});
    tall[0] = {.type = kMISENTINEL, .id = 1};
    tall[33] = {.type = kMISENTINEL, .id = 0};
    EXPECT_FATAL_CONDITION(StartMenuRun(tall.data(), nullptr), "gNumMenuEntries < MAX_MENU_ROWS");
    DeleteAllObjects();
    // Moving the end sentinel one entry forward leaves 31 rows, the largest count that passes the
    // check.
    tall[32] = {.type = kMISENTINEL, .id = 0};
    StartMenuRun(tall.data(), nullptr);
    EXPECT_EQ(gNumMenuEntries, 31) << "31 rows fit";
    DeleteAllObjects();

    MenuItem nine[] = {{.type = kMISENTINEL, .id = 1},
                       {.type = kMICYCLER, .text = 94, .target = {.value = &gTestCycler}, .numChoices = 9},
                       {.type = kMISENTINEL, .id = 0}};
    EXPECT_FATAL_CONDITION(StartMenuRun(nine, nullptr), "numChoices <= MAX_MENU_CYCLER_CHOICES");
    DeleteAllObjects();

    Start(kTestMenus);
    // An id that was not registered has no start sentinel, and the layout stops there instead of
    // reading from a null pointer.
    EXPECT_FATAL_CONDITION(LayOutMenu(MenuID("none")), "menuStartSentinel");

    // A submenu that opens itself: the 16th level is fatal.
    MenuItem deep[] = {{.type = kMISENTINEL, .id = MenuID("deep")},
                       {.type = kMIPICK, .rawText = "deeper", .next = MenuFourCC("deep")},
                       {.type = kMISENTINEL, .id = 0}};
    DeleteAllObjects();
    Start(deep);
    // Each press opens the same menu one level deeper, from history position 0 to 15, the last
    // valid one. The next press would write past the end.
    for (int i = 0; i < 15; i++) Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gMenuHistoryPos, 15);
    EXPECT_FATAL_CONDITION(Press(SDL_SCANCODE_RETURN), "gMenuHistoryPos < MAX_STACK_LENGTH");

    // Without a menu the current id is 0, so there is nothing to lay out again.
    gMenu = nullptr;
    EXPECT_FATAL_CONDITION(LayoutCurrentMenuAgain(), "currentMenu != 0");
}

TEST_F(Menu, RelayoutKeepsTheSelectionAndSwappedLabelsShowTheNewString) {
    MenuItem menu[] = {
        {.type = kMISENTINEL, .id = MenuID("swap"), .callback = CountLayout},
        {.type = kMISUBTITLE, .text = 130},
        {.type = kMIPICK, .text = 55, .next = kMenuNextNoop},
        {.type = kMIPICK, .text = 56, .next = kMenuNextNoop},
        {.type = kMISENTINEL, .id = 0},
    };
    // The fixture does not reset this counter, so the test does it before the menu starts.
    gLayoutCallbacks = 0;
    Start(menu);
    EXPECT_EQ(gLayoutCallbacks, 1) << "the sentinel's callback runs after the layout";
    EXPECT_FLOAT_EQ(gMenuCells[0][0]->Scale.x, 0.24f);
    // Moves off the first selectable row, so that the check after the new layout can tell "kept"
    // from "reset".
    Press(SDL_SCANCODE_DOWN);
    // The row is found by its string number, 130. Only the text on screen changes and the menu
    // table is not written.
    SwapMenuRowLabel(130, 131);
    EXPECT_TRUE(CellShows(0, 0, GetLocalizedString(131)));
    EXPECT_EQ(menu[1].text, 130) << "the row keeps its own string";
    LayoutCurrentMenuAgain();
    EXPECT_EQ(gLayoutCallbacks, 2);
    EXPECT_EQ(gMenuSelectedRow, 2);
    // The new layout reads the table again, so the swapped label is lost. A caller who wants it
    // must swap again after each layout.
    EXPECT_TRUE(CellShows(0, 0, GetLocalizedString(130)));
}

TEST_F(Menu, CursorGlidesToTheSelectedCellAndTheSelectedPickPulses) {
    Start(kTestMenus);
    ObjNode* cursor = gMenuCursor;
    const float startY = cursor->HomeCoord.y;
    Press(SDL_SCANCODE_DOWN);
    // The target is the new row's y plus the cursor offset of 3.
    const float targetY = gMenuRowY[3] + 3;
    EXPECT_GT(cursor->HomeCoord.y, startY);
    EXPECT_LT(cursor->HomeCoord.y, targetY) << "it glides, it does not jump";
    EXPECT_NE(cursor->Rot.y, 0);
    for (int i = 0; i < 120; i++) Frame();
    // HomeCoord is the gliding position without the bob, so after 120 frames it can be compared
    // exactly. Coord adds the bob of up to 1.25 units on top.
    EXPECT_FLOAT_EQ(cursor->HomeCoord.y, targetY) << "within half a unit it snaps";
    EXPECT_NEAR(cursor->Coord.y, targetY, 1.25f + 1e-3f) << "only the bob is left";

    // The selected pick pulses between the idle green and near white; the
    // others keep the idle colour.
    const ColorRGBA idle = kDefaultMenuStyle.idleColor;
    // The two extremes start at the wrong ends, so the first frame replaces them both.
    float lowestRed = 1, highestRed = 0;
    // 60 frames must cover a whole pulse; otherwise the lowest and highest red found would miss
    // the ends of the range.
    for (int i = 0; i < 60; i++) {
        Frame();
        lowestRed = std::fmin(lowestRed, gMenuCells[3][0]->ColorFilter.r);
        highestRed = std::fmax(highestRed, gMenuCells[3][0]->ColorFilter.r);
        // Row 2 was selected at the start, so this also shows that a row returns fully to the idle
        // colour once the selection has left it.
        EXPECT_FLOAT_EQ(gMenuCells[2][0]->ColorFilter.r, idle.r);
        EXPECT_FLOAT_EQ(gMenuCells[2][0]->ColorFilter.a, 1);
    }
    EXPECT_NEAR(lowestRed, 0.3f, 0.02f);
    EXPECT_NEAR(highestRed, 0.86f, 0.02f);
}
