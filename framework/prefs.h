// The settings record gPrefs.
#pragma once
#include <cstdint>

// Interim: only the fields start-up reads, with their defaults, until the
// preferences file is built.
struct Prefs {
    uint8_t displayNum = 0;
    uint8_t antialiasingLevel = 0;
    uint8_t vsync = 1;
    uint8_t fullscreen = 1;
};

extern Prefs gPrefs;

void LoadPrefs();
void SavePrefs();
