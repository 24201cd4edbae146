// The sprite groups and the font that every screen and level shares. Their
// textures pass through the anaglyph colour filter when loaded, so they are
// reloaded when that setting has changed.
#pragma once

// Loads the particle, sphere-map and global sprite groups and the font atlas
// for the current anaglyph setting. The main loop calls it once at start-up.
void LoadGlobalSprites();
// Called by every view set-up: reloads them when the anaglyph setting differs
// from the one they were loaded for. Before the first LoadGlobalSprites it
// does nothing, so code that sets up views without the game's data (tools,
// tests) never reads the data folder through it.
void LoadGlobalSpritesIfChanged();
