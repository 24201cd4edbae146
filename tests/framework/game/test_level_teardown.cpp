// Every level, set up from the generated data and torn down twice, leaves
// nothing behind: a long session that keeps coming back to a level must not
// grow with each visit.
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/game/level_loop.h"
#include "framework/objects.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/player_status.h"
#include "framework/objects/sound_effects.h"
#include "gameplay/tunnel/tunnel.h"
#include "support/level_fixture.h"

namespace {

class LevelTeardown : public GeneratedLevelTest {
protected:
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
