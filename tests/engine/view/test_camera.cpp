// The follow camera on a scripted player with a fixed frame time: springs,
// freezes, modes, swivel, rise-over, first placement, the tunnel and Balsa
// views and the anaglyph eye offsets.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <cstring>

#include "engine/view/camera.h"
#include "engine/render/tunnel_file.h"
#include "engine/render/math3d.h"
#include "engine/render/ogl.h"
#include "framework/objects/skeleton.h"
#include "engine/render/sprites.h"
#include "framework/objects/collision_boxes.h"
#include "framework/core/frame_timing.h"
#include "framework/core/guarded_alloc.h"
#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/player_status.h"
#include "support/fatal_capture.h"
#include "support/world_fixture.h"
#include "world/fences.h"
#include "world/terrain.h"
#include "world/water.h"

namespace {

// Compares the view left in gGameView with positions worked out by hand. The tests and the camera
// code meet in the game's globals: SetUp puts these in a known state, MakePlayer adds the object
// to follow, Place sets the starting view, and a call to MoveCamera, UpdateCamera or Frame
// advances it by gSecondsPerFrame. Where only the final position matters, a five-second frame
// usually replaces a long loop, because the easing then reaches its mark in one step. Tests that
// need a fresh world between cases call Restart.
constexpr float kFeetOffset = -20;  // the player's box bottom below its y

// Static storage lent to whichever player exists, so it must not be freed with the object;
// TearDown unhooks it first.
SkeletonObjectData gTestSkeleton;

float HorizontalDistance(const Point3D& a, const Point3D& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        InitObjectManager();
        gGamePaused = false;
        gPlayerStatus = {};
        SetDefaultPrefs();
        ClearInputStates();
        gMouseSmoothing = {};
        std::memset(keys_, 0, sizeof(keys_));
        gSecondsPerFrame = 1.0f / 60;
        gCurrentLevel = LEVEL_NUM_GARDEN;
        gGameView = {};
        gGameView.cameraUp = {0, 1, 0};
        gGameView.farClip = 4000;
        gCameraAngle = 0;
        gTestSkeleton = {};
        // 64 tiles of 150: the map spans 0..9600 in x and z.
        TestTerrainSpec spec;
        spec.tilesWide = spec.tilesDeep = 64;
        MakeTestTerrain(spec);
        // The worked numbers below rely on what this leaves: a follow distance of 350 and a height
        // factor of 0.2.
        ResetCameraSettings();
    }
    void TearDown() override {
        // Has to come before DisposeObjectManager, while the player object still exists and still
        // points at the static skeleton.
        if (gPlayerStatus.objNode) gPlayerStatus.objNode->Skeleton = nullptr;
        gPlayerStatus = {};
        DisposeObjectManager();
        DisposeTestTerrain();
        ClearInputStates();
        gMouseSmoothing = {};
        SetDefaultPrefs();
        gCurrentLevel = -1;
        gSecondsPerFrame = 1.0f / 60;
    }

    // The position goes into both the object and gPlayerStatus. With the box bottom at -20, a
    // player at y 0 has its feet at -20, and the follow camera looks at feet + 100 = 80.
    ObjNode* MakePlayer(Point3D coord, float rotY = 0, int anim = 0) {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = 200;
        def.coord = coord;
        def.scale = 1;
        ObjNode* player = MakeNewObject(&def);
        player->Rot.y = rotY;
        SetCollisionBoxOffsets(player, 80, kFeetOffset, -30, 30, 30, -30);
        gTestSkeleton.animNum = uint8_t(anim);
        player->Skeleton = &gTestSkeleton;
        gPlayerStatus.objNode = player;
        gPlayerStatus.coord = coord;
        return player;
    }

    // Puts gSecondsPerFrame back to 1/60 and removes the player, so a case that needs a long frame
    // must set it again after this.
    void Restart() {
        TearDown();
        SetUp();
    }

    static void Place(Point3D from, Point3D to) {
        gGameView.cameraFrom = from;
        gGameView.cameraTo = to;
    }

    // One frame: the keys as they stand, then the camera.
    void Frame() {
        InputFrameSample sample = {keys_, SDL_NUM_SCANCODES, 0, 0, 0};
        ApplyInputFrame(sample);
        MoveCamera();
    }

    // The second frame releases the key, so the next call counts as a new press. The camera
    // therefore moves twice for each call.
    void PressCameraMode() {
        keys_[SDL_SCANCODE_RETURN] = 1;
        Frame();
        keys_[SDL_SCANCODE_RETURN] = 0;
        Frame();
    }

    // A key set here stays down over later frames until the test clears it or SetUp runs.
    uint8_t keys_[SDL_NUM_SCANCODES];
};

TEST_F(Camera, OneFrameEasesEachAxisByItsRate) {
    MakePlayer({2000, 0, 2000});
    Place({2000, 300, 2100}, {2000, 0, 2000});
    MoveCamera();

    const Point3D& from = gGameView.cameraFrom;
    const Point3D& to = gGameView.cameraTo;
    // Look-at: y toward feet + 100 = 80 at 10/s x 0.7.
    EXPECT_FLOAT_EQ(to.y, 80.0f * (10.0f / 60) * 0.7f);
    // Ideal z = 2000 + 350, eased at 4/s.
    EXPECT_FLOAT_EQ(from.z, 2100 + 250 * (4.0f / 60));
    EXPECT_FLOAT_EQ(from.x, 2000);
    // Height for distance 116.7: (116.7 - 75) x 0.2 + 60 above the feet, eased at 2.9/s.
    const float idealY = (from.z - 2000 - 75) * 0.2f + 60 + kFeetOffset;
    // The height uses the distance after z has eased to 2116.67, so the ideal is 41.67 x 0.2 + 60
    // - 20 = 48.33 and y falls from 300 to about 287.8. Taking the distance before the move would
    // give an ideal of 45.
    EXPECT_NEAR(from.y, 300 + (idealY - 300) * (2.9f / 60), 1e-3);
    // The last-placement copies must hold the view as it is after the move, not before it.
    EXPECT_EQ(gCameraLastFrom.z, from.z);
    EXPECT_EQ(gCameraLastTo.y, to.y);
}

TEST_F(Camera, SettlesBehindThePlayerAndNeverOvershoots) {
    MakePlayer({2000, 0, 2000});
    Place({2500, 900, 2500}, {1900, 0, 1900});
    // Twenty seconds of frames, enough for the slowest spring to die down to within the tolerances
    // below.
    for (int i = 0; i < 1200; i++) MoveCamera();
    const Point3D& from = gGameView.cameraFrom;
    EXPECT_NEAR(HorizontalDistance(from, gPlayerStatus.coord), 350, 0.1);
    EXPECT_NEAR(from.x - 2000, from.z - 2000, 0.1);  // along the starting direction
    // Octagonal distance of 350 on the diagonal: 247.5 x 1.375; the rise is capped at 300.
    const float d = 350 / std::sqrt(2.0f) * 1.375f;
    // The height follows the approximate distance, 340.3, and not the true 350, so it settles near
    // 93.1. On an axis the two distances agree and the height is 95, as in the last check of this
    // test.
    EXPECT_NEAR(from.y, (d - 75) * 0.2f + 60 + kFeetOffset, 0.1);
    EXPECT_NEAR(gGameView.cameraTo.y, 80, 1e-3);

    // A five-second frame lands every axis exactly on its mark.
    gSecondsPerFrame = 5;
    // At 4/s a five-second step is 20 times the gap. Without a limit at the mark, z would go from
    // 3000 to 3000 - 650 x 20 = -10000 instead of stopping at 2350.
    Place({2000, 900, 3000}, {1000, -50, 1000});
    MoveCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.z, 2350);
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, 2000);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.x, 2000);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.y, 80);
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, (350 - 75) * 0.2f + 60 + kFeetOffset);
}

TEST_F(Camera, CameraAngleIsPiMinusTheHeadingToTheCamera) {
    struct Case {
        const char* name;
        Point3D from;
        float angle;
    };
    // Heading 0 faces -z and a quarter turn faces -x. A camera on -x is thus at heading pi/2,
    // which gives pi - pi/2 = pi/2.
    const Case cases[] = {
        {"camera behind on +z", {2000, 100, 2300}, 0},
        {"camera on +x", {2300, 100, 2000}, -PI / 2},
        {"camera on -x", {1700, 100, 2000}, PI / 2},
        {"camera on -z", {2000, 100, 1700}, PI},
    };
    MakePlayer({2000, 0, 2000});
    for (const Case& c : cases) {
        // Each start lies on an axis through the player, so easing towards the follow distance
        // changes the range but not the direction being measured.
        Place(c.from, {2000, 80, 2000});
        MoveCamera();
        EXPECT_NEAR(gCameraAngle, c.angle, 1e-4) << c.name;
    }
}

TEST_F(Camera, HorizontalRuleByAnimationAndFreeze) {
    // The expected x comes from the follow distance of 350: riding takes 350 x 1.5 = 525 and the
    // slot car 350 x 0.6 = 210. The last two cases stay at the starting 2100 even though the frame
    // is long enough to close the whole gap.
    struct Case {
        const char* name;
        int anim;
        bool freezeXZ;
        Point3D expected;  // camera x, z after a long frame (y unused)
    };
    // Player at (2000, 2000) heading 0 faces -z; the camera starts on +x.
    const Case cases[] = {
        {"walking follows along its direction", 0, false, {2350, 0, 2000}},
        {"riding keeps half as far again", PLAYER_ANIM_RIDE, false, {2525, 0, 2000}},
        {"slot car comes closer", PLAYER_ANIM_SLOT_CAR, false, {2210, 0, 2000}},
        {"speed run does not move sideways", PLAYER_ANIM_SPEED_RUN, false, {2100, 0, 2000}},
        {"frozen keeps its place", 0, true, {2100, 0, 2000}},
    };
    for (const Case& c : cases) {
        MakePlayer({2000, 0, 2000}, 0, c.anim);
        gCameraFreezeXZ = c.freezeXZ;
        Place({2100, 200, 2000}, {2000, 80, 2000});
        // Set inside the loop because Restart puts the short frame back after each case.
        gSecondsPerFrame = 5;
        MoveCamera();
        EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(gGameView.cameraFrom.z, c.expected.z) << c.name;
        Restart();
    }
}

TEST_F(Camera, SlotCarEasesTwiceAsFast) {
    MakePlayer({2000, 0, 2000}, 0, PLAYER_ANIM_SLOT_CAR);
    Place({2100, 200, 2000}, {2000, 80, 2000});
    MoveCamera();
    // The mark is x 2210, 110 away, and the rate is 8/s where walking has 4/s, so one frame
    // reaches about 2114.67.
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, 2100 + 110 * (8.0f / 60));
}

TEST_F(Camera, FreezeYHoldsTheHeightEvenUnderTheTerrain) {
    MakePlayer({2000, 0, 2000});
    // The freeze has to hold against both the height spring and the rise over the ground, either
    // of which would lift the camera from -300.
    gCameraFreezeY = 1;
    Place({2000, -300, 2200}, {2000, 80, 2000});
    for (int i = 0; i < 10; i++) MoveCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, -300);
    EXPECT_GT(gGameView.cameraFrom.z, 2200);  // x and z still follow
}

TEST_F(Camera, ModeNeedCyclesFourViewsAndModeZeroResets) {
    MakePlayer({2000, 0, 2000}, 0.4f);
    Place({2000, 200, 2300}, {2000, 80, 2000});

    PressCameraMode();
    EXPECT_EQ(gCameraSettings.mode, 1);
    EXPECT_FLOAT_EQ(gCameraSettings.heightFactor, 0.7f);
    EXPECT_FLOAT_EQ(gCameraSettings.distance, 525);
    EXPECT_FLOAT_EQ(gCameraSettings.heightCap, 600);

    PressCameraMode();
    EXPECT_EQ(gCameraSettings.mode, 2);
    EXPECT_FLOAT_EQ(gCameraSettings.heightFactor, 1.0f);
    EXPECT_FLOAT_EQ(gCameraSettings.distance, 700);
    EXPECT_FLOAT_EQ(gCameraSettings.heightCap, 1200);

    // Mode 3: a fixed chase view off the player's heading.
    PressCameraMode();
    EXPECT_EQ(gCameraSettings.mode, 3);
    // Mode 3 leaves the height cap of mode 2 in place; its view is fixed and does not come from
    // the distance and height settings.
    EXPECT_FLOAT_EQ(gCameraSettings.heightCap, 1200);
    const float sx = std::sin(0.4f), sz = std::cos(0.4f);
    const Point3D& from = gGameView.cameraFrom;
    const Point3D& to = gGameView.cameraTo;
    // The camera sits 90 behind the player, at about (2035.0, 2082.9), and looks at a point 100
    // ahead of itself, which is 10 past the player. The tight tolerance shows that this view is
    // set directly, since easing could not get there in two frames.
    EXPECT_NEAR(from.x, 2000 + sx * 90, 1e-3);
    EXPECT_NEAR(from.y, 110, 1e-3);
    EXPECT_NEAR(from.z, 2000 + sz * 90, 1e-3);
    EXPECT_NEAR(to.x, from.x - sx * 100, 1e-3);
    EXPECT_NEAR(to.y, 80, 1e-3);
    EXPECT_NEAR(to.z, from.z - sz * 100, 1e-3);

    // Set just before the wrap to mode 0, so the last check proves that the reset clears the
    // freeze.
    gCameraFreezeXZ = 1;
    PressCameraMode();
    EXPECT_EQ(gCameraSettings.mode, 0);
    EXPECT_FLOAT_EQ(gCameraSettings.heightFactor, 0.2f);
    EXPECT_FLOAT_EQ(gCameraSettings.distance, 350);
    EXPECT_FLOAT_EQ(gCameraSettings.heightCap, 300);
    EXPECT_EQ(gCameraFreezeXZ, 0);
}

TEST_F(Camera, SwivelByKeysAndByMouseOnlyWithoutMouseControl) {
    struct Case {
        const char* name;
        SDL_Scancode key;
        int32_t mouseDX;
        uint8_t mouseControl;
    };
    const float dt = 1.0f / 60;
    const Case cases[] = {
        {"camera-left key", SDL_SCANCODE_COMMA, 0, 1},
        {"camera-right key", SDL_SCANCODE_PERIOD, 0, 1},
        {"mouse with mouse control off", SDL_SCANCODE_UNKNOWN, 40, 0},
        {"mouse with mouse control on", SDL_SCANCODE_UNKNOWN, 40, 1},
    };
    float angles[4];
    for (size_t i = 0; i < 4; i++) {
        const Case& c = cases[i];
        MakePlayer({2000, 0, 2000});
        // With both freezes on, the springs leave the camera alone and the swivel is the only
        // thing that can move it.
        gCameraFreezeXZ = gCameraFreezeY = 1;
        Place({2000, 200, 2300}, {2000, kFeetOffset + 100, 2000});
        gPrefs.mouseControl = c.mouseControl;
        if (c.key != SDL_SCANCODE_UNKNOWN) keys_[c.key] = 1;
        if (c.mouseDX) MouseSmoothing_AddSnapshot(0, c.mouseDX, 0);
        Frame();
        const Point3D& from = gGameView.cameraFrom;
        // A swivel turns the camera about the player, so the range of 300 and the height must not
        // change.
        EXPECT_NEAR(HorizontalDistance(from, {2000, 0, 2000}), 300, 1e-2) << c.name;
        EXPECT_FLOAT_EQ(from.y, 200) << c.name;
        angles[i] = std::atan2(from.x - 2000, from.z - 2000);
        // Clears the key, the mouse motion and the changed preference, which would otherwise carry
        // over into the next case.
        Restart();
    }
    // Keys turn 2 x 2.5 rad/s, opposite ways; the mouse adds 0.015 per unit of motion.
    EXPECT_NEAR(std::fabs(angles[0]), 5 * dt, 1e-4);
    EXPECT_NEAR(angles[1], -angles[0], 1e-5);
    SetDefaultPrefs();
    const float mouseTurn = 40 * MouseSensitivityScale() * 0.015f * 2.5f * dt;
    // Dividing camera-right's angle by its size, 5 x dt, leaves only its sign, so this checks the
    // amount and the direction of the mouse turn without fixing which sign means right.
    EXPECT_NEAR(angles[2], angles[1] / (5 * dt) * mouseTurn, 1e-4);  // same way as camera-right
    // Exactly zero, because x must not have left 2000 at all.
    EXPECT_EQ(angles[3], 0);
}

TEST_F(Camera, RisesOverTerrainWaterObjectsAndFences) {
    gSecondsPerFrame = 5;

    // Terrain: the camera keeps 60 above the ground under it.
    DisposeTestTerrain();
    // The terrain from SetUp is disposed of first, so only one terrain exists at a time.
    TestTerrainSpec hill;
    hill.tilesWide = hill.tilesDeep = 64;
    hill.height = [](int32_t, int32_t) { return 800.0f; };
    MakeTestTerrain(hill);
    MakePlayer({2000, 0, 2000});
    Place({2000, 100, 2300}, {2000, 80, 2000});
    MoveCamera();
    // The ground gives 800 + 60 = 860, far above the 95 that the height spring asks for at
    // distance 350.
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, 860);
    Restart();

    // Water: at least 50 above the surface.
    gSecondsPerFrame = 5;
    MakeSquareWaterPatch(0, 1000).flags = WATER_FLAG_FIXED_HEIGHT;
    PrimeWaterPatches();
    gWaterBBoxes[0].max.y = 500;
    float surface = 0;
    // Confirms that the patch covers (2000, 2350), where the long frame puts the camera, so a
    // failure further down points to the camera and not to the setup.
    ASSERT_TRUE(GetWaterHeightAt(2000, 2350, &surface));
    ASSERT_FLOAT_EQ(surface, 500);
    MakePlayer({2000, 0, 2000});
    Place({2000, 100, 2300}, {2000, 80, 2000});
    MoveCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, 550);
    Restart();

    // An object the camera rises over: 100 above its top; others are ignored.
    gSecondsPerFrame = 5;
    MakePlayer({2000, 0, 2000});
    // Both blocks stand on the same spot and span z 2300 to 2500, so the camera at 2350 is over
    // each of them. The CTYPE_MISC block is the taller: if it counted, the result would be 900 +
    // 100 = 1000 instead of 150 + 100 = 250.
    for (uint32_t cType : {uint32_t(CTYPE_MISC), 0x80000u}) {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = 300;
        def.coord = {2000, 0, 2400};
        def.scale = 1;
        ObjNode* block = MakeNewObject(&def);
        block->CType = cType;
        block->CBits = CBITS_ALLSOLID;
        SetCollisionBoxOffsets(block, cType == CTYPE_MISC ? 900 : 150, 0, -100, 100, 100, -100);
    }
    Place({2000, 100, 2300}, {2000, 80, 2000});
    MoveCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, 250);
    Restart();

    // A fence between the ideal point and the player: 200 over its top.
    gSecondsPerFrame = 5;
    gNumSpritesInGroupList[1] = 20;
    gNumFences = 1;
    gFenceList = static_cast<Fence*>(AllocPtrClear(int32_t(sizeof(Fence))));
    gFenceList[0].type = 0;
    gFenceList[0].numNubs = 2;
    gFenceList[0].nubList = static_cast<Point3D*>(AllocPtrClear(int32_t(sizeof(Point3D) * 2)));
    // Map units scale by 9.375 here, so 160 becomes 1500 and 320 becomes 3000. The fence then
    // crosses the line from the player at z 1300 to the ideal point at z 1650.
    gFenceList[0].nubList[0] = {0, 0, 160};  // map units: along x at z 1500
    gFenceList[0].nubList[1] = {320, 0, 160};
    PrimeFenceGeometry();
    MakePlayer({1500, 0, 1300});
    Place({1500, 100, 1600}, {1500, 80, 1300});
    MoveCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, 1100 + 200);
    FreeFences();
    // SetUp and TearDown do not assign this count, so the test puts it back itself.
    gNumSpritesInGroupList[1] = 0;
}

TEST_F(Camera, WithoutPlayerNothingMovesAndWithoutSkeletonItIsFatal) {
    Place({1, 2, 3}, {4, 5, 6});
    UpdateCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, 2);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.z, 6);

    // MakePlayer attaches the skeleton, so it has to be removed afterwards to reach the fatal
    // path.
    MakePlayer({2000, 0, 2000})->Skeleton = nullptr;
    EXPECT_FATAL(MoveCamera(), "MoveCamera: player has no skeleton!");
}

TEST_F(Camera, InitCameraPlacesBehindThePlayerAndMakesTheFlare) {
    DisposeTestTerrain();
    TestTerrainSpec ground;
    ground.tilesWide = ground.tilesDeep = 64;
    ground.height = [](int32_t, int32_t) { return 40.0f; };
    MakeTestTerrain(ground);
    MakePlayer({3000, 55, 3000}, 0.5f);
    // Both freezes and a wrong distance are planted so that the checks below can tell a real reset
    // from values that were already right.
    gCameraFreezeXZ = gCameraFreezeY = 1;
    gCameraSettings.distance = 999;
    InitCamera();

    const Point3D& from = gGameView.cameraFrom;
    EXPECT_NEAR(from.x, 3000 + std::sin(0.5f) * 350, 1e-3);
    EXPECT_NEAR(from.z, 3000 + std::cos(0.5f) * 350, 1e-3);
    // The ground at 40 plus 200, and not a height taken from the player's y of 55.
    EXPECT_FLOAT_EQ(from.y, 240);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.x, 3000);
    // The first look-at is 100 above the player's own y of 55, where MoveCamera measures from the
    // feet, which would give 135.
    EXPECT_FLOAT_EQ(gGameView.cameraTo.y, 155);
    EXPECT_FLOAT_EQ(gCameraLastFrom.y, 240);
    EXPECT_EQ(gCameraFreezeXZ, 0);
    EXPECT_EQ(gCameraFreezeY, 0);
    EXPECT_FLOAT_EQ(gCameraSettings.distance, 350);

    int flares = 0;
    for (ObjNode* n = gFirstNodePtr; n; n = n->NextNode) {
        if (n->Slot == LENS_FLARE_SLOT && n->Genre == CUSTOM_GENRE && n->CustomDraw == DrawLensFlare) flares++;
    }
    EXPECT_EQ(flares, 1);
}

TEST_F(Camera, InitCameraWithoutPlayerOnlyMakesTheFlare) {
    Place({1, 2, 3}, {4, 5, 6});
    InitCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, 1);
    ASSERT_NE(gFirstNodePtr, nullptr);
    // The object list starts empty, so its first node can only be what InitCamera made.
    EXPECT_EQ(gFirstNodePtr->Slot, LENS_FLARE_SLOT);
}

TEST_F(Camera, BalsaViewClimbsToItsCapAndHonoursTheFreezes) {
    gCurrentLevel = LEVEL_NUM_BALSA;
    MakePlayer({1000, 50, 2000});
    // The climb must still be under its cap after 174 frames and be at it after 180, which is 3 s.
    // The 60 frames after that show that it does not go on rising.
    for (int i = 0; i < 174; i++) UpdateCamera();  // 2.9 s
    EXPECT_LT(gCameraSettings.climbHeight, 2200);
    for (int i = 0; i < 6; i++) UpdateCamera();
    EXPECT_FLOAT_EQ(gCameraSettings.climbHeight, 2200);
    for (int i = 0; i < 60; i++) UpdateCamera();
    EXPECT_FLOAT_EQ(gCameraSettings.climbHeight, 2200);

    // A reference into gGameView, so the checks after the later updates read the new placement
    // through it.
    const Point3D& from = gGameView.cameraFrom;
    EXPECT_FLOAT_EQ(from.x, 1000);
    EXPECT_FLOAT_EQ(from.y, 50 + 2200 * 0.8f);
    EXPECT_FLOAT_EQ(from.z, 2000 + 2200 * 0.35f);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.z, 2000);
    EXPECT_FLOAT_EQ(gCameraLastFrom.z, from.z);

    // Frozen axes keep the last placement; z never passes 30500.
    gPlayerStatus.coord = {5000, 400, 30000};
    // z would be 30000 + 770 = 30770 and is held at 30500. With y frozen, the height stays at 1810
    // although the player has climbed to 400, for which it would be 2160.
    gCameraFreezeY = 1;
    UpdateCamera();
    EXPECT_FLOAT_EQ(from.x, 5000);
    EXPECT_FLOAT_EQ(from.y, 50 + 2200 * 0.8f);
    EXPECT_FLOAT_EQ(from.z, 30500);
    gCameraFreezeY = 0;
    gCameraFreezeXZ = 1;
    gPlayerStatus.coord = {7000, 400, 100};
    UpdateCamera();
    EXPECT_FLOAT_EQ(from.x, 5000);
    EXPECT_FLOAT_EQ(from.z, 30500);
    EXPECT_FLOAT_EQ(from.y, 400 + 2200 * 0.8f);
}

TEST_F(Camera, TunnelCamerasRideTheCentreLine) {
    // A centre line along +z, one unit per point.
    std::vector<TunnelSplinePoint> line(400);
    // Each point's index equals its z, so an expected z below can be read directly as an index on
    // the line.
    for (size_t i = 0; i < line.size(); i++) line[i].point = {0, 0, float(i)};
    gTunnelSplinePoints = line.data();
    gNumTunnelSplinePoints = int32_t(line.size());
    struct Case {
        int32_t level;
        float index;
        Point3D from, to;
    };
    const Case cases[] = {
        {LEVEL_NUM_PLUMBING, 40.5f, {0, -12, 15.5f}, {0, -11, 40.5f}},
        {LEVEL_NUM_GUTTER, 40.5f, {0, 5, 15.5f}, {0, -11, 40.5f}},
        {LEVEL_NUM_GUTTER, 10, {0, 5, 0}, {0, -11, 10}},
    };
    MakePlayer({0, 0, 0});
    // The camera rides 25 points behind the index, so 40.5 gives z 15.5, while index 10 would give
    // -15 and is held at the start of the line. The player stays at z 0, so the look-at z can only
    // come from the index.
    for (const Case& c : cases) {
        gCurrentLevel = c.level;
        gPlayerStatus.tunnelIndex = c.index;
        // An unusual up vector, set again for each case, so that any write to it would show.
        gGameView.cameraUp = {1, 0, 0};
        UpdateCamera();
        EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, c.from.y) << c.level << " " << c.index;
        EXPECT_FLOAT_EQ(gGameView.cameraFrom.z, c.from.z) << c.level << " " << c.index;
        EXPECT_FLOAT_EQ(gGameView.cameraTo.y, c.to.y) << c.level << " " << c.index;
        EXPECT_FLOAT_EQ(gGameView.cameraTo.z, c.to.z) << c.level << " " << c.index;
        EXPECT_FLOAT_EQ(gGameView.cameraUp.x, 1) << "the up is left alone";
    }

    // The first placement uses the whole part of the index and goes 100 points back: 150.7 gives
    // 50, and 20 is held at 0. It looks at the player's own position, hence x 3 when the line has
    // x 0.
    gPlayerStatus.tunnelIndex = 150.7f;
    gPlayerStatus.coord = {3, 4, 150.7f};
    gCameraSettings.mode = 2;
    InitTunnelCamera();
    EXPECT_EQ(gCameraSettings.mode, 0);
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.z, 50);
    EXPECT_FLOAT_EQ(gGameView.cameraTo.x, 3);
    gPlayerStatus.tunnelIndex = 20;
    InitTunnelCamera();
    EXPECT_FLOAT_EQ(gGameView.cameraFrom.z, 0);
    // The points belong to a local vector, so the globals must let go of it before the test
    // returns.
    gTunnelSplinePoints = nullptr;
    gNumTunnelSplinePoints = 0;
}

TEST_F(Camera, AnaglyphEyesStepSidewaysFromTheSavedPlacement) {
    struct Case {
        const char* name;
        Point3D from, to;
        // This equals up x view direction: (0, 1, 0) x (0, 0, -1) = (-1, 0, 0). It is horizontal
        // even when the view slopes down, so y must not change in either case.
        Vector3D left;  // unit vector to the left of the view direction
    };
    const Case cases[] = {
        {"looking down -z", {0, 10, 0}, {0, 10, -100}, {-1, 0, 0}},
        {"looking along +x, downward", {0, 300, 0}, {100, 0, 0}, {0, 0, -1}},
    };
    gAnaglyphEyeSeparation = 20;
    for (const Case& c : cases) {
        Place(c.from, c.to);
        gGameView.cameraUp = {0, 1, 0};
        // Both eyes step from this saved view. If the second eye stepped from the first one's
        // position, it would end at 20 - 20 = 0 rather than at -20.
        SaveCameraPlacement();
        for (int eye = 0; eye < 2; eye++) {
            const float sep = eye == 0 ? 20.0f : -20.0f;
            CalcAnaglyphEyeCamera(eye);
            EXPECT_NEAR(gGameView.cameraFrom.x, c.from.x + c.left.x * sep, 1e-4) << c.name << eye;
            EXPECT_NEAR(gGameView.cameraFrom.z, c.from.z + c.left.z * sep, 1e-4) << c.name << eye;
            EXPECT_NEAR(gGameView.cameraTo.x, c.to.x + c.left.x * sep, 1e-4) << c.name << eye;
            EXPECT_NEAR(gGameView.cameraTo.z, c.to.z + c.left.z * sep, 1e-4) << c.name << eye;
            EXPECT_FLOAT_EQ(gGameView.cameraFrom.y, c.from.y) << c.name << eye;
            EXPECT_FLOAT_EQ(gGameView.cameraTo.y, c.to.y) << c.name << eye;
        }
        // Spoils the up vector so that the check after the restore cannot pass by leaving it
        // untouched.
        gGameView.cameraUp = {0, 0, 1};
        RestoreCameraPlacement();
        EXPECT_FLOAT_EQ(gGameView.cameraFrom.x, c.from.x) << c.name;
        EXPECT_FLOAT_EQ(gGameView.cameraTo.z, c.to.z) << c.name;
        EXPECT_FLOAT_EQ(gGameView.cameraUp.y, 1) << c.name;
    }
    // The fixture does not assign the separation, so the value of 20 would otherwise remain for
    // later tests.
    gAnaglyphEyeSeparation = 25;
}

}  // namespace
