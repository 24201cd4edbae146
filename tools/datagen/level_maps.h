// The HUD's level maps: each terrain level's map sprite drawn from its own
// generated terrain, seen from above, into the rectangle of the picture on
// which the HUD moves the hero's arrow.
#pragma once
#include <string>

#include "datagen/tables.h"
#include "writers/terrain.h"

namespace datagen {

// True for a sprite that is a level's map: the terrain writer draws it.
bool IsLevelMapSprite(const char* folder, int index);

// Writes the map sprite of the terrain's level, when the level shows one.
void WriteLevelMap(const std::string& root, const TerrainSpec& spec, const fw::TerrainFile& terrain);

}  // namespace datagen
