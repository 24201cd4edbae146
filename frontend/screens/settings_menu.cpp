/*
 * Wraps the settings menu with a snapshot of the preferences, so saving and the restart notices
 * depend on the net change.
 */
#include "frontend/screens/settings_menu.h"

#include <cstring>

#include "framework/core/prefs.h"
#include "frontend/menu/menu.h"
#include "frontend/screens/menu_tables.h"

void DoSettingsMenu(void (*updateHook)(), void (*drawHook)()) {
    const Prefs before = gPrefs;
    RunMenu(gSettingsMenuTree, nullptr, updateHook, drawHook);

    // A setting changed and then put back compares equal, so nothing is written.
    if (std::memcmp(&before, &gPrefs, sizeof(Prefs)) != 0) SavePrefsOrAlert();

    // Both take effect only after a restart; say so, antialiasing first.
    if (before.antialiasingLevel != gPrefs.antialiasingLevel) {
        RunMenu(gAntialiasingWarningMenuTree, nullptr, updateHook, drawHook);
    }
    if (before.anaglyph != gPrefs.anaglyph) RunMenu(gAnaglyphWarningMenuTree, nullptr, updateHook, drawHook);
}
