// A hostile high-score file, read the way the game reads it: every name ends
// inside its 16 bytes and draws as printable text; a table the game could
// have written reads back as itself but for the forced NULs and stays, and
// anything else gives the empty table with the file moved aside byte for
// byte and one alert.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/screens/high_scores.h"
#include "support/alert_log.h"
#include "support/damaged_copies.h"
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
    static AlertLog alerts;  // takes the alerts in place of their boxes
    alerts.clear();
    std::memset(gHighScores, 0x5A, sizeof(gHighScores));
    LoadHighScores();

    for (const HighScoreEntry& entry : gHighScores) {
        Check(entry.name[HIGH_SCORE_NAME_SIZE - 1] == 0);
        char drawn[HIGH_SCORE_NAME_SIZE];
        MakeDrawableHighScoreName(entry.name, drawn);
        for (const char* c = drawn; *c; c++) Check(*c >= ' ' && *c <= '~');
    }
    uint8_t image[HIGH_SCORES_FILE_SIZE];
    EncodeHighScores(gHighScores, image);
    const std::vector<std::filesystem::path> copies = DamagedCopies(gFile);
    const bool kept = std::filesystem::exists(gFile);
    const std::string file = ReadHostFile(kept || copies.empty() ? gFile : copies[0]);
    Check(file.size() == size && std::memcmp(file.data(), data, size) == 0);
    Check(copies.size() == (kept ? 0u : 1u) && alerts.alerts().size() == copies.size());
    Check(!kept || size == sizeof(image));
    for (size_t i = 0; i < sizeof(image); i++) {
        const bool forced = i % 20 == 15;
        const uint8_t expected = !kept || forced ? 0 : data[i];
        Check(image[i] == expected);
    }
    for (const std::filesystem::path& copy : copies) std::filesystem::remove(copy);
    return 0;
}
