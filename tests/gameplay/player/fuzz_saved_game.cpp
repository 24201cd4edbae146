// Hostile saved-game slots: listing and loading one must read no byte past
// the file, a slot taken as valid must hold a level the game has, and one
// refused must be kept aside byte for byte.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/level_state.h"
#include "framework/core/prefs_folder.h"
#include "gameplay/player/saved_game_progress.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
#include "support/temp_folder.h"
#include "writers/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        setenv("XDG_CONFIG_HOME", (ScratchFolder() / "config").c_str(), 1);
        if (LocatePrefsFolder(true) != 0) std::abort();
        InstallSavedGameProgressRoutines(GetSavedGameProgress, RestoreSavedGameProgress);
        return (ScratchFolder() / "config" / "Bramblet2" / "SaveC").string();
    }();
    static AlertLog alerts;  // takes the alerts in place of their boxes
    // A log that only grew would leave every input with more allocations
    // than frees, and libFuzzer would run a leak check after each one.
    alerts.clear();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;

    SavedGame listed = {};
    const bool valid = ReadSavedGameSlot(2, &listed);
    if (valid && (listed.version != SAVE_GAME_VERSION || listed.level >= 10)) std::abort();

    gCurrentLevel = -1;
    const bool loaded = LoadSavedGame(2);
    if (loaded != valid) std::abort();
    if (loaded && (gCurrentLevel < 0 || gCurrentLevel >= 10)) std::abort();
    const std::vector<std::filesystem::path> copies = DamagedCopies(path);
    if (copies.size() != (valid ? 0u : 1u)) std::abort();
    for (const std::filesystem::path& copy : copies) {
        if (ReadHostFile(copy) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
        std::filesystem::remove(copy);
    }
    return 0;
}
