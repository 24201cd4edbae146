// The splash runs its eight seconds on a fixed frame clock and frees what it
// made; a skip press ends it in the frame it comes, but only once the fade-in
// is over.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/objects/input_internal.h"
#include "framework/objects.h"
#include "frontend/overlay/fades.h"
#include "frontend/screens/splash_screen.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"

namespace {

uint64_t gFakeMicros = 0;
constexpr uint32_t kFrameMicros = 20000;
uint64_t FakeClock() { return gFakeMicros += kFrameMicros; }
void FakeSleep(uint32_t) {}

class SplashScreen : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
    }
    void TearDown() override {
        SetFrameClock(nullptr, nullptr);
        EndMenuTestWorld();
        GLTest::TearDown();
    }
    static void Sample(bool confirm) {
        uint8_t keys[SDL_NUM_SCANCODES] = {};
        keys[SDL_SCANCODE_RETURN] = confirm;
        ApplyInputFrame({keys, SDL_NUM_SCANCODES, 0, 0, 0});
    }
};

TEST_F(SplashScreen, RunsEightSecondsThenFreesItsObjectsAndSprites) {
    SetFrameClock(FakeClock, FakeSleep);
    gFakeMicros = 0;
    DoSplashScreen();
    const double seconds = double(gFakeMicros) / 1e6;
    EXPECT_GE(seconds, SPLASH_SCREEN_SECONDS);
    EXPECT_LT(seconds, SPLASH_SCREEN_SECONDS + 0.6) << "the time and the fade-out, no more";
    EXPECT_EQ(gFirstNodePtr, nullptr);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 0);
    EXPECT_EQ(gFadeLevel, 0.0f);
}

TEST_F(SplashScreen, EndTestSkipsBeforeCountingAndWaitsForTheFade) {
    gSecondsPerFrame = 0.5f;
    struct Case {
        float fade;
        bool confirm;
        float secondsBefore;
        bool over;
        float secondsAfter;
    };
    const Case cases[] = {
        {1, false, 8, false, 7.5f},   // counts down
        {1, false, 0.5f, true, 0},    // runs out exactly at 0
        {1, true, 8, true, 8},        // skipped before the count
        {0.5f, true, 8, false, 7.5f}, // a press during the fade-in does not skip
    };
    for (const Case& c : cases) {
        ClearInputStates();
        Sample(false);
        Sample(c.confirm);
        gFadeLevel = c.fade;
        float left = c.secondsBefore;
        EXPECT_EQ(SplashScreenIsOver(&left), c.over) << c.fade << " " << c.confirm << " " << c.secondsBefore;
        EXPECT_FLOAT_EQ(left, c.secondsAfter);
    }
}

}  // namespace
