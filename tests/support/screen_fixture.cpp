/*
 * Builds the surroundings a 2D screen needs in memory and takes them down again.
 * StartScreenTestWorld brings up the toolbox, preferences, input, strings, sound and objects, then
 * fills the font and global sprite slots by hand. All of it is global state, so each start needs
 * its EndScreenTestWorld before the next.
 */
#include "support/screen_fixture.h"

#include <filesystem>

#include "engine/render/atlas.h"
#include "engine/render/metaobjects.h"
#include "engine/render/sprites.h"
#include "framework/core/data_file.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/localized_strings.h"
#include "framework/core/prefs.h"
#include "framework/objects.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/objects/sound_effects.h"
#include "support/generated_data.h"
#include "toolbox/toolbox.h"

namespace {

MOMaterialObject* PlainMaterial() {
    MOMaterialData m = {};
    m.diffuseColor = {1, 1, 1, 1};
    return static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
}

// Every printable ASCII glyph has its own width and texture coordinates, so
// the quads of a text tell which glyphs it holds.
void MakeTestFont() {
    Atlas* atlas = static_cast<Atlas*>(AllocPtrClear(sizeof(Atlas)));
    atlas->isFont = 1;
    atlas->numPages = ATLAS_FONT_PAGES;
    atlas->pages = static_cast<AtlasGlyph**>(AllocPtrClear(sizeof(AtlasGlyph*) * ATLAS_FONT_PAGES));
    atlas->lineHeight = 20;
    atlas->material = PlainMaterial();
    // 'A' (65) gets width 6, advance 8 and leftU 0.065; 'F' (70) has the same width and advance,
    // and only its texture coordinates tell it apart. The space has no size but still advances by
    // 10.
    for (uint32_t c = ' '; c <= '~'; c++) {
        AtlasGlyph g = {};
        g.width = c == ' ' ? 0 : float(6 + c % 5);
        g.height = c == ' ' ? 0 : 16;
        g.yOffset = 2;
        g.xAdvance = float(8 + c % 5);
        g.lineHeight = 20;
        g.leftU = float(c) * 0.001f;
        g.rightU = float(c) * 0.001f + 0.0005f;
        g.topV = 0.9f;
        g.lowerV = 0.8f;
        Atlas_SetGlyph(atlas, c, &g);
    }
    gAtlases[1] = atlas;
}

}  // namespace

void StartScreenTestWorld() {
    Kestrix::Init();
    SetDefaultPrefs();
    ClearInputStates();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
    LoadLocalizedStrings(LANGUAGE_ENGLISH);
    InitSoundManager();
    InitObjectManager();
    gGamePaused = false;
    gSecondsPerFrame = 1.0f / 60.0f;
    MakeTestFont();
    AllocSpriteGroup(SPRITE_GROUP_GLOBAL, 15);
    // Every sprite gets a material object of its own rather than sharing one.
    for (int i = 0; i < 15; i++) {
        gSpriteGroupList[SPRITE_GROUP_GLOBAL][i] = {32, 32, 1, PlainMaterial()};
    }
}

// Objects go first, while the sprites, font and sound still exist; Kestrix goes last, after
// everything that was started on top of it.
void EndScreenTestWorld() {
    DisposeObjectManager();
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
    DisposeAtlas(1);
    ShutdownSoundManager();
    DisposeLocalizedStrings();
    ShutdownInput();
    Kestrix::Shutdown();
}
