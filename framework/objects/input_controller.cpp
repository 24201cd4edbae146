/*
 * Looks after the single game controller the game uses, with its state in gController. Device
 * events open a controller when none is in use and close it when it is unplugged, after which
 * another connected one is tried. While one is open, UpdateControllerNeeds reads its bindings on
 * each input update and steps its need states by the same rules as the keyboard's. Code that uses
 * the SDL handle has to check the open flag first, because closing resets the whole structure.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"

ControllerState gController = {0, 0, nullptr, -1, {}, {}};

namespace {

bool IsOpenControllerDevice(int deviceIndex) {
    // Device indices shift as joysticks come and go, while an instance ID stays with its device,
    // so the comparison uses the ID.
    return gController.open && SDL_JoystickGetDeviceInstanceID(deviceIndex) == gController.joystickInstance;
}

const char* NameOrUnknown(const char* name) {
    return name ? name : "unknown";
}

// Bindings come from the preferences file: anything SDL does not know
// reads as unbound.
void ReadBinding(const GamepadBinding& binding, bool* down, float* axisValue, float deadZone) {
    SDL_GameController* controller = gController.controllerInstance;
    switch (binding.kind) {
        case kInputTypeButton:
            if (binding.id < SDL_CONTROLLER_BUTTON_MAX &&
                SDL_GameControllerGetButton(controller, SDL_GameControllerButton(binding.id))) {
                *down = true;
            }
            break;
        case kInputTypeAxisPlus:
        case kInputTypeAxisMinus: {
            if (binding.id >= SDL_CONTROLLER_AXIS_MAX) break;
            int raw = SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(binding.id));
            // SDL axes run from -32768 to 32767, so each half has its own divisor and reaches
            // exactly 1. A raw value of -16384 gives 0.5 for the minus half; for the plus half it
            // is negative and becomes 0.
            float value = binding.kind == kInputTypeAxisPlus ? float(raw) / 32767.0f : float(raw) * (-1.0f / 32768.0f);
            if (value < 0) value = 0;
            *axisValue = value;
            // The flag is only ever set here, never cleared, so one active binding is enough to
            // hold the need down.
            if (value >= deadZone) *down = true;
            break;
        }
        default:
            break;
    }
}

}  // namespace

void UpdateControllerNeeds() {
    if (!gController.open) return;
    for (int need = 0; need < NUM_CONTROL_NEEDS; need++) {
        // Needs past the remappable ones take a larger push. GetAnalogValue uses the same two
        // limits.
        float deadZone = need < NUM_REMAPPABLE_NEEDS ? 0.33f : 0.66f;
        bool down = false;
        float axisValue = 0;
        for (const GamepadBinding& binding : gPrefs.bindings[need].gamepad) {
            ReadBinding(binding, &down, &axisValue, deadZone);
        }
        gController.axisValues[need] = axisValue;
        gController.needStates[need] = NextNeedState(need, gController.needStates[need], down);
    }
}

SDL_GameController* GetOpenController() {
    return gController.open ? gController.controllerInstance : nullptr;
}

SDL_GameController* TryOpenControllerAt(int deviceIndex) {
    // A second controller is refused while one is open; asking for the open one again returns its
    // handle without reopening it.
    if (gController.open) {
        return IsOpenControllerDevice(deviceIndex) ? gController.controllerInstance : nullptr;
    }
    if (!SDL_IsGameController(deviceIndex)) return nullptr;

    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return nullptr;

    gController.open = 1;
    gController.hasRumble = SDL_GameControllerHasRumble(controller) ? 1 : 0;
    gController.controllerInstance = controller;
    gController.joystickInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Starts from off, so a button already down when the controller opens counts as pressed at the
    // next update.
    std::memset(gController.needStates, 0, sizeof(gController.needStates));
    std::memset(gController.axisValues, 0, sizeof(gController.axisValues));
    SDL_Log("Opened joystick %d as controller: \"%s\" - Rumble support: %d\n", int(gController.joystickInstance),
            NameOrUnknown(SDL_GameControllerName(controller)), int(gController.hasRumble));
    return controller;
}

// Opens the first device that works. It returns null when a controller is already open, since it
// reports only newly opened ones.
SDL_GameController* TryOpenController(bool showMessage) {
    int numJoysticks = SDL_NumJoysticks();
    if (numJoysticks <= 0) return nullptr;

    int taken = 0;
    for (int i = 0; i < numJoysticks; i++) {
        if (!SDL_IsGameController(i)) continue;
        if (IsOpenControllerDevice(i)) {
            taken++;
            continue;
        }
        SDL_GameController* controller = TryOpenControllerAt(i);
        if (controller) return controller;
    }
    // The only joystick connected is the one in use, so there is nothing to complain about.
    if (taken == numJoysticks) return nullptr;

    SDL_Log("Joystick(s) found, but none is suitable as an SDL_GameController.\n");
    if (showMessage) {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "The game does not support your controller yet (\"%s\").\n\n"
                      "You can play with the keyboard and mouse instead. Sorry!",
                      NameOrUnknown(SDL_JoystickNameForIndex(0)));
        ShowMessageBox(SDL_MESSAGEBOX_WARNING, "Controller not supported", text, gSDLWindow);
    }
    return nullptr;
}

SDL_GameController* TryOpenControllerSilently() {
    return TryOpenController(false);
}

// Must be called with a controller open. The reset also clears the need states and axis values, so
// nothing stays held after an unplug.
void CloseController() {
    GAME_ASSERT(gController.open);
    GAME_ASSERT(gController.controllerInstance);
    SDL_GameControllerClose(gController.controllerInstance);
    gController = {0, 0, nullptr, -1, {}, {}};
}

// SDL gives a device index when a controller is added but an instance ID when one is removed,
// which is why the two handlers take different arguments.
void ControllerAdded(int deviceIndex) {
    TryOpenControllerAt(deviceIndex);
}

void ControllerRemoved(SDL_JoystickID instance) {
    if (gController.open && gController.joystickInstance == instance) {
        SDL_Log("Joystick %d was removed, was in use by game\n", int(instance));
        CloseController();
    }
    // Runs for any removal, so another connected controller can take over; if the one in use is
    // still there, it stays open.
    TryOpenController(false);
}

namespace {

uint16_t RumbleStrength(float strength, float intensity) {
    // Written as a negated test so that NaN also gives 0. With the cap at 1 below, the product
    // stays within 16 bits: strength 0.5 at intensity 0.66 gives 21626.
    if (!(strength > 0)) return 0;
    if (strength > 1) strength = 1;
    return uint16_t(strength * intensity * 65535.0f);
}

}  // namespace

void RumbleController(float lowFrequency, float highFrequency, uint32_t ms) {
    static const float kIntensity[4] = {0.0f, 0.33f, 0.66f, 1.0f};
    // Values above 3 count as 3, which keeps the table index in range.
    int setting = gPrefs.rumble > 3 ? 3 : gPrefs.rumble;
    float intensity = kIntensity[setting];
    if (setting == 0 || !gController.open || !gController.hasRumble) return;
    // The setting weakens the motors and shortens the rumble as well: at setting 2, a 300 ms
    // request lasts 198 ms.
    SDL_GameControllerRumble(gController.controllerInstance, RumbleStrength(lowFrequency, intensity),
                             RumbleStrength(highFrequency, intensity), uint32_t(float(ms) * intensity));
}
