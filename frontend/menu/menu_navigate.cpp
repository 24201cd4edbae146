// One frame of menu input in the ready state: back, selection, mouse hover,
// and the action of the selected row by its kind.
#include <SDL.h>

#include "framework/objects/text_mesh.h"
#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/core/localized_strings.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu_internal.h"

namespace {

// Applies one frame of input to the laid-out menu. NavigateMenu handles back first, then up and
// down, then the pointer, and last hands the selected row to the handler of its kind. Keyboard and
// mouse share gMenuSelectedRow, and gMouseHoverValidRow tells whether a click belongs to that row.
// Handlers change a preference or value in place, lay out another menu, or set gMenuState so that
// a later frame captures a binding or fades out.
constexpr int kMouseLeft = 1;
constexpr int kMouseMiddle = 2;
constexpr int kMouseRight = 3;
constexpr int kScancodeReturn = 40;
// Slack round a cell's text for the pointer.
constexpr float kHoverSlack = 10;

constexpr int kStringUnbound = 118;
constexpr int kStringPressKey = 119;
constexpr int kStringClickButton = 120;

bool Pressed(int need) { return GetNeedState(need) == KEYSTATE_PRESSED; }

// A click counts only while the pointer's row is the selected one. Moving the selection by key
// clears the flag, so a resting mouse can't act on a row it doesn't point at.
bool Clicked(int slot) { return gMouseHoverValidRow && GetClickState(slot) == KEYSTATE_PRESSED; }

// The slack applies sideways only, as slack above and below would make neighbouring rows overlap.
// A text from 150 to 200 is hit from 140 to 210.
bool RectContains(const OGLRect& r, float x, float y) {
    return r.top <= y && y <= r.lower && r.left - kHoverSlack <= x && x <= r.right + kHoverSlack;
}

// Blocks the frame loop and samples input about every 30 ms until confirm is up, so the press that
// opens a capture isn't still held when the capture starts.
void WaitForConfirmRelease() {
    while (GetNeedState(NEED_UI_CONFIRM) != KEYSTATE_OFF) {
        UpdateInput();
        SDL_Delay(30);
    }
}

KeyBinding& RowBinding(int row) {
    int32_t need = gMenu[row].target.need;
    GAME_ASSERT(need >= 0 && need < NUM_CONTROL_NEEDS);
    return gPrefs.bindings[need];
}

void NavigatePick(int row) {
    const MenuItem& item = gMenu[row];
    if (!Pressed(NEED_UI_CONFIRM) && !Clicked(kMouseLeft)) return;

    // Set before the callback, which may read it. It lasts until the next LayOutMenu resets it to
    // -1, so a pick that exits leaves its ID for RunMenu to return.
    gMenuPickedID = item.id;
    if (item.callback) item.callback();

    switch (item.next) {
        case 0:
        case kMenuNextNoop:
            PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
            NudgeMenuCursor();
            break;
        case kMenuNextBack:
            PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.5f);
            MenuGoBack();
            break;
        case kMenuNextExit:
            PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.5f);
            gMenuState = kMenuStateFadeOut;
            break;
        default:
            // Saves the row for the way back before the position moves on; MenuGoBack lays the
            // parent out with it. The new entry's row 0 makes the submenu open on its first
            // selectable row.
            gMenuHistory[gMenuHistoryPos].row = gMenuSelectedRow;
            GAME_ASSERT_MESSAGE(gMenuHistoryPos + 1 < MAX_STACK_LENGTH, "gMenuHistoryPos < MAX_STACK_LENGTH");
            gMenuHistoryPos++;
            gMenuHistory[gMenuHistoryPos] = {int32_t(item.next), 0};
            PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.5f);
            LayOutMenu(int32_t(item.next));
            break;
    }
}

void NavigateCycler(int row) {
    const MenuItem& item = gMenu[row];
    int direction = 0;
    // Left or a right click steps back; right, confirm or a left click steps forward.
    if (Pressed(NEED_UI_LEFT) || Clicked(kMouseRight)) {
        direction = -1;
    } else if (Pressed(NEED_UI_RIGHT) || Pressed(NEED_UI_CONFIRM) || Clicked(kMouseLeft)) {
        direction = 1;
    }
    if (direction == 0) return;

    PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f + 0.1875f * RandomFloatSigned());
    NudgeMenuCursor();
    // A locked row or one without a value still plays the sound, runs its callback and remakes its
    // text; only the stored value stays.
    if (item.target.value && !item.lock) {
        int n = item.getNumChoices ? item.getNumChoices() : item.numChoices;
        if (n > 0) {
            int value = (int(*item.target.value) + direction) % n;
            // The remainder of a negative number is negative in C++. With three choices, left from
            // 0 gives -1 % 3 = -1, and adding 3 wraps it to 2.
            if (value < 0) value += n;
            *item.target.value = uint8_t(value);
        }
    }
    if (item.callback) item.callback();
    // Comes after the callback so that the text shows what the callback may have changed.
    LayOutCyclerValueText(row);
}

// The key and controller rows share their column handling.
bool ChooseBindingColumn(int32_t* column) {
    // Columns 1 and 2 hold slots 0 and 1. Over the label or a gap between cells the chosen slot
    // stays as it was.
    if (gMouseHoverValidRow && (gMouseHoverColumn == 1 || gMouseHoverColumn == 2)) *column = gMouseHoverColumn - 1;
    // With two slots, left and right both mean the other one.
    if (Pressed(NEED_UI_LEFT) || Pressed(NEED_UI_RIGHT)) {
        *column = (*column + 1) % 2;
        PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.0f);
        // Without this the next frame would set the column back to the one under the resting
        // pointer.
        gMouseHoverValidRow = false;
        return true;
    }
    return false;
}

void NavigateKeyBindingRow(int row) {
    // A column change uses up the frame, so a delete or confirm in the same frame can't hit the
    // slot just moved to.
    if (ChooseBindingColumn(&gMenuKeyColumn)) return;
    if (Pressed(NEED_UI_DELETE) || Clicked(kMouseMiddle)) {
        RowBinding(row).key[gMenuKeyColumn] = 0;
        PlayMenuEffect(EFFECT_POPACORN, 256, 1.0f);
        SetMenuRowText(GetLocalizedString(kStringUnbound), row, gMenuKeyColumn + 1);
    } else if (GetScancodeState(kScancodeReturn) == KEYSTATE_PRESSED || Clicked(kMouseLeft)) {
        PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
        NudgeMenuCursor();
        gMenuState = kMenuStateAwaitingKeyPress;
        SetMenuRowText(GetLocalizedString(kStringPressKey), row, gMenuKeyColumn + 1);
        SwapMenuRowLabel(130, 131);
    }
}

void NavigatePadBindingRow(int row) {
    if (ChooseBindingColumn(&gMenuPadColumn)) return;
    if (Pressed(NEED_UI_DELETE) || Clicked(kMouseMiddle)) {
        RowBinding(row).gamepad[gMenuPadColumn] = {kInputTypeUnbound, 0};
        PlayMenuEffect(EFFECT_POPACORN, 256, 1.0f);
        SetMenuRowText(GetLocalizedString(kStringUnbound), row, gMenuPadColumn + 1);
    } else if (Pressed(NEED_UI_CONFIRM) || Clicked(kMouseLeft)) {
        // Done before the state changes, so the capture doesn't begin with the confirming press.
        WaitForConfirmRelease();
        PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
        NudgeMenuCursor();
        gMenuState = kMenuStateAwaitingPadPress;
        SetMenuRowText(GetLocalizedString(kStringPressKey), row, gMenuPadColumn + 1);
        SwapMenuRowLabel(133, 134);
    }
}

void NavigateMouseBindingRow(int row) {
    if (Pressed(NEED_UI_DELETE) || Clicked(kMouseMiddle)) {
        RowBinding(row).mouseButton = 0;
        PlayMenuEffect(EFFECT_POPACORN, 256, 1.0f);
        SetMenuRowText(GetLocalizedString(kStringUnbound), row, 1);
    } else if (Pressed(NEED_UI_CONFIRM) || Clicked(kMouseLeft)) {
        WaitForConfirmRelease();
        PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
        NudgeMenuCursor();
        gMenuState = kMenuStateAwaitingMouseClick;
        SetMenuRowText(GetLocalizedString(kStringClickButton), row, 1);
    }
}

}  // namespace

void MoveMenuSelection(int delta) {
    const bool hadSelection = gMenuSelectedRow >= 0;
    const int n = gNumMenuEntries;
    if (n > 0) {
        int row = gMenuSelectedRow;
        // Steps over rows that can't be selected and wraps at both ends; adding n keeps the
        // remainder from going negative. From row 0 of 5, a step of -1 gives 4. At most n steps
        // are tried, so a menu without a selectable row can't loop forever.
        for (int tries = 0; tries < n; tries++) {
            row = ((row + delta) % n + n) % n;
            if (IsMenuItemSelectable(gMenu[row].type)) break;
        }
        gMenuSelectedRow = row;
    }
    if (hadSelection) PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.0f);
    gMouseHoverValidRow = false;
}

void UpdateMenuMouseHover(float x, float y) {
    gMouseHoverValidRow = false;
    // Can stay -1 while the row is valid, when the pointer is between two cells of the row.
    gMouseHoverColumn = -1;
    for (int row = 0; row < gNumMenuEntries; row++) {
        if (!IsMenuItemSelectable(gMenu[row].type)) continue;
        bool any = false;
        OGLRect all = {};
        for (int column = 0; column < MAX_MENU_COLUMNS; column++) {
            const ObjNode* cell = gMenuCells[row][column];
            if (!cell) continue;
            OGLRect r = TextMesh_GetExtents(cell);
            if (RectContains(r, x, y)) gMouseHoverColumn = column;
            // Joins the cells' extents, so the space between a label and its value belongs to the
            // row too.
            if (!any) {
                all = r;
                any = true;
            } else {
                if (r.top < all.top) all.top = r.top;
                if (r.lower > all.lower) all.lower = r.lower;
                if (r.left < all.left) all.left = r.left;
                if (r.right > all.right) all.right = r.right;
            }
        }
        if (any && RectContains(all, x, y)) {
            // The first row that contains the pointer wins. If none does, the old selection stays
            // but clicks are ignored.
            gMenuSelectedRow = row;
            gMouseHoverValidRow = true;
            SetSystemCursor(SDL_SYSTEM_CURSOR_HAND);
            return;
        }
    }
    SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void NavigateMenu() {
    GAME_ASSERT_MESSAGE(gMenuStyle->isInteractive, "gMenuStyle->isInteractive");

    if (Pressed(NEED_UI_BACK)) {
        PlayMenuEffect(EFFECT_CHANGESELECT, 64, 1.5f);
        MenuGoBack();
        // Going back has replaced the menu or changed the state, so the rest of the frame must not
        // act on a selection that was never pressed.
        return;
    }
    if (Pressed(NEED_UI_UP)) {
        MoveMenuSelection(-1);
        // Kept in the history so that the row is found again when this menu is laid out later.
        gMenuHistory[gMenuHistoryPos].row = gMenuSelectedRow;
    }
    if (Pressed(NEED_UI_DOWN)) {
        MoveMenuSelection(1);
        gMenuHistory[gMenuHistoryPos].row = gMenuSelectedRow;
    }
    // A resting mouse leaves the selection to the keys; otherwise the row under it would be taken
    // again in each frame.
    if (gMouseMovedThisFrame) {
        float x, y;
        GetMouse2DCoords(&x, &y);
        UpdateMenuMouseHover(x, y);
    }

    if (gMenuSelectedRow < 0 || gMenuSelectedRow >= gNumMenuEntries) return;
    switch (gMenu[gMenuSelectedRow].type) {
        case kMIPICK:
            NavigatePick(gMenuSelectedRow);
            break;
        case kMICYCLER:
            NavigateCycler(gMenuSelectedRow);
            break;
        case kMIKEYBINDING:
            NavigateKeyBindingRow(gMenuSelectedRow);
            break;
        case kMIPADBINDING:
            NavigatePadBindingRow(gMenuSelectedRow);
            break;
        case kMIMOUSEBINDING:
            NavigateMouseBindingRow(gMenuSelectedRow);
            break;
        default:
            break;
    }
}
