/*
 * Brings the engine's managers up over the generated Data folder and takes them down again, as a
 * pair of calls around each test.
 */
#include "support/level_managers.h"

#include <filesystem>

#include "engine/render/global_sprites.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/core/data_file.h"
#include "framework/objects.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "support/generated_data.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/terrain.h"

void StartLevelManagers() {
    Kestrix::Init();
    // An FSSpec carries the ID of its parent folder, so naming Skeletons makes parID the Data
    // folder itself, from which paths such as :Models:Global.qv3d resolve.
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
    InitSpriteManager();
    InitQV3DManager();
    InitTerrainConstants();
    InitSkeletonManager();
    InitSoundManager();
    InitObjectManager();
    LoadGlobalSprites();
}

void StopLevelManagers() {
    DisposeObjectManager();
    DisposeSkeletonManager();
    DisposeAllQV3DContainers();
    DisposeAllSpriteGroups();
    ShutdownSoundManager();
    Kestrix::Shutdown();
}
