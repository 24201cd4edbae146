// The playroom's slot-car race on the player test world: the cars made from
// their spline items, the countdown, both cars' speed rules, the drift, and
// how the race is won, lost and run again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/qv3d.h"
#include "engine/view/particles.h"
#include "framework/core/data_file.h"
#include "framework/core/guarded_alloc.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "frontend/overlay/help_messages_internal.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/player/gameplay_routines.h"
#include "gameplay/player/player.h"
#include "support/fatal_capture.h"
#include "support/player_fixture.h"
#include "toolbox/files.h"
#include "world/splines.h"
#include "world/terrain.h"
#include "world/terrain_data.h"

namespace {

// Drives the two slot cars frame by frame on small circular tracks and checks speed, drift,
// lights, sounds and the outcome of the race. MakeTracks builds the splines, Prime turns a track's
// item into a car, Seat puts the hero in car 0, and StartRacing skips the countdown. DriveSlotCar
// then moves one car at a time, which lets a test decide who finishes a lap first. The race state,
// laps, flags and drift live in the global gSlotCarRace, indexed by car number, so SetUp resets it
// for each test.
constexpr float kPi = 3.1415927f;

class SlotCars : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        gCurrentLevel = LEVEL_NUM_PLAYROOM;
        FSSpec models;
        FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, ":Models:Level5_Playroom.qv3d", &models);
        ImportQV3D(&models, MODELGROUP_LEVEL);
        // Car 1 gets a snail driver when it is primed, so its skeleton must be loaded before any
        // test calls Prime.
        LoadASkeleton(SKELETON_TYPE_SNAIL);
        LoadSoundBank(SOUND_BANK_PLAYROOM);
        InitEffects();
        InitHelpMessages();
        RegisterGameplayRoutines();
        for (int32_t r = 0; r < gNumSuperTilesDeep; r++)
            for (int32_t c = 0; c < gNumSuperTilesWide; c++) gSuperTileStatusGrid[r][c].active = true;
        player_ = Make(3000, 3000, 0);
        SetAnim(player_, PLAYER_ANIM_STAND);
        gPlayerStatus.health = 1;
        gPlayerStatus.coord = player_->Coord;
        ResetSlotCarRace();
        gSlotCarRace.laps[0] = gSlotCarRace.laps[1] = 0;
    }
    void TearDown() override {
        // Cars refer to their spline by number, so they are deleted while the tracks still exist.
        DeleteAllObjects();
        DisposeTracks();
        DisposeEffects();
        PlayerWorld::TearDown();
    }
    // Frees each track's arrays before the list that holds them, then zeroes the counts. That
    // makes a second call harmless: one test disposes its tracks inside a loop, and TearDown calls
    // this again.
    static void DisposeTracks() {
        for (int32_t s = 0; s < gNumSplines; s++) {
            SafeDisposePtr(gSplineList[s].points);
            SafeDisposePtr(gSplineList[s].items);
        }
        if (gSplineList) SafeDisposePtr(gSplineList);
        gSplineList = nullptr;
        gNumSplines = 0;
        gNumSplineObjects = 0;
    }
    // The body straight behind its guide point, so the drift slows it hardly at all.
    static void AlignDrift(ObjNode* car) {
        float gx, gz, ax, az;
        GetObjectSplineCoord(car, &gx, &gz);
        // The direction is taken from the guide point to a spot 5 further along the track. The two
        // must differ, because the vector is divided by its length.
        GetSplineCoordWithOffset(&gSplineList[car->SplineNum], car->SplinePlacement, 5, &ax, &az);
        const float len = std::hypot(ax - gx, az - gz);
        const Vector2D dir = {(ax - gx) / len, (az - gz) / len};
        // The tail point is placed 400 behind the guide point along that direction, with no drift
        // yet. Without this, a car whose placement a test has just changed would keep a tail point
        // from its old place and lose speed to a false swing.
        gSlotCarRace.drift[SlotCarNumber(car)] = {dir, {gx - 400 * dir.x, gz - 400 * dir.y}, 0};
    }

    // Two circular tracks round (cx, cz), one car item each (car number as given).
    static void MakeTracks(std::vector<int32_t> pointsPerTrack, std::vector<uint8_t> carNums, float radius = 1200) {
        // Both vectors are indexed by track, so they need the same length; one entry gives a
        // single track.
        gNumSplines = int32_t(pointsPerTrack.size());
        gSplineList = static_cast<Spline*>(AllocPtrClear(int32_t(sizeof(Spline)) * gNumSplines));
        for (int32_t s = 0; s < gNumSplines; s++) {
            Spline& sp = gSplineList[s];
            sp.numPoints = pointsPerTrack[size_t(s)];
            sp.points = static_cast<SplinePoint*>(AllocPtrClear(int32_t(sizeof(SplinePoint)) * sp.numPoints));
            // Each further track lies 200 outside the one before, so the radii are 1200 and 1400
            // by default.
            const float r = radius + float(s) * 200;
            for (int32_t p = 0; p < sp.numPoints; p++) {
                const float a = 2 * kPi * float(p) / float(sp.numPoints);
                // Point 0 has angle 0, which puts the start of the first track at x 6000, z 4800.
                sp.points[p] = {4800 + r * std::cos(a), 4800 + r * std::sin(a)};
            }
            sp.numItems = 1;
            sp.items = static_cast<SplineItem*>(AllocPtrClear(sizeof(SplineItem)));
            // The item is placed halfway round on purpose, so a test can show that a car ignores
            // this and starts at 0. The 40 is the item type that Prime looks up, and the first
            // parameter is the car number.
            sp.items[0] = {0.5f, 40, {carNums[size_t(s)], 0, 0, 0}, 0};
        }
        gNumSplineObjects = 0;
    }
    // Goes through the prime routine table, so the registration is exercised too. The count taken
    // beforehand gives the index of the new car in the spline object list; null is returned if
    // none was added.
    ObjNode* Prime(int32_t spline) {
        const int32_t before = gNumSplineObjects;
        EXPECT_TRUE(gSplineItemPrimeRoutines[40](spline, &gSplineList[spline].items[0]));
        return gNumSplineObjects > before ? gSplineObjectList[before] : nullptr;
    }
    // Landing on top returns false, where bumping into the side returns true. Seating also starts
    // the countdown, so tests that want to race call StartRacing afterward.
    void Seat(ObjNode* car) { EXPECT_FALSE(DoSlotCarTrigger(car, player_, SIDE_BITS_BOTTOM)); }
    static void StartRacing() {
        gSlotCarRace.state = SLOT_CAR_RACE_RACING;
        gSlotCarRace.laps[0] = gSlotCarRace.laps[1] = 0;
    }
    static int LightsLit(const ObjNode* car) {
        int n = 0;
        // A slot holding -1 has no sparkle; a car with its lights on fills six.
        for (int16_t s : car->Sparkles) n += s != -1;
        return n;
    }
    // Drives the car until it has stopped after its laps, at most n frames.
    static void DriveUntilStopped(ObjNode* car, int n = 600) {
        // Both conditions are needed: a car may stand still before it has finished its laps.
        // Nothing is reported when the frames run out, so callers check the speed or the race
        // state themselves.
        for (int i = 0; i < n && !(gSlotCarRace.laps[SlotCarNumber(car)] >= SLOT_CAR_RACE_LAPS && SlotCarSpeed(car) == 0);
             i++)
            DriveSlotCar(car);
    }
    // One frame that finishes the car's current lap.
    static void FinishLap(ObjNode* car) {
        car->SplinePlacement = 0.998f;
        // So close to the end, a slow car might still need several frames to cross it. The speed
        // is only raised, never lowered, so a faster car keeps its own.
        if (SlotCarSpeed(car) < 600) SlotCarSpeed(car) = 600;
        const int32_t before = gSlotCarRace.laps[SlotCarNumber(car)];
        DriveSlotCar(car);
        EXPECT_EQ(gSlotCarRace.laps[SlotCarNumber(car)], before + 1);
    }

    ObjNode* player_ = nullptr;
};

TEST_F(SlotCars, EachCarStartsAtItsTrackStartWithItsWheelsAndTheSnailDrivesCarOne) {
    MakeTracks({400, 400}, {0, 1});
    ObjNode* car0 = Prime(0);
    ObjNode* car1 = Prime(1);
    ASSERT_NE(car0, nullptr);
    ASSERT_NE(car1, nullptr);

    EXPECT_EQ(car0->Type, 11);
    EXPECT_EQ(car1->Type, 12);
    EXPECT_FLOAT_EQ(car0->Scale.x, 4.5f);
    EXPECT_FLOAT_EQ(car0->SplinePlacement, 0);  // not the item's 0.5
    EXPECT_NEAR(car0->Coord.x, 4800 + 1200, 1);
    EXPECT_NEAR(car0->Coord.z, 4800, 1);
    EXPECT_EQ(car0->CType, 0xD0u);
    EXPECT_EQ(car0->TouchCallback, DoSlotCarTrigger);
    EXPECT_EQ(car1->CType, 0x40u);
    EXPECT_EQ(car1->TouchCallback, nullptr);

    for (ObjNode* car : {car0, car1}) {
        // The parts hang in one chain: car, rear wheels, front wheels and, on car 1 only, the
        // driver and then his shell.
        ObjNode* rear = car->ChainChild;
        ASSERT_NE(rear, nullptr);
        ObjNode* front = rear->ChainChild;
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(rear->Type, 13);
        EXPECT_EQ(front->Type, 14);
        EXPECT_EQ(rear->ChainParent, car);
        EXPECT_EQ(front->ChainParent, rear);
    }
    // The hero's car has no driver of its own, so its chain ends at the front wheels.
    EXPECT_EQ(car0->ChainChild->ChainChild->ChainChild, nullptr);
    ObjNode* driver = car1->ChainChild->ChainChild->ChainChild;
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Genre, SKELETON_GENRE);
    EXPECT_EQ(driver->Slot, 193);
    EXPECT_EQ(driver->MoveCall, MoveSlotCarDriver);
    ASSERT_NE(driver->ChainChild, nullptr);  // its shell
    // The shell follows the driver in the chain, but its ChainParent is the front wheels, not the
    // driver. Code that walks the chain upward from the shell therefore skips him.
    EXPECT_EQ(driver->ChainChild->ChainParent, car1->ChainChild->ChainChild);

    // The driver rides on his car's seat.
    MoveSplineObjects();
    MoveSlotCarDriver(driver);
    // The seat is 29 model units up, and the car's scale of 4.5 makes that 130.5 in the world.
    EXPECT_NEAR(driver->Coord.y, car1->Coord.y + 29 * 4.5f, 1);
    EXPECT_FLOAT_EQ(driver->Rot.y, car1->Rot.y);
}

TEST_F(SlotCars, ACarNumberOtherThanZeroOrOneIsFatal) {
    MakeTracks({400}, {2});
    EXPECT_FATAL_AROUND(PrimeSlotCar(0, &gSplineList[0].items[0]), "PrimeSlotCar:", "carNum == 0 || carNum == 1");
    // The check comes before the car is added, so a bad number leaves no spline object behind.
    EXPECT_EQ(gNumSplineObjects, 0);
}

TEST_F(SlotCars, LandingOnTheCarSeatsTheHeroAndTheCountdownCallsReadySetGo) {
    MakeTracks({400}, {0});
    ObjNode* car = Prime(0);
    ASSERT_NE(car, nullptr);
    // Touching its side only bumps into it.
    EXPECT_TRUE(DoSlotCarTrigger(car, player_, SIDE_BITS_FRONT));
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_IDLE);

    // A stale win from an earlier race, which taking the seat must clear.
    gSlotCarRace.raceWon = 1;
    Seat(car);
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_COUNTDOWN);
    EXPECT_EQ(gPlayerStatus.slotCarObj, car);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_SLOT_CAR);
    // The car starts as 0xD0; the 0x80 bit is dropped while the hero sits in it.
    EXPECT_EQ(car->CType, 0x50u);
    EXPECT_EQ(gSlotCarRace.raceWon, 0);

    struct Cue {
        int frame;  // at 60 a second
        int effect;
    };
    const Cue cues[] = {{60, EFFECT_CHIPREADY}, {120, EFFECT_CHIPSET}, {180, EFFECT_CHIPGO}};
    int frame = 0;
    for (const Cue& cue : cues) {
        // Steps until the cue is heard. The frame count runs on across all three cues, and the
        // limit of 400 makes a missing cue fail instead of looping forever. Racing must not begin
        // before the last cue sounds.
        while (!EffectPlaying(cue.effect) && frame < 400) {
            EXPECT_NE(gSlotCarRace.state, SLOT_CAR_RACE_RACING);
            UpdateSlotCarCountdown();
            frame++;
        }
        // One frame either way allows for rounding in the summed frame times.
        EXPECT_NEAR(frame, cue.frame, 1) << cue.effect;
    }
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_RACING);
    EXPECT_EQ(gSlotCarRace.laps[0], 0);

    // The seated hero rides along on his car.
    SlotCarSpeed(car) = 600;
    for (int i = 0; i < 30; i++) MoveSplineObjects();
    EXPECT_GT(car->SplinePlacement, 0);
    // The seat is off the car's centre and turns with it, so x and z are only held within 40 model
    // units, or 180 in the world. The height is exact: 21 units, or 94.5.
    EXPECT_NEAR(player_->Coord.x, car->Coord.x, 40 * 4.5f);
    EXPECT_NEAR(player_->Coord.z, car->Coord.z, 40 * 4.5f);
    EXPECT_NEAR(player_->Coord.y, car->Coord.y + 21 * 4.5f, 1);
    EXPECT_FLOAT_EQ(player_->Rot.y, car->Rot.y);
    EXPECT_FLOAT_EQ(gPlayerStatus.coord.x, player_->Coord.x);
}

TEST_F(SlotCars, TheHeroSetsOnlyHisSpeed) {
    MakeTracks({400}, {0});
    ObjNode* car = Prime(0);
    ASSERT_NE(car, nullptr);
    Seat(car);
    StartRacing();
    struct Case {
        float stickZ;
        float startSpeed;
        float expected;  // after one frame
        bool lights;
    };
    // At 60 frames a second, full stick adds 8.33 a frame, half stick forward 4.17, half stick
    // back takes off 8.33, and coasting takes off 20.83. So 10 would fall to -10.83 and is held at
    // 0, and 1495 would reach 1503.33 and is held at 1500.
    const Case cases[] = {
        {-1, 0, 500.0f / 60, true},          // full forward
        {-0.5f, 300, 300 + 250.0f / 60, true},  // half forward
        {0.5f, 800, 800 - 500.0f / 60, true},   // pulling back brakes at twice the amount
        {0, 800, 800 - 1250.0f / 60, false},    // no stick: coasting down
        {0, 10, 0, false},                      // not below 0
        {-1, 1495, 1500, true},                 // at most 1500
    };
    for (const Case& c : cases) {
        SlotCarSpeed(car) = c.startSpeed;
        gPlayerStatus.steeringZ = c.stickZ;
        // Each case starts from the same place with the drift realigned, so a swing built up by
        // one case can't slow the next.
        car->SplinePlacement = 0.25f;
        AlignDrift(car);
        DriveSlotCar(car);
        // Above 200 the drift takes a little more off, even on this wide curve.
        EXPECT_LE(SlotCarSpeed(car), c.expected + 0.01f) << c.stickZ << " " << c.startSpeed;
        EXPECT_GE(SlotCarSpeed(car), c.expected - (c.expected > 200 ? 5 : 0.01f)) << c.stickZ << " " << c.startSpeed;
        // The lights follow the stick, not the speed change: they are also on while he pulls back,
        // and go out only when it is centred.
        EXPECT_EQ(LightsLit(car) == 6, c.lights) << c.stickZ;
    }
}

TEST_F(SlotCars, TheMotorSoundRisesWithSpeedAndStopsBelowTwenty) {
    MakeTracks({400}, {0});
    ObjNode* car = Prime(0);
    ASSERT_NE(car, nullptr);
    Seat(car);
    StartRacing();
    gPlayerStatus.steeringZ = -1;
    SlotCarSpeed(car) = 100;
    DriveSlotCar(car);
    // A channel of -1 means no motor sound is held. It must be a real channel here, or the later
    // check for -1 would pass without the sound ever having started.
    ASSERT_NE(car->EffectChannel, -1);
    EXPECT_TRUE(EffectPlaying(EFFECT_SLOTCAR));
    gPlayerStatus.steeringZ = 0;
    SlotCarSpeed(car) = 15;
    DriveSlotCar(car);
    EXPECT_EQ(car->EffectChannel, -1);
    EXPECT_FALSE(EffectPlaying(EFFECT_SLOTCAR));
}

TEST_F(SlotCars, TheComputerBrakesForACurveThreeHundredPointsAheadEvenOnAShortTrack) {
    // 300 points ahead on a 100-point loop is where it stands (straight on); on
    // a 40-point loop it is the far side of the circle (half a turn); on a
    // 1000-point loop it is 108 degrees round.
    struct Case {
        int32_t points;
        float speed;
        bool brakes;
    };
    // The look ahead wraps round the loop: 300 points is 7.5 times round 40 points, so half a
    // turn, and exactly 3 times round 100. Speed counts as well, since the same 40-point curve
    // makes it brake at 800 but not at 390.
    const Case cases[] = {{100, 800, false}, {40, 800, true}, {40, 390, false}, {1000, 1000, true}, {1000, 300, false}};
    for (const Case& c : cases) {
        MakeTracks({c.points}, {1});
        ObjNode* car = Prime(0);
        ASSERT_NE(car, nullptr);
        StartRacing();
        // From 0.97 even the 1000-point loop has to wrap past its end to look 300 points ahead.
        for (float placement : {0.0f, 0.3f, 0.97f}) {
            car->SplinePlacement = placement;
            SlotCarSpeed(car) = c.speed;
            AlignDrift(car);
            DriveSlotCar(car);
            const float after = SlotCarSpeed(car);
            ASSERT_FALSE(std::isnan(after));
            // Lights show the decision: on while speeding up, off while braking.
            EXPECT_EQ(LightsLit(car), c.brakes ? 0 : 6) << c.points << " " << placement;
            if (c.brakes) {
                // Braking takes at least 12.5 off in the frame. Only this side is bounded, because
                // the drift may take off more.
                EXPECT_LT(after, c.speed - 750.0f / 60 + 0.01f) << c.points << " " << placement;
            }
        }
        // The next case builds its own tracks, so this car and its spline must be gone first.
        DeleteAllObjects();
        DisposeTracks();
    }
}

TEST_F(SlotCars, TheDriftKeepsTheHeadingInRangeAndNeverMakesNaN) {
    MakeTracks({400}, {1});
    ObjNode* car = Prime(0);
    ASSERT_NE(car, nullptr);
    StartRacing();
    // Spline points that repeat give zero-length directions; speed the car up
    // and let it run many laps.
    for (int32_t p = 0; p + 1 < gSplineList[0].numPoints; p += 7) gSplineList[0].points[p + 1] = gSplineList[0].points[p];
    float mostDrift = 0;
    for (int i = 0; i < 3000; i++) {
        // A car that completes its last lap stops, so the count is put back at 2 to keep it
        // running for all 3000 frames.
        if (gSlotCarRace.laps[1] >= 2) gSlotCarRace.laps[1] = 0;
        DriveSlotCar(car);
        ASSERT_FALSE(std::isnan(car->Rot.y)) << i;
        ASSERT_FALSE(std::isnan(SlotCarSpeed(car))) << i;
        ASSERT_FALSE(std::isnan(gSlotCarRace.drift[1].tailPoint.x)) << i;
        ASSERT_LE(car->Rot.y, kPi + 0.0001f);
        ASSERT_LE(SlotCarSpeed(car), 1500);
        // The peak is kept because the drift varies from frame to frame; the last frame alone
        // might not show any.
        mostDrift = std::fmax(mostDrift, gSlotCarRace.drift[1].driftAmount);
    }
    // Round a circle the tail lags and swings out, at most 45.
    EXPECT_GT(mostDrift, 0);
    EXPECT_LE(mostDrift, 45);
}

TEST_F(SlotCars, WinningFirstSetsRaceWonAndAllowsNoRematch) {
    MakeTracks({400, 400}, {0, 1});
    ObjNode* car0 = Prime(0);
    ObjNode* car1 = Prime(1);
    Seat(car0);
    StartRacing();
    // The stick stays full forward for the rest of the test, so the car coming to a stop later
    // also shows that a finished car no longer obeys it.
    gPlayerStatus.steeringZ = -1;
    FinishLap(car0);
    EXPECT_TRUE(EffectPlaying(EFFECT_CHIPWINNING));  // ahead of the snail
    FinishLap(car0);
    FinishLap(car0);
    // The win is settled as the third lap ends, while the car is still moving. The throw waits
    // until it has stopped.
    EXPECT_EQ(gSlotCarRace.playerWon, 1);
    EXPECT_EQ(gSlotCarRace.raceWon, 1);
    EXPECT_EQ(car0->CType, 0x80040u);
    EXPECT_EQ(LightsLit(car0), 0);

    // His car stops and throws him out.
    DriveUntilStopped(car0);
    EXPECT_FLOAT_EQ(SlotCarSpeed(car0), 0);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_JUMP);
    EXPECT_GT(player_->Delta.y, 0);
    // The hero being out doesn't end a won race: the state stays at racing until the snail's car
    // has finished and stopped too.
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_RACING);

    // The snail's car comes in second and, stopped, ends the race won.
    for (int lap = 0; lap < 3; lap++) FinishLap(car1);
    // The snail finishing second must not set this flag.
    EXPECT_EQ(gSlotCarRace.aiFinishedFirst, 0);
    DriveUntilStopped(car1);
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_WON);
    EXPECT_EQ(gSlotCarRace.raceWon, 1);
    // No longer a trigger: the collision code never asks it again.
    EXPECT_EQ(car0->CType & CTYPE_TRIGGER, 0u);
}

TEST_F(SlotCars, LosingThrowsTheHeroOutAndTheRaceMayBeRunAgain) {
    MakeTracks({400, 400}, {0, 1});
    ObjNode* car0 = Prime(0);
    ObjNode* car1 = Prime(1);
    Seat(car0);
    StartRacing();
    gPlayerStatus.steeringZ = -1;
    FinishLap(car1);
    FinishLap(car1);
    FinishLap(car0);
    EXPECT_TRUE(EffectPlaying(EFFECT_CHIPSAMWINNING));  // the snail is ahead
    FinishLap(car1);
    // Set when the snail completes its third lap, with the hero still on his first. His own finish
    // then can't count as a win.
    EXPECT_EQ(gSlotCarRace.aiFinishedFirst, 1);
    FinishLap(car0);
    FinishLap(car0);
    EXPECT_EQ(gSlotCarRace.playerWon, 0);
    EXPECT_EQ(gSlotCarRace.raceWon, 0);
    EXPECT_EQ(gShownHelpMessage.message, 29);
    // After a loss the car is a trigger again at once, even before it has stopped, which is what
    // makes a rematch possible.
    EXPECT_EQ(car0->CType & CTYPE_TRIGGER, uint32_t(CTYPE_TRIGGER));

    DriveUntilStopped(car0);
    EXPECT_EQ(player_->Skeleton->animNum, PLAYER_ANIM_JUMP);
    // Unlike a win, a loss goes back to idle as soon as the hero's car has stopped. The snail's
    // car stopping afterward must leave that unchanged.
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_IDLE);
    DriveUntilStopped(car1);
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_IDLE);

    // Landing on his car again starts a new countdown with fresh flags.
    Seat(car0);
    EXPECT_EQ(gSlotCarRace.state, SLOT_CAR_RACE_COUNTDOWN);
    // Left set, this flag would make the hero lose the new race before it began.
    EXPECT_EQ(gSlotCarRace.aiFinishedFirst, 0);
}

TEST_F(SlotCars, TheSnailAsksForARaceOnlyWhileNoneIsOn) {
    MakeTracks({400, 400}, {0, 1});
    Prime(0);
    ObjNode* car1 = Prime(1);
    ObjNode* driver = car1->ChainChild->ChainChild->ChainChild;
    ASSERT_NE(driver, nullptr);
    // Puts the car and what rides on it in place, so the driver's Coord can be used as a position
    // below.
    MoveSplineObjects();
    gSlotCarRace.state = SLOT_CAR_RACE_RACING;
    // The hero stands right on the driver, so only the race state can be what keeps him from
    // asking.
    gPlayerStatus.coord = driver->Coord;
    MoveSlotCarDriver(driver);
    EXPECT_NE(gShownHelpMessage.message, 24);
    gSlotCarRace.state = SLOT_CAR_RACE_IDLE;
    // Idle again, and 250 away is still near enough for the question.
    gPlayerStatus.coord = {driver->Coord.x + 250, driver->Coord.y, driver->Coord.z};
    MoveSlotCarDriver(driver);
    EXPECT_EQ(gShownHelpMessage.message, 24);
}

}  // namespace
