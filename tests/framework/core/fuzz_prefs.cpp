// Hostile preferences files: whatever the bytes, loading must leave a record
// whose every setting and binding lies in its range, and a file it refuses
// must be kept aside byte for byte.
#include <SDL.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/temp_folder.h"
#include "writers/bytes.h"

namespace {

bool BindingValid(const KeyBinding& b) {
    for (int slot = 0; slot < KEYBINDING_MAX_KEYS; slot++) {
        if (b.key[slot] >= 512) return false;
    }
    for (int slot = 0; slot < KEYBINDING_MAX_GAMEPAD; slot++) {
        const GamepadBinding& g = b.gamepad[slot];
        const bool ok = g.kind == kInputTypeUnbound || (g.kind == kInputTypeButton && g.id < SDL_CONTROLLER_BUTTON_MAX) ||
                        ((g.kind == kInputTypeAxisPlus || g.kind == kInputTypeAxisMinus) && g.id < SDL_CONTROLLER_AXIS_MAX);
        if (!ok) return false;
    }
    return b.mouseButton <= 30 && b.padding == 0;
}

bool RecordValid(const Prefs& p) {
    if (p.version != PREFS_VERSION || p.language >= NUM_LANGUAGES) return false;
    if (p.holdBackEnemies > 1 || p.anaglyph > 2 || p.music > 1 || p.buddyBuzz > 1 || p.antialiasingLevel > 3 ||
        p.vsync > 1 || p.fullscreen > 1 || p.hudInLogicalArea > 1 || p.mouseControl > 1 || p.mouseSensitivity > 7 ||
        p.rumble > 3 || p.padding != 0) {
        return false;
    }
    for (int need = 0; need < NUM_CONTROL_NEEDS; need++) {
        if (!BindingValid(p.bindings[need])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        setenv("XDG_CONFIG_HOME", (ScratchFolder() / "config").c_str(), 1);
        return (ScratchFolder() / "config" / "Bramblet2" / "Preferences4").string();
    }();
    static AlertLog alerts;  // takes the alerts in place of their boxes
    // A log that only grew would leave every input with more allocations
    // than frees, and libFuzzer would run a leak check after each one.
    alerts.clear();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;
    LoadPrefs();
    if (!RecordValid(gPrefs)) std::abort();
    const std::vector<std::filesystem::path> copies = DamagedCopies(path);
    if (copies.size() > 1) std::abort();
    for (const std::filesystem::path& copy : copies) {
        if (ReadHostFile(copy) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
        std::filesystem::remove(copy);
    }
    return 0;
}
