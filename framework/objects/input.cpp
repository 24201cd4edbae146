/*
 * Turns SDL events and device state into per-frame states for keys, mouse slots and control needs.
 * UpdateInput drains the event queue, samples the keyboard and mouse, and hands the sample to
 * ApplyInputFrame, which steps the raw states first and then derives the needs from them. The
 * query functions only read the stored states, so their answers hold until the next update. Each
 * state moves one step per update, so a second UpdateInput in the same frame would turn a fresh
 * press into a held one.
 */
#include "framework/objects/input.h"

#include <SDL.h>

#include <cstring>

#include "framework/core/alerts.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/core/shutdown.h"
#include "framework/core/window.h"

// Text of the last SDL text event in this update, always terminated; empty when none came.
char gTextInput[32];
bool gMouseMovedThisFrame = false;
bool (*gScreenPressesHeldBack)() = nullptr;

namespace {

uint8_t gKeyboardStates[NUM_KEY_STATES];
uint8_t gMouseStates[NUM_MOUSE_SLOTS];
uint8_t gNeedStates[NUM_CONTROL_NEEDS];
bool gSmoothingPrimed = false;
// Set when the window lost the focus or was hidden, until a level takes it
// or the focus comes back.
bool gWindowWentAway = false;
// From the hidden or minimised event until it is shown again.
bool gWindowHidden = false;
// The longest sleep on the event queue between two looks at the window.
constexpr int kHiddenWaitMs = 500;

// Scancode 0 is SDL's unknown key, so an empty binding entry reads as up. An ignored key also
// reads as up, since its state has the low bit clear.
bool KeyDown(int scancode) {
    return scancode > 0 && scancode < NUM_KEY_STATES && IsKeyStateDown(gKeyboardStates[scancode]);
}

bool MouseSlotDown(int slot) {
    return slot > 0 && slot < NUM_MOUSE_SLOTS && IsKeyStateDown(gMouseStates[slot]);
}

void UpdateKeyboardStates(const InputFrameSample& sample) {
    int count = sample.numKeys < NUM_KEY_STATES ? sample.numKeys : NUM_KEY_STATES;
    // Without a usable sample every key counts as up, so held keys step through released to off
    // rather than sticking.
    if (count < 0 || !sample.keyboard) count = 0;
    for (int i = 0; i < NUM_KEY_STATES; i++) {
        bool down = i < count && sample.keyboard[i] != 0;
        gKeyboardStates[i] = NextKeyState(gKeyboardStates[i], down);
    }
}

// Alt+Return flips full screen; the keys that made it then count as held
// from before, so the Return press does not also confirm a menu.
void CheckFullscreenToggle() {
    if (gKeyboardStates[SDL_SCANCODE_RETURN] != KEYSTATE_PRESSED) return;
    // Alt has to be down since an earlier frame; an Alt that goes down in the same frame as Return
    // does not toggle.
    if (gKeyboardStates[SDL_SCANCODE_LALT] != KEYSTATE_HELD && gKeyboardStates[SDL_SCANCODE_RALT] != KEYSTATE_HELD) {
        return;
    }
    gPrefs.fullscreen = !gPrefs.fullscreen;
    SetFullscreenMode(false);
    InvalidateAllInputs();
}

void UpdateMouseStates(const InputFrameSample& sample) {
    for (int slot = 1; slot <= NUM_MOUSE_BUTTON_SLOTS; slot++) {
        // SDL_BUTTON(n) is bit n - 1 of the mask, so slots 1 to 26 read bits 0 to 25.
        bool down = (sample.mouseButtons & SDL_BUTTON(slot)) != 0;
        gMouseStates[slot] = NextKeyState(gMouseStates[slot], down);
    }
    // A wheel direction is down only in a frame whose summed movement points that way. A single
    // notch thus gives pressed in one frame and released in the next, while steady scrolling reads
    // as held.
    gMouseStates[MOUSE_SLOT_WHEEL_UP] = NextKeyState(gMouseStates[MOUSE_SLOT_WHEEL_UP], sample.wheelY > 0);
    gMouseStates[MOUSE_SLOT_WHEEL_DOWN] = NextKeyState(gMouseStates[MOUSE_SLOT_WHEEL_DOWN], sample.wheelY < 0);
    gMouseStates[MOUSE_SLOT_WHEEL_LEFT] = NextKeyState(gMouseStates[MOUSE_SLOT_WHEEL_LEFT], sample.wheelX < 0);
    gMouseStates[MOUSE_SLOT_WHEEL_RIGHT] = NextKeyState(gMouseStates[MOUSE_SLOT_WHEEL_RIGHT], sample.wheelX > 0);
}

// A need is down while its mouse button or one of its keys is down. Changing from one bound key to
// another without a gap therefore stays held and gives no second press.
void UpdateKeyboardNeeds() {
    for (int need = 0; need < NUM_CONTROL_NEEDS; need++) {
        const KeyBinding& binding = gPrefs.bindings[need];
        bool down = MouseSlotDown(binding.mouseButton);
        for (int k = 0; k < KEYBINDING_MAX_KEYS && !down; k++) down = KeyDown(binding.key[k]);
        gNeedStates[need] = NextNeedState(need, gNeedStates[need], down);
    }
}

void HandleWindowEvent(uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_CLOSE:
            // There is no break here, so this relies on ShutdownAndQuit not returning; the same
            // goes for SDL_QUIT in HandleEvent.
            ShutdownAndQuit();
        case SDL_WINDOWEVENT_FOCUS_LOST:
            gWindowWentAway = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            gWindowWentAway = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            gWindowWentAway = true;
            gWindowHidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            // Being shown again ends the sleep but leaves gWindowWentAway set, so a level can
            // still learn of the absence unless the focus returns first.
            gWindowHidden = false;
            break;
        default:
            break;
    }
}

void HandleEvent(const SDL_Event& event, int* wheelX, int* wheelY) {
    switch (event.type) {
        case SDL_QUIT:
            ShutdownAndQuit();
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            break;
        case SDL_TEXTINPUT:
            // The copy takes the whole SDL buffer, so the two sizes have to match.
            static_assert(sizeof(gTextInput) == sizeof(event.text.text));
            std::memcpy(gTextInput, event.text.text, sizeof(gTextInput));
            gTextInput[sizeof(gTextInput) - 1] = 0;
            break;
        case SDL_MOUSEMOTION:
            gMouseMovedThisFrame = true;
            // Motion marks the mouse as moved in any case, but only a window with input focus
            // feeds its deltas to the smoothing.
            if (gSDLWindow && (SDL_GetWindowFlags(gSDLWindow) & SDL_WINDOW_INPUT_FOCUS)) {
                MouseSmoothing_AddSnapshot(event.motion.timestamp, event.motion.xrel, event.motion.yrel);
            }
            break;
        case SDL_MOUSEWHEEL:
            *wheelX += event.wheel.x;
            *wheelY += event.wheel.y;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(event.cdevice.which);
            break;
        default:
            break;
    }
}

// Nobody sees a hidden window: instead of drawing frames, sleep on the event
// queue until it is shown again (a quit still quits meanwhile).
void WaitWhileWindowHidden(int* wheelX, int* wheelY) {
    SDL_Event event;
    while (gWindowHidden) {
        // Only a handled event can clear gWindowHidden, so events have to go through HandleEvent
        // here as well. Wheel movement met while waiting adds to the totals of the coming frame.
        if (SDL_WaitEventTimeout(&event, kHiddenWaitMs)) HandleEvent(event, wheelX, wheelY);
    }
}

// The needs that pick, leave or finish a screen; moving a selection early
// does no harm, so the arrows are never held back.
bool IsPickNeed(int need) {
    switch (need) {
        case NEED_UI_CONFIRM:
        case NEED_UI_DELETE:
        case NEED_UI_START:
        case NEED_UI_BACK:
        case NEED_UI_PAUSE:
        case NEED_TEXT_ACCEPT_AT_END:
        case NEED_TEXT_DONE:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TakeWindowWentAway() {
    const bool away = gWindowWentAway;
    gWindowWentAway = false;
    return away;
}

// Steps both keyboard and controller needs. The hook is asked only about a fresh press of a pick
// need. Such a press becomes ignored, stays so while held and then goes straight to off without a
// released frame; the press after that is judged anew.
uint8_t NextNeedState(int need, uint8_t state, bool down) {
    const uint8_t next = NextKeyState(state, down);
    if (next == KEYSTATE_PRESSED && IsPickNeed(need) && gScreenPressesHeldBack && gScreenPressesHeldBack())
        return KEYSTATE_IGNORED;
    return next;
}

KeyState GetKeyboardNeedState(int needID) {
    GAME_ASSERT(needID >= 0);
    GAME_ASSERT(needID < NUM_CONTROL_NEEDS);
    return KeyState(gNeedStates[needID]);
}

// The order matters. The toggle check needs this frame's key states and must come before the
// needs: it sets the keys to ignored, which read as up, so a need bound to Return sees no press.
// The needs in turn read the keys and mouse slots stepped just before them.
void ApplyInputFrame(const InputFrameSample& sample) {
    UpdateKeyboardStates(sample);
    CheckFullscreenToggle();
    UpdateMouseStates(sample);
    UpdateKeyboardNeeds();
    UpdateControllerNeeds();
    UpdateAnalogSteering();
}

void UpdateInput() {
    int wheelX = 0, wheelY = 0;
    WaitWhileWindowHidden(&wheelX, &wheelY);
    // Cleared after the wait and before the drain, so text and motion that arrived while the
    // window was hidden are dropped.
    gTextInput[0] = 0;
    gMouseMovedThisFrame = false;
    // The first update throws away mouse movement accumulated before it.
    if (!gSmoothingPrimed) {
        gMouseSmoothing.dxAccu = 0;
        gMouseSmoothing.dyAccu = 0;
        gSmoothingPrimed = true;
    }
    MouseSmoothing_DropOlderThan(SDL_GetTicks());

    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, &wheelX, &wheelY);

    InputFrameSample sample = {};
    // SDL refreshes these states while it pumps events, so the sample is taken after the queue is
    // drained.
    sample.keyboard = SDL_GetKeyboardState(&sample.numKeys);
    sample.mouseButtons = SDL_GetMouseState(nullptr, nullptr);
    sample.wheelX = wheelX;
    sample.wheelY = wheelY;
    ApplyInputFrame(sample);
}

// The controller's state wins unless it is off, even when it is released or ignored. The keyboard
// lookup comes first because its asserts also guard the index into the controller's arrays.
KeyState GetNeedState(int needID) {
    KeyState keyboard = GetKeyboardNeedState(needID);
    if (gController.open && gController.needStates[needID] != KEYSTATE_OFF) {
        return KeyState(gController.needStates[needID]);
    }
    return keyboard;
}

float GetAnalogValue(int needID, bool raw) {
    if (IsKeyStateDown(GetKeyboardNeedState(needID))) return 1.0f;
    if (gController.open && gController.axisValues[needID] != 0.0f) {
        float value = gController.axisValues[needID];
        if (raw) return value;
        // The same dead zones as in UpdateControllerNeeds, so change them together. The rest of
        // the range is stretched to 0 to 1: with 0.33, a value of 0.665 gives 0.5, and 0.2 falls
        // below zero and gives 0.
        float deadZone = needID < NUM_REMAPPABLE_NEEDS ? 0.33f : 0.66f;
        float scaled = (value - deadZone) / (1.0f - deadZone);
        return scaled > 0 ? scaled : 0;
    }
    return 0.0f;
}

float GetAnalogAxis(int negativeNeed, int positiveNeed) {
    float a = GetAnalogValue(negativeNeed, false);
    float b = GetAnalogValue(positiveNeed, false);
    // The stronger side wins outright instead of the two being subtracted: 0.3 against 0.8 gives
    // 0.8, not 0.5. A tie goes to the positive side.
    return a > b ? -a : b;
}

KeyState GetClickState(int slot) {
    if (slot < 0 || slot >= NUM_MOUSE_SLOTS) return KEYSTATE_OFF;
    return KeyState(gMouseStates[slot]);
}

KeyState GetScancodeState(int scancode) {
    if (scancode < 0 || scancode >= NUM_KEY_STATES) return KEYSTATE_OFF;
    return KeyState(gKeyboardStates[scancode]);
}

// Sets states to off, so a key still down at the next update counts as a new press.
// InvalidateAllInputs differs in that such a key has to be released first.
void ClearInputStates() {
    gWindowWentAway = false;
    gWindowHidden = false;
    std::memset(gKeyboardStates, 0, sizeof(gKeyboardStates));
    std::memset(gMouseStates, 0, sizeof(gMouseStates));
    std::memset(gNeedStates, 0, sizeof(gNeedStates));
    std::memset(gController.needStates, 0, sizeof(gController.needStates));
}

void InvalidateAllInputs() {
    std::memset(gKeyboardStates, KEYSTATE_IGNORED, sizeof(gKeyboardStates));
    // Slot 0 means "no mouse button" and never takes part.
    std::memset(gMouseStates + 1, KEYSTATE_IGNORED, sizeof(gMouseStates) - 1);
    std::memset(gNeedStates, KEYSTATE_IGNORED, sizeof(gNeedStates));
    std::memset(gController.needStates, KEYSTATE_IGNORED, sizeof(gController.needStates));
}

void IgnoreHeldInputs() {
    InvalidateAllInputs();
}

void ReleaseInputForSystemDialog() {
    GrabMouse(false);
    IgnoreHeldInputs();
}

bool IsDebugKeyPressed() {
    return GetScancodeState(SDL_SCANCODE_F8) == KEYSTATE_PRESSED;
}

bool AreCheatKeysDown() {
    static const SDL_Scancode kComboA[] = {SDL_SCANCODE_B, SDL_SCANCODE_U, SDL_SCANCODE_G};
    static const SDL_Scancode kComboB[] = {SDL_SCANCODE_F9, SDL_SCANCODE_F10};
    auto allHeld = [](const SDL_Scancode* keys, int count) {
        for (int i = 0; i < count; i++) {
            // Held is required, not just pressed, so the combination counts only once all its keys
            // have been down for more than one frame.
            if (gKeyboardStates[keys[i]] != KEYSTATE_HELD) return false;
        }
        return true;
    };
    return allHeld(kComboA, 3) || allHeld(kComboB, 2);
}

bool AreKeysDown(SDL_Scancode a, SDL_Scancode b) {
    return IsKeyStateDown(GetScancodeState(a)) && IsKeyStateDown(GetScancodeState(b));
}

void ShutdownInput() {
    // CloseController asserts that a controller is open, hence the test.
    if (gController.open) CloseController();
    FreeSystemCursors();
}
