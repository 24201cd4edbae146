// The main menu on the generated data folder: its scene, and its navigation
// driven frame by frame from fake keyboard and mouse samples.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/view/particles.h"
#include "engine/render/metaobjects.h"
#include "engine/render/qv3d.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprites.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/level_state.h"
#include "framework/core/random.h"
#include "framework/objects.h"
#include "framework/core/saved_games.h"
#include "gameplay/player/saved_game_progress.h"
#include "framework/objects/sound_effects.h"
#include "frontend/screens/high_scores.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/main_menu_internal.h"
#include "frontend/menu/menu_internal.h"
#include "support/gl_fixture.h"
#include "support/menu_fixture.h"
#include "support/scripted_frames.h"
#include "support/temp_folder.h"
#include "toolbox/core.h"
#include "toolbox/memory.h"
#include "toolbox/sound/channel.h"

namespace {

// Compares function pointers, so an object counts by the move routine it holds now. Each
// comparison adds 0 or 1, and an empty object list gives 0.
int CountWithMove(ObjNodeCall move) {
    int n = 0;
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) n += node->MoveCall == move;
    return n;
}

// Returns the first match in list order, or nullptr when none is left. The idle test relies on
// that nullptr to end its delete loop.
ObjNode* FindWithMove(ObjNodeCall move) {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == move) return node;
    }
    return nullptr;
}

// The centre picture shares its move routine with the six icons, so the move call alone is not
// enough and Kind has to match too.
ObjNode* IconSprite(int32_t kind) {
    for (ObjNode* node = gFirstNodePtr; node; node = node->NextNode) {
        if (node->MoveCall == MoveMainMenuIcon && node->Kind == kind) return node;
    }
    return nullptr;
}

// The frame clock doubles as the test's eye on the running menu loop: each
// frame reads it once, so it counts frames, sees the critters come and, after
// a while, makes the choice that ends the loop.
uint64_t gFakeMicros = 0;
// These counters outlive a test, so the test that installs MenuLoopClock zeroes them first.
int gClockFrames = 0;
int gCrittersSeen = 0;
uint64_t MenuLoopClock() {
    // The idle hint is tested first, so clock reads made before the scene exists are not counted.
    // At 20 ms a read, 150 counted frames are 3 s of menu time, enough for the first critter at 2
    // s.
    if (gMainMenuIdleHint && ++gClockFrames == 150) gMainMenuChoiceMade = 1;
    // Keeps the highest count seen, because the critters are gone again by the time the test can
    // look.
    gCrittersSeen = std::max(gCrittersSeen, CountWithMove(MoveMainMenuCritter));
    // Each read moves time on by 20000 microseconds. The value is shared with IdleMenuClock and is
    // not reset between tests, so the fake time never runs backwards.
    return gFakeMicros += 20000;
}
// Stands in for the frame clock's sleep, so minutes of menu time need no real waiting.
void NoSleep(uint32_t) {}

// What the scene holds, counted the same way before and after idling.
struct SceneCounts {
    int32_t objects, pointers, metaObjects, sprites;
    uint32_t blocks;
};
SceneCounts CountScene() {
    int32_t sprites = 0;
    for (int g = 0; g < MAX_SPRITE_GROUPS; g++) sprites += gNumSpritesInGroupList[g];
    // The values are matched to the fields by position, so their order here must follow the
    // declaration in SceneCounts.
    return {gNumObjectNodes, gNumPointers, gNumMetaObjects, sprites, Kestrix::Memory::GetLiveBlockCount()};
}
int gIdleFrames = 0;
int gIdleCrittersMade = 0;
uint64_t IdleMenuClock() {
    // 2000 reads of 20 ms make 40 s. There is no check for the idle hint as in MenuLoopClock,
    // because the fixture has already built the scene when this clock goes in.
    if (++gIdleFrames == 2000) gMainMenuChoiceMade = 1;
    gIdleCrittersMade = std::max(gIdleCrittersMade, CountWithMove(MoveMainMenuCritter));
    return gFakeMicros += 20000;
}

// Gives each test a finished menu scene and steps it by hand. Frame() reads no clock, so time
// moves by the fixed gSecondsPerFrame; the two tests that run the real loop install their own
// clock.
class MainMenu : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartMenuTestWorld();
        InitSpriteManager();
        // The game's global sphere maps: the walking hero reflects one.
        LoadSpriteGroupFromSeries(SPRITE_GROUP_SPHEREMAPS, 9, "SphereMap");
        InitQV3DManager();
        InitSkeletonManager();
        // Ten calls of Frame() make one second, which the fade, pulse and idle-time checks count
        // on.
        gSecondsPerFrame = 0.1f;
        SetupMainMenuScreen();
        // Silences whatever the setup started, so that TakeSound reports what the test itself
        // caused.
        StopAllEffectChannels();
    }
    void TearDown() override {
        // The loop tests leave their fake clock installed. Removing it here also covers a test
        // that an assertion ended early.
        SetFrameClock(nullptr, nullptr);
        // The loop test has already freed the screen when it gets here, so this call must also
        // work on a scene that is gone. The sphere maps and managers go after the objects that use
        // them.
        DisposeMainMenuScreen();
        DisposeSpriteGroup(SPRITE_GROUP_SPHEREMAPS);
        DisposeSkeletonManager();
        EndMenuTestWorld();
        GLTest::TearDown();
    }

    // One frame of the menu loop without drawing.
    void Frame() {
        // Input goes in first so that navigation sees this frame's keys. Objects move before
        // NavigateMainMenu, so a new selection first shows in the icons on the following frame.
        ApplyInputFrame({keys, SDL_NUM_SCANCODES, mouseButtons, 0, 0});
        // Tests hover by calling UpdateMainMenuMouseHover directly, so no frame may count as a
        // mouse movement of its own.
        gMouseMovedThisFrame = false;
        MoveObjects();
        NavigateMainMenu();
    }
    // The second frame, with the key up, lets the next Press count as a new one. A Press therefore
    // costs two frames, and the second already adds to the idle time.
    void Press(int scancode) {
        keys[scancode] = 1;
        Frame();
        keys[scancode] = 0;
        Frame();
    }

    // The left volume and rate of the last effect since the last check.
    struct Sound {
        int effect;
        float left, right;
        double rate;
    };
    // Reports the last effect and then forgets it, so a second call without a new sound gives
    // effect -1. The channel's values have to be copied before the channels are stopped.
    Sound TakeSound() {
        Sound s = {-1, 0, 0, 0};
        const int channel = gLastEffectChannel;
        if (channel >= 0 && gChannelInfo[channel].effectNum >= 0) {
            s = {gChannelInfo[channel].effectNum, gChannelInfo[channel].leftVolume,
                 gChannelInfo[channel].rightVolume, SoundChannelAt(channel)->impl->pitchMultiplier};
        }
        StopAllEffectChannels();
        gLastEffectChannel = -1;
        return s;
    }

    // Keys and buttons stay down from frame to frame until the test clears them, which is how a
    // key is held.
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    uint32_t mouseButtons = 0;
};

TEST_F(MainMenu, SetUpBuildsTheSceneAndWaitsOnTheFirstIcon) {
    EXPECT_EQ(gCurrentLevel, -1);
    EXPECT_EQ(gMainMenuSelection, MAIN_MENU_ICON_PLAY);
    EXPECT_FALSE(gMainMenuChoiceMade);
    EXPECT_EQ(CountWithMove(MoveMainMenuLeaf), 180);
    // Six icons and the centre picture, which all use the same move routine.
    EXPECT_EQ(CountWithMove(MoveMainMenuIcon), 7);
    ASSERT_NE(IconSprite(MAIN_MENU_CENTRE_PICTURE), nullptr);
    for (int i = 0; i < NUM_MAIN_MENU_ICONS; i++) {
        ObjNode* icon = IconSprite(i);
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->Coord.x, kMainMenuIconCentres[i][0]);
        EXPECT_EQ(icon->Coord.y, kMainMenuIconCentres[i][1]);
    }
    ASSERT_NE(gMainMenuIdleHint, nullptr);
    EXPECT_EQ(gMainMenuIdleHint->ColorFilter.a, 0);

    // Icons fade in to 0.9, the centre picture to 1; only the selected icon pulses.
    for (int i = 0; i < 10; i++) Frame();
    EXPECT_FLOAT_EQ(IconSprite(MAIN_MENU_CENTRE_PICTURE)->ColorFilter.a, 1);
    EXPECT_FLOAT_EQ(IconSprite(MAIN_MENU_ICON_QUIT)->ColorFilter.a, 0.9f);
    EXPECT_FLOAT_EQ(IconSprite(MAIN_MENU_ICON_QUIT)->Scale.x, 120);
    // Play is selected from the start, so its width has left the resting 120 that Quit still has.
    EXPECT_NE(IconSprite(MAIN_MENU_ICON_PLAY)->Scale.x, 120);

    // Critters walk in from the side and fade in.
    MakeMainMenuCritter();
    EXPECT_EQ(CountWithMove(MoveMainMenuCritter), 1);
}

TEST_F(MainMenu, EveryIconStaysInsideTheScreenAtItsLargestPulse) {
    for (int i = 0; i < NUM_MAIN_MENU_ICONS; i++) {
        SCOPED_TRACE(i);
        // Only the selected icon pulses, so each one is selected in turn. No key is down, so the
        // frames leave the selection alone.
        gMainMenuSelection = i;
        ObjNode* icon = IconSprite(i);
        ASSERT_NE(icon, nullptr);
        // 0.1 s a frame: the phase steps a radian a frame and comes close to
        // every peak of the pulse within 40 frames.
        float largest = 0;
        for (int f = 0; f < 40; f++) {
            Frame();
            largest = std::max(largest, icon->Scale.x);
        }
        EXPECT_GT(largest, 143.5f);
        // The icons' pictures follow each other in the scene group from index 2, in icon order.
        const SpriteRecord& sprite = gSpriteGroupList[SPRITE_GROUP_SCENE][2 + i];
        // Scale.x is the drawn width and the height follows the picture's proportions. A width of
        // 144 with a picture twice as wide as high gives half sizes of 72 and 36, to be kept
        // inside 640 by 480.
        const float halfW = largest / 2, halfH = largest * float(sprite.height) / float(sprite.width) / 2;
        EXPECT_GE(icon->Coord.x - halfW, 0);
        EXPECT_LE(icon->Coord.x + halfW, 640);
        EXPECT_GE(icon->Coord.y - halfH, 0);
        EXPECT_LE(icon->Coord.y + halfH, 480);
    }
}

TEST_F(MainMenu, LeavesSwayAndCrittersWalkInTheirDrawnMatrices) {
    // What is drawn is the matrix, so it has to follow the rocking and the walk.
    ObjNode* leaf = FindWithMove(MoveMainMenuLeaf);
    ASSERT_NE(leaf, nullptr);
    MakeMainMenuCritter();
    ObjNode* critter = FindWithMove(MoveMainMenuCritter);
    ASSERT_NE(critter, nullptr);
    const Matrix4x4 leafBefore = leaf->BaseTransformMatrix;
    // Elements 12 and 13 of the matrix hold the x and y translation.
    const float critterX = critter->BaseTransformMatrix.value[12];
    for (int i = 0; i < 5; i++) Frame();
    bool swayed = false;
    // One element that moved by more than 0.0001 is enough, since the rocking need not change all
    // sixteen.
    for (int i = 0; i < 16; i++) swayed |= std::fabs(leaf->BaseTransformMatrix.value[i] - leafBefore.value[i]) > 1e-4f;
    EXPECT_TRUE(swayed) << "the leaf's matrix is rebuilt from its rocking";
    EXPECT_FLOAT_EQ(leaf->BaseTransformMatrix.value[13], leaf->Coord.y);
    EXPECT_NE(critter->BaseTransformMatrix.value[12], critterX);
    EXPECT_FLOAT_EQ(critter->BaseTransformMatrix.value[12], critter->Coord.x) << "the critter is drawn where it walked";
}

TEST_F(MainMenu, RunsItsLoopUntilAChoiceThenFreesEverythingItLoaded) {
    // DoMainMenu builds its own scene, so the fixture's goes first; otherwise the emptiness checks
    // below would not speak for the menu's own clean-up.
    DisposeMainMenuScreen();
    gClockFrames = gCrittersSeen = 0;
    SetFrameClock(MenuLoopClock, NoSleep);
    DoMainMenu();
    // The count may pass 150, as the clock can be read again between the choice and the end of the
    // loop.
    EXPECT_GE(gClockFrames, 150);
    EXPECT_GE(gCrittersSeen, 1) << "the first critter comes after 2 s";
    EXPECT_EQ(gFirstNodePtr, nullptr);
    EXPECT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 0);
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_SCREEN], 0);
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_FOLIAGE], 0);
    EXPECT_EQ(gNumObjectsInQV3DGroupList[MODELGROUP_SKELETONS + 4], 0);
}

TEST_F(MainMenu, AnIdleMenuKeepsItsCountsFlatWhileCrittersComeAndGo) {
    // Forty seconds of critters coming and going; once the ones still on the
    // screen are gone, the scene holds what it held before.
    gIdleFrames = gIdleCrittersMade = 0;
    // A fixed seed makes the critters come the same way on every run.
    SetRandomSeed(7);
    const SceneCounts before = CountScene();
    SetFrameClock(IdleMenuClock, NoSleep);
    // Runs the bare loop on the scene already built, without set-up or disposal, so the counts
    // before and after can be compared.
    MainMenuLoop();
    // Without at least one critter the equal counts below would prove nothing.
    EXPECT_GE(gIdleCrittersMade, 1);
    // One at a time: a critter takes its shadow with it.
    while (ObjNode* critter = FindWithMove(MoveMainMenuCritter)) DeleteObject(critter);
    // Deleted objects wait in a queue, and until it is flushed they could still show in the
    // counts.
    FlushObjectDeleteQueue();
    const SceneCounts after = CountScene();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.pointers, before.pointers);
    EXPECT_EQ(after.metaObjects, before.metaObjects);
    EXPECT_EQ(after.sprites, before.sprites);
    EXPECT_EQ(after.blocks, before.blocks);
}

TEST_F(MainMenu, KeyboardStepsWrapHideTheCursorAndResetTheIdleTime) {
    struct Case {
        int32_t from;
        SDL_Scancode key;
        int32_t to;
    };
    // Up steps back and Down steps on, wrapping between 0 and 5. At that seam Right acts like Up
    // (0 to 5) and Left like Down (5 to 0).
    const Case cases[] = {
        {0, SDL_SCANCODE_UP, 5},   {5, SDL_SCANCODE_UP, 4},   {5, SDL_SCANCODE_DOWN, 0},
        {2, SDL_SCANCODE_DOWN, 3}, {0, SDL_SCANCODE_RIGHT, 5}, {5, SDL_SCANCODE_LEFT, 0},
    };
    for (const Case& c : cases) {
        gMainMenuSelection = c.from;
        // Hover, idle time and cursor start opposite to what is expected, so each check shows that
        // the key changed them.
        gMainMenuMouseHover = 1;
        gMainMenuIdleTime = 5;
        SetSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        keys[c.key] = 1;
        // A single frame instead of Press, whose second frame would raise the idle time to 0.1
        // before it is checked.
        Frame();
        keys[c.key] = 0;
        EXPECT_EQ(gMainMenuSelection, c.to) << c.from << " key " << c.key;
        EXPECT_EQ(gMainMenuIdleTime, 0);
        EXPECT_FALSE(gMainMenuMouseHover);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        const Sound s = TakeSound();
        EXPECT_EQ(s.effect, EFFECT_CHANGESELECT);
        EXPECT_FLOAT_EQ(s.left, 85);
        EXPECT_FLOAT_EQ(s.right, 64);
        Frame();
        EXPECT_FLOAT_EQ(gMainMenuIdleTime, 0.1f) << "a frame without navigation counts as idle";
        EXPECT_FALSE(gMainMenuChoiceMade);
    }
}

TEST_F(MainMenu, PointerHoversTheNearestIconWithinItsRadiusOnly) {
    const float px = kMainMenuIconCentres[MAIN_MENU_ICON_CREDITS][0];
    const float py = kMainMenuIconCentres[MAIN_MENU_ICON_CREDITS][1];
    EXPECT_EQ(FindMainMenuIconAt(px, py + 72), -1) << "exactly 72 away is not near";
    EXPECT_EQ(FindMainMenuIconAt(px, py + 71.9f), MAIN_MENU_ICON_CREDITS);
    EXPECT_EQ(FindMainMenuIconAt(px - 71.9f, py), MAIN_MENU_ICON_CREDITS);
    // 50 each way is about 70.7 from the centre and inside 72; 51 each way is about 72.1 and
    // outside. A square area would accept both.
    EXPECT_EQ(FindMainMenuIconAt(px + 50, py + 50), MAIN_MENU_ICON_CREDITS) << "the distance is round";
    EXPECT_EQ(FindMainMenuIconAt(px + 51, py + 51), -1);

    UpdateMainMenuMouseHover(px + 10, py);
    EXPECT_EQ(gMainMenuSelection, MAIN_MENU_ICON_CREDITS);
    EXPECT_TRUE(gMainMenuMouseHover);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    const Sound s = TakeSound();
    EXPECT_EQ(s.effect, EFFECT_CHANGESELECT);
    EXPECT_FLOAT_EQ(s.left, 64);
    UpdateMainMenuMouseHover(px + 5, py);
    EXPECT_EQ(TakeSound().effect, -1) << "no sound while the selection stays";

    // The middle of the 640 by 480 screen is out of reach of every icon.
    UpdateMainMenuMouseHover(320, 240);
    EXPECT_FALSE(gMainMenuMouseHover);
    EXPECT_EQ(gMainMenuSelection, MAIN_MENU_ICON_CREDITS) << "leaving the icons keeps the selection";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(MainMenu, ClickingChoosesOnlyWhileHovering) {
    gMainMenuSelection = MAIN_MENU_ICON_PLAY;
    mouseButtons = SDL_BUTTON(SDL_BUTTON_LEFT);
    Frame();
    mouseButtons = 0;
    // A frame with the button up, so that the second click is a new press.
    Frame();
    EXPECT_FALSE(gMainMenuChoiceMade);
    // Play is already selected, so the hover flag is what makes the next click count.
    UpdateMainMenuMouseHover(kMainMenuIconCentres[MAIN_MENU_ICON_PLAY][0], kMainMenuIconCentres[MAIN_MENU_ICON_PLAY][1]);
    mouseButtons = SDL_BUTTON(SDL_BUTTON_LEFT);
    Frame();
    mouseButtons = 0;
    EXPECT_TRUE(gMainMenuChoiceMade);
    EXPECT_TRUE(gMainMenuSelectPressed) << "the icons fade out from this frame";
}

TEST_F(MainMenu, PlayStartsTheGardenOrTheLevelOfTheHighestHeldLevelKey) {
    struct Case {
        std::vector<SDL_Scancode> held;
        int32_t level;
    };
    // Keypad 1 to 9 stand for level indices 0 to 8 and keypad 0 for index 9, so 0 beats 1 and 7
    // beats 3. The 3 of the main row has no effect.
    const Case cases[] = {
        {{}, LEVEL_NUM_GARDEN},
        {{SDL_SCANCODE_KP_3}, 2},
        {{SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_3}, 6},
        {{SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1}, 9},
        {{SDL_SCANCODE_3}, LEVEL_NUM_GARDEN},
    };
    for (const Case& c : cases) {
        gMainMenuSelection = MAIN_MENU_ICON_PLAY;
        gMainMenuChoiceMade = 0;
        // Set to true so that the check below shows Play clearing it.
        gRestoredFromSavedGame = true;
        gCurrentLevel = -1;
        for (SDL_Scancode k : c.held) keys[k] = 1;
        // The level keys are already held for two frames when Return goes down.
        Frame();
        Frame();
        Press(SDL_SCANCODE_RETURN);
        for (SDL_Scancode k : c.held) keys[k] = 0;
        EXPECT_TRUE(gMainMenuChoiceMade);
        EXPECT_FALSE(gRestoredFromSavedGame);
        EXPECT_EQ(gCurrentLevel, c.level) << c.held.size();
        const Sound s = TakeSound();
        EXPECT_EQ(s.effect, EFFECT_CHANGESELECT);
        EXPECT_FLOAT_EQ(s.left, 64);
        EXPECT_FLOAT_EQ(s.right, 85);
        EXPECT_NEAR(s.rate, 1.5, 1e-3);
    }
}

TEST_F(MainMenu, SavedGameStartsOnlyWhenAGameWasLoaded) {
    TempFolder config;
    ScopedConfigHome home(config.path());
    // The file screen's player: once its menu is ready, the one key.
    SDL_Scancode key = SDL_SCANCODE_ESCAPE;
    int ready = 0;
    // The lambda captures by reference, so changing key and resetting ready below re-arms it for
    // the second visit. Testing for exactly 3 sends one key a visit.
    ScriptedFrames frames([&] {
        if (gMenuState == kMenuStateReady && ++ready == 3) PressKeyForMenu(key);
    });
    InstallSavedGameProgressRoutines(GetSavedGameProgress, RestoreSavedGameProgress);
    LoadSpriteGroupFromSeries(SPRITE_GROUP_GLOBAL, 15, "Global");  // the menu cursor
    gMainMenuSelection = MAIN_MENU_ICON_SAVED_GAME;
    // The whole file screen runs inside this call, with the scripted frames pressing its key.
    Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(gMainMenuChoiceMade) << "backing out leaves the menu running";
    EXPECT_FALSE(gRestoredFromSavedGame);

    gCurrentLevel = 4;
    // Saved with level index 4, so loading it continues at index 5.
    ASSERT_TRUE(SaveGame(3));
    gCurrentLevel = -1;
    key = SDL_SCANCODE_RETURN;
    ready = 0;
    Press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(gMainMenuChoiceMade);
    EXPECT_TRUE(gRestoredFromSavedGame);
    EXPECT_EQ(gCurrentLevel, 5);
    DisposeSpriteGroup(SPRITE_GROUP_GLOBAL);
}

TEST_F(MainMenu, IdleHintShowsAfterTenIdleSecondsAndHidesOnNavigation) {
    // 100 frames of 0.1 s bring the idle time to the 10 s threshold, where the hint is still
    // hidden.
    for (int i = 0; i < 100; i++) Frame();
    EXPECT_EQ(gMainMenuIdleHint->ColorFilter.a, 0) << "not before 10 s";
    for (int i = 0; i < 12; i++) Frame();
    EXPECT_GT(gMainMenuIdleHint->ColorFilter.a, 0.05f);
    for (int i = 0; i < 20; i++) Frame();
    EXPECT_FLOAT_EQ(gMainMenuIdleHint->ColorFilter.a, 1);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_LT(gMainMenuIdleHint->ColorFilter.a, 1);
    for (int i = 0; i < 12; i++) Frame();
    EXPECT_EQ(gMainMenuIdleHint->ColorFilter.a, 0);
}

struct RecordedQuad {
    int group, sprite;
    Point2D topLeft;
    float width;
};
std::vector<RecordedQuad> gRecordedQuads;
// Takes the place of the quad drawing routine and keeps the numbers. Corner 0 is the top left and
// corner 1 the top right, so x values of 70 and 570 give a width of 500.
void RecordQuad(int group, int sprite, const Point2D corners[4]) {
    gRecordedQuads.push_back({group, sprite, corners[0], corners[1].x - corners[0].x});
}

// The overlay opened from the menu has the table's title, drawn where the
// high-score screen draws it and from the same picture.
TEST_F(MainMenu, HighScoreOverlayHasTheTablesTitle) {
    ASSERT_EQ(gNumSpritesInGroupList[SPRITE_GROUP_SCENE], 9);
    const SpriteRecord& title = gSpriteGroupList[SPRITE_GROUP_SCENE][8];
    ASSERT_NE(title.materialObject, nullptr);
    SpriteRecord bonusTitle = {};
    // Loaded outside any sprite group, so its material has to be released by hand below.
    LoadSpriteFromTGA(&bonusTitle, HIGH_SCORES_TITLE_PATH);
    ASSERT_NE(bonusTitle.materialObject, nullptr);
    EXPECT_EQ(title.width, bonusTitle.width);
    EXPECT_EQ(title.height, bonusTitle.height);
    MO_DisposeObjectReference(bonusTitle.materialObject);

    gDrawSpriteQuad = RecordQuad;
    gRecordedQuads.clear();
    gShowHighScoresOverlay = 1;
    gHighScoresOverlayFade = 0.5f;
    // Both draws, with the overlay and without, go into one list, so a count of one title shows
    // that the second draw left it out.
    DrawMainMenu();
    gShowHighScoresOverlay = 0;
    DrawMainMenu();
    // The pointer is global, so the real routine has to be back before another test draws.
    gDrawSpriteQuad = DrawSpriteQuad;
    int titles = 0;
    for (const RecordedQuad& q : gRecordedQuads) {
        if (q.group != SPRITE_GROUP_SCENE || q.sprite != 8) continue;
        titles++;
        EXPECT_FLOAT_EQ(q.topLeft.x, 70);
        EXPECT_FLOAT_EQ(q.topLeft.y, 10);
        EXPECT_FLOAT_EQ(q.width, 500);
    }
    EXPECT_EQ(titles, 1) << "drawn with the overlay only";
}

TEST_F(MainMenu, QuitShutsDownAndLeaves) {
    // The child starts afresh, so the shut-down does not close this test's
    // window connection under it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder config;
    ScopedConfigHome home(config.path());
    gMainMenuSelection = MAIN_MENU_ICON_QUIT;
    // Exit code 42 can come only from the catch, which shows that Quit threw QuitRequest. If
    // Frame() returns normally, the child leaves with 1.
    EXPECT_EXIT(
        {
            keys[SDL_SCANCODE_RETURN] = 1;
            try {
                Frame();
            } catch (const Kestrix::QuitRequest&) {
                std::_Exit(42);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(42), "");
}

}  // namespace
