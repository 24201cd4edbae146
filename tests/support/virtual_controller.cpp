/*
 * Attaches a virtual joystick that SDL treats as a game controller and feeds it axis and button
 * values. The constructor attaches and opens the device, the setters write through the open
 * handle, and rumble sent by SDL comes back through a callback into the public fields. The setters
 * need the handle, so they belong before Detach.
 */
#include "support/virtual_controller.h"

#include <stdexcept>

VirtualController::VirtualController(bool rumble, const char* name) {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each control, all set: 6 axes would give (1 << 6) - 1 = 0x3F.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    // SDL hands this pointer to Rumble, so the object must stay alive while the device is
    // attached.
    desc.userdata = this;
    if (rumble) desc.Rumble = Rumble;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) throw std::runtime_error(SDL_GetError());
    instance_ = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
    // Values are set through a joystick handle; it does not count as the
    // game's controller.
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) throw std::runtime_error(SDL_GetError());
}

VirtualController::~VirtualController() {
    Detach();
}

void VirtualController::Detach() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Device indices shift as others come and go, so the device is looked up by its instance ID,
    // which stays the same.
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

void VirtualController::SetAxis(SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualController::SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

int SDLCALL VirtualController::Rumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualController*>(self);
    pad->lowRumble = low;
    pad->highRumble = high;
    pad->rumbleCalls++;
    return 0;
}
