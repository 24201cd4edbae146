/*
 * Resets the settings record to its defaults, then fills in the bindings that the reset empties.
 */
#include "framework/prefs.h"

#include <cstring>

Prefs gPrefs;

void LoadPrefs() {
    gPrefs = Prefs();
    std::memcpy(gPrefs.bindings, kDefaultKeyBindings, sizeof(gPrefs.bindings));
}

void SavePrefs() {
}
