// Hostile font metrics texts (glyph lines and the kerning table) must end in
// a fatal alert or a loaded atlas, never in an out-of-bounds access or a
// leak. The atlas texture is uploaded, so a hidden window with the game's GL
// context is made once.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/window.h"
#include "framework/core/data_file.h"
#include "support/fatal_capture.h"
#include "support/fuzz_refusal.h"
#include "support/temp_folder.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/tga.h"

namespace {

void BootOnce() {
    setenv("LP_NUM_THREADS", "1", 0);
    Kestrix::Files::Init();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    gSDLWindow = SDL_CreateWindow("fuzz", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gSDLWindow) std::abort();
    OGL_Boot();
    // A data folder of one font: its texture is fixed, its metrics are the input.
    const std::filesystem::path font = ScratchFolder() / "Sprites" / "Font";
    std::filesystem::create_directories(font);
    std::filesystem::create_directories(ScratchFolder() / "Skeletons");
    fw::TgaImage image;
    image.width = image.height = 16;
    image.rgba.assign(16 * 16 * 4, 255);
    if (!fw::WriteTga((font / "font.tga").string(), image, fw::TgaOptions{})) std::abort();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(ScratchFolder() / "Skeletons");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        BootOnce();
        return (ScratchFolder() / "Sprites" / "Font" / "font.txt").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    RunUnlessRefused([] {
        Atlas* atlas = Atlas_Load(":Sprites:Font:font", ATLAS_FLAG_FONT);
        FreeAtlasRecord(atlas);
    });
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects) std::abort();
    return 0;
}
