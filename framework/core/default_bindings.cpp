/*
 * Supplies the default keyboard, gamepad and mouse inputs for the control needs as one constant
 * table, with the row number being the ControlNeed value. Small constexpr helpers tag an SDL
 * button or axis with its binding kind, so the rows can be built at compile time and nothing has
 * to run at start-up. The header must be included here: its extern declaration gives the const
 * table external linkage, which a namespace-scope const otherwise lacks.
 */
#include <SDL.h>

#include "framework/core/keybinding.h"

namespace {

// Fills a spare gamepad slot. The kind is what marks it as empty, not the id: SDL numbers the A
// button and the left stick's X axis 0 as well, so a test of the id alone would take those for
// unbound.
constexpr GamepadBinding None = {kInputTypeUnbound, 0};

// The cast is required because braces reject narrowing an SDL enum to a byte. SDL's real button
// numbers fit; its invalid value, -1, would turn into 255, so pass real buttons.
constexpr GamepadBinding Button(SDL_GameControllerButton b) {
    return {kInputTypeButton, uint8_t(b)};
}
// Binds the positive half of an axis, which in SDL is right for X and down for Y. Each stick axis
// can thus serve two opposite needs.
constexpr GamepadBinding AxisPlus(SDL_GameControllerAxis a) {
    return {kInputTypeAxisPlus, uint8_t(a)};
}
// Binds the negative half, left for X and up for Y. NEED_UP therefore takes AxisMinus of LEFTY,
// and NEED_DOWN takes AxisPlus of the same axis.
constexpr GamepadBinding AxisMinus(SDL_GameControllerAxis a) {
    return {kInputTypeAxisMinus, uint8_t(a)};
}

}  // namespace

// Rows are matched to needs by position alone, and the comment above each row is not checked, so a
// need added to or moved in the enum needs the same change here. A row left off the end would
// still compile and come out zeroed, that is, unbound. Each row gives four scancodes, four gamepad
// slots, the mouse slot and the padding byte: row 4, NEED_KICK, is either Ctrl key, gamepad X and
// mouse slot 1. NEED_UNUSED14 stays as an empty row so that the later ones keep their index. Needs
// may share an input, as NEED_BUDDY and NEED_UI_BACK share mouse slot 4.
const KeyBinding kDefaultKeyBindings[NUM_CONTROL_NEEDS] = {
    // NEED_LEFT
    {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A, 0, 0},
     {AxisMinus(SDL_CONTROLLER_AXIS_LEFTX), Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), None, None}, 0, 0},
    // NEED_RIGHT
    {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, 0, 0},
     {AxisPlus(SDL_CONTROLLER_AXIS_LEFTX), Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), None, None}, 0, 0},
    // NEED_UP
    {{SDL_SCANCODE_UP, SDL_SCANCODE_W, 0, 0},
     {AxisMinus(SDL_CONTROLLER_AXIS_LEFTY), Button(SDL_CONTROLLER_BUTTON_DPAD_UP), None, None}, 0, 0},
    // NEED_DOWN
    {{SDL_SCANCODE_DOWN, SDL_SCANCODE_S, 0, 0},
     {AxisPlus(SDL_CONTROLLER_AXIS_LEFTY), Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), None, None}, 0, 0},
    // NEED_KICK
    {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_X), None, None, None}, 1, 0},
    // NEED_GRAB
    {{SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_B), None, None, None}, 2, 0},
    // NEED_FORWARD
    {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, 0, 0}, {None, None, None, None}, 0, 0},
    // NEED_JUMP
    {{SDL_SCANCODE_SPACE, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_A), None, None, None}, 3, 0},
    // NEED_BUDDY
    {{SDL_SCANCODE_TAB, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_Y), None, None, None}, 4, 0},
    // NEED_CAMERA_MODE
    {{SDL_SCANCODE_RETURN, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK), None, None, None}, 5, 0},
    // NEED_CAMERA_LEFT
    {{SDL_SCANCODE_COMMA, 0, 0, 0}, {None, None, None, None}, 0, 0},
    // NEED_CAMERA_RIGHT
    {{SDL_SCANCODE_PERIOD, 0, 0, 0}, {None, None, None, None}, 0, 0},
    // NEED_CAMERA_STICK_LEFT
    {{0, 0, 0, 0}, {AxisMinus(SDL_CONTROLLER_AXIS_RIGHTX), None, None, None}, 0, 0},
    // NEED_CAMERA_STICK_RIGHT
    {{0, 0, 0, 0}, {AxisPlus(SDL_CONTROLLER_AXIS_RIGHTX), None, None, None}, 0, 0},
    // NEED_UNUSED14
    {{0, 0, 0, 0}, {None, None, None, None}, 0, 0},
    // NEED_UI_UP
    {{SDL_SCANCODE_UP, SDL_SCANCODE_W, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_UP), AxisMinus(SDL_CONTROLLER_AXIS_LEFTY), None, None}, 0, 0},
    // NEED_UI_DOWN
    {{SDL_SCANCODE_DOWN, SDL_SCANCODE_S, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), AxisPlus(SDL_CONTROLLER_AXIS_LEFTY), None, None}, 0, 0},
    // NEED_UI_LEFT
    {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), AxisMinus(SDL_CONTROLLER_AXIS_LEFTX),
      Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), None}, 0, 0},
    // NEED_UI_RIGHT
    {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), AxisPlus(SDL_CONTROLLER_AXIS_LEFTX),
      Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), None}, 0, 0},
    // NEED_UI_CONFIRM
    {{SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_ENTER, 0},
     {Button(SDL_CONTROLLER_BUTTON_A), None, None, None}, 0, 0},
    // NEED_UI_DELETE
    {{SDL_SCANCODE_DELETE, SDL_SCANCODE_BACKSPACE, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_X), None, None, None}, 0, 0},
    // NEED_UI_START
    {{0, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_START), None, None, None}, 0, 0},
    // NEED_UI_BACK
    {{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_B), Button(SDL_CONTROLLER_BUTTON_BACK), None, None}, 4, 0},
    // NEED_UI_PAUSE
    {{SDL_SCANCODE_ESCAPE, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_START), None, None, None}, 0, 0},
    // NEED_TEXT_CURSOR_LEFT
    {{SDL_SCANCODE_LEFT, 0, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
      Button(SDL_CONTROLLER_BUTTON_B), AxisMinus(SDL_CONTROLLER_AXIS_LEFTX)}, 0, 0},
    // NEED_TEXT_CURSOR_RIGHT
    {{SDL_SCANCODE_RIGHT, 0, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
      Button(SDL_CONTROLLER_BUTTON_A), AxisPlus(SDL_CONTROLLER_AXIS_LEFTX)}, 0, 0},
    // NEED_TEXT_ACCEPT_AT_END
    {{0, 0, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Button(SDL_CONTROLLER_BUTTON_A), None, None}, 0, 0},
    // NEED_TEXT_BACKSPACE
    {{SDL_SCANCODE_BACKSPACE, 0, 0, 0}, {Button(SDL_CONTROLLER_BUTTON_X), None, None, None}, 0, 0},
    // NEED_TEXT_DONE
    {{SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_START), None, None, None}, 0, 0},
    // NEED_TEXT_NEXT_CHAR
    {{0, 0, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_UP), AxisPlus(SDL_CONTROLLER_AXIS_LEFTY), None, None}, 0, 0},
    // NEED_TEXT_PREV_CHAR
    {{0, 0, 0, 0},
     {Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), AxisMinus(SDL_CONTROLLER_AXIS_LEFTY), None, None}, 0, 0},
};
