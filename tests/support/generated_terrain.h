// Reads a terrain file of the generated Data folder through the game's own
// reader, for the tests that check what the generator placed.
#pragma once
#include <string>

#include "toolbox/files.h"

// Reads ":Terrain:<name>.ter" from the folder gDataFolderSpec names into the
// terrain globals; true when it was there and read. `spec`, when given, gets
// the file's spec.
bool ReadGeneratedTerrain(const std::string& name, FSSpec* spec = nullptr);
