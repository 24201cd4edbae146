// The 31 control needs and the binding of each one, as stored in the
// preferences record.
#pragma once
#include <cstdint>

enum ControlNeed {
    NEED_LEFT = 0,
    NEED_RIGHT,
    NEED_UP,
    NEED_DOWN,
    NEED_KICK,
    NEED_GRAB,
    NEED_FORWARD,
    NEED_JUMP,
    NEED_BUDDY,
    NEED_CAMERA_MODE,
    NEED_CAMERA_LEFT,
    NEED_CAMERA_RIGHT,
    NEED_CAMERA_STICK_LEFT,
    NEED_CAMERA_STICK_RIGHT,
    NEED_UNUSED14,
    NEED_UI_UP,
    NEED_UI_DOWN,
    NEED_UI_LEFT,
    NEED_UI_RIGHT,
    NEED_UI_CONFIRM,
    NEED_UI_DELETE,
    NEED_UI_START,
    NEED_UI_BACK,
    NEED_UI_PAUSE,
    NEED_TEXT_CURSOR_LEFT,
    NEED_TEXT_CURSOR_RIGHT,
    NEED_TEXT_ACCEPT_AT_END,
    NEED_TEXT_BACKSPACE,
    NEED_TEXT_DONE,
    NEED_TEXT_NEXT_CHAR,
    NEED_TEXT_PREV_CHAR,
    NUM_CONTROL_NEEDS
};

// Needs below this one can be remapped by the user; the rest always take
// their defaults.
constexpr int NUM_REMAPPABLE_NEEDS = 14;

constexpr int KEYBINDING_MAX_KEYS = 4;
constexpr int KEYBINDING_MAX_GAMEPAD = 4;

enum GamepadBindingKind : uint8_t {
    kInputTypeUnbound = 0,
    kInputTypeButton = 1,
    kInputTypeAxisPlus = 2,
    kInputTypeAxisMinus = 3,
};

struct GamepadBinding {
    uint8_t kind;
    uint8_t id;
};

// Lies in the preferences file exactly as in memory (18 bytes, host order).
struct KeyBinding {
    uint16_t key[KEYBINDING_MAX_KEYS];              // SDL scancodes, 0 = none
    GamepadBinding gamepad[KEYBINDING_MAX_GAMEPAD];
    uint8_t mouseButton;                            // mouse slot 1-30, 0 = none
    uint8_t padding;
};
static_assert(sizeof(KeyBinding) == 18, "KeyBinding is stored as 18 bytes");

extern const KeyBinding kDefaultKeyBindings[NUM_CONTROL_NEEDS];
