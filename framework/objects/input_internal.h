// What the input files share among themselves (and with the tests): the
// per-frame sample taken from SDL and the mouse smoothing ring.
#pragma once
#include <cstdint>

#include "framework/objects/input.h"

// The raw inputs of one frame after the event queue is drained.
struct InputFrameSample {
    const uint8_t* keyboard;  // SDL keyboard state, one byte per scancode
    int numKeys;
    uint32_t mouseButtons;    // SDL_BUTTON mask
    int wheelX;
    int wheelY;
};

// Steps every key, mouse slot and need state from one sample, toggles full
// screen on Alt+Return and updates the steering vector.
void ApplyInputFrame(const InputFrameSample& sample);

constexpr int MOUSE_SMOOTHING_MAX_SNAPSHOTS = 64;
constexpr uint32_t MOUSE_SMOOTHING_WINDOW_MS = 10;

struct MouseSmoothingSnapshot {
    uint32_t timestamp;
    int32_t dx;
    int32_t dy;
};

// Relative motion of the last few milliseconds; an empty ring has both sums 0.
struct MouseSmoothingState {
    MouseSmoothingSnapshot snapshots[MOUSE_SMOOTHING_MAX_SNAPSHOTS];
    int oldest;
    int ringLength;
    int32_t dxAccu;
    int32_t dyAccu;
};

extern MouseSmoothingState gMouseSmoothing;

void MouseSmoothing_AddSnapshot(uint32_t timestamp, int32_t dx, int32_t dy);
// Drops the snapshots taken more than the smoothing window before now.
void MouseSmoothing_DropOlderThan(uint32_t now);

// The mouse sensitivity factor the prefs give to raw motion counts.
float MouseSensitivityScale();

void ControllerAdded(int deviceIndex);
void ControllerRemoved(SDL_JoystickID instance);
// Steps the controller's need states from the open controller.
void UpdateControllerNeeds();
// One frame's step of a need's state, keyboard or controller: a need that
// picks, leaves or finishes a screen (confirm, delete, start, back, pause,
// the name entry's done) that goes down while screen presses are held back
// is ignored instead of pressed.
uint8_t NextNeedState(int need, uint8_t state, bool down);
// The keyboard and mouse state of a need, without the controller's.
KeyState GetKeyboardNeedState(int needID);
void ClearInputStates();
void FreeSystemCursors();
