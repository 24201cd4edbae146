// Hostile strings tables, loaded whole in every language the way the game
// loads ":System:strings.csv": each load must be refused or give every id a
// terminated text that formats within its buffer, and leave no block behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/localized_strings.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"

namespace {

void ReadEveryString() {
    for (int id = -1; id <= NUM_LOCALIZED_STRINGS + 1; id++) {
        volatile size_t length = std::strlen(GetLocalizedString(id));
        (void)length;
        char small[8];
        const int written = FormatLocalizedString(id, small, sizeof(small), "%d", id);
        if (written < 0 || size_t(written) >= sizeof(small) || std::strlen(small) != size_t(written)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        Kestrix::Files::Init();
        std::filesystem::create_directories(ScratchFolder() / "System");
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(ScratchFolder() / "Skeletons");
        return (ScratchFolder() / "System" / "strings.csv").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers;
    for (int language = 0; language < NUM_LANGUAGES; language++) {
        if (!RunUnlessRefused([language] { LoadLocalizedStrings(language); })) break;
        ReadEveryString();
    }
    DisposeLocalizedStrings();
    if (gNumPointers != pointers) std::abort();
    return 0;
}
