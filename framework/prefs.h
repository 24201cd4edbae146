// The settings record gPrefs.
#pragma once
#include <cstdint>

#include "framework/keybinding.h"

// Interim: only the fields start-up, input and sound read, with their
// defaults, until the preferences file is built.
struct Prefs {
    uint8_t language = 0;
    uint8_t music = 1;
    uint8_t displayNum = 0;
    uint8_t antialiasingLevel = 0;
    uint8_t vsync = 1;
    uint8_t fullscreen = 1;
    uint8_t mouseControl = 1;
    uint8_t mouseSensitivity = 4;
    uint8_t rumble = 3;
    KeyBinding bindings[NUM_CONTROL_NEEDS] = {};
};

extern Prefs gPrefs;

void LoadPrefs();
void SavePrefs();
