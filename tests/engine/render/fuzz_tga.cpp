// Hostile image files must end in a result code or a fatal alert, never in
// an out-of-bounds access or a leak.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/tga.h"
#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        Kestrix::Files::Init();
        return (ScratchFolder() / "input.tga").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);

    FatalAlertCapture capture;
    int32_t before = gNumPointers;
    Ptr pixels = nullptr;
    RunUnlessRefused([&] {
        if (ReadTGA(&spec, &pixels, nullptr, nullptr) == noErr) SafeDisposePtr(pixels);
    });
    if (gNumPointers != before) std::abort();
    return 0;
}
