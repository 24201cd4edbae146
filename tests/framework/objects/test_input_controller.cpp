// The game controller through an SDL virtual joystick: hot-plug, removal,
// rumble, needs from sticks and buttons, analog values and stick steering.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/objects/player_status.h"
#include "support/alert_log.h"
#include "support/virtual_controller.h"

namespace {

// Drives the input code with a simulated pad: a test changes the virtual device, runs UpdateInput
// for one frame, then reads need states, analog values, steering or the global gController. A
// second UpdateInput with nothing changed turns PRESSED into HELD, so the number of calls between
// steps matters. Prefs and input states are global and are reset in SetUp. Two tests go around
// this path, one with a hand-made input sample and one with a raw SDL joystick.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SetDefaultPrefs();
        ClearInputStates();
    }
    void TearDown() override {
        // Input is shut down while the pad still exists, and the pad goes before SDL_Quit, so SDL
        // calls made on its way out still find the joystick subsystem running.
        ShutdownInput();
        pad.reset();
        SDL_Quit();
    }

    // Plugs in a pad and lets UpdateInput see the device-added event.
    void PlugIn(bool rumble = true) {
        pad = std::make_unique<VirtualController>(rumble);
        UpdateInput();
    }

    // Sets a stick from a direction and a deflection of 0..1.
    void Stick(float degrees, float deflection) {
        float a = degrees * 3.14159265f / 180.0f;
        // SDL's Y axis grows downwards, so 90 degrees means down. Scaling by 32767 keeps a full
        // push within int16_t: Stick(45, 1) writes 23170 to both axes.
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, int16_t(std::lround(std::cos(a) * deflection * 32767)));
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, int16_t(std::lround(std::sin(a) * deflection * 32767)));
    }

    std::unique_ptr<VirtualController> pad;
};

TEST_F(ControllerTest, HotPlugOpensAndRemovalFallsBackToKeyboard) {
    EXPECT_EQ(GetOpenController(), nullptr);
    PlugIn();
    ASSERT_NE(GetOpenController(), nullptr);
    EXPECT_EQ(gController.joystickInstance, pad->instanceID());
    EXPECT_EQ(gController.hasRumble, 1);

    pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_PRESSED);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_HELD);

    pad->Detach();
    UpdateInput();
    EXPECT_EQ(GetOpenController(), nullptr);
    EXPECT_EQ(gController.joystickInstance, -1);
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_OFF);
    UpdateInput();  // keeps running on the keyboard
}

TEST_F(ControllerTest, RemovalSwitchesToAnotherPad) {
    PlugIn();
    VirtualController second(false, "Second Pad");
    UpdateInput();
    EXPECT_EQ(gController.joystickInstance, pad->instanceID()) << "only one controller is open";
    pad->Detach();
    UpdateInput();
    ASSERT_NE(GetOpenController(), nullptr);
    EXPECT_EQ(gController.joystickInstance, second.instanceID());
    EXPECT_EQ(gController.hasRumble, 0);
    // The local second pad is destroyed before TearDown runs, so input is shut down here first.
    // TearDown then calls ShutdownInput again, which has to cope with that.
    ShutdownInput();
}

TEST_F(ControllerTest, OpeningIsIdempotentAndSilentWithoutPads) {
    EXPECT_EQ(TryOpenControllerSilently(), nullptr);
    // Built without PlugIn, whose UpdateInput would open the pad before the explicit call below
    // could.
    pad = std::make_unique<VirtualController>();
    SDL_GameController* opened = TryOpenControllerSilently();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(TryOpenControllerAt(pad->deviceIndex()), opened);
    EXPECT_EQ(GetOpenController(), opened);
}

TEST_F(ControllerTest, RumbleFollowsTheSetting) {
    PlugIn();
    struct Case {
        uint8_t setting;
        uint16_t low, high;
    };
    // Settings 3, 2 and 1 scale the strength by 1, 0.66 and 0.33: setting 2 gives 0.66 * 65535 =
    // 43253 for low and, at strength 0.5, 21626 for high. An out-of-range 9 acts like 3.
    const Case cases[] = {{3, 65535, 32767}, {2, 43253, 21626}, {1, 21626, 10813}, {9, 65535, 32767}};
    for (const Case& c : cases) {
        gPrefs.rumble = c.setting;
        RumbleController(1.0f, 0.5f, 100);
        EXPECT_EQ(pad->lowRumble, c.low) << int(c.setting);
        EXPECT_NEAR(pad->highRumble, c.high, 1) << int(c.setting);
    }
    // At setting 0 no call may reach the device, not even one of zero strength, so calls are
    // counted.
    int calls = pad->rumbleCalls;
    gPrefs.rumble = 0;
    RumbleController(1, 1, 100);
    EXPECT_EQ(pad->rumbleCalls, calls);
}

TEST_F(ControllerTest, PadWithoutRumbleIsLeftAlone) {
    PlugIn(false);
    EXPECT_EQ(gController.hasRumble, 0);
    RumbleController(1, 1, 100);
    EXPECT_EQ(pad->rumbleCalls, 0);
}

TEST_F(ControllerTest, AnalogThresholdsAndDeadZones) {
    PlugIn();
    // 0.3 lies just under the 0.33 dead zone, so the value reads 0 with the second argument false
    // and the raw 0.3 with it true.
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -int16_t(0.3f * 32768));
    UpdateInput();
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_LEFT, false), 0);
    EXPECT_NEAR(GetAnalogValue(NEED_LEFT, true), 0.3f, 1e-3);
    EXPECT_EQ(GetNeedState(NEED_LEFT), KEYSTATE_OFF);
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_RIGHT, true), 0);

    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    UpdateInput();
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_LEFT, false), 1);
    EXPECT_EQ(GetNeedState(NEED_LEFT), KEYSTATE_PRESSED);
    EXPECT_FLOAT_EQ(GetAnalogAxis(NEED_LEFT, NEED_RIGHT), -1);

    // A menu need has the wider dead zone: half a push leaves it up.
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_RIGHT), KEYSTATE_PRESSED);
    EXPECT_EQ(GetNeedState(NEED_UI_RIGHT), KEYSTATE_OFF);
    // The travel past the dead zone is stretched over 0 to 1, so half a push reads 0.17 / 0.67,
    // about 0.254.
    EXPECT_NEAR(GetAnalogValue(NEED_RIGHT, false), (0.5f - 0.33f) / 0.67f, 1e-3);
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_UI_RIGHT, false), 0);

    // Buttons give states but no analog value.
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_UP), KEYSTATE_PRESSED);
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_UP, false), 0);
}

TEST_F(ControllerTest, StickSteeringSnapsAndDpadDoesNotSteer) {
    PlugIn();
    struct Case {
        float degrees, deflection, x, z;
    };
    // The directions up to 8 degrees off an axis snap onto it, while 45 degrees keeps both parts
    // at about 0.707. A deflection of 0.665 steers by (0.665 - 0.33) / 0.67 = 0.5.
    const Case cases[] = {
        {8, 1, 1, 0},                         // snapped onto +x
        {-8, 1, 1, 0},
        {98, 1, 0, 1},                        // snapped onto +z (down)
        {172, 1, -1, 0},                      // snapped onto -x
        {-92, 1, 0, -1},
        {45, 1, std::sqrt(0.5f), std::sqrt(0.5f)},
        {30, 0.2f, 0, 0},                     // inside the dead zone
        {0, 0.665f, 0.5f, 0},                 // half way through the range
    };
    for (const Case& c : cases) {
        Stick(c.degrees, c.deflection);
        UpdateInput();
        EXPECT_NEAR(gPlayerStatus.steeringX, c.x, 0.01f) << c.degrees << " deg";
        EXPECT_NEAR(gPlayerStatus.steeringZ, c.z, 0.01f) << c.degrees << " deg";
    }
    Stick(0, 0);
    UpdateInput();
    pad->SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    UpdateInput();
    EXPECT_EQ(GetNeedState(NEED_RIGHT), KEYSTATE_PRESSED);
    EXPECT_FLOAT_EQ(gPlayerStatus.steeringX, 0);
    EXPECT_FLOAT_EQ(gPlayerStatus.steeringZ, 0);
}

TEST_F(ControllerTest, ControllerStateOverridesKeyboardOnlyWhenActive) {
    PlugIn();
    InputFrameSample sample = {};
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    keys[SDL_SCANCODE_SPACE] = 1;
    sample.keyboard = keys;
    sample.numKeys = SDL_NUM_SCANCODES;
    ApplyInputFrame(sample);
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_PRESSED);  // the pad is idle
    InvalidateAllInputs();
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
    // UpdateInput isn't used here, so the new button state has to be fetched from SDL by hand.
    // Space is still down in the sample, yet the combined need must report the pad's IGNORED.
    SDL_GameControllerUpdate();
    ApplyInputFrame(sample);
    EXPECT_EQ(gController.needStates[NEED_JUMP], KEYSTATE_IGNORED);
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_IGNORED);
}

}  // namespace

namespace {

TEST_F(ControllerTest, UnsupportedJoystickLeavesTheKeyboard) {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 2;
    desc.nbuttons = 1;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0);
    ASSERT_FALSE(SDL_IsGameController(device));
    AlertLog alerts;  // the warning, in place of its box
    EXPECT_EQ(TryOpenController(true), nullptr);
    EXPECT_EQ(TryOpenControllerAt(device), nullptr);
    UpdateInput();
    EXPECT_EQ(GetOpenController(), nullptr);
    // Two open attempts and an UpdateInput give one warning in total. The size is asserted because
    // the next check indexes the first entry.
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_NE(alerts.alerts()[0].find("does not support your controller yet (\"Virtual Flight Stick\")"),
              std::string::npos)
        << alerts.alerts()[0];
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
