// Opens the input as a file's ".rsrc" side file and reads every resource in it.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/fuzz_refusal.h"
#include "toolbox/toolbox.h"

namespace {

struct Sandbox {
    Sandbox() {
        Kestrix::Files::Init();
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-rsrc-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern itself, so the folder name is valid only after
        // this call.
        if (!mkdtemp(pattern.data())) abort();
        folder = pattern;
        // The spec names "input", which is never created here. Only "input.rsrc" is written beside
        // it, so the open has to go through the side file.
        spec = Kestrix::Files::HostPathToFSSpec(folder / "input");
    }
    ~Sandbox() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    FSSpec spec;
};

void ReadEverything() {
    for (int t = 1; t <= Count1Types(); t++) {
        ResType type = 0;
        Get1IndType(&type, int16_t(t));
        for (int i = 1; i <= Count1Resources(type); i++) {
            Handle h = Get1IndResource(type, int16_t(i));
            if (!h) continue;
            int16_t id;
            char name[256];
            GetResInfo(h, &id, nullptr, name);
            volatile uint8_t sum = 0;
            // Reads each byte the handle claims to have, so a size larger than its memory shows up
            // under a memory checker. The volatile sum keeps the reads from being optimised away.
            for (int32_t b = 0; b < GetHandleSize(h); b++) sum = uint8_t(sum + uint8_t((*h)[b]));
            if (type == FourCC("STR#")) {
                char text[256];
                // String indices start at 1, so -1 and 0 try the range below the list.
                for (int16_t s = -1; s <= 4; s++) GetIndString(text, id, s);
            }
            ReleaseResource(h);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Sandbox sandbox;
    {
        // The block closes the stream, so the bytes are written out before the fork is opened.
        std::ofstream out(sandbox.folder / "input.rsrc", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    int16_t refNum = -1;
    // Refused: nothing may be left open.
    if (!RunUnlessRefused([&] { refNum = FSpOpenResFile(&sandbox.spec, fsRdPerm); })) return 0;
    if (refNum < 0) return 0;
    ReadEverything();
    CloseResFile(refNum);
    return 0;
}
