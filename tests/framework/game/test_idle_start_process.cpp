// The real game under a private X server: each terrain level started from the
// main menu by its keypad key, the hero left idle at the start for 80 s, and
// on the levels with checkpoints walked to each checkpoint chipmunk, where he
// starts again once it has handed him its checkpoint, and left idle there.
// The counts line the game prints says he kept every life and is still
// there: nothing that harms him starts in reach of where he starts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/data_file.h"
#include "framework/core/level_state.h"
#include "support/generated_data.h"
#include "support/generated_terrain.h"
#include "support/level_play.h"
#include "toolbox/files.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

constexpr double kIdleSeconds = 80;
constexpr float kTile = 150;
constexpr int kChipmunkItem = 19, kCheckpointKind = 0;

struct Spot {
    float x, z;
};

// The checkpoint chipmunks the generator placed on a level.
std::vector<Spot> Checkpoints(const char* terrain, int level) {
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    InitTerrainConstants();
    gCurrentLevel = level;
    SetTerrainTileSize(kTile);
    std::vector<Spot> spots;
    if (!ReadGeneratedTerrain(terrain)) return spots;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        if (item.type == kChipmunkItem && item.parm[1] == kCheckpointKind)
            spots.push_back({float(item.x), float(item.z)});
    }
    DisposeTerrainData();
    gCurrentLevel = -1;
    return spots;
}

class IdleStart : public LevelPlayTest {
protected:
    IdleStart() : LevelPlayTest("idle-start") {}

    // Into the level by its keypad key, past its intro, then hands off for
    // the idle time, or only `held` held down.
    void IdleAt(const std::string& key, int level, const std::string& held = "") {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(key, level, "0.5"));
        ASSERT_NO_FATAL_FAILURE(Idle(level, held));
        ASSERT_NO_FATAL_FAILURE(Quit());
    }

    // Into the level, then walked from checkpoint to checkpoint, a few steps
    // short of each chipmunk, and left idle by it.
    void IdleAtCheckpoints(const std::string& key, int level, const char* terrain) {
        const std::vector<Spot> spots = Checkpoints(terrain, level);
        ASSERT_FALSE(spots.empty()) << "no checkpoint on the level";
        ASSERT_NO_FATAL_FAILURE(EnterLevel(key, level, "0.5"));
        for (const Spot& s : spots) {
            step = "the walk to a checkpoint";
            GameCounts at = Now();
            for (int second = 0; second < 90 && std::hypot(at.x - s.x, at.z - s.z) > 2.5f * kTile; second++)
                ASSERT_FALSE(WalkUntilBonus(s.x, s.z, 1, &at));
            ASSERT_LT(std::hypot(at.x - s.x, at.z - s.z), 3.5f * kTile)
                << "stopped at " << at.x << ", " << at.z << " on the way to the checkpoint at " << s.x << ", " << s.z;
            ASSERT_NO_FATAL_FAILURE(Idle(level, ""));
        }
        ASSERT_NO_FATAL_FAILURE(Quit());
    }

    void Idle(int level, const std::string& held) {
        const size_t first = AllCounts(ReadWholeFile(stderrPath)).size();
        const int lives = Now().lives;
        ASSERT_GT(lives, 0);

        step = "the idle wait";
        bool down = false;
        if (!held.empty()) SetKey(held, true, &down);
        ASSERT_TRUE(Seconds(kIdleSeconds));
        if (!held.empty()) SetKey(held, false, &down);
        ASSERT_TRUE(Healthy());
        const std::vector<GameCounts> counts = AllCounts(ReadWholeFile(stderrPath));
        ASSERT_GT(counts.size(), first + size_t(kIdleSeconds));  // two lines a second
        for (size_t i = first - 1; i < counts.size(); i++) {
            EXPECT_EQ(counts[i].level, level) << "left the level at counts line " << i;
            EXPECT_EQ(counts[i].lives, lives) << "a life lost by counts line " << i;
            if (counts[i].level != level || counts[i].lives != lives) break;
        }
    }
};

}  // namespace

TEST_F(IdleStart, Garden) { IdleAt("KP_1", 0); }
TEST_F(IdleStart, Sidewalk) { IdleAt("KP_2", 1); }
TEST_F(IdleStart, DogHair) { IdleAt("KP_3", 2); }
TEST_F(IdleStart, Playroom) { IdleAt("KP_5", 4); }
TEST_F(IdleStart, Closet) { IdleAt("KP_6", 5); }
TEST_F(IdleStart, Garbage) { IdleAt("KP_8", 7); }
// The balsa's plane never stops and flies straight ahead: left alone it meets
// the fence at the map's edge, which hurts it until it falls. Its idle pilot
// holds a turn instead and circles over the start.
TEST_F(IdleStart, Balsa) { IdleAt("KP_9", 8, "Left"); }
TEST_F(IdleStart, Park) { IdleAt("KP_0", 9); }
TEST_F(IdleStart, SidewalkCheckpoints) { IdleAtCheckpoints("KP_2", 1, "Level2_SideWalk"); }
TEST_F(IdleStart, ParkCheckpoints) { IdleAtCheckpoints("KP_0", 9, "Level10_Park"); }
