/*
 * Gives tests a player on a small sloped terrain, with a GL context, the level managers and a
 * fixed 1/60 second frame. Tests make the player after SetUp, then set input or steering and call
 * the routine they examine. Much of the state is global, so TearDown resets what would reach the
 * next test.
 */
#include "support/player_fixture.h"

#include <cstring>

#include "engine/view/camera.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input_internal.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/data_file.h"
#include "gameplay/player/player.h"
#include "support/level_managers.h"
#include "support/world_fixture.h"
#include "toolbox/files.h"
#include "world/water.h"

void PlayerWorld::SetUp() {
    GLTest::SetUp();
    StartLevelManagers();
    LoadASkeleton(SKELETON_TYPE_SKIP_EXPLORE);
    FSSpec models;
    // parID is the Data folder, which StartLevelManagers has set, so this must follow it.
    FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Global.qv3d", &models);
    ImportQV3D(&models, MODELGROUP_GLOBAL);
    SetDefaultPrefs();
    ClearInputStates();
    std::memset(keys_, 0, sizeof(keys_));
    gGamePaused = false;
    gCurrentLevel = LEVEL_NUM_GARDEN;
    gGravity = 4500;
    gCameraAngle = 0;
    gSecondsPerFrame = 1.0f / 60;
    gFramesPerSecond = 60;
    gPlayerStatus = {};
    TestTerrainSpec spec;
    // The height function below depends only on the column: column 0 gives 100 and column 3 gives
    // 130, whatever the row.
    spec.tilesWide = spec.tilesDeep = 64;
    // A slope along x, so a wrong floor height shows.
    spec.height = [](int32_t, int32_t col) { return 100.0f + float(col) * 10; };
    MakeTestTerrain(spec);
}

void PlayerWorld::TearDown() {
    // Water exists only if a test made it; clearing the pointer and the count together keeps the
    // next test from walking a freed list.
    if (gWaterList) {
        SafeDisposePtr(gWaterList);
        gWaterList = nullptr;
        gNumWaterPatches = 0;
    }
    gPlayerStatus = {};
    gCurrentLevel = -1;
    StopLevelManagers();
    DisposeTestTerrain();
    GLTest::TearDown();
}

// MakePlayer leaves the new node in gPlayerStatus, which is where the result is taken from.
ObjNode* PlayerWorld::Make(float x, float z, float rotY) {
    const Point3D where = {x, 0, z};
    MakePlayer(&where, rotY);
    return gPlayerStatus.objNode;
}

// Sets the standing state by hand, with no frames run: the ground bit, a status coordinate equal
// to the node's, and health 1.
ObjNode* PlayerWorld::MakeStandingPlayer(float x, float z) {
    ObjNode* player = Make(x, z, 0);
    SetAnim(player, PLAYER_ANIM_STAND);
    player->StatusBits |= STATUS_BIT_ON_GROUND;
    gPlayerStatus.coord = player->Coord;
    gPlayerStatus.health = 1;
    return player;
}

void PlayerWorld::SetAnim(ObjNode* player, int anim) { SetSkeletonAnim(player->Skeleton, anim); }

// The box is relative to the node's origin, so Coord.y 200 with min.y -60 puts the feet at 140.
float PlayerWorld::FeetY(const ObjNode* player) { return player->Coord.y + player->BBox.min.y; }

void PlayerWorld::InputFrame() {
    InputFrameSample sample = {keys_, SDL_NUM_SCANCODES, 0, 0, 0};
    ApplyInputFrame(sample);
}

// The release is only written to keys_, so the key still reads as pressed until the next
// InputFrame applies it.
void PlayerWorld::Press(SDL_Scancode key) {
    keys_[key] = 1;
    InputFrame();
    keys_[key] = 0;
}

// Writes the steering straight into the status, without going through the keys.
void PlayerWorld::Steer(float x, float z) {
    gPlayerStatus.steeringX = x;
    gPlayerStatus.steeringZ = z;
}

bool PlayerWorld::EffectPlaying(int effectNum) {
    for (const ChannelInfo& channel : gChannelInfo)
        if (channel.effectNum == effectNum) return true;
    return false;
}
