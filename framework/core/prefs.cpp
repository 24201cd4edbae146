#include "framework/core/prefs.h"

#include <SDL.h>

#include <cstring>

#include "framework/core/alerts.h"
#include "framework/core/damaged_file.h"
#include "framework/core/localized_strings.h"
#include "framework/core/prefs_folder.h"
#include "toolbox/errors.h"

Prefs gPrefs;

namespace {

constexpr const char* kPrefsPath = ":Bramblet2:Preferences4";
constexpr int kNumKeyScancodes = 512;
constexpr int kMaxMouseSlot = 30;
// Only the first two key and controller slots of a remappable need are the
// user's; the rest always come from the defaults.
constexpr int kUserSlots = 2;

// A byte read from disk outside [0, max] takes the default instead.
void Bound(uint8_t& field, uint8_t max, uint8_t fallback) {
    if (field > max) field = fallback;
}

bool GamepadBindingIsValid(const GamepadBinding& g) {
    switch (g.kind) {
        case kInputTypeUnbound: return true;
        case kInputTypeButton: return g.id < SDL_CONTROLLER_BUTTON_MAX;
        case kInputTypeAxisPlus:
        case kInputTypeAxisMinus: return g.id < SDL_CONTROLLER_AXIS_MAX;
        default: return false;
    }
}

void CheckLoadedBindings(Prefs& prefs) {
    for (int need = 0; need < NUM_CONTROL_NEEDS; need++) {
        KeyBinding& b = prefs.bindings[need];
        const KeyBinding& d = kDefaultKeyBindings[need];
        if (need >= NUM_REMAPPABLE_NEEDS) {
            b = d;
            continue;
        }
        for (int slot = 0; slot < KEYBINDING_MAX_KEYS; slot++) {
            if (slot >= kUserSlots || b.key[slot] >= kNumKeyScancodes) b.key[slot] = d.key[slot];
        }
        for (int slot = 0; slot < KEYBINDING_MAX_GAMEPAD; slot++) {
            if (slot >= kUserSlots || !GamepadBindingIsValid(b.gamepad[slot])) b.gamepad[slot] = d.gamepad[slot];
        }
        if (b.mouseButton > kMaxMouseSlot) b.mouseButton = d.mouseButton;
        b.padding = 0;
    }
}

void CheckLoadedSettings(Prefs& prefs) {
    const Prefs defaults;
    if (prefs.language >= NUM_LANGUAGES) prefs.language = uint8_t(GetDefaultLanguage());
    Bound(prefs.holdBackEnemies, 1, defaults.holdBackEnemies);
    Bound(prefs.anaglyph, 2, defaults.anaglyph);
    Bound(prefs.music, 1, defaults.music);
    Bound(prefs.buddyBuzz, 1, defaults.buddyBuzz);
    Bound(prefs.antialiasingLevel, 3, defaults.antialiasingLevel);
    Bound(prefs.vsync, 1, defaults.vsync);
    Bound(prefs.fullscreen, 1, defaults.fullscreen);
    Bound(prefs.hudInLogicalArea, 1, defaults.hudInLogicalArea);
    Bound(prefs.mouseControl, 1, defaults.mouseControl);
    Bound(prefs.mouseSensitivity, 7, defaults.mouseSensitivity);
    Bound(prefs.rumble, 3, defaults.rumble);
    prefs.padding = 0;
}

}  // namespace

void SetDefaultPrefs() {
    gPrefs = Prefs();
    int language = GetDefaultLanguage();
    gPrefs.language = uint8_t(language >= 0 && language < NUM_LANGUAGES ? language : LANGUAGE_ENGLISH);
    std::memcpy(gPrefs.bindings, kDefaultKeyBindings, sizeof(gPrefs.bindings));
}

OSErr LoadPrefs() {
    OSErr err = LocatePrefsFolder(false);
    if (err != noErr) {
        SetDefaultPrefs();
        return err;
    }
    // One byte more than the record, so that a longer file shows.
    uint8_t bytes[sizeof(Prefs) + 1];
    int32_t count = 0;
    err = ReadPrefsFolderFile(kPrefsPath, bytes, sizeof(bytes), &count);
    if (err == eofErr && count == int32_t(sizeof(Prefs))) err = noErr;
    if (err != noErr && err != eofErr) {
        // Only a missing file is no loss; any other is kept for the player.
        if (err != fnfErr) SetAsideUnreadableFile(kPrefsPath, err, "The settings", "the default settings are used");
        SetDefaultPrefs();
        return err;
    }
    Prefs loaded;
    std::memcpy(&loaded, bytes, sizeof(loaded));
    if (count != int32_t(sizeof(loaded)) || loaded.version != PREFS_VERSION) {
        SetAsideDamagedFile(kPrefsPath, "The settings", "the default settings are used");
        SetDefaultPrefs();
        return err;
    }
    CheckLoadedSettings(loaded);
    CheckLoadedBindings(loaded);
    gPrefs = loaded;
    return noErr;
}

namespace {

OSErr WritePrefs(bool* located) {
    OSErr err = LocatePrefsFolder(true, located);
    if (err != noErr) return err;
    return WritePrefsFolderFile(kPrefsPath, &gPrefs, sizeof(gPrefs), FourCC("Pref"), nullptr);
}

}  // namespace

OSErr SavePrefs() {
    return WritePrefs(nullptr);
}

void SavePrefsOrAlert() {
    bool located = false;
    const OSErr err = WritePrefs(&located);
    // A missing preferences folder has already had its own warning, and a
    // file that is kept as it is was reported when it was read.
    if (err != noErr && err != fLckdErr && located) {
        ShowAlert("Couldn't save the settings: %s.", DescribePrefsFileFailure(kPrefsPath, err).c_str());
    }
}
