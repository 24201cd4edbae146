/*
 * Finds or generates the placeholder data once, on the first request, and hands the same path to
 * later callers.
 */
#include "support/generated_data.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/temp_folder.h"

std::string DatagenProgram() { return std::string(GAME_BUILD_DIR) + "/tools/datagen"; }

bool RunDatagen(const std::string& folder) {
    const std::string cmd = "'" + DatagenProgram() + "' '" + folder + "' >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

const std::string& GeneratedDataFolder() {
    static TempFolder base;
    // If the generator fails, the exception leaves this uninitialised and the next call tries
    // again.
    static const std::string folder = [] {
        const std::string built = std::string(GAME_BUILD_DIR) + "/Data";
        // Only a folder with this marker counts as the build's own.
        if (std::filesystem::exists(built + "/.placeholder")) return built;
        std::string data = (base / "Data").string();
        if (!RunDatagen(data)) throw std::runtime_error("the data generator failed");
        return data;
    }();
    return folder;
}
