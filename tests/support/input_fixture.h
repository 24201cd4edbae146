// Feeds ApplyInputFrame from a fake keyboard and mouse, with the default
// preferences' bindings and every input state cleared.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "framework/core/prefs.h"
#include "framework/objects/input_internal.h"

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
