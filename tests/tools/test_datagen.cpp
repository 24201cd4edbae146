// The generated placeholder Data folder as a whole: deterministic output, the
// files every level and screen reads, and respect for a data folder of the
// user's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "support/generated_data.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size_t(fs::file_size(path)), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

std::map<std::string, std::string> ReadTree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The build's own time stamp is not the generator's.
        if (!entry.is_regular_file() || entry.path().filename() == ".stamp") continue;
        files[fs::relative(entry.path(), root).string()] = ReadText(entry.path().string());
    }
    return files;
}

}  // namespace

TEST(Datagen, TwoRunsWriteIdenticalBytes) {
    // The folder the tests read is one run; a fresh one is the other.
    TempFolder tmp;
    const std::string a = GeneratedDataFolder(), b = (tmp / "b").string();
    ASSERT_TRUE(RunDatagen(b));
    const auto treeA = ReadTree(a), treeB = ReadTree(b);
    ASSERT_FALSE(treeA.empty());
    ASSERT_EQ(treeA.size(), treeB.size());
    for (const auto& [name, bytes] : treeA) {
        auto it = treeB.find(name);
        ASSERT_NE(it, treeB.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
    }
}

TEST(Datagen, AForeignDataFolderIsLeftAlone) {
    TempFolder tmp;
    const std::string foreign = (tmp / "foreign").string();
    fs::create_directories(foreign + "/System");
    std::ofstream(foreign + "/System/strings.csv") << "mine\n";
    ASSERT_TRUE(RunDatagen(foreign));
    EXPECT_EQ(ReadText(foreign + "/System/strings.csv"), "mine\n");
    EXPECT_FALSE(fs::exists(foreign + "/Skeletons"));
}

TEST(Datagen, StringsTableHasOneRowPerIdAndSevenLanguages) {
    std::istringstream in(ReadText(GeneratedDataFolder() + "/System/strings.csv"));
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        rows++;
        // No generated label holds a line break, so a row is one line.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        EXPECT_FALSE(quoted) << "row " << rows;
        ASSERT_EQ(fields.size(), 7u) << "row " << rows;
        for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << "row " << rows << " has an empty cell";
    }
    EXPECT_EQ(rows, 169);
}

TEST(Datagen, ControllerMappingsHoldAMapping) {
    const std::string db = ReadText(GeneratedDataFolder() + "/System/gamecontrollerdb.txt");
    std::istringstream in(db);
    std::string line;
    int mappings = 0;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') {
            mappings++;
            EXPECT_NE(line.find(",platform:Linux,"), std::string::npos) << line;
        }
    EXPECT_GE(mappings, 1);

    // SDL takes every line.
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const std::string path = GeneratedDataFolder() + "/System/gamecontrollerdb.txt";
    EXPECT_EQ(SDL_GameControllerAddMappingsFromFile(path.c_str()), mappings) << SDL_GetError();
    SDL_Quit();
}
