// Hostile terrain files, read whole as the level set-up reads them: the
// resource fork's tables, then the data fork's compressed textures made into
// materials. Each must end in a fatal check or a loaded terrain, and leave no
// block, display object or open fork behind. The input is the resource
// fork's length (4 bytes, big-endian), the fork, then the data fork.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/window.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_file.h"
#include "writers/bytes.h"

namespace {

void BootOnce() {
    setenv("LP_NUM_THREADS", "1", 0);
    Kestrix::Files::Init();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    gSDLWindow = SDL_CreateWindow("fuzz", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gSDLWindow) std::abort();
    OGL_Boot();
    InitTerrainConstants();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        BootOnce();
        return (ScratchFolder() / "Terrain" / "Fuzz.ter").string();
    }();
    if (size < 4) return 0;
    const size_t forkLength =
        std::min<size_t>(size_t(data[0]) << 24 | size_t(data[1]) << 16 | size_t(data[2]) << 8 | data[3], size - 4);
    const uint8_t* fork = data + 4;
    if (!fw::WriteFile(path + ".rsrc", std::vector<uint8_t>(fork, fork + forkLength))) return 0;
    if (!fw::WriteFile(path, std::vector<uint8_t>(fork + forkLength, data + size))) return 0;
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(path);

    FatalAlertCapture capture;
    const int16_t resFile = CurResFile();
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    RunUnlessRefused([&] { LoadPlayfield(&spec); });
    DisposeTerrainData();
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects || CurResFile() != resFile) std::abort();
    return 0;
}
