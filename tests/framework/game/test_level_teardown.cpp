// Every level, set up from the generated data and torn down twice, leaves
// nothing behind: a long session that keeps coming back to a level must not
// grow with each visit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/global_sprites.h"
#include "engine/render/qv3d.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "framework/game/startup.h"
#include "gameplay/player/player.h"
#include "gameplay/tunnel/tunnel.h"
#include "support/fatal_capture.h"
#include "support/generated_data.h"
#include "support/gl_fixture.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "world/terrain.h"

namespace {

uint64_t gFakeMicros = 0;
uint64_t FakeClock() { return gFakeMicros += 1000000 / 30; }
void FakeSleep(uint32_t) {}

class LevelTeardown : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Kestrix::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "Skeletons");
        InitSpriteManager();
        InitQV3DManager();
        InitTerrainConstants();
        InitSkeletonManager();
        InitSoundManager();
        InitObjectManager();
        LoadGlobalSprites();
        SetFrameClock(FakeClock, FakeSleep);
        InitFrameTiming();
        for (int i = 0; i < 20; i++) UpdateFrameTiming();
    }
    void TearDown() override {
        SetFrameClock(nullptr, nullptr);
        InitFrameTiming();
        gCurrentLevel = -1;
        gPlayerStatus = {};
        DisposeObjectManager();
        DisposeSkeletonManager();
        DisposeAllQV3DContainers();
        DisposeAllSpriteGroups();
        ShutdownSoundManager();
        Kestrix::Shutdown();
        GLTest::TearDown();
    }

    // What RunLevel does around the level's frames: its sounds, the set-up,
    // a few frames, the teardown.
    static LiveCounts VisitLevel(int32_t level) {
        gCurrentLevel = level;
        gGameOver = false;
        gLevelCompleted = false;
        gPlayerStatus = {};
        LoadSoundBank(LevelSoundBank(level));
        if (IsTunnelLevel(level)) {
            InitTunnelLevel();
        } else {
            InitLevel();
            for (int i = 0; i < 10; i++) {
                UpdateFrameTiming();
                UpdateLevelFrame();
            }
        }
        TearDownLevel();
        FlushObjectDeleteQueue();
        return CountLiveThings();
    }
    FatalAlertCapture fatalAsFailure_;
};

TEST_F(LevelTeardown, EveryLevelLeavesTheSameCountsOnEachVisit) {
    for (int32_t level = 0; level < NUM_LEVELS; level++) {
        const LiveCounts first = VisitLevel(level);
        const LiveCounts second = VisitLevel(level);
        EXPECT_EQ(second.pointers, first.pointers) << "level " << level;
        EXPECT_EQ(second.objects, first.objects) << "level " << level;
        EXPECT_EQ(second.sprites, first.sprites) << "level " << level;
        EXPECT_EQ(second.sounds, first.sounds) << "level " << level;
    }
}

}  // namespace
