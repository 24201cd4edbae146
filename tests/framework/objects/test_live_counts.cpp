// The live counts the soak run reads: what they count, the line it parses,
// the interval's text and the report's pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/sprites.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/sound_effects.h"
#include "object_fixture.h"

namespace {

// Compares snapshots from CountLiveThings taken around a known change, so that whatever existed
// beforehand cancels out, then checks how a snapshot is written as a line and how often a report
// goes to stderr. The counts come from global state such as objects, sprite groups, the heap,
// gPlayerStatus and a settable callback for the play counts. Tests that set the player or the
// callback clear them at the end, and TearDown switches the interval off before it undoes SetUp in
// reverse order.
class LiveCountsTest : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        InitSpriteManager();
    }
    void TearDown() override {
        SetLiveCountsInterval(nullptr);
        DisposeAllSpriteGroups();
        ObjectManagerTest::TearDown();
    }
};

TEST_F(LiveCountsTest, FollowsObjectsSpriteGroupsAndBlocks) {
    const LiveCounts before = CountLiveThings();
    ObjNode* a = MakeAt(10);
    ObjNode* b = MakeAt(20);
    AllocSpriteGroup(SPRITE_GROUP_SCENE, 7);
    AllocSpriteGroup(SPRITE_GROUP_INFOBAR, 3);
    LiveCounts during = CountLiveThings();
    EXPECT_EQ(during.objects, before.objects + 2);
    EXPECT_EQ(during.sprites, before.sprites + 10);
    // Two objects and two sprite groups together add two pointers, not four.
    EXPECT_EQ(during.pointers, before.pointers + 2);

    DeleteObject(a);
    DeleteObject(b);
    // The queue is flushed before the next count, so objects still waiting for deletion can't keep
    // it up.
    FlushObjectDeleteQueue();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
    const LiveCounts after = CountLiveThings();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.sprites, before.sprites);
    EXPECT_EQ(after.pointers, before.pointers);
}

// The sanitizer's allocator keeps its own books, out of malloc's sight.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIVE_COUNTS_OWN_ALLOCATOR 1
#endif
#endif

TEST_F(LiveCountsTest, FollowsTheHeapInUse) {
#ifdef LIVE_COUNTS_OWN_ALLOCATOR
    GTEST_SKIP() << "malloc's counts don't see the sanitizer's allocator";
#endif
    const LiveCounts before = CountLiveThings();
    // 8 << 20 bytes are 8192 KB, so the bound of 8000 leaves 192 KB for other heap changes. The
    // volatile pointer keeps the compiler from dropping the malloc and free pair.
    char* volatile block = static_cast<char*>(std::malloc(8 << 20));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 8 << 20);
    const LiveCounts during = CountLiveThings();
    EXPECT_GE(during.heapKB, before.heapKB + 8000);
    std::free(block);
    EXPECT_LT(CountLiveThings().heapKB, during.heapKB - 8000);
}

TEST_F(LiveCountsTest, SaysWhereTheGameIs) {
    gCurrentLevel = 3;
    gPlayerStatus.lives = 2;
    // Level and lives are already set, yet without a player object the snapshot must report -1 and
    // 0.
    const LiveCounts none = CountLiveThings();
    EXPECT_EQ(none.level, -1) << "no player, no level";
    EXPECT_EQ(none.lives, 0) << "no player, no hero to report";
    gPlayerStatus.objNode = MakeAt(10);
    gPlayerStatus.objNode->Coord = {100, 20, -300};
    gPlayerStatus.objNode->Rot.y = 0.5f;
    gPlayerStatus.health = 0.25f;
    gGamePaused = true;
    const LiveCounts inPause = CountLiveThings();
    EXPECT_EQ(inPause.level, 3);
    EXPECT_EQ(inPause.paused, 1);
    EXPECT_EQ(inPause.lives, 2);
    EXPECT_FLOAT_EQ(inPause.health, 0.25f);
    EXPECT_FLOAT_EQ(inPause.x, 100);
    EXPECT_FLOAT_EQ(inPause.y, 20);
    EXPECT_FLOAT_EQ(inPause.z, -300);
    EXPECT_FLOAT_EQ(inPause.heading, 0.5f);
    EXPECT_EQ(inPause.riding, 0);
    // inPause is a copy taken earlier, so it takes a fresh CountLiveThings to show the ride.
    gPlayerStatus.ridingObj = MakeAt(20);
    EXPECT_EQ(CountLiveThings().riding, 1);
    EXPECT_EQ(inPause.song, gCurrentSong);
    EXPECT_EQ(inPause.held, -1) << "empty hands";
    gGamePaused = false;
    EXPECT_EQ(CountLiveThings().paused, 0);
    // These globals outlive the test; left alone, objNode would go on pointing at an object of a
    // finished test.
    gPlayerStatus = {};
    gCurrentLevel = -1;
}

TEST_F(LiveCountsTest, SaysWhatTheHeroHoldsAndHowThePlayStands) {
    gPlayerStatus.objNode = MakeAt(10);
    ObjNode* kindling = MakeAt(20);
    kindling->Kind = 12;
    gPlayerStatus.heldObj = kindling;
    gPlayerStatus.numBuddies = 2;
    gPlayerStatus.miceFreed = 3;
    SetPlayCountsSource([](LiveCounts* counts) {
        counts->kindling = 5;
        counts->lit = 1;
        counts->bees = 7;
        counts->camera = 1.5f;
    });
    const LiveCounts holding = CountLiveThings();
    EXPECT_EQ(holding.held, 12);
    EXPECT_EQ(holding.buddies, 2);
    EXPECT_EQ(holding.mice, 3);
    EXPECT_EQ(holding.kindling, 5);
    EXPECT_EQ(holding.lit, 1);
    EXPECT_EQ(holding.bees, 7);
    EXPECT_FLOAT_EQ(holding.camera, 1.5f);
    gPlayerStatus.objNode = nullptr;
    // The callback that sets 7 bees is still installed, so the 0 comes from the missing player.
    EXPECT_EQ(CountLiveThings().bees, 0) << "no player, no quest to report";
    SetPlayCountsSource(nullptr);
    gPlayerStatus = {};
}

// scripts/soak.sh parses exactly this shape.
TEST(LiveCountsLine, HasEveryFieldInOrder) {
    char line[512];
    // The values fill the struct by position, so reordering its fields breaks this test. The list
    // stops at camera; later fields keep their defaults, which print as ride=-1.0, ahead=- and
    // foe=-1. 33.25 comes out as 33.2 because an exact half rounds to the even digit.
    const LiveCounts counts = {1, -1, 0, 194, 59, 37, 1, 2446, 2, 0.75f, -120.5f, 33.25f, 4000, 1.5708f, 81234,
                               1,     12,    3,  5,   1,  50,   -0.25f};
    const int n = FormatLiveCounts(counts, 123456789012ull, line, sizeof(line));
    EXPECT_EQ(std::string(line), "counts ms=123456789012 song=1 level=-1 paused=0 objects=194 sprites=59 sounds=37 "
                                 "playing=1 pointers=2446 lives=2 health=0.75 x=-120.5 y=33.2 z=4000.0 "
                                 "heading=1.571 heap_kb=81234 riding=1 held=12 buddies=3 kindling=5 lit=1 bees=50 "
                                 "camera=-0.250 ride=-1.0 points=0 angle=0.000 spin=0.000 ahead=- "
                                 "foe=-1:0.0:0.0 kills=0/0 mice=0");
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(n, int(std::string(line).size()));

    // On a ride: the rider's place and the obstacles ahead with their masks.
    LiveCounts ride = counts;
    ride.ride = 812.25f;
    ride.ridePoints = 3000;
    ride.rideAngle = -0.5f;
    ride.rideSpin = 1.25f;
    ride.numAhead = 2;
    // Prints as the distance, a colon and the mask in eight hex digits; numAhead says how many
    // entries count.
    ride.ahead[0] = {12.5f, 0x0000ff00u};
    ride.ahead[1] = {140, 0x80000001u};
    ride.foeKind = 7;
    ride.foeX = 310.5f;
    ride.foeZ = -42;
    ride.kills[0] = 3;
    ride.kills[1] = 1;
    ride.mice = 2;
    char longLine[512];
    FormatLiveCounts(ride, 5, longLine, sizeof(longLine));
    const std::string text = longLine;
    EXPECT_NE(text.find(" camera=-0.250 ride=812.2 points=3000 angle=-0.500 spin=1.250 "
                        "ahead=12.5:0000ff00,140.0:80000001 foe=7:310.5:-42.0 kills=3/1 mice=2"),
              std::string::npos)
        << text;
    // A short buffer takes what fits and still says the whole length.
    char shortLine[64];
    EXPECT_EQ(FormatLiveCounts(ride, 5, shortLine, sizeof(shortLine)), int(text.size()));
    EXPECT_EQ(std::string(shortLine), text.substr(0, sizeof(shortLine) - 1));
}

TEST(LiveCountsInterval, TakesSecondsInRangeOnly) {
    // The lower limit lies above 0.01 and no higher than 0.05, and 3600 is still accepted while
    // 3601 is not. The whole text has to be a number, so 10s fails. nan needs its own care because
    // it compares false with both limits.
    const struct {
        const char* text;
        bool on;
    } cases[] = {
        {"1", true},     {"10", true},   {"3600", true}, {"2.5", true},   {"0.05", true},  {nullptr, false},
        {"", false},     {"0", false},   {"0.01", false}, {"-5", false},   {"3601", false}, {"10s", false},
        {"ten", false},  {"nan", false}, {"inf", false},  {"99999999999999999999999", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetLiveCountsInterval(c.text), c.on) << (c.text ? c.text : "(unset)");
    }
    // This test has no fixture to switch the interval off afterwards.
    SetLiveCountsInterval(nullptr);
}

TEST_F(LiveCountsTest, ReportsOnceAnInterval) {
    ASSERT_TRUE(SetLiveCountsInterval("3600"));
    testing::internal::CaptureStderr();
    // The first call is due at once and the next two fall inside the hour-long interval, hence a
    // single line.
    ReportLiveCountsIfDue();
    ReportLiveCountsIfDue();
    ReportLiveCountsIfDue();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.rfind("counts ms=", 0), 0u) << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);

    SetLiveCountsInterval(nullptr);
    testing::internal::CaptureStderr();
    ReportLiveCountsIfDue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
