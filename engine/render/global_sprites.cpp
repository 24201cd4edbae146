/*
 * Loads the shared sprite groups and the font, and remembers the anaglyph setting used, so that a
 * cheap comparison at each view set-up decides whether to load again.
 */
#include "engine/render/global_sprites.h"

#include <cstdint>

#include "engine/render/atlas.h"
#include "engine/render/sprites.h"
#include "framework/core/prefs.h"

namespace {

// The anaglyph setting the global sprites were last loaded for; -1 until the first load.
int32_t gGlobalSpritesAnaglyph = -1;

}  // namespace

void LoadGlobalSprites() {
    gGlobalSpritesAnaglyph = gPrefs.anaglyph;
    DisposeSpriteGroup(SPRITE_GROUP_PARTICLES);
    DisposeSpriteGroup(SPRITE_GROUP_SPHEREMAPS);
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
    DisposeAtlas(1);
    LoadSpriteGroupFromSeries(SPRITE_GROUP_PARTICLES, 27, "Particle");
    LoadSpriteGroupFromSeries(SPRITE_GROUP_SPHEREMAPS, 9, "SphereMap");
    LoadSpriteGroupFromSeries(SPRITE_GROUP_GLOBAL, 15, "Global");
    LoadSpriteAtlas(1, ":Sprites:Font:font", ATLAS_FLAG_FONT);
    BlendAllSpritesInGroup(SPRITE_GROUP_PARTICLES);
}

void LoadGlobalSpritesIfChanged() {
    // Loaded for 0 with the setting now 1, it reloads; the next call finds 1 on both sides and
    // returns.
    if (gGlobalSpritesAnaglyph < 0 || gGlobalSpritesAnaglyph == gPrefs.anaglyph) return;
    LoadGlobalSprites();
}
