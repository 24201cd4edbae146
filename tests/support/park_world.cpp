/*
 * Builds the park on top of the player's world and removes its own objects and effects before that
 * world is torn down.
 */
#include "support/park_world.h"

#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/items/quest_counters.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

void ParkWorld::SetUp() {
    PlayerWorld::SetUp();
    // Comes after the base SetUp, which chooses the garden and also makes the terrain whose grid
    // is marked below.
    gCurrentLevel = LEVEL_NUM_PARK;
    FSSpec models;
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level10_Park.qv3d", &models);
    ImportQV3D(&models, MODELGROUP_LEVEL);
    LoadSoundBank(SOUND_BANK_PARK);
    InitEffects();
    gQuestCounters = {};
    for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
        for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
}

void ParkWorld::TearDown() {
    // Objects go first, while the effects and models are still loaded.
    DeleteAllObjects();
    DisposeEffects();
    PlayerWorld::TearDown();
}
