// Binding rows: the names of keys, controller inputs and mouse buttons, and
// the capture of a new binding into the preferences, clearing the same input
// from the other rows of the menu.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "frontend/menu/menu_internal.h"

namespace {

constexpr int kStringUnbound = 118;
constexpr int kScancodeEscape = 41;
constexpr int kNumCaptureButtons = 21;
constexpr int kNumCaptureAxes = 6;
// 24575 of an axis's 32767, about three quarters of full travel, so a light touch or stick drift
// is not captured.
constexpr int kAxisCaptureThreshold = 0x5FFF;

// Returns a reference into gPrefs, so writing through it changes the live settings at once. Use it
// only on binding rows: on a cycler row the same union holds a pointer, not a need.
KeyBinding& RowBinding(int row) {
    GAME_ASSERT(row >= 0 && row < MAX_MENU_ROWS);
    int32_t need = gMenu[row].target.need;
    GAME_ASSERT(need >= 0 && need < NUM_CONTROL_NEEDS);
    return gPrefs.bindings[need];
}

const char* Unbound() { return GetLocalizedString(kStringUnbound); }

bool EscapePressed() { return GetScancodeState(kScancodeEscape) == KEYSTATE_PRESSED; }

// SDL returns null for a button or axis it has no name for.
const char* OrUnknown(const char* name) { return name ? name : "???"; }

// Frees a key from both slots of each key row in the current menu, the row being edited included.
// It therefore has to run before the new key is stored, or it would wipe that too. Needs that have
// no row in this menu keep their keys. Cell 0 is the label, hence slot + 1 for the text.
void ClearKeyConflicts(uint16_t scancode) {
    for (int row = 0; row < gNumMenuEntries; row++) {
        if (gMenu[row].type != kMIKEYBINDING) continue;
        KeyBinding& binding = RowBinding(row);
        for (int slot = 0; slot < 2; slot++) {
            if (binding.key[slot] != scancode) continue;
            binding.key[slot] = 0;
            SetMenuRowText(Unbound(), row, slot + 1);
        }
    }
}

void ClearPadBindingConflicts(GamepadBinding input) {
    for (int row = 0; row < gNumMenuEntries; row++) {
        if (gMenu[row].type != kMIPADBINDING) continue;
        KeyBinding& binding = RowBinding(row);
        for (int slot = 0; slot < 2; slot++) {
            // Kind and id must both match: button 1 and axis 1 are different inputs, and so are
            // the two directions of one axis.
            if (binding.gamepad[slot].kind != input.kind || binding.gamepad[slot].id != input.id) continue;
            binding.gamepad[slot] = {kInputTypeUnbound, 0};
            SetMenuRowText(Unbound(), row, slot + 1);
        }
    }
}

// A need has a single mouse button, shown in cell 1, so there are no slots to go through.
void ClearMouseConflicts(uint8_t button) {
    for (int row = 0; row < gNumMenuEntries; row++) {
        if (gMenu[row].type != kMIMOUSEBINDING) continue;
        KeyBinding& binding = RowBinding(row);
        if (binding.mouseButton != button) continue;
        binding.mouseButton = 0;
        SetMenuRowText(Unbound(), row, 1);
    }
}

// The first controller input down: a button, else an axis pushed far enough.
bool ReadControllerInput(SDL_GameController* controller, GamepadBinding* input) {
    // Buttons are tried before axes and low numbers first, so of several inputs held together just
    // one is taken.
    for (int button = 0; button < kNumCaptureButtons; button++) {
        if (SDL_GameControllerGetButton(controller, SDL_GameControllerButton(button))) {
            *input = {kInputTypeButton, uint8_t(button)};
            return true;
        }
    }
    for (int axis = 0; axis < kNumCaptureAxes; axis++) {
        int value = SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(axis));
        // The sign picks the direction: -30000 on axis 1 is stored as the minus side of axis 1,
        // which GetPadBindingName shows as "LS up".
        if (std::abs(value) > kAxisCaptureThreshold) {
            *input = {value > 0 ? kInputTypeAxisPlus : kInputTypeAxisMinus, uint8_t(axis)};
            return true;
        }
    }
    return false;
}

}  // namespace

const char* GetKeyBindingName(int row, int slot) {
    switch (RowBinding(row).key[slot]) {
        case 0:
            return Unbound();
        case SDL_SCANCODE_COMMA:
            return "<";
        case SDL_SCANCODE_PERIOD:
            return ">";
        case SDL_SCANCODE_LSHIFT:
            return "Left \u21E7";
        case SDL_SCANCODE_LGUI:
            return "Left \u2318";
        case SDL_SCANCODE_RSHIFT:
            return "Right \u21E7";
        case SDL_SCANCODE_RGUI:
            return "Right \u2318";
        default:
            // SDL gives an empty string, not null, for a scancode without a name, so OrUnknown is
            // not needed here.
            return SDL_GetScancodeName(SDL_Scancode(RowBinding(row).key[slot]));
    }
}

// The text depends on kind and id together, because ids are numbered separately for buttons and
// axes. SDL's vertical stick axes grow downward, so plus means down and minus means up. Ids
// without a text of their own fall back to SDL's name.
const char* GetPadBindingName(int row, int slot) {
    const GamepadBinding& b = RowBinding(row).gamepad[slot];
    switch (b.kind) {
        case kInputTypeUnbound:
            return Unbound();
        case kInputTypeButton:
            switch (b.id) {
                case 0: return "\u24B6";
                case 1: return "\u24B7";
                case 2: return "\u24CD";
                case 3: return "\u24CE";
                case 7: return "Push LS";
                case 8: return "Push RS";
                case 9: return "LB";
                case 10: return "RB";
                case 11: return "D-pad up";
                case 12: return "D-pad down";
                case 13: return "D-pad left";
                case 14: return "D-pad right";
                // SDL's invalid button is -1, which becomes 0xFF in a byte, so it reads as unbound
                // too.
                case 0xFF: return Unbound();
                default: return OrUnknown(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b.id)));
            }
        case kInputTypeAxisPlus:
            switch (b.id) {
                case 0: return "LS right";
                case 1: return "LS down";
                case 2: return "RS right";
                case 3: return "RS down";
                case 4: return "LT";
                case 5: return "RT";
                default: return OrUnknown(SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(b.id)));
            }
        case kInputTypeAxisMinus:
            switch (b.id) {
                case 0: return "LS left";
                case 1: return "LS up";
                case 2: return "RS left";
                case 3: return "RS up";
                case 4: return "LT";
                case 5: return "RT";
                default: return OrUnknown(SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(b.id)));
            }
        default:
            return "???";
    }
}

// Buttons without their own string are formatted into one static buffer, which the next such call
// overwrites; use or copy the text before then. A long localised word is cut to fit its 16 bytes.
const char* GetMouseBindingName(int row) {
    static char buffer[16];
    uint8_t button = RowBinding(row).mouseButton;
    switch (button) {
        case 0: return Unbound();
        case 1: return GetLocalizedString(122);
        case 2: return GetLocalizedString(123);
        case 3: return GetLocalizedString(124);
        case MOUSE_SLOT_WHEEL_UP: return GetLocalizedString(125);
        case MOUSE_SLOT_WHEEL_DOWN: return GetLocalizedString(126);
        default:
            std::snprintf(buffer, sizeof(buffer), "%s %d", GetLocalizedString(121), int(button));
            return buffer;
    }
}

// Finishes on Escape or on a newly pressed key. Otherwise it returns with gMenuState unchanged, so
// the menu goes on waiting and can call it again.
void CaptureKeyBinding() {
    const int row = gMenuSelectedRow;
    const int cell = gMenuKeyColumn + 1;
    // Tested before the scan, so Escape cancels and cannot itself be bound. The cell gets the name
    // of the unchanged binding back.
    if (EscapePressed()) {
        SetMenuRowText(GetKeyBindingName(row, gMenuKeyColumn), row, cell);
        gMenuState = kMenuStateReady;
        PlayMenuEffect(EFFECT_SKIPLAND, 256, 1.0f);
        SwapMenuRowLabel(130, 130);
        return;
    }
    // If several keys go down together, the lowest scancode wins.
    for (int scancode = 0; scancode < NUM_KEY_STATES; scancode++) {
        if (GetScancodeState(scancode) != KEYSTATE_PRESSED) continue;
        // Clear first, then store. When a key sitting in slot 1 is captured for slot 0 of the same
        // row, slot 1 becomes unbound and slot 0 takes the key.
        ClearKeyConflicts(uint16_t(scancode));
        RowBinding(row).key[gMenuKeyColumn] = uint16_t(scancode);
        SetMenuRowText(GetKeyBindingName(row, gMenuKeyColumn), row, cell);
        gMenuState = kMenuStateReady;
        PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
        SwapMenuRowLabel(130, 130);
        return;
    }
}

void CaptureControllerBinding() {
    const int row = gMenuSelectedRow;
    const int cell = gMenuPadColumn + 1;
    SDL_GameController* controller = GetOpenController();
    // Escape comes first and works without a controller, so the capture can be cancelled after it
    // is unplugged. Start cancels as well, and for that reason cannot be bound here.
    if (EscapePressed() ||
        (controller && SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_START))) {
        SetMenuRowText(GetPadBindingName(row, gMenuPadColumn), row, cell);
        gMenuState = kMenuStateReady;
        PlayMenuEffect(EFFECT_SKIPLAND, 256, 1.0f);
        SwapMenuRowLabel(133, 133);
        return;
    }
    // Without a controller the menu keeps waiting, and one connected later can still supply the
    // input.
    if (!controller) return;
    GamepadBinding input;
    if (!ReadControllerInput(controller, &input)) return;
    // As with keys, the clearing must come before the store, or the new binding would be removed
    // along with the old ones.
    ClearPadBindingConflicts(input);
    RowBinding(row).gamepad[gMenuPadColumn] = input;
    SetMenuRowText(GetPadBindingName(row, gMenuPadColumn), row, cell);
    gMenuState = kMenuStateReady;
    PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
    SwapMenuRowLabel(133, 133);
}

// Only Escape cancels, which leaves the mouse buttons free to be captured.
void CaptureMouseBinding() {
    const int row = gMenuSelectedRow;
    if (EscapePressed()) {
        SetMenuRowText(GetMouseBindingName(row), row, 1);
        gMenuState = kMenuStateReady;
        PlayMenuEffect(EFFECT_SKIPLAND, 256, 1.0f);
        return;
    }
    for (int slot = 0; slot < NUM_MOUSE_SLOTS; slot++) {
        if (GetClickState(slot) != KEYSTATE_PRESSED) continue;
        // The slot number is itself the stored button value, the same number GetMouseBindingName
        // turns into text. Another row that used this button shows as unbound from here on.
        ClearMouseConflicts(uint8_t(slot));
        RowBinding(row).mouseButton = uint8_t(slot);
        SetMenuRowText(GetMouseBindingName(row), row, 1);
        gMenuState = kMenuStateReady;
        PlayMenuEffect(EFFECT_ACORNKICKED, 256, 1.0f);
        return;
    }
}
