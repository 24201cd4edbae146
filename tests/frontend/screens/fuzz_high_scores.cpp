// A hostile high-score file, read the way the game reads it: every name ends
// inside its 16 bytes and draws as printable text; a whole file reads back
// as itself but for the forced NULs, anything else as the empty table with
// the file left alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/screens/high_scores.h"
#include "support/temp_folder.h"

namespace {

std::filesystem::path gFile;

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static TempFolder folder;
    static ScopedConfigHome home(folder / "config");
    gFile = folder / "config" / "Bramblet2" / "HighScores4";
    std::filesystem::create_directories(gFile.parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::memset(gHighScores, 0x5A, sizeof(gHighScores));
    LoadHighScores();

    for (const HighScoreEntry& entry : gHighScores) {
        Check(entry.name[HIGH_SCORE_NAME_SIZE - 1] == 0);
        char drawn[HIGH_SCORE_NAME_SIZE];
        MakeDrawableHighScoreName(entry.name, drawn);
        for (const char* c = drawn; *c; c++) Check(*c >= ' ' && *c <= '~');
    }
    std::ifstream in(gFile, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Check(file.size() == size && std::memcmp(file.data(), data, size) == 0);
    uint8_t image[HIGH_SCORES_FILE_SIZE];
    EncodeHighScores(gHighScores, image);
    for (size_t i = 0; i < sizeof(image); i++) {
        const bool forced = i % 20 == 15;
        const uint8_t expected = size != sizeof(image) || forced ? 0 : data[i];
        Check(image[i] == expected);
    }
    return 0;
}
