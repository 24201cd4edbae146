// Hostile tunnel files must end in a fatal alert or a clean load, never in an
// out-of-bounds access or a leak. The tube texture is uploaded, so a hidden
// window with the game's GL context is made once.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ogl.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/window.h"
#include "engine/render/tunnel_file.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"

namespace {

void BootOnce() {
    setenv("LP_NUM_THREADS", "1", 0);
    Kestrix::Files::Init();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    gSDLWindow = SDL_CreateWindow("fuzz", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gSDLWindow) std::abort();
    OGL_Boot();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        BootOnce();
        return (ScratchFolder() / "Tunnels" / "Fuzz.tun").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    RunUnlessRefused([&] { LoadTunnel(&spec); });
    DisposeTunnel();
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects) std::abort();
    return 0;
}
