// A game controller made from an SDL virtual joystick, so controller code can
// be tested without hardware. Needs SDL's game-controller subsystem.
#pragma once
#include <SDL.h>

#include <cstdint>

class VirtualController {
public:
    explicit VirtualController(bool rumble = true, const char* name = "Test Pad");
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    int deviceIndex() const { return deviceIndex_; }
    SDL_JoystickID instanceID() const { return instance_; }
    // Removes the device; the destructor then does nothing.
    void Detach();

    void SetAxis(SDL_GameControllerAxis axis, int16_t value);
    void SetButton(SDL_GameControllerButton button, bool down);

    // The last rumble SDL sent to the device.
    uint16_t lowRumble = 0;
    uint16_t highRumble = 0;
    int rumbleCalls = 0;

private:
    static int SDLCALL Rumble(void* self, Uint16 low, Uint16 high);
    SDL_Joystick* joystick_ = nullptr;
    int deviceIndex_ = -1;
    SDL_JoystickID instance_ = -1;
};
