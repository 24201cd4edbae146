// Key, mouse and need states, Alt+Return, bindings read from the prefs,
// analog values and steering, mouse smoothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/objects/player_status.h"
#include "support/fatal_condition.h"
#include "support/input_fixture.h"
#include "toolbox/core.h"

namespace {

// Checks each state against key down and key up. An ignored key stays ignored for as long as it is
// down and then goes straight to off, so its release is never reported either.
TEST(KeyStateTest, TransitionTable) {
    struct Case {
        uint8_t from;
        bool down;
        uint8_t to;
    };
    const Case cases[] = {
        {KEYSTATE_OFF, true, KEYSTATE_PRESSED},      {KEYSTATE_OFF, false, KEYSTATE_OFF},
        {KEYSTATE_RELEASED, true, KEYSTATE_PRESSED}, {KEYSTATE_RELEASED, false, KEYSTATE_OFF},
        {KEYSTATE_PRESSED, true, KEYSTATE_HELD},     {KEYSTATE_PRESSED, false, KEYSTATE_RELEASED},
        {KEYSTATE_HELD, true, KEYSTATE_HELD},        {KEYSTATE_HELD, false, KEYSTATE_RELEASED},
        {KEYSTATE_IGNORED, true, KEYSTATE_IGNORED},  {KEYSTATE_IGNORED, false, KEYSTATE_OFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextKeyState(c.from, c.down), c.to) << "from " << int(c.from) << " down " << c.down;
    }
    EXPECT_TRUE(IsKeyStateDown(KEYSTATE_HELD));
    EXPECT_TRUE(IsKeyStateDown(KEYSTATE_PRESSED));
    EXPECT_FALSE(IsKeyStateDown(KEYSTATE_RELEASED));
    // The key is physically down in this state, but it has to read as up to whoever asks.
    EXPECT_FALSE(IsKeyStateDown(KEYSTATE_IGNORED));
}

TEST_F(InputTest, KeyAndNeedFollowTheKeyboardFrameByFrame) {
    const KeyState expected[] = {KEYSTATE_PRESSED, KEYSTATE_HELD, KEYSTATE_RELEASED, KEYSTATE_OFF};
    const bool down[] = {true, true, false, false};
    for (int i = 0; i < 4; i++) {
        // The keys array plays the part of the keyboard, and each Frame() runs one update over it.
        // Space is bound to both needs below, which therefore follow it in step.
        keys[SDL_SCANCODE_SPACE] = down[i];
        Frame();
        EXPECT_EQ(GetScancodeState(SDL_SCANCODE_SPACE), expected[i]) << "frame " << i;
        EXPECT_EQ(GetNeedState(NEED_JUMP), expected[i]) << "frame " << i;
        EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), expected[i]) << "frame " << i;
    }
    // 512 is one past the last SDL scancode. Out-of-range numbers read as off and do not index the
    // state array.
    EXPECT_EQ(GetScancodeState(512), KEYSTATE_OFF);
    EXPECT_EQ(GetScancodeState(-1), KEYSTATE_OFF);
}

// A need is down while any of its keys is down. Changing from Left to A between two frames
// therefore leaves it held, with no release or second press, although the Left key itself is
// released.
TEST_F(InputTest, EitherOfTwoBoundKeysHoldsTheNeed) {
    keys[SDL_SCANCODE_LEFT] = 1;
    Frame();
    keys[SDL_SCANCODE_LEFT] = 0;
    keys[SDL_SCANCODE_A] = 1;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_LEFT), KEYSTATE_HELD);
    EXPECT_EQ(GetScancodeState(SDL_SCANCODE_LEFT), KEYSTATE_RELEASED);
}

TEST_F(InputTest, HeldKeyIsIgnoredUntilReleased) {
    keys[SDL_SCANCODE_SPACE] = 1;
    Frame();
    Frame();
    // The key is held at this point. From here it is ignored until it comes up, while the need
    // bound to it simply reads off.
    InvalidateAllInputs();
    for (int i = 0; i < 3; i++) {
        Frame();
        EXPECT_EQ(GetScancodeState(SDL_SCANCODE_SPACE), KEYSTATE_IGNORED);
        EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_OFF);
    }
    keys[SDL_SCANCODE_SPACE] = 0;
    Frame();
    EXPECT_EQ(GetScancodeState(SDL_SCANCODE_SPACE), KEYSTATE_OFF);
    keys[SDL_SCANCODE_SPACE] = 1;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_PRESSED);
}

bool gFakeScreenFaded = false;
// Takes the place of the game's own check, so a test can set the fade directly.
bool FakeScreenFaded() { return gFakeScreenFaded; }

// A Return pressed while the next screen is still faded belongs to no screen:
// the needs that pick or finish take it only after it was let go and pressed
// again; the arrows and the gameplay needs bound to the same keys are not
// held back.
TEST_F(InputTest, MenuPressesWhileTheScreenIsFadedWaitForTheirRelease) {
    // A global hook: it has to be cleared at the end of the test, or later tests would run with
    // it.
    gScreenPressesHeldBack = FakeScreenFaded;
    gFakeScreenFaded = true;
    keys[SDL_SCANCODE_RETURN] = 1;
    keys[SDL_SCANCODE_SPACE] = 1;
    keys[SDL_SCANCODE_ESCAPE] = 1;
    keys[SDL_SCANCODE_DOWN] = 1;
    Frame();
    // The hold is applied to needs, not to keys. Space is bound to both confirm and jump, and in
    // the same frame confirm is ignored while jump is pressed.
    for (int need : {NEED_UI_CONFIRM, NEED_TEXT_DONE, NEED_UI_BACK, NEED_UI_PAUSE})
        EXPECT_EQ(GetNeedState(need), KEYSTATE_IGNORED) << "need " << need;
    for (int need : {NEED_CAMERA_MODE, NEED_JUMP, NEED_UI_DOWN, NEED_DOWN})
        EXPECT_EQ(GetNeedState(need), KEYSTATE_PRESSED) << "need " << need;
    // Return and Space stay down, and both are bound to confirm.
    keys[SDL_SCANCODE_ESCAPE] = 0;
    keys[SDL_SCANCODE_DOWN] = 0;

    // Still down once the screen is shown: not a press of this screen.
    gFakeScreenFaded = false;
    for (int i = 0; i < 3; i++) {
        Frame();
        EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_IGNORED) << "frame " << i;
    }
    // Either key alone would keep confirm ignored, so both have to be let go before a new press
    // counts.
    keys[SDL_SCANCODE_RETURN] = 0;
    keys[SDL_SCANCODE_SPACE] = 0;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_OFF);
    keys[SDL_SCANCODE_RETURN] = 1;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_PRESSED);

    // A menu key already held when the fade starts keeps its state.
    gFakeScreenFaded = true;
    // Only presses that begin during the fade are held back. Confirm was pressed in the frame
    // before, so it goes on to held.
    Frame();
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_HELD);
    gScreenPressesHeldBack = nullptr;
}

TEST_F(InputTest, AltReturnTogglesFullscreenOnlyWithAltHeldBefore) {
    gPrefs.fullscreen = 0;
    // Both in the same frame: Alt is only pressed, no toggle, Return confirms.
    keys[SDL_SCANCODE_LALT] = 1;
    keys[SDL_SCANCODE_RETURN] = 1;
    Frame();
    EXPECT_EQ(gPrefs.fullscreen, 0);
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_PRESSED);

    // Only Return is let go. Alt stays down through this frame and becomes held, which the toggle
    // requires.
    keys[SDL_SCANCODE_RETURN] = 0;
    Frame();
    // Alt held from before, Return pressed now: toggles, and nothing confirms.
    keys[SDL_SCANCODE_RETURN] = 1;
    Frame();
    EXPECT_EQ(gPrefs.fullscreen, 1);
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_OFF);
    // The Return that toggled is marked as ignored, so it confirms nothing now or in later frames
    // while it stays down.
    EXPECT_EQ(GetScancodeState(SDL_SCANCODE_RETURN), KEYSTATE_IGNORED);
    Frame();
    EXPECT_EQ(GetNeedState(NEED_UI_CONFIRM), KEYSTATE_OFF);
    // Return is still down; a toggle repeated in every frame would have switched back to 0.
    EXPECT_EQ(gPrefs.fullscreen, 1);

    // The right Alt key works too.
    std::memset(keys, 0, sizeof(keys));
    // A frame with all keys up clears the ignored Return, which could not count as pressed again
    // otherwise.
    Frame();
    keys[SDL_SCANCODE_RALT] = 1;
    // Two frames are needed: right Alt is pressed in the first and held in the second.
    Frame();
    Frame();
    keys[SDL_SCANCODE_RETURN] = 1;
    Frame();
    EXPECT_EQ(gPrefs.fullscreen, 0);
}

TEST_F(InputTest, MouseButtonsAndWheelSlots) {
    // SDL_BUTTON makes a bit mask from a button number, so this presses buttons 1 and 5 together.
    mouseButtons = SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_X2);
    Frame();
    EXPECT_EQ(GetClickState(SDL_BUTTON_LEFT), KEYSTATE_PRESSED);
    EXPECT_EQ(GetClickState(SDL_BUTTON_X2), KEYSTATE_PRESSED);
    EXPECT_EQ(GetClickState(SDL_BUTTON_RIGHT), KEYSTATE_OFF);
    EXPECT_EQ(GetNeedState(NEED_KICK), KEYSTATE_PRESSED);        // left button
    EXPECT_EQ(GetNeedState(NEED_CAMERA_MODE), KEYSTATE_PRESSED); // button 5
    mouseButtons = 0;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_KICK), KEYSTATE_RELEASED);

    struct Case {
        int x, y, slot;
    };
    // Only the sign of the wheel movement counts: -2 and 3 give one press each, just as 1 does.
    const Case cases[] = {{0, 1, MOUSE_SLOT_WHEEL_UP},
                          {0, -2, MOUSE_SLOT_WHEEL_DOWN},
                          {-1, 0, MOUSE_SLOT_WHEEL_LEFT},
                          {3, 0, MOUSE_SLOT_WHEEL_RIGHT}};
    for (const Case& c : cases) {
        Frame(c.x, c.y);
        // All four wheel slots are looked at, so a movement that leaked into a second slot would
        // be seen.
        for (int slot = MOUSE_SLOT_WHEEL_LEFT; slot <= MOUSE_SLOT_WHEEL_DOWN; slot++) {
            EXPECT_EQ(GetClickState(slot), slot == c.slot ? KEYSTATE_PRESSED : KEYSTATE_OFF) << slot;
        }
        // The wheel has no release event. A slot is pressed in the frame of the notch, released in
        // the next and off after that, and these two empty frames also clear it for the next case.
        Frame();
        EXPECT_EQ(GetClickState(c.slot), KEYSTATE_RELEASED);
        Frame();
        EXPECT_EQ(GetClickState(c.slot), KEYSTATE_OFF);
    }
    EXPECT_EQ(GetClickState(31), KEYSTATE_OFF);
    EXPECT_EQ(GetClickState(-1), KEYSTATE_OFF);
}

// The same three states as with Frame(), but here UpdateInput takes the notch from SDL's real
// event queue, so the event subsystem has to be initialised first.
TEST_F(InputTest, WheelNotchThroughTheEventQueue) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    UpdateInput();
    EXPECT_EQ(GetClickState(MOUSE_SLOT_WHEEL_UP), KEYSTATE_PRESSED);
    UpdateInput();
    EXPECT_EQ(GetClickState(MOUSE_SLOT_WHEEL_UP), KEYSTATE_RELEASED);
    UpdateInput();
    EXPECT_EQ(GetClickState(MOUSE_SLOT_WHEEL_UP), KEYSTATE_OFF);

    SDL_Event text = {};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Zoe");
    SDL_PushEvent(&text);
    UpdateInput();
    EXPECT_STREQ(gTextInput, "Zoe");
    UpdateInput();
    // Typed text lasts for one frame only; the next update empties the buffer even if nothing new
    // was typed.
    EXPECT_STREQ(gTextInput, "");
    SDL_Quit();
}

TEST_F(InputTest, QuitEventShutsDown) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit leaves UpdateInput as an exception. It is caught here, so SDL_Quit below still
    // runs.
    EXPECT_THROW(UpdateInput(), Kestrix::QuitRequest);
    SDL_Quit();
}

void PushWindowEvent(uint8_t what) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

TEST_F(InputTest, AWindowThatLostTheFocusOrWasHiddenIsReportedOnceUnlessTheFocusCameBack) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> events;
        bool away;
    };
    // All events of a case arrive within one frame. Only regaining the focus cancels the report: a
    // window minimised and restored, or hidden and shown, in the same frame is still reported,
    // while moving it is not.
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},
        {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {"moved", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED}, false},
    };
    for (const Case& c : cases) {
        for (uint8_t what : c.events) PushWindowEvent(what);
        UpdateInput();
        EXPECT_EQ(TakeWindowWentAway(), c.away) << c.what;
        // Asking clears the flag, so a second question in the same frame gets no.
        EXPECT_FALSE(TakeWindowWentAway()) << c.what << ": taken once";
    }
    SDL_Quit();
}

TEST_F(InputTest, AHiddenWindowSleepsInTheNextFrameUntilItIsShownAndStillTakesEvents) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    UpdateInput();  // the frame that sees it still runs: the level pauses in it
    // Shown again only once the frame below has started waiting.
    std::atomic<bool> shown{false};
    // Plays the user from a second thread, because UpdateInput blocks the test's own thread while
    // the window is hidden. The lambda captures shown by reference, so the thread has to be joined
    // before the test ends.
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event wheel = {};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        SDL_PushEvent(&wheel);
        // Set before the restore event is pushed. If UpdateInput waited for that event, the flag
        // must be true when it returns; had it not waited, the 300 ms sleep leaves the flag false.
        shown = true;
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    UpdateInput();
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that had not been
    // joined, which ends the program.
    EXPECT_TRUE(shown) << "the frame did not wait for the window";
    EXPECT_EQ(GetClickState(MOUSE_SLOT_WHEEL_UP), KEYSTATE_PRESSED) << "an event during the wait was lost";
    player.join();

    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    // This update sees the window go and returns. The next one would wait, but finds the quit
    // already in the queue.
    UpdateInput();
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(UpdateInput(), Kestrix::QuitRequest) << "a quit while hidden quits";
    SDL_Quit();
}

TEST_F(InputTest, BindingsFromThePrefsAreValidatedBeforeUse) {
    KeyBinding& hostile = gPrefs.bindings[NEED_JUMP];
    // The first two keys, the mouse button and the gamepad entries lie outside their ranges or
    // have an unknown kind. Only the third key is usable, and it has to go on working beside them.
    hostile.key[0] = 0xFFFF;
    hostile.key[1] = 512;
    hostile.key[2] = SDL_SCANCODE_J;
    hostile.mouseButton = 255;
    hostile.gamepad[0] = {9, 200};
    hostile.gamepad[1] = {kInputTypeButton, 250};
    hostile.gamepad[2] = {kInputTypeAxisMinus, 250};
    gPrefs.bindings[NEED_KICK].mouseButton = 31;
    // With every mouse button and nearly every key down, a bad number that reached any state array
    // would most likely read as pressed. Only the valid keys that could set these two needs are
    // left up.
    mouseButtons = 0xFFFFFFFF;
    std::memset(keys, 1, sizeof(keys));
    keys[SDL_SCANCODE_J] = 0;
    keys[SDL_SCANCODE_LCTRL] = 0;
    keys[SDL_SCANCODE_RCTRL] = 0;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_OFF);
    // Button 31 has its bit set in the mask above but is beyond the known mouse slots, so it must
    // not kick.
    EXPECT_EQ(GetNeedState(NEED_KICK), KEYSTATE_OFF);
    keys[SDL_SCANCODE_J] = 1;
    Frame();
    EXPECT_EQ(GetNeedState(NEED_JUMP), KEYSTATE_PRESSED);
}

TEST_F(InputTest, CheatKeysNeedEveryKeyHeld) {
    keys[SDL_SCANCODE_B] = keys[SDL_SCANCODE_U] = keys[SDL_SCANCODE_G] = 1;
    Frame();
    // All three keys have to be held, so the first frame, in which they are just pressed, does not
    // count. AreKeysDown in the next test is less strict and accepts a pressed key.
    EXPECT_FALSE(AreCheatKeysDown());  // only pressed so far
    Frame();
    EXPECT_TRUE(AreCheatKeysDown());
    keys[SDL_SCANCODE_U] = 0;
    Frame();
    EXPECT_FALSE(AreCheatKeysDown());
}

TEST_F(InputTest, DebugCombinationsCountPressedAndHeldKeys) {
    EXPECT_FALSE(AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12));
    keys[SDL_SCANCODE_F11] = 1;
    Frame();
    EXPECT_FALSE(AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12));
    keys[SDL_SCANCODE_F12] = 1;
    Frame();  // F11 held, F12 just pressed
    EXPECT_TRUE(AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12));
    keys[SDL_SCANCODE_F11] = 0;
    Frame();
    EXPECT_FALSE(AreKeysDown(SDL_SCANCODE_F11, SDL_SCANCODE_F12));
}

TEST_F(InputTest, KeyboardSteeringIsFullAndDiagonal) {
    keys[SDL_SCANCODE_RIGHT] = 1;
    Frame();
    EXPECT_FLOAT_EQ(gPlayerStatus.steeringX, 1);
    EXPECT_NEAR(gPlayerStatus.steeringZ, 0, 1e-6);
    EXPECT_EQ(gPlayerStatus.steeringByMouse, 0);
    keys[SDL_SCANCODE_UP] = 1;
    Frame();
    // Two directions at once are scaled to length 1, about 0.707 each, so a diagonal is no faster
    // than a straight line. Up is negative z.
    EXPECT_NEAR(gPlayerStatus.steeringX, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(gPlayerStatus.steeringZ, -std::sqrt(0.5f), 1e-5);
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_RIGHT, false), 1);
    // The raw axis is not scaled, so it stays at 1 while the steering vector is shortened. The
    // first need of an axis counts as negative and the second as positive.
    EXPECT_FLOAT_EQ(GetAnalogAxis(NEED_LEFT, NEED_RIGHT), 1);
    EXPECT_FLOAT_EQ(GetAnalogAxis(NEED_UP, NEED_DOWN), -1);
    EXPECT_FLOAT_EQ(GetAnalogValue(NEED_DOWN, false), 0);
}

TEST_F(InputTest, MouseMotionSteersAndSmooths) {
    gPrefs.mouseControl = 1;
    gPrefs.mouseSensitivity = 4;
    uint32_t now = 100000;
    MouseSmoothing_AddSnapshot(now - 12, 50, 50);  // too old: dropped
    MouseSmoothing_AddSnapshot(now - 10, 4, 0);
    MouseSmoothing_AddSnapshot(now - 3, 6, 0);
    // A snapshot exactly 10 ticks old is kept and one of 12 is dropped. The sums shrink with it,
    // which leaves 4 + 6 = 10 for x and nothing of the 50s.
    MouseSmoothing_DropOlderThan(now);
    EXPECT_EQ(gMouseSmoothing.ringLength, 2);
    EXPECT_EQ(gMouseSmoothing.dxAccu, 10);
    Frame();
    EXPECT_NEAR(gPlayerStatus.steeringX, 0.15f, 1e-5);
    EXPECT_EQ(gPlayerStatus.steeringByMouse, 1);
    float dx, dy;
    GetMouseDelta(&dx, &dy);
    // The product comes to 10 for the accumulated 10.
    EXPECT_NEAR(dx, 10 * 5 * 0.125f * 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(dy, 0);

    // Keyboard steering wins over a weaker mouse; without mouse control the
    // mouse does not steer.
    keys[SDL_SCANCODE_RIGHT] = 1;
    Frame();
    EXPECT_FLOAT_EQ(gPlayerStatus.steeringX, 1);
    gPrefs.mouseControl = 0;
    keys[SDL_SCANCODE_RIGHT] = 0;
    Frame();
    EXPECT_FLOAT_EQ(gPlayerStatus.steeringX, 0);

    // Now both remaining snapshots are too old. The sums have to return to exactly 0 with the ring
    // empty, which is the rule GetMouseDelta insists on.
    MouseSmoothing_DropOlderThan(now + 100);
    EXPECT_EQ(gMouseSmoothing.ringLength, 0);
    EXPECT_EQ(gMouseSmoothing.dxAccu, 0);
}

// Six of the 70 snapshots no longer fit. Their movement has to be taken out of the sums as they
// are overwritten, so the totals are 64 and -64 rather than 70 and -70.
TEST_F(InputTest, SmoothingRingKeepsTheLast64) {
    for (int i = 0; i < 70; i++) MouseSmoothing_AddSnapshot(5000, 1, -1);
    EXPECT_EQ(gMouseSmoothing.ringLength, 64);
    EXPECT_EQ(gMouseSmoothing.dxAccu, 64);
    EXPECT_EQ(gMouseSmoothing.dyAccu, -64);
}

TEST_F(InputTest, BrokenSmoothingInvariantIsFatal) {
    // A sum without any snapshot behind it cannot come from normal use, so reading the delta stops
    // the program.
    gMouseSmoothing.dxAccu = 3;
    float dx, dy;
    EXPECT_FATAL_CONDITION(GetMouseDelta(&dx, &dy),
                           "state->ringLength != 0 || (state->dxAccu == 0 && state->dyAccu == 0)");
}

TEST_F(InputTest, BadNeedNumbersAreFatal) {
    EXPECT_FATAL_CONDITION(GetNeedState(-1), "needID >= 0");
    // The count itself is the first number out of range. Unlike an unknown scancode, which just
    // reads as off, a wrong need number is fatal.
    EXPECT_FATAL_CONDITION(GetNeedState(NUM_CONTROL_NEEDS), "needID < NUM_CONTROL_NEEDS");
    EXPECT_FATAL_CONDITION(GetAnalogValue(31, true), "needID < NUM_CONTROL_NEEDS");
    EXPECT_FATAL_CONDITION(SetSystemCursor(SDL_NUM_SYSTEM_CURSORS), "sdlSystemCursor < SDL_NUM_SYSTEM_CURSORS");
}

// Samples entries of the default table from each kind of input: keys, a mouse button, gamepad
// buttons and both axis directions. The padding is checked in every entry.
TEST(DefaultBindingsTest, SpotChecks) {
    EXPECT_EQ(kDefaultKeyBindings[NEED_JUMP].key[0], SDL_SCANCODE_SPACE);
    EXPECT_EQ(kDefaultKeyBindings[NEED_JUMP].mouseButton, 3);
    EXPECT_EQ(kDefaultKeyBindings[NEED_UI_CONFIRM].key[2], SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(kDefaultKeyBindings[NEED_UI_BACK].gamepad[1].id, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(kDefaultKeyBindings[NEED_TEXT_CURSOR_RIGHT].gamepad[3].kind, kInputTypeAxisPlus);
    EXPECT_EQ(kDefaultKeyBindings[NEED_TEXT_PREV_CHAR].gamepad[1].kind, kInputTypeAxisMinus);
    EXPECT_EQ(kDefaultKeyBindings[NEED_CAMERA_STICK_LEFT].gamepad[0].id, SDL_CONTROLLER_AXIS_RIGHTX);
    for (const KeyBinding& b : kDefaultKeyBindings) EXPECT_EQ(b.padding, 0);
}

}  // namespace
