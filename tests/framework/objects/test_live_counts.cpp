// The live counts the soak run reads: what they count, the line it parses,
// the interval's text and the report's pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/sprites.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects/live_counts.h"
#include "framework/objects/sound_effects.h"
#include "object_fixture.h"

namespace {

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
    EXPECT_EQ(during.pointers, before.pointers + 2);

    DeleteObject(a);
    DeleteObject(b);
    FlushObjectDeleteQueue();
    DisposeSpriteGroup(SPRITE_GROUP_SCENE);
    DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
    const LiveCounts after = CountLiveThings();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.sprites, before.sprites);
    EXPECT_EQ(after.pointers, before.pointers);
}

TEST_F(LiveCountsTest, SaysWhereTheGameIs) {
    gCurrentLevel = 3;
    EXPECT_EQ(CountLiveThings().level, -1) << "no player, no level";
    gPlayerStatus.objNode = MakeAt(10);
    gGamePaused = true;
    const LiveCounts inPause = CountLiveThings();
    EXPECT_EQ(inPause.level, 3);
    EXPECT_EQ(inPause.paused, 1);
    EXPECT_EQ(inPause.song, gCurrentSong);
    gGamePaused = false;
    EXPECT_EQ(CountLiveThings().paused, 0);
    gPlayerStatus = {};
    gCurrentLevel = -1;
}

// scripts/soak.sh parses exactly this shape.
TEST(LiveCountsLine, HasEveryFieldInOrder) {
    char line[160];
    const LiveCounts counts = {1, -1, 0, 194, 59, 37, 1, 2446};
    const int n = FormatLiveCounts(counts, 123456789012ull, line, sizeof(line));
    EXPECT_EQ(std::string(line), "counts ms=123456789012 song=1 level=-1 paused=0 objects=194 sprites=59 sounds=37 "
                                 "playing=1 pointers=2446");
    EXPECT_EQ(n, int(std::string(line).size()));
}

TEST(LiveCountsInterval, TakesWholeSecondsInRangeOnly) {
    const struct {
        const char* text;
        bool on;
    } cases[] = {
        {"1", true},   {"10", true},  {"3600", true}, {nullptr, false}, {"", false},   {"0", false},
        {"-5", false}, {"3601", false}, {"2.5", false}, {"10s", false},  {"ten", false},
        {"99999999999999999999999", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetLiveCountsInterval(c.text), c.on) << (c.text ? c.text : "(unset)");
    }
    SetLiveCountsInterval(nullptr);
}

TEST_F(LiveCountsTest, ReportsOnceAnInterval) {
    ASSERT_TRUE(SetLiveCountsInterval("3600"));
    testing::internal::CaptureStderr();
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
