// Input: SDL events, keys, mouse, one game controller and the control needs.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "framework/core/keybinding.h"

enum KeyState : uint8_t {
    KEYSTATE_OFF = 0,
    KEYSTATE_HELD = 1,      // down for more than one frame
    KEYSTATE_RELEASED = 2,  // came up this frame
    KEYSTATE_PRESSED = 3,   // went down this frame
    KEYSTATE_IGNORED = 4,   // down, but not to count until released
};

constexpr bool IsKeyStateDown(uint8_t state) { return (state & 1) != 0; }

// One frame's step of a key, mouse slot or need state.
constexpr uint8_t NextKeyState(uint8_t state, bool down) {
    if (state == KEYSTATE_IGNORED) return down ? KEYSTATE_IGNORED : KEYSTATE_OFF;
    if (down) return IsKeyStateDown(state) ? KEYSTATE_HELD : KEYSTATE_PRESSED;
    return IsKeyStateDown(state) ? KEYSTATE_RELEASED : KEYSTATE_OFF;
}

constexpr int NUM_KEY_STATES = 512;

// Mouse slots: 1-26 buttons by SDL number, then the four wheel directions.
constexpr int NUM_MOUSE_SLOTS = 31;
constexpr int NUM_MOUSE_BUTTON_SLOTS = 26;
constexpr int MOUSE_SLOT_WHEEL_LEFT = 27;
constexpr int MOUSE_SLOT_WHEEL_RIGHT = 28;
constexpr int MOUSE_SLOT_WHEEL_UP = 29;
constexpr int MOUSE_SLOT_WHEEL_DOWN = 30;

struct ControllerState {
    uint8_t open;
    uint8_t hasRumble;
    SDL_GameController* controllerInstance;
    SDL_JoystickID joystickInstance;  // -1 when closed
    uint8_t needStates[NUM_CONTROL_NEEDS];
    float axisValues[NUM_CONTROL_NEEDS];
};

extern ControllerState gController;
extern char gTextInput[32];
extern bool gMouseMovedThisFrame;

// Drains the events and steps every state; while the window is hidden or
// minimised it first sleeps until the window is back.
void UpdateInput();
// True once after the window lost the focus or was hidden or minimised,
// unless the focus has come back since: the level loops pause on it.
bool TakeWindowWentAway();
// Whether a screen is not fully shown (fading in or out, or black): a press
// of a need that picks or leaves made then belongs to no screen, so it counts
// as held from before until it is released. Otherwise the press that skips one screen, or
// a second one made while the next loads, is taken by the next as its own.
// The front end installs it; none means never.
extern bool (*gScreenPressesHeldBack)();
KeyState GetNeedState(int needID);
float GetAnalogValue(int needID, bool raw);
float GetAnalogAxis(int negativeNeed, int positiveNeed);
void GetMouseDelta(float* dx, float* dy);
void GetMouse2DCoords(float* x, float* y);
KeyState GetClickState(int slot);
KeyState GetScancodeState(int scancode);
SDL_GameController* GetOpenController();
void InvalidateAllInputs();
// Screens call this when they start: held inputs count as released.
void IgnoreHeldInputs();
// What an alert box's opening does to input (installed with the alerts):
// frees the mouse and ignores the held inputs.
void ReleaseInputForSystemDialog();
bool AreCheatKeysDown();
// Whether both keys are down, just pressed or held: the level loops' debug
// combinations.
bool AreKeysDown(SDL_Scancode a, SDL_Scancode b);
// The frame the debug key (F8) goes down.
bool IsDebugKeyPressed();

void GrabMouse(bool grab);
void SaveRestoreCursorPosition(bool save);
void SetSystemCursor(int cursor);

SDL_GameController* TryOpenController(bool showMessage);
SDL_GameController* TryOpenControllerSilently();
SDL_GameController* TryOpenControllerAt(int deviceIndex);
void CloseController();
void RumbleController(float lowFrequency, float highFrequency, uint32_t ms);

void UpdateAnalogSteering();
void MouseSmoothing_PopOldestSnapshot();

void ShutdownInput();
