// The settings record gPrefs, stored in ":Bramblet2:Preferences4" exactly as
// it lies in memory (576 bytes, host byte order).
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/core/keybinding.h"
#include "toolbox/types.h"

constexpr uint32_t PREFS_VERSION = 0xA0E2;

struct Prefs {
    uint32_t version = PREFS_VERSION;
    uint8_t language = 0;           // 0-6: en, fr, de, es, it, sv, nl
    uint8_t holdBackEnemies = 0;
    uint8_t anaglyph = 0;           // 0 off, 1-2
    uint8_t music = 1;
    uint8_t buddyBuzz = 1;
    uint8_t displayNum = 0;
    uint8_t antialiasingLevel = 0;  // 0-3
    uint8_t vsync = 1;
    uint8_t fullscreen = 1;
    uint8_t hudInLogicalArea = 0;
    uint8_t mouseControl = 1;
    uint8_t mouseSensitivity = 4;   // 0-7
    uint8_t rumble = 3;             // 0 off to 3
    uint8_t padding = 0;
    KeyBinding bindings[NUM_CONTROL_NEEDS] = {};
};
static_assert(sizeof(Prefs) == 576, "the preferences file holds the record as it lies in memory");
static_assert(offsetof(Prefs, language) == 4 && offsetof(Prefs, rumble) == 16 && offsetof(Prefs, bindings) == 18,
              "preferences field offsets");

extern Prefs gPrefs;

void SetDefaultPrefs();
// gPrefs is valid afterwards in every case: a missing file gives the defaults;
// an unreadable, short, long or other-version one gives the defaults and is
// moved aside with a word to the player (damaged_file.h); a setting out of its
// range takes its default.
OSErr LoadPrefs();
// Replaces the file in one step; a failure leaves the old file as it was.
OSErr SavePrefs();
// SavePrefs for the settings menu and shut-down: a failure is shown to the
// player and logged with the file's path and the reason, so settings are
// never lost without a word.
void SavePrefsOrAlert();
