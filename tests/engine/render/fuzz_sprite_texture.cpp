// Hostile image files taken past the reader: into a texture the way the font
// and the level art load one, and into a sprite group the way the sprite
// series load. Each must be refused or end in a texture and a sprite of the
// image's size, never in an out-of-bounds access or a leak. The input's last
// byte picks the anaglyph mode, whose filters rewrite the decoded pixels.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/metaobjects.h"
#include "engine/render/ogl.h"
#include "engine/render/sprites.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/prefs.h"
#include "framework/core/window.h"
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
    InitSpriteManager();
    std::filesystem::create_directories(ScratchFolder() / "Sprites" / "Fuzz");
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(ScratchFolder() / "Skeletons");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        BootOnce();
        return (ScratchFolder() / "Sprites" / "Fuzz" / "000.tga").string();
    }();
    if (!fw::WriteFile(path, std::vector<uint8_t>(data, data + size))) return 0;
    gPrefs.anaglyph = size ? uint8_t(data[size - 1] % 3) : 0;

    FatalAlertCapture capture;
    const int32_t pointers = gNumPointers, objects = gNumMetaObjects;
    int width = -1, height = -1;
    GLuint texture = 0;
    if (RunUnlessRefused([&] { texture = OGL_TextureMap_LoadTGA(":Sprites:Fuzz:000.tga", &width, &height); })) {
        if (!texture || width < 0 || height < 0) std::abort();
        glDeleteTextures(1, &texture);
        if (RunUnlessRefused([] { LoadSpriteGroupFromSeries(SPRITE_GROUP_SCENE, 1, "Fuzz"); })) {
            const SpriteRecord& sprite = gSpriteGroupList[SPRITE_GROUP_SCENE][0];
            if (sprite.width != width || sprite.height != height || !sprite.materialObject) std::abort();
        }
    }
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    gPrefs.anaglyph = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    if (gNumPointers != pointers || gNumMetaObjects != objects) std::abort();
    return 0;
}
