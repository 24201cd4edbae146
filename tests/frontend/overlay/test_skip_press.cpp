// A skip counts only on a fresh press over a fully faded-in screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "framework/core/prefs.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "frontend/overlay/fades.h"

namespace {

// Feeds ApplyInputFrame from a fake keyboard and mouse.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaultPrefs();
        ClearInputStates();
        std::memset(keys, 0, sizeof(keys));
    }

    void Frame(int wheelX = 0, int wheelY = 0) {
        InputFrameSample sample = {keys, SDL_NUM_SCANCODES, mouseButtons, wheelX, wheelY};
        ApplyInputFrame(sample);
    }

    uint8_t keys[SDL_NUM_SCANCODES];
    uint32_t mouseButtons = 0;
};

TEST_F(InputTest, SkipNeedsAFullFadeAndAFreshPress) {
    keys[SDL_SCANCODE_ESCAPE] = 1;
    gFadeLevel = 0.5f;
    Frame();
    EXPECT_FALSE(IsSkipPressed());
    gFadeLevel = 1;
    EXPECT_TRUE(IsSkipPressed());
    Frame();
    EXPECT_FALSE(IsSkipPressed());  // held, not pressed
    keys[SDL_SCANCODE_ESCAPE] = 0;
    Frame();
    mouseButtons = SDL_BUTTON(SDL_BUTTON_LEFT);
    Frame();
    EXPECT_TRUE(IsSkipPressed());
}

}  // namespace
