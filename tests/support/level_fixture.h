// A level of the generated Data folder under the test X server: the managers
// the game starts before a level, a fixed frame time instead of the clock,
// fatal alerts failing the test, and level frame hooks that are put back
// when the test ends.
#pragma once
#include <cstdint>

#include "framework/core/level_state.h"
#include "framework/core/prefs.h"
#include "support/fatal_capture.h"
#include "support/gl_fixture.h"

class VirtualController;

class GeneratedLevelTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every frame lasts `micros`; `onClock`, when given, runs at each reading
    // of the clock, which is once a frame.
    static void SetFixedFrameTime(uint32_t micros, void (*onClock)() = nullptr);
    // Sets up a terrain level as a run of levels does (the balsa plane's
    // propeller plays at once, so its sound bank comes first).
    static void StartLevel(int level);
    // Replaces a level's frame hook for the rest of the test.
    void HookLevel(int level, void (*hook)());
private:
    FatalAlertCapture fatalAsFailure_;
};

// A level played through a virtual pad: the controller subsystem listening
// without focus, the game's routines and default bindings, 1/60 s frames.
// The player's preferences are put back afterwards.
class PadLevelTest : public GeneratedLevelTest {
protected:
    void SetUp() override;
    void TearDown() override;
private:
    Prefs savedPrefs_;
};

// Holds the pad's left stick so that the hero is pushed toward the world
// direction (dx, dz), all the way or partly: the game turns the stick by the
// camera's heading. No push when the direction is nil.
void SteerToward(VirtualController* pad, float dx, float dz, float push = 1);

// The level's own frame hook, for a test hook that plays the level as it is.
void RunOwnLevelHook(int level);
