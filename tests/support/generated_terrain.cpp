/*
 * Feeds a generated terrain file's resources to the game's playfield reader, which fills the
 * terrain globals. The fixture points the data folder at the generated one first, and ReadLevel
 * sets the level and tile size before it reads.
 */
#include "generated_terrain.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "support/generated_data.h"
#include "toolbox/memory.h"
#include "toolbox/resources.h"
#include "world/terrain.h"
#include "world/terrain_data.h"
#include "world/terrain_file_internal.h"
#include "world/water.h"

bool ReadGeneratedTerrain(const std::string& name, FSSpec* spec) {
    FSSpec own;
    // Callers who don't want the spec still need one for the calls below.
    if (!spec) spec = &own;
    const std::string path = ":Terrain:" + name + ".ter";
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), spec) != noErr) return false;
    const int16_t res = FSpOpenResFile(spec, fsRdPerm);
    if (res < 0) return false;
    UseResFile(res);
    ReadPlayfieldResources([](ResType type, int16_t id, std::vector<uint8_t>* out) {
        Handle h = GetResource(type, id);
        if (!h) return false;
        // The bytes are copied out because the handle is released on the next line.
        out->assign(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
        ReleaseResource(h);
        return true;
    });
    CloseResFile(res);
    return true;
}

void GeneratedTerrainTest::SetUp() {
    Kestrix::Files::Init();
    // The spec names an entry inside Data, so its parID is Data itself, the folder from which
    // ReadGeneratedTerrain resolves ":Terrain:".
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    InitTerrainConstants();
}

void GeneratedTerrainTest::TearDown() {
    FreeWaterData();
    DisposeTerrainData();
    gCurrentLevel = -1;
}

bool GeneratedTerrainTest::ReadLevel(int level, float tileSize, const std::string& name) {
    gCurrentLevel = level;
    SetTerrainTileSize(tileSize);
    return ReadGeneratedTerrain(name);
}
