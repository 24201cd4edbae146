#include "support/generated_data.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

struct TempFolders {
    std::vector<std::filesystem::path> paths;
    ~TempFolders() {
        std::error_code ec;
        for (const auto& p : paths) std::filesystem::remove_all(p, ec);
    }
};

TempFolders& Folders() {
    static TempFolders folders;
    return folders;
}

}  // namespace

std::string DatagenProgram() { return std::string(GAME_BUILD_DIR) + "/tools/datagen"; }

bool RunDatagen(const std::string& folder) {
    const std::string cmd = "'" + DatagenProgram() + "' '" + folder + "' >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

std::string MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    Folders().paths.push_back(pattern);
    return pattern;
}

const std::string& GeneratedDataFolder() {
    static const std::string folder = [] {
        std::string base = MakeTempFolder("bramblet-data");
        std::string data = base + "/Data";
        if (!RunDatagen(data)) throw std::runtime_error("the data generator failed");
        return data;
    }();
    return folder;
}
