// The HUD in a real GL context, its sprite quads recorded through the 2D
// sprite seam: meter dots, lives, key, map arrow, clover pieces, the goal
// counters, the anchors on wide windows and the help panel under menus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/math3d.h"
#include "engine/render/metaobjects.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "frontend/menu/menu.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/screens/infobar.h"
#include "frontend/screens/infobar_internal.h"
#include "engine/render/logical_2d.h"
#include "gameplay/items/quest_counters.h"
#include "gameplay/player/player.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"
#include "world/terrain_data.h"

namespace {

// The corners run round the sprite from its top left: 1 ends the top edge, 2 lies opposite 0 and 3
// ends the left side. The measures below rest on that order.
struct Quad {
    int group, sprite;
    Point2D corners[4];
    float transparency;

    // The middle of the diagonal from corner 0 to corner 2, which stays the centre when the sprite
    // is turned.
    Point2D Centre() const {
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Measured along the edge itself, so a turned sprite such as the map arrow still gives its
    // real width.
    float Width() const { return std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y); }
    float Height() const { return std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y); }
    // The turn of the top edge.
    float Angle() const { return std::atan2(corners[1].y - corners[0].y, corners[1].x - corners[0].x); }
};

// The quads in the order they were drawn. Tests index the filtered lists by that order, so dot 0
// or life 0 is the first one drawn.
std::vector<Quad> gQuads;

// Takes the place of the real quad routine through gDrawSpriteQuad. The transparency is a global
// that changes between sprites, so it has to be read here, at the moment of the call, and kept
// with the corners.
void RecordQuad(int group, int sprite, const Point2D corners[4]) {
    Quad q = {group, sprite, {corners[0], corners[1], corners[2], corners[3]}, gDrawTransparency};
    gQuads.push_back(q);
}

// Returns copies in draw order, so a result stays usable after a later Draw() has cleared the
// recording.
std::vector<Quad> QuadsOf(int group, int sprite) {
    std::vector<Quad> out;
    for (const Quad& q : gQuads)
        if (q.group == group && q.sprite == sprite) out.push_back(q);
    return out;
}

// Both groups number their sprites from 0, so a sprite number means nothing without its group;
// these two helpers keep them apart.
std::vector<Quad> HudQuads(int sprite) { return QuadsOf(SPRITE_GROUP_INFOBAR, sprite); }
std::vector<Quad> SceneQuads(int sprite) { return QuadsOf(SPRITE_GROUP_SCENE, sprite); }

MOMaterialObject* ColourMaterial(float r, float g, float b) {
    MOMaterialData m = {};
    m.diffuseColor = {r, g, b, 1};
    return static_cast<MOMaterialObject*>(MO_CreateNewObjectOfType(MO_TYPE_MATERIAL, &m));
}

// Sprite sizes of the test groups: the left panel a wide strip, the rest square.
void MakeGroup(int group, int count) {
    AllocSpriteGroup(group, count);
    for (int i = 0; i < count; i++) {
        // Sprite 0 gets 256 x 80 so that a height taken from the texture's shape differs from the
        // width: drawn 230 wide it must be 230 * 80 / 256 = 71.875 high.
        const int w = group == SPRITE_GROUP_INFOBAR && i == 0 ? 256 : 64;
        const int h = group == SPRITE_GROUP_INFOBAR && i == 0 ? 80 : 64;
        // Gives each sprite of a group its own green, strictly between 0 and 1. Sprite 1 of 21
        // gets 2 / 22, which the panel pixel test looks for on the screen.
        const float shade = float(i + 1) / float(count + 1);
        gSpriteGroupList[group][i] = {w, h, float(h) / float(w),
                                      ColourMaterial(group == SPRITE_GROUP_INFOBAR ? 1 : 0, shade, 0.5f)};
    }
}

// The menu id that the help panel's query reports; 0 means no menu is open.
int32_t gFakeMenu = 0;
int32_t FakeMenuQuery() { return gFakeMenu; }

// Runs DrawInfobar on a 640 x 480 logical area with game state, prefs and animation phases set to
// known values. Those are globals shared by the tests, so SetUp writes them afresh and each test
// changes just what it is about.
class Infobar : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
        MakeGroup(SPRITE_GROUP_INFOBAR, 21);
        MakeGroup(SPRITE_GROUP_SCENE, 10);
        gPlayerStatus = {};
        gQuestCounters = {};
        gPrefs.hudInLogicalArea = 1;
        // The order is top, bottom, left, right. With the visible area equal to the logical one,
        // the HUD's anchors are plain 0 and 640 unless a test widens it.
        g2DLogicalRect = {0, 480, 0, 640};
        // A level without a map or arrow, so tests that don't choose a level see neither.
        gCurrentLevel = LEVEL_NUM_SIDEWALK;
        gInfobarKeyPhase = gGlideMeterPhase = gHealthMeterPhase = 0;
        gRedCloverRowFade = 0;
        gFakeMenu = 0;
        gHelpMessageMenuQuery = FakeMenuQuery;
        InitHelpMessages();
        // No time passes by default: a frame leaves phases and fades where they are until a test
        // sets a step.
        gSecondsPerFrame = 0;
        gDrawSpriteQuad = RecordQuad;
    }
    void TearDown() override {
        // The pointer is global, so the real routine goes back before anything else draws.
        gDrawSpriteQuad = DrawSpriteQuad;
        gHelpMessageMenuQuery = nullptr;
        // Only the map test sets these; clearing them here covers it even if one of its assertions
        // ends it early.
        gTerrainUnitWidth = gTerrainUnitDepth = 0;
        DisposeSpriteGroup(SPRITE_GROUP_INFOBAR);
        DisposeSpriteGroup(SPRITE_GROUP_SCENE);
        EndMenuTestWorld();
        GLTest::TearDown();
    }

    // One HUD frame drawn into a fresh recording.
    static void Draw() {
        // Clearing first makes the quad counts those of a single frame. The animation state is not
        // reset, so repeated calls move phases and fades on by gSecondsPerFrame each.
        gQuads.clear();
        DrawInfobar(nullptr);
    }
};

// The value is spread over nine dots. At 0.5 that is 4.5 dots: four at full strength, the fifth at
// 0.2 + 0.8 * 0.5 = 0.6 and the rest at 0.2. At 2/9 the fraction is zero, so the third dot stays
// at 0.2.
TEST_F(Infobar, MetersLightTheirDotsUpToTheirValue) {
    const struct {
        float value;
        float dots[9];
    } cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0.5f, {1, 1, 1, 1, 0.6f, 0.2f, 0.2f, 0.2f, 0.2f}},  // the edge dot runs 0.2 .. 1 with the fraction
        {0, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {2.0f / 9, {1, 1, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {0.95f, {1, 1, 1, 1, 1, 1, 1, 1, 0.2f + 0.8f * 0.55f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        gPlayerStatus.health = c.value;
        // Both meters get the same value because they share one rule for lighting dots; only their
        // sprites, 2 for health and 3 for glide, differ.
        gPlayerStatus.glidePower = c.value;
        Draw();
        const std::vector<Quad> health = HudQuads(2), glide = HudQuads(3);
        ASSERT_EQ(health.size(), 9u);
        ASSERT_EQ(glide.size(), 9u);
        for (int i = 0; i < 9; i++) {
            EXPECT_NEAR(health[size_t(i)].transparency, c.dots[i], 1e-4) << "health dot " << i;
            EXPECT_NEAR(glide[size_t(i)].transparency, c.dots[i], 1e-4) << "glide dot " << i;
            EXPECT_NEAR(health[size_t(i)].Width(), 16, 1e-3);
        }
    }
}

// Each dot is 8 further along than the last and displaced by a sine wave, then the whole row is
// turned about dot 0. The expected positions are worked out here independently of the drawing
// code.
TEST_F(Infobar, MeterDotsRideAWaveTurnedAboutTheFirstDot) {
    gGlideMeterPhase = 0.3f;
    gHealthMeterPhase = 1.0f;
    gSecondsPerFrame = 0.1f;
    Draw();
    const struct {
        int sprite;
        // The phases include the step of the frame being drawn, 1.5 * 0.1 = 0.15, because the
        // phase moves before the dots are placed.
        float phase, x0, amplitude, angle;
    } meters[] = {{3, 0.3f + 0.15f, 88, 4, 1.5f}, {2, 1.0f + 0.15f, 22, 7, 1.1f}};
    for (const auto& m : meters) {
        SCOPED_TRACE(m.sprite);
        const std::vector<Quad> dots = HudQuads(m.sprite);
        ASSERT_EQ(dots.size(), 9u);
        const Point2D p0 = {m.x0, 20 + m.amplitude * std::sin(m.phase)};
        for (int i = 0; i < 9; i++) {
            // The wave is taken relative to the first dot, so dot 0 has dx = dy = 0 and lands
            // exactly on p0 whatever the angle. Later dots are 1.1 radians further along the wave
            // each.
            const float dx = 8.0f * float(i), dy = m.amplitude * (std::sin(m.phase + 1.1f * float(i)) - std::sin(m.phase));
            const Point2D expected = {p0.x + dx * std::cos(m.angle) - dy * std::sin(m.angle),
                                      p0.y + dx * std::sin(m.angle) + dy * std::cos(m.angle)};
            EXPECT_NEAR(dots[size_t(i)].Centre().x, expected.x, 1e-3) << i;
            EXPECT_NEAR(dots[size_t(i)].Centre().y, expected.y, 1e-3) << i;
            EXPECT_NEAR(dots[size_t(i)].Angle(), 0, 1e-5) << "the dots themselves stay upright";
        }
    }
    EXPECT_FLOAT_EQ(gGlideMeterPhase, 0.45f);
}

TEST_F(Infobar, SpareLivesAreTheLivesButTheOneBeingPlayed) {
    // 0 and 1 must both give no icons rather than a negative count, and 255 is the most the byte
    // can hold, giving 254.
    for (int lives : {0, 1, 2, 5, 255}) {
        SCOPED_TRACE(lives);
        gPlayerStatus.lives = uint8_t(lives);
        Draw();
        const std::vector<Quad> icons = HudQuads(4);
        ASSERT_EQ(int(icons.size()), lives > 1 ? lives - 1 : 0);
        for (size_t i = 0; i < icons.size(); i++) {
            // Icons are 30 wide but only 24 apart, so neighbours overlap by 6.
            EXPECT_FLOAT_EQ(icons[i].corners[0].x, 170 + 24 * float(i));
            EXPECT_FLOAT_EQ(icons[i].corners[0].y, 0);
            EXPECT_FLOAT_EQ(icons[i].Width(), 30);
        }
    }
}

// The sprite is 18 plus the index of the first held key: keys {0, 1, 1} show 19, and {1, 0, 1}
// show 18 although the third is held as well.
TEST_F(Infobar, OnlyTheFirstHeldKeyShowsAndItPulses) {
    const struct {
        uint8_t keys[3];
        int sprite;  // -1 none
    } cases[] = {{{0, 0, 0}, -1}, {{1, 1, 1}, 18}, {{0, 1, 1}, 19}, {{0, 0, 1}, 20}, {{1, 0, 1}, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        for (int i = 0; i < 3; i++) gPlayerStatus.keys[i] = c.keys[i];
        gInfobarKeyPhase = 0.5f;
        gSecondsPerFrame = 0.1f;
        Draw();
        int shown = 0;
        // Counts all three key sprites together, so a second key drawn beside the right one fails
        // the test.
        for (int s = 18; s <= 20; s++) shown += int(HudQuads(s).size());
        ASSERT_EQ(shown, c.sprite < 0 ? 0 : 1);
        if (c.sprite < 0) continue;
        const Quad key = HudQuads(c.sprite)[0];
        EXPECT_NEAR(key.Centre().x, 143, 1e-4);
        EXPECT_NEAR(key.Centre().y, 32, 1e-4);
        // The phase moves by 3 a second, from 0.5 to 0.8 in this frame, giving a width of about
        // 44.3. The key grows about its centre, which is why the centre checks need no phase.
        EXPECT_NEAR(key.Width(), 40 + 6 * std::sin(0.8f), 1e-4);
    }
}

// The first rect is what a 16:9 window shows: 480 * 16 / 9 = 853.33 wide, or 106.67 more than 640
// on either side. With hudInLogicalArea set, the same window must keep the HUD between 0 and 640.
TEST_F(Infobar, ItHangsFromTheVisibleEdgesUnlessKeptInTheLogicalArea) {
    // A message has to be up for the help panel, sprite 7, to be drawn at all.
    DisplayHelpMessage(9, 1, 5, nullptr);
    const struct {
        LogicalRect rect;
        uint8_t inLogicalArea;
        float left, right, top, lower;
    } cases[] = {
        {{0, 480, -106.666667f, 746.666667f}, 0, -106.666667f, 746.666667f, 0, 480},
        {{0, 480, -106.666667f, 746.666667f}, 1, 0, 640, 0, 480},
        {{-60, 540, 0, 640}, 0, 0, 640, -60, 540},
        {{0, 480, 0, 640}, 0, 0, 640, 0, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << " " << c.rect.top << " " << int(c.inLogicalArea));
        g2DLogicalRect = c.rect;
        gPrefs.hudInLogicalArea = c.inLogicalArea;
        Draw();
        ASSERT_EQ(HudQuads(0).size(), 1u);
        ASSERT_EQ(HudQuads(1).size(), 1u);
        const Quad left = HudQuads(0)[0], right = HudQuads(1)[0];
        EXPECT_NEAR(left.corners[0].x, c.left, 1e-3);
        EXPECT_NEAR(left.corners[0].y, c.top - 7, 1e-3);
        EXPECT_NEAR(left.Width(), 230, 1e-3);
        EXPECT_NEAR(left.Height(), 230 * 80.0f / 256, 1e-3) << "shaped by the texture";
        // The panel starts 71 in from the right edge and is 80 wide, so 9 of it hang past the
        // edge, as 7 hang above the top.
        EXPECT_NEAR(right.corners[0].x, c.right - 71, 1e-3);
        EXPECT_NEAR(right.corners[0].y, c.top - 7, 1e-3);
        EXPECT_NEAR(right.Width(), 80, 1e-3);
        // The help panel is centred on the HUD's width, 70 above its foot.
        ASSERT_EQ(HudQuads(7).size(), 1u);
        // The rects are symmetric about 320, so the panel's left side is expected at 320 - 260 =
        // 60 in all four cases.
        EXPECT_NEAR(HudQuads(7)[0].corners[0].x, (c.left + c.right) / 2 - 260, 1e-3);
        EXPECT_NEAR(HudQuads(7)[0].corners[0].y, c.lower - 70, 1e-3);
    }
}

TEST_F(Infobar, TheMapShowsThePlayersPlaceAndHeading) {
    ObjNode player = {};
    // On a terrain 6000 units each way this is 0.5 across and 0.25 down, the two factors in the
    // arrow's expected position.
    player.Coord = {3000, 0, 1500};
    player.Rot.y = 0.5f;
    gPlayerStatus.objNode = &player;
    gTerrainUnitWidth = 6000;
    gTerrainUnitDepth = 6000;
    const struct {
        // sx and sz scale the player's fraction of the terrain to map units, ox and oz shift it
        // within the map sprite. In the garden the arrow's centre is at 410 + 0.5 * 75 + 38 =
        // 485.5 and 0.25 * 75 + 0 = 18.75.
        int32_t level;
        int mapSprite;
        float transparency, sx, ox, sz, oz;
    } maps[] = {
        {LEVEL_NUM_GARDEN, 0, 0.9f, 75, 38, 75, 0},
        {LEVEL_NUM_PLAYROOM, 0, 0.9f, 98.25f, 24, 64.5f, 5},
        {LEVEL_NUM_CLOSET, 0, 1, 82.5f, 34, 66, 1},
        {LEVEL_NUM_PARK, 1, 1, 97.5f, 25, 72.75f, 1},
    };
    for (const auto& m : maps) {
        SCOPED_TRACE(m.level);
        gCurrentLevel = m.level;
        gPlayerStatus.hasMap = 0;
        Draw();
        EXPECT_TRUE(HudQuads(5).empty()) << "no arrow without the map";
        gPlayerStatus.hasMap = 1;
        Draw();
        ASSERT_EQ(SceneQuads(m.mapSprite).size(), 1u);
        const Quad map = SceneQuads(m.mapSprite)[0];
        EXPECT_FLOAT_EQ(map.corners[0].x, 640 - 230);
        EXPECT_FLOAT_EQ(map.corners[0].y, 0);
        EXPECT_FLOAT_EQ(map.Width(), 150);
        EXPECT_FLOAT_EQ(map.transparency, m.transparency);
        ASSERT_EQ(HudQuads(5).size(), 1u);
        const Quad arrow = HudQuads(5)[0];
        EXPECT_NEAR(arrow.Centre().x, 640 - 230 + 0.5f * m.sx + m.ox, 1e-3);
        EXPECT_NEAR(arrow.Centre().y, 0.25f * m.sz + m.oz, 1e-3);
        EXPECT_NEAR(arrow.Width(), 10, 1e-4);
        // The arrow turns by the heading with its sign reversed.
        EXPECT_NEAR(arrow.Angle(), -0.5f, 1e-5);
        EXPECT_EQ(arrow.transparency, 1);
    }
    // hasMap is still 1 from the loop above, so the arrow is missing here because of the level
    // alone.
    for (int32_t level : {LEVEL_NUM_SIDEWALK, LEVEL_NUM_DOGHAIR, LEVEL_NUM_GUTTER, LEVEL_NUM_BALSA}) {
        gCurrentLevel = level;
        Draw();
        EXPECT_TRUE(HudQuads(5).empty()) << level;
    }
    // The player object is local to this test, so the global must let go of it before it ends.
    gPlayerStatus.objNode = nullptr;
}

// Each count picks a single sprite instead of a row of icons: two pieces of A show as sprite 10,
// three of B as sprite 15. A count of 0 draws nothing for its kind.
TEST_F(Infobar, CloverPiecesShowHowManyAreFound) {
    gPlayerStatus.cloverPiecesA = 2;
    Draw();
    ASSERT_EQ(HudQuads(10).size(), 1u);
    EXPECT_FLOAT_EQ(HudQuads(10)[0].corners[0].x, 640 - 45);
    EXPECT_FLOAT_EQ(HudQuads(10)[0].corners[0].y, 0);
    for (int s = 12; s <= 16; s++) EXPECT_TRUE(HudQuads(s).empty()) << s;
    gPlayerStatus.cloverPiecesA = 0;
    gPlayerStatus.cloverPiecesB = 3;
    Draw();
    ASSERT_EQ(HudQuads(15).size(), 1u);
    EXPECT_FLOAT_EQ(HudQuads(15)[0].corners[0].x, 640 - 69);
    EXPECT_FLOAT_EQ(HudQuads(15)[0].corners[0].y, 25.6f);
    for (int s = 9; s <= 12; s++) EXPECT_TRUE(HudQuads(s).empty()) << s;
}

TEST_F(Infobar, GoalCountersLightWhatIsDone) {
    // Dog hair: ticks in the first column, fleas in the second.
    gCurrentLevel = LEVEL_NUM_DOGHAIR;
    // The total sets how many icons are drawn and the done count how many of them, from the first
    // on, are at full strength; the rest are at 0.3.
    gQuestCounters.numTicks = 3;
    gQuestCounters.ticksKilled = 1;
    gQuestCounters.numFleas = 2;
    gQuestCounters.fleasKilled = 2;
    // Set although this level shows no mice, so the check below proves that the level decides and
    // not a zero count.
    gQuestCounters.numTrappedMice = 4;
    Draw();
    std::vector<Quad> ticks = SceneQuads(1), fleas = SceneQuads(0);
    ASSERT_EQ(ticks.size(), 3u);
    ASSERT_EQ(fleas.size(), 2u);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(ticks[i].corners[0].x, 0);
        EXPECT_FLOAT_EQ(ticks[i].corners[0].y, 100 + 30 * float(i));
        EXPECT_FLOAT_EQ(ticks[i].transparency, i < 1 ? 1 : 0.3f);
    }
    for (size_t i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(fleas[i].corners[0].x, 30);
        EXPECT_FLOAT_EQ(fleas[i].transparency, 1);
    }
    EXPECT_TRUE(HudQuads(8).empty()) << "no mice on the dog";

    // Freed mice: ten to a column.
    gCurrentLevel = LEVEL_NUM_GARBAGE;
    gQuestCounters.numTrappedMice = 12;
    gPlayerStatus.miceFreed = 5;
    Draw();
    std::vector<Quad> mice = HudQuads(8);
    ASSERT_EQ(mice.size(), 12u);
    for (size_t i = 0; i < 12; i++) {
        // Mouse 10 starts the second column: x goes from 0 to 20 and y returns to 100.
        EXPECT_FLOAT_EQ(mice[i].corners[0].x, i < 10 ? 0 : 20) << i;
        EXPECT_FLOAT_EQ(mice[i].corners[0].y, 100 + 20 * float(i < 10 ? i : i - 10)) << i;
        EXPECT_FLOAT_EQ(mice[i].transparency, i < 5 ? 1 : 0.3f) << i;
        EXPECT_FLOAT_EQ(mice[i].Width(), 20);
    }
    // The tick counts are still set from the dog hair level, so only the change of level can have
    // removed them.
    EXPECT_TRUE(SceneQuads(1).empty());

    // Balsa: ant hills, eight to a column.
    gCurrentLevel = LEVEL_NUM_BALSA;
    gQuestCounters.numAntHills = 10;
    gQuestCounters.antHillsDestroyed = 9;
    Draw();
    // Scene sprite numbers depend on the level: 0 was the flea on the dog hair level and is the
    // ant hill here.
    std::vector<Quad> hills = SceneQuads(0);
    ASSERT_EQ(hills.size(), 10u);
    for (size_t i = 0; i < 10; i++) {
        EXPECT_FLOAT_EQ(hills[i].corners[0].x, i < 8 ? 0 : 22) << i;
        EXPECT_FLOAT_EQ(hills[i].corners[0].y, 100 + 22 * float(i < 8 ? i : i - 8)) << i;
        EXPECT_FLOAT_EQ(hills[i].transparency, i < 9 ? 1 : 0.3f) << i;
    }
    EXPECT_TRUE(HudQuads(8).empty()) << "no mice on the balsa level";

    // The tunnels show no counters at all.
    for (int32_t level : {LEVEL_NUM_PLUMBING, LEVEL_NUM_GUTTER}) {
        // All the counts set above are still in place, so an empty result comes from the level.
        gCurrentLevel = level;
        Draw();
        for (const Quad& q : gQuads) EXPECT_NE(q.group, SPRITE_GROUP_SCENE) << level;
        EXPECT_TRUE(HudQuads(8).empty()) << level;
    }
}

TEST_F(Infobar, TheRedCloverRowFadesWithItsFlag) {
    gCurrentLevel = LEVEL_NUM_CLOSET;
    gQuestCounters.numRedClovers = 4;
    gQuestCounters.redCloversCollected = 1;
    gSecondsPerFrame = 0.25f;
    Draw();
    EXPECT_TRUE(SceneQuads(5).empty()) << "hidden until its flag is set";

    gQuestCounters.hudShowRedClovers = 1;
    // The fade moves by 1 a second, here 0.25 a frame, and multiplies the icon's own strength: a
    // collected clover is drawn at 0.25 and a missing one at 0.3 * 0.25 = 0.075.
    Draw();
    std::vector<Quad> clovers = SceneQuads(5);
    ASSERT_EQ(clovers.size(), 4u);
    EXPECT_FLOAT_EQ(clovers[0].transparency, 0.25f);
    EXPECT_FLOAT_EQ(clovers[1].transparency, 0.3f * 0.25f);
    EXPECT_FLOAT_EQ(clovers[3].corners[0].x, 640 - 20);
    EXPECT_FLOAT_EQ(clovers[3].corners[0].y, 100 + 60);
    // Five more steps would add up to 1.5 without the limit.
    for (int i = 0; i < 5; i++) Draw();
    EXPECT_FLOAT_EQ(SceneQuads(5)[0].transparency, 1) << "the fade stops at 1";

    gQuestCounters.hudShowRedClovers = 0;
    // Three steps down from 1 leave 0.25; the fourth reaches 0 and the row is no longer drawn.
    // Quarters are exact in binary, so the final comparison with 0 can be exact.
    for (int i = 0; i < 3; i++) Draw();
    EXPECT_FLOAT_EQ(SceneQuads(5)[0].transparency, 0.25f);
    Draw();
    EXPECT_TRUE(SceneQuads(5).empty());
    EXPECT_EQ(gRedCloverRowFade, 0);
}

TEST_F(Infobar, TheParkRowsGoWithinASecondAndStayGone) {
    ObjNode* hud = nullptr;
    // Sets the flags and fades of the fish and receptacle rows to 1; the fixture does not, and the
    // rows depend on them.
    InitInfobar();
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode)
        if (node->Slot == INFOBAR_SLOT) hud = node;
    ASSERT_NE(hud, nullptr);
    gCurrentLevel = LEVEL_NUM_PARK;
    gQuestCounters.fishFed = 2;
    gQuestCounters.numReceptacleLoads = 3;
    // A load picks its sprite as 3 + load, so 0, 4 and 2 give sprites 3, 7 and 5. A load of 0
    // still draws its receptacle.
    gQuestCounters.receptacleLoads[0] = 0;
    gQuestCounters.receptacleLoads[1] = 4;
    gQuestCounters.receptacleLoads[2] = 2;
    gSecondsPerFrame = 0.125f;
    Draw();
    ASSERT_EQ(SceneQuads(2).size(), 2u);
    EXPECT_FLOAT_EQ(SceneQuads(2)[1].corners[0].y, 170 + 24);
    EXPECT_EQ(SceneQuads(3).size(), 1u);
    EXPECT_EQ(SceneQuads(7).size(), 1u);
    ASSERT_EQ(SceneQuads(5).size(), 1u);
    // The load of 2 is the third entry, two rows of 30 below 170.
    EXPECT_FLOAT_EQ(SceneQuads(5)[0].corners[0].y, 170 + 60);

    gQuestCounters.hudShowFish = 0;
    Draw();
    EXPECT_FLOAT_EQ(SceneQuads(2)[0].transparency, 0.875f);
    EXPECT_FLOAT_EQ(SceneQuads(3)[0].transparency, 1) << "each row has its own flag";
    // Together with the frame above that makes eight steps of 0.125, just enough to bring the fade
    // from 1 to 0.
    for (int i = 0; i < 7; i++) Draw();
    EXPECT_TRUE(SceneQuads(2).empty());
    // Unlike the red clover row, setting the flag again does not raise the fade; it takes
    // InitInfobar to bring the row back.
    gQuestCounters.hudShowFish = 1;
    Draw();
    EXPECT_TRUE(SceneQuads(2).empty()) << "a row that went does not come back";

    gQuestCounters.hudShowReceptacle = 0;
    for (int i = 0; i < 8; i++) Draw();
    EXPECT_TRUE(SceneQuads(3).empty());

    // A receptacle count beyond its six entries draws only the six.
    InitInfobar();
    gQuestCounters.numReceptacleLoads = 1000;
    Draw();
    int loads = 0;
    // Both rows start at y 170, so this counts fish and loads together. The three entries not set
    // above are 0 and are drawn like any other load.
    for (const Quad& q : gQuads) loads += q.group == SPRITE_GROUP_SCENE && q.corners[0].y >= 170;
    EXPECT_EQ(loads, 6 + 2) << "six loads and the two fish";
}

TEST_F(Infobar, InitInfobarMakesTheHudAndSetsTheRowFlags) {
    gQuestCounters.hudShowRedClovers = 1;
    // The fades and the clover flag start at the opposite of what is expected, so the checks show
    // that InitInfobar wrote them.
    gFishRowFade = gReceptacleRowFade = 0;
    InitInfobar();
    EXPECT_EQ(gQuestCounters.hudShowRedClovers, 0);
    EXPECT_EQ(gQuestCounters.hudShowFish, 1);
    EXPECT_EQ(gQuestCounters.hudShowReceptacle, 1);
    EXPECT_EQ(gFishRowFade, 1);
    EXPECT_EQ(gReceptacleRowFade, 1);
    int huds = 0;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->Slot != INFOBAR_SLOT) continue;
        huds++;
        EXPECT_EQ(node->Genre, CUSTOM_GENRE);
        EXPECT_TRUE(node->StatusBits & STATUS_BIT_NO_FOG);
        // Nothing moves the object: the HUD's phases and fades advance inside its draw call, which
        // is why Draw() alone is enough to animate it.
        EXPECT_EQ(node->MoveCall, nullptr);
        EXPECT_EQ(node->CustomDraw, DrawInfobar);
    }
    EXPECT_EQ(huds, 1);
}

TEST_F(Infobar, TheHelpPanelHidesUnderMenusButThePauseMenu) {
    DisplayHelpMessage(9, 1, 5, nullptr);
    gSecondsPerFrame = 0.1f;
    const struct {
        int32_t menu;
        bool shown;
    } cases[] = {{0, true}, {MenuID("paus"), true}, {MenuID("sett"), false}, {MenuID("keys"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        gFakeMenu = c.menu;
        Draw();
        EXPECT_EQ(HudQuads(7).size(), c.shown ? 1u : 0u);
        // The icon of message 9 is Infobar sprite 17, left of the text.
        ASSERT_EQ(HudQuads(17).size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(HudQuads(17)[0].corners[0].x, 320 - 254);
        // The icon sits 6 in and 6 down from the panel's corner at (60, 410), that is at (66,
        // 416).
        EXPECT_FLOAT_EQ(HudQuads(17)[0].corners[0].y, 480 - 70 + 6);
        EXPECT_FLOAT_EQ(HudQuads(17)[0].Width(), 50);
        EXPECT_FLOAT_EQ(HudQuads(7)[0].transparency, HudQuads(17)[0].transparency) << "both follow the fade";
    }
    // The transparency is shared by later sprites, so the HUD has to hand it back at 1 after
    // drawing faded ones.
    EXPECT_EQ(gDrawTransparency, 1);

    // Frozen while paused: the fade does not move.
    gFakeMenu = MenuID("paus");
    gGamePaused = true;
    Draw();
    // Taken from a frame already drawn while paused, and still short of full strength, or the last
    // check could not see it rise.
    const float fade = HudQuads(7)[0].transparency;
    Draw();
    EXPECT_EQ(HudQuads(7)[0].transparency, fade);
    gGamePaused = false;
    Draw();
    EXPECT_GT(HudQuads(7)[0].transparency, fade);
}

TEST_F(Infobar, ItsAnimationsStepOnceAFrameUnderTheTwoAnaglyphPasses) {
    DisplayHelpMessage(9, 1, 5, nullptr);
    gCurrentLevel = LEVEL_NUM_CLOSET;
    gQuestCounters.hudShowRedClovers = 1;
    gSecondsPerFrame = 0.125f;
    gPrefs.anaglyph = 1;
    // An anaglyph frame draws the HUD twice, once for each pass, with a single step of time
    // between them. If both passes moved the animations, every value below would be doubled.
    for (uint8_t pass : {0, 1}) {
        gAnaglyphPass = pass;
        Draw();
    }
    EXPECT_FLOAT_EQ(gInfobarKeyPhase, 3 * 0.125f);
    EXPECT_FLOAT_EQ(gGlideMeterPhase, 1.5f * 0.125f);
    EXPECT_FLOAT_EQ(gHealthMeterPhase, 1.5f * 0.125f);
    EXPECT_FLOAT_EQ(gRedCloverRowFade, 0.125f);
    // Draw() clears the recording, so this is the quad of the second pass.
    EXPECT_FLOAT_EQ(HudQuads(7)[0].transparency, 2 * 0.125f) << "the help message faded in one step";
    // The fixture does not reset this pref, so the test puts it back itself.
    gPrefs.anaglyph = 0;
}

// Through the real quad routine: the panels reach the screen, and sprite
// numbers past the end of a group draw nothing.
void DrawHud() { DrawInfobar(nullptr); }

TEST_F(Infobar, ThePanelsAreDrawnAndSpritesPastTheirGroupAreSkipped) {
    gDrawSpriteQuad = DrawSpriteQuad;
    // These counts and the loads of 250 lead to sprite numbers far outside the 21 and 10 sprites
    // of the groups; the frame must still finish with its panels drawn.
    gPlayerStatus.cloverPiecesA = 1000;
    gPlayerStatus.cloverPiecesB = -100;
    gQuestCounters.numReceptacleLoads = 6;
    for (uint8_t& load : gQuestCounters.receptacleLoads) load = 250;
    gCurrentLevel = LEVEL_NUM_PARK;
    DrawFrame(DrawHud);
    // The right panel (sprite 1) covers logical (569..649, -7..73): pixel (120, 8).
    const uint8_t* px = Pixel(120, 8);
    // The green MakeGroup gave sprite 1, (1 + 1) / (21 + 1), about 23 of 255. Red is 1 for this
    // group and blue 0.5.
    const float shade = 2.0f / 22;
    EXPECT_NEAR(px[0], 255, 2);
    EXPECT_NEAR(px[1], shade * 255, 2);
    EXPECT_NEAR(px[2], 128, 2);
    // Nothing below the panels where the bad pieces would be.
    const uint8_t* below = Pixel(120, 40);
    EXPECT_EQ(below[0] + below[1] + below[2], 0);
}

// The meter dots are one sprite each, drawn in one batched run: with a
// texture that has an alpha channel every dot blends, so only its own
// transparency tells a lit dot from an unlit one.
TEST_F(Infobar, BatchedMeterDotsKeepTheirOwnTransparency) {
    std::vector<uint8_t> texels(size_t(4) * 4 * 4, 255);
    for (int sprite : {2, 3}) {
        SpriteRecord& record = gSpriteGroupList[SPRITE_GROUP_INFOBAR][sprite];
        // The record holds a reference to its colour material, which has to be released before the
        // pointer is overwritten.
        MO_DisposeObjectReference(record.materialObject);
        record.materialObject = MO_CreateTextureMaterialFromPixels(4, 4, texels.data());
    }
    gPlayerStatus.health = gPlayerStatus.glidePower = 0.5f;
    // This recorded frame only supplies the dots' positions for reading pixels later. They hold
    // because no time passes and the phases stay at 0.
    Draw();
    const std::vector<Quad> health = HudQuads(2), glide = HudQuads(3);
    ASSERT_EQ(health.size(), 9u);
    ASSERT_EQ(glide.size(), 9u);
    // Logical 640 x 480 on the 128 x 96 window.
    const auto brightness = [this](const Quad& dot) {
        // Five logical units make one pixel, 640 / 128 and 480 / 96.
        const uint8_t* px = Pixel(int(dot.Centre().x / 5), int(dot.Centre().y / 5));
        return px[0] + px[1] + px[2];
    };
    gDrawSpriteQuad = DrawSpriteQuad;
    std::vector<int> frames[3];
    const float values[3] = {1, 0.5f, 0};
    for (int f = 0; f < 3; f++) {
        gPlayerStatus.health = gPlayerStatus.glidePower = values[f];
        // Puts the wave back where it was in the recorded frame, so the sampled pixels stay on the
        // dots.
        gHealthMeterPhase = gGlideMeterPhase = 0;
        DrawFrame(DrawHud);
        // Each frame stores four sums in this order: health's first and last dot, then glide's
        // first and last. The indices below follow it.
        for (const std::vector<Quad>* meter : {&health, &glide}) {
            frames[f].push_back(brightness((*meter)[0]));
            frames[f].push_back(brightness((*meter)[8]));
        }
    }
    for (int i = 0; i < 4; i++) EXPECT_GT(frames[0][size_t(i)], frames[2][size_t(i)] + 100) << "lit against unlit, " << i;
    // Half full: the first dots lit, the last ones not.
    EXPECT_EQ(frames[1][0], frames[0][0]) << "health's first dot";
    // At 0.5 the last dot has the same 0.2 as on an empty meter and the first the same 1 as on a
    // full one, so the pixels must match exactly. A batch drawn with one transparency for the
    // whole run would break one of the two.
    EXPECT_EQ(frames[1][1], frames[2][1]) << "health's last dot";
    EXPECT_EQ(frames[1][2], frames[0][2]) << "glide's first dot";
    EXPECT_EQ(frames[1][3], frames[2][3]) << "glide's last dot";
}

}  // namespace
