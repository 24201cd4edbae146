// A skip counts only on a fresh press over a fully faded-in screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "framework/core/prefs.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "frontend/overlay/fades.h"
#include "support/input_fixture.h"

namespace {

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
