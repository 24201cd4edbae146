// The park played from its start to its finish by real keys, the way a
// player does it: each piece of kindling picked up, carried to the bee hive
// at the end of the worn path and dropped under it, a buddy bug sent at the
// pile once five lie there, the bees waited out, and the hero up the step of
// ground beside the hive, from whose top he jumps onto the hive's ledge and
// so into its entrance. Where things lie comes from the generated level; the
// arrow keys push the hero as the camera looks, and he is steered only by
// what the counts line says of him, the camera and the hive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

constexpr int kPark = 9;
constexpr int kKindlingItem = 77, kHiveItem = 78, kPOWItem = 35;
constexpr int kBuddyPOW = 5;
constexpr int kKindlingKind = 12;
constexpr int kKindlingToLight = 5;
constexpr int kWinSong = 12;

// What the counts line says of the quest.
struct Quest {
    bool ok = false;
    int held = -1, buddies = 0, kindling = 0, lit = 0, bees = 0;
    float camera = 0;
};

Quest ParseQuest(const std::string& err) {
    Quest q;
    const size_t end = err.rfind('\n');
    if (end == std::string::npos) return q;
    const size_t at = err.rfind(" held=", end);
    if (at == std::string::npos) return q;
    q.ok = std::sscanf(err.c_str() + at, " held=%d buddies=%d kindling=%d lit=%d bees=%d camera=%f", &q.held,
                       &q.buddies, &q.kindling, &q.lit, &q.bees, &q.camera) == 6;
    return q;
}

struct Spot {
    float x = 0, z = 0;
};

// The park as the generator laid it out.
struct ParkLayout {
    bool ok = false;
    Spot hive;
    float hiveFoot = 0;
    std::vector<Spot> buddyPOWs;
    std::vector<Spot> kindling;
};

ParkLayout ReadParkLayout() {
    ParkLayout park;
    Kestrix::Files::Init();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    InitTerrainConstants();
    gCurrentLevel = kPark;
    SetTerrainTileSize(150);
    if (!ReadGeneratedTerrain("Level10_Park")) return park;
    bool hive = false;
    for (int i = 0; i < gNumTerrainItems; i++) {
        const TerrainItem& item = gMasterItemList[i];
        const Spot at = {float(item.x), float(item.z)};
        if (item.type == kHiveItem) park.hive = at, hive = true;
        if (item.type == kKindlingItem) park.kindling.push_back(at);
        if (item.type == kPOWItem && item.parm[0] == kBuddyPOW) park.buddyPOWs.push_back(at);
    }
    if (!hive || park.buddyPOWs.empty()) return park;
    park.hiveFoot = GetTerrainHeightAt(park.hive.x, park.hive.z);
    park.ok = true;
    return park;
}

class ParkRoute : public LevelPlayTest {
protected:
    ParkRoute() : LevelPlayTest("park-route") {}

    Quest NowQuest() { return ParseQuest(ReadWholeFile(stderrPath)); }

    // Kept with the run's folder when it fails.
    void Shot(const std::string& name) {
        int width = 0;
        const std::vector<uint32_t> pixels = watch->Pixels(&width);
        if (!pixels.empty()) SavePicture(name, pixels, width);
    }

    // Walks toward (x, z) until the hero is within `within` of it or
    // `gameSeconds` pass; true when he got there. Every three seconds
    // without a little progress, a sidestep to alternate sides.
    bool WalkTo(float x, float z, float within, double gameSeconds) {
        double waited = 0, lastCheck = 0, dodgeUntil = -1;
        float lastGap = 1e30f;
        int dodgeSide = 1;
        bool there = false;
        while (waited < gameSeconds) {
            const GameCounts c = Now();
            const Quest q = NowQuest();
            if (c.ok && q.ok && c.level == kPark) {
                float dx = x - c.x, dz = z - c.z;
                const float gap = std::hypot(dx, dz);
                if (gap < within) {
                    there = true;
                    break;
                }
                if (waited - lastCheck > 3) {
                    if (lastGap - gap < 60 && waited > dodgeUntil) {
                        dodgeSide = -dodgeSide;
                        dodgeUntil = waited + 1.2;
                    }
                    lastGap = gap;
                    lastCheck = waited;
                }
                if (waited < dodgeUntil) {
                    const float sideX = -dz * float(dodgeSide), sideZ = dx * float(dodgeSide);
                    dx = sideX;
                    dz = sideZ;
                }
                Push(dx, dz, q.camera);
            }
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) break;
            waited += frameSeconds;
        }
        LetGoArrows();
        return there;
    }

    // Waits up to `gameSeconds` for the quest to pass `test`.
    template <typename Test>
    bool WaitFor(Test test, double gameSeconds) {
        double waited = 0;
        while (waited < gameSeconds) {
            const Quest q = NowQuest();
            if (q.ok && test(q)) return true;
            double frameSeconds = 0;
            if (!Frames(2, &frameSeconds)) return false;
            waited += frameSeconds;
        }
        return false;
    }

    // The last counts line of the level: where the hero ended it.
    GameCounts LastInLevel() {
        GameCounts last;
        for (const GameCounts& c : AllCounts(ReadWholeFile(stderrPath)))
            if (c.level == kPark) last = c;
        return last;
    }

    // Picked up where it lies, carried under the hive and dropped there.
    void CarryToTheHive(const Spot& kindling, const Spot& hive) {
        bool held = false;
        for (int tries = 0; tries < 2 && !held; tries++) {
            const float reach = tries == 0 ? 60 : 40;
            ASSERT_TRUE(WalkTo(kindling.x, kindling.z, reach, 30)) << "the kindling is out of reach";
            ASSERT_TRUE(StandBy(kindling.x, kindling.z, reach, 10)) << "the hero did not stop by the kindling";
            ASSERT_TRUE(Key("Alt_L"));
            held = WaitFor([](const Quest& q) { return q.held == kKindlingKind; }, 3);
        }
        ASSERT_TRUE(held) << "the grab did not pick up the kindling";
        const int before = NowQuest().kindling;
        ASSERT_TRUE(WalkTo(hive.x, hive.z, 220, 30)) << "the hive is out of reach";
        ASSERT_TRUE(Key("Alt_L"));
        ASSERT_TRUE(WaitFor([](const Quest& q) { return q.held == -1; }, 2)) << "the kindling was not dropped";
        ASSERT_TRUE(Seconds(1));  // it lands
        EXPECT_GT(NowQuest().kindling, before) << "the hive did not claim the kindling dropped by it";
    }

    // Round to the ramp of the step beside the hive, up it to the top, and a
    // running jump onto the hive's ledge; on the ledge, pressed to the hive,
    // edged to the door and a hop there. True once the win screen shows;
    // false when he fell short and must go round again.
    bool JumpToTheEntrance(const ParkLayout& park) {
        const float hx = park.hive.x, hz = park.hive.z, foot = park.hiveFoot;
        const float doorX = hx - 290;
        bool ok = WalkTo(hx - 300, hz - 550, 80, 20) && WalkTo(hx - 1050, hz - 450, 80, 20) &&
                  WalkTo(hx - 1050, hz, 60, 20) && WalkTo(hx - 580, hz, 40, 20);
        EXPECT_TRUE(ok) << "the step's top is out of reach";
        if (!ok) return false;
        EXPECT_TRUE(Frames(15));
        Shot(step + ", on the step");
        GameCounts c = Now();
        if (c.y < foot + 300) return false;  // not up on the step
        Push(doorX - c.x, hz - c.z, NowQuest().camera);
        EXPECT_TRUE(Frames(3));
        EXPECT_TRUE(Key("space"));
        double waited = 0;
        while (waited < 15) {
            c = Now();
            if (c.song == kWinSong) return true;
            const Quest q = NowQuest();
            const bool onLedge = c.y > foot + 560 && c.x > hx - 380 && std::fabs(c.z - hz) < 140;
            double frameSeconds = 0;
            if (onLedge) {
                const float dz = hz - c.z;
                if (std::fabs(dz) > 8) {
                    // Pressed to the wall, edged toward the door in taps.
                    Push(1, std::clamp(dz / 30, -1.0f, 1.0f), q.camera);
                    EXPECT_TRUE(Frames(2, &frameSeconds));
                    LetGoArrows();
                } else {
                    // At the door, which lies a little above his feet.
                    Push(1, 0, q.camera);
                    EXPECT_TRUE(Key("space"));
                    EXPECT_TRUE(Frames(20, &frameSeconds));
                    LetGoArrows();
                }
            } else if (c.y < foot + 300) {
                LetGoArrows();
                return false;  // fell short of the ledge
            } else {
                Push(doorX - c.x, hz - c.z, q.camera);
            }
            double more = 0;
            if (!Frames(2, &more)) break;
            waited += frameSeconds + more;
        }
        LetGoArrows();
        return Now().song == kWinSong;
    }

};

}  // namespace

TEST_F(ParkRoute, TheHiveLitByABuddyBugLetsTheHeroIntoItsEntranceAndFinishesThePark) {
    const ParkLayout park = ReadParkLayout();
    ASSERT_TRUE(park.ok) << "the generated park has no hive or buddy bug";
    ASSERT_GE(park.kindling.size(), size_t(kKindlingToLight));

    ASSERT_NO_FATAL_FAILURE(EnterLevel("KP_0", kPark, "0.05"));
    ASSERT_TRUE(Now().ok);
    // The buddy bugs' power-ups lie in sight of the start: each bug joins
    // the hero as soon as its power-up is made.
    step = "the buddy bugs";
    ASSERT_TRUE(WaitFor([](const Quest& q) { return q.buddies > 0; }, 5)) << "no buddy bug follows the hero";

    int n = 0;
    for (const Spot& k : park.kindling) {
        step = "kindling " + std::to_string(++n);
        ASSERT_NO_FATAL_FAILURE(CarryToTheHive(k, park.hive));
    }
    ASSERT_GE(NowQuest().kindling, kKindlingToLight) << "the kindling did not stay by the hive";

    bool lit = false;
    for (int tries = 0; tries < 3 && !lit; tries++) {
        step = "the lighting, try " + std::to_string(tries + 1);
        ASSERT_GT(NowQuest().buddies, 0) << "every buddy bug missed";
        // From well back, walking at the pile: the bug trails behind him,
        // facing it too, with room to come down to it.
        ASSERT_TRUE(WalkTo(park.hive.x, park.hive.z - 1200, 60, 30));
        ASSERT_TRUE(WalkTo(park.hive.x, park.hive.z, 1000, 5));
        Shot(step);
        ASSERT_TRUE(Key("Tab"));
        lit = WaitFor([](const Quest& q) { return q.lit == 1; }, 4);
    }
    ASSERT_TRUE(lit) << "no buddy bug lit the kindling";
    step = "the bees";
    ASSERT_TRUE(WaitFor([](const Quest& q) { return q.bees >= 50; }, 25)) << NowQuest().bees << " bees out";

    bool won = false;
    for (int tries = 0; tries < 3 && !won; tries++) {
        step = "the entrance, try " + std::to_string(tries + 1);
        ASSERT_NO_FATAL_FAILURE(won = JumpToTheEntrance(park));
    }
    const GameCounts end = LastInLevel();
    ASSERT_TRUE(won) << "the hero did not get into the hive; he is at " << end.x - park.hive.x << ", "
                     << end.y - park.hiveFoot << ", " << end.z - park.hive.z << " from its foot";
    EXPECT_GT(end.lives, 0);
    EXPECT_LT(std::hypot(end.x - (park.hive.x - 290), end.z - park.hive.z), 60)
        << "the level ended away from the entrance";

    // The win screen, then the tally.
    step = "the bonus tally";
    ASSERT_TRUE(Seconds(4));
    ASSERT_TRUE(Key("Return"));
    bool tally = false;
    for (double waited = 0; waited < 40 && !tally; waited += 0.5) {
        ASSERT_TRUE(Seconds(0.5));
        tally = Now().song == kBonusSong;
    }
    EXPECT_TRUE(tally) << "no bonus tally after the win screen";
    ASSERT_TRUE(Healthy());
}
