// Reads a terrain file of the generated Data folder through the game's own
// reader, for the tests that check what the generator placed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "toolbox/files.h"

// Reads ":Terrain:<name>.ter" from the folder gDataFolderSpec names into the
// terrain globals; true when it was there and read. `spec`, when given, gets
// the file's spec.
bool ReadGeneratedTerrain(const std::string& name, FSSpec* spec = nullptr);

// The generated Data folder opened and the terrain tables made before each
// test; the terrain and its water let go after it.
class GeneratedTerrainTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reads the level's terrain as the game would on that level, at its tile size.
    static bool ReadLevel(int level, float tileSize, const std::string& name);
};
