// The two slot cars on their tracks: made from their spline items, driven
// each frame during the race (the hero's by his stick, the snail's by the
// curves ahead), drifting behind their guide points, and carrying the hero.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/qv3d.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/collision_boxes.h"
#include "framework/objects/object_transforms.h"
#include "framework/objects/shadows.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/items/snail.h"
#include "gameplay/items/terrain_items.h"
#include "gameplay/player/player.h"
#include "world/splines.h"
#include "world/terrain.h"

namespace {

constexpr int kCarModel = 11;  // + car number
constexpr int kRearWheelModel = 13;
constexpr int kFrontWheelModel = 14;
constexpr float kCarScale = 4.5f;
constexpr float kMaxSpeed = 1500;
constexpr float kTailLength = 400;
constexpr float kSharpCurve = 0.62831855f;  // 36 degrees
constexpr float kPi = 3.1415927f;
constexpr uint32_t kTriggerCarCType = CTYPE_BLOCKSHADOW | CTYPE_TRIGGER | CTYPE_MISC;
// Once the hero has won, his car is no longer a trigger.
constexpr uint32_t kWonCarCType = CTYPE_CAMERA_RISES | CTYPE_MISC;
constexpr int32_t kRateBase = 0x6000;

const Spline* TrackOf(const ObjNode* car) { return &gSplineList[car->SplineNum]; }

Vector2D UnitFromTo(float x1, float z1, float x2, float z2) {
    const Vector2D v = {x2 - x1, z2 - z1};
    Vector2D u;
    NormalizeVector2D(&v, &u);
    return u;
}

// Uses the car's last built matrix, so RebuildObjectMatrix must have run since the car moved.
Point3D CarPointToWorld(const ObjNode* car, Point3D modelPoint) {
    Point3D out;
    TransformPoint3D(&modelPoint, &car->BaseTransformMatrix, &out);
    return out;
}

// The link to the car is not enough; the player must also be in the driving animation. Once he
// changes to another one, he counts as out of the car.
bool PlayerSeatedIn(const ObjNode* car) {
    const PlayerStatus& p = gPlayerStatus;
    return p.objNode && p.slotCarObj == car && p.objNode->Skeleton &&
           p.objNode->Skeleton->animNum == PLAYER_ANIM_SLOT_CAR;
}

// Hangs the new part on the parent, replacing its ChainChild, so the parent must not have a child
// yet. PrimeSlotCar builds the chain in the order car, rear wheel, front wheel.
ObjNode* MakeWheel(ObjNode* parent, int model, int16_t slot) {
    ObjNode* wheel = MakeItemModel(MODELGROUP_LEVEL, model, parent->Coord.x, parent->Coord.y, parent->Coord.z,
                                   kCarScale, parent->Rot.y, slot, gDistanceFadeStatusBits, nullptr);
    if (!wheel) return nullptr;
    parent->ChainChild = wheel;
    wheel->ChainParent = parent;
    return wheel;
}

void MakeDriver(ObjNode* frontWheel) {
    ObjNode* driver = MakeSnail(193, frontWheel->Coord.x, frontWheel->Coord.z, 7, 0, 0, false);
    if (!driver) return;
    driver->MoveCall = MoveSlotCarDriver;
    frontWheel->ChainChild = driver;
    driver->ChainParent = frontWheel;
    // The shell stays the driver's child but names the front wheel as its parent.
    // MoveSlotCarDriver relies on this link to climb back to the car.
    if (ObjNode* shell = driver->ChainChild) shell->ChainParent = frontWheel;
}

// The computer's car brakes for a sharp curve 300 points ahead.
float ComputerCarAcceleration(ObjNode* car, float speed) {
    // Compares the track's direction at the car with its direction 300 points on, taken from two
    // points 5 apart. Above 36 degrees the car brakes, but not at a speed of 400 or less, so it
    // keeps moving through the curve.
    const Spline* track = TrackOf(car);
    float x0, z0, x1, z1, x2, z2, x3, z3;
    GetObjectSplineCoord(car, &x0, &z0);
    GetNextSplineCoord(track, car->SplinePlacement, &x1, &z1);
    GetSplineCoordWithOffset(track, car->SplinePlacement, 300, &x2, &z2);
    GetSplineCoordWithOffset(track, car->SplinePlacement, 305, &x3, &z3);
    const Vector2D d1 = UnitFromTo(x0, z0, x1, z1);
    const Vector2D d2 = UnitFromTo(x2, z2, x3, z3);
    const float angle = std::acos(DotProduct2DClamped(&d1, &d2));
    if (angle > kSharpCurve && speed > 400) return -750;
    return 500;
}

// The player's coordinates are fetched first because the jump works on the shared move globals.
// His Delta is set after the jump, so it replaces the speed that the jump left there: 400 along
// his heading and 500 up.
void ThrowPlayerOut(ObjNode* car) {
    ObjNode* player = gPlayerStatus.objNode;
    FetchObjectCoordAndDelta(player);
    MakePlayerJump(player, true);
    const float h = player->Rot.y;
    player->Delta = {-std::sin(h) * 400, 500, -std::cos(h) * 400};
    StopEffectChannel(&car->EffectChannel);
}

void CarFinishedLap(ObjNode* car, int32_t carNum) {
    SlotCarRace& race = gSlotCarRace;
    // The count goes up before the tests, so the lap just driven is included and the third one
    // ends the race for this car.
    const int32_t laps = ++race.laps[carNum];
    if (laps >= SLOT_CAR_RACE_LAPS) {
        RemoveSlotCarLights(car);
        if (carNum == 1) {
            // The first car to finish sets its flag and the other then finds it set, so
            // aiFinishedFirst and playerWon can't both be set here.
            if (!race.playerWon) race.aiFinishedFirst = 1;
        } else if (!race.aiFinishedFirst) {
            car->CType = kWonCarCType;
            race.playerWon = 1;
            race.raceWon = 1;
        } else {
            DisplayHelpMessage(29, 1, 4, &car->Coord);
        }
    } else if (carNum == 0) {
        // If the hero ends lap 2 while the snail has 1, he is ahead; if the snail also has 2, it
        // got there first.
        PlayEffect(race.laps[1] < laps ? EFFECT_CHIPWINNING : EFFECT_CHIPSAMWINNING);
    }
}

// The body trails its guide point; a drifting car slows.
void DriftSlotCar(ObjNode* car, int32_t carNum) {
    const float t = gSecondsPerFrame;
    SlotCarDrift& d = gSlotCarRace.drift[carNum];
    float gx, gz, ax, az;
    GetObjectSplineCoord(car, &gx, &gz);
    GetSplineCoordWithOffset(TrackOf(car), car->SplinePlacement, 5, &ax, &az);
    const Vector2D ahead = UnitFromTo(gx, gz, ax, az);

    // The old tail point is pulled towards the new guide point, and the stored direction turns
    // that way by a weight of 3 per second, so it lags in a curve.
    const Vector2D pull = UnitFromTo(d.tailPoint.x, d.tailPoint.y, gx, gz);
    const Vector2D dir = {d.tailDir.x + 3 * t * pull.x, d.tailDir.y + 3 * t * pull.y};
    NormalizeVector2D(&dir, &d.tailDir);
    // The drift pushes the old tail along the lagging direction before the tail is set back to
    // exactly 400 from the guide point. A larger driftAmount therefore swings the body further
    // out.
    const Vector2D away = UnitFromTo(gx, gz, d.tailPoint.x + d.driftAmount * d.tailDir.x,
                                     d.tailPoint.y + d.driftAmount * d.tailDir.y);
    const Point2D tail = {gx + kTailLength * away.x, gz + kTailLength * away.y};
    // Drift builds at once and fades slowly. A tail that moved 50 gives 30, and the limit of 45
    // takes three seconds to fade to 0 at 15 per second.
    const float m = std::fmin(0.6f * Distance2D(&d.tailPoint, &tail), 45.0f);
    d.driftAmount = d.driftAmount < m ? m : std::fmax(d.driftAmount - 15 * t, 0.0f);
    d.tailPoint = tail;

    float heading = HeadingFromPointToPoint(car->Rot.y, tail.x, tail.y, gx, gz);
    if (heading > kPi) heading -= 2 * kPi;
    car->Rot.y = heading;

    float& speed = SlotCarSpeed(car);
    // The loss grows with the angle between body and track: at half a radian it is 400 per second.
    // At 200 or less nothing is lost, so drift can't stop a car.
    if (speed > 200) {
        const Vector2D facing = {-std::sin(heading), -std::cos(heading)};
        speed -= std::acos(DotProduct2DClamped(&facing, &ahead)) * 800 * t;
    }
}

// EffectChannel is -1 while no sound plays. The effect is started when first needed and, if no
// channel was given, tried again the next frame. The rate rises with speed, from 24976 at a speed
// of 20 to 54576 at 1500.
void UpdateMotorSound(ObjNode* car) {
    const float speed = SlotCarSpeed(car);
    if (speed < 20) {
        StopEffectChannel(&car->EffectChannel);
        return;
    }
    if (car->EffectChannel == -1)
        car->EffectChannel = PlayEffect_Parms3D(EFFECT_SLOTCAR, &car->Coord, NORMAL_CHANNEL_RATE, 1);
    if (car->EffectChannel == -1) return;
    SetChannelRate(car->EffectChannel, int32_t(speed * 20) + kRateBase);
    Refresh3DEffectChannel(EFFECT_SLOTCAR, &car->EffectChannel, &car->Coord);
}

void SeatPlayer(ObjNode* car) {
    PlayerStatus& p = gPlayerStatus;
    ObjNode* player = p.objNode;
    gMoveCoord = CarPointToWorld(car, {0, 21, 7});
    gMoveDelta = car->Delta;
    player->Rot.y = car->Rot.y;
    player->Rot.x = car->Rot.x;
    StoreObjectCoordAndDelta(player);
    p.coord = player->Coord;
}

}  // namespace

// Makes the car, its wheels and, for car 1, the driver, then hands the car over to the spline
// list. Parm 0 is the car number and has to be 0 or 1, as it indexes the race's arrays.
bool PrimeSlotCar(int32_t splineNum, SplineItem* item) {
    GAME_ASSERT(splineNum >= 0 && splineNum < gNumSplines);
    const int32_t carNum = item->parm[0];
    GAME_ASSERT(carNum == 0 || carNum == 1);
    // The front wheel is the highest model index used, so this one test covers the cars and both
    // wheels.
    if (gNumObjectsInQV3DGroupList[MODELGROUP_LEVEL] <= kFrontWheelModel) return true;

    float x, z;
    GetSplineCoordAt(&gSplineList[splineNum], 0, &x, &z);
    ObjNode* car = MakeItemModel(MODELGROUP_LEVEL, kCarModel + carNum, x, GetTerrainHeightAt(x, z), z, kCarScale, 0,
                                 190, gDistanceFadeStatusBits | STATUS_BIT_ON_SPLINE, nullptr);
    if (!car) return true;
    car->SplineMoveCall = MoveSlotCarOnSpline;
    car->SplineItemLink = item;
    car->SplineNum = uint8_t(splineNum);
    car->SplinePlacement = 0;
    SlotCarNumber(car) = carNum;
    SlotCarSpeed(car) = 0;
    if (carNum == 0) {
        car->CType = kTriggerCarCType;
        car->TouchCallback = DoSlotCarTrigger;
    } else {
        car->CType = CTYPE_MISC;
    }
    car->CBits = CBITS_ALLSOLID;
    MakeCollisionBoxFromBBoxRotated(car, 1, 1);
    // The tail starts 400 behind along x with a direction that points at the guide point, so the
    // first frame has no drift to work off.
    gSlotCarRace.drift[carNum] = {{1, 0}, {x - kTailLength, z}, 0};

    ObjNode* rear = MakeWheel(car, kRearWheelModel, 191);
    // A missing rear wheel also means no front wheel and no driver, since each part hangs on the
    // one before.
    ObjNode* front = rear ? MakeWheel(rear, kFrontWheelModel, 192) : nullptr;
    if (front && carNum == 1) MakeDriver(front);

    UnlinkObjectFromList(car, true);
    AddToSplineObjectList(car, true);
    return true;
}

// The car is driven even when it is outside the active area, so the race goes on out of sight;
// only the visible work is skipped. The order matters: the drive sets the yaw and spline place,
// the matrix is built from them, and the wheels and the player are then placed through that
// matrix.
void MoveSlotCarOnSpline(ObjNode* car) {
    const bool active = SyncSplineObjectWithActiveArea(car);
    if (gSlotCarRace.state == SLOT_CAR_RACE_RACING) {
        DriveSlotCar(car);
    } else {
        RemoveSlotCarLights(car);
    }
    PlaceObjectOnSpline(car);
    if (!active) return;

    car->Coord.y = GetTerrainHeightAt(car->Coord.x, car->Coord.z);
    RebuildObjectMatrix(car);
    PlaceObjectShadow(car);
    MakeCollisionBoxFromBBoxRotated(car, 1, 1);
    UpdateSlotCarWheels(car);
    if (SlotCarNumber(car) == 0 && PlayerSeatedIn(car)) SeatPlayer(car);
}

void DriveSlotCar(ObjNode* car) {
    const float t = gSecondsPerFrame;
    SlotCarRace& race = gSlotCarRace;
    // Any number but 1 is taken as the hero's car, which keeps the array index in range.
    const int32_t carNum = SlotCarNumber(car) == 1 ? 1 : 0;
    float& speed = SlotCarSpeed(car);

    if (race.laps[carNum] < SLOT_CAR_RACE_LAPS) {
        if (carNum == 1) {
            const float before = speed;
            speed = std::fmin(std::fmax(speed + ComputerCarAcceleration(car, speed) * t, 0.0f), kMaxSpeed);
            // Compared after the clamp, so a car held at top speed does not count as speeding up
            // and its lights go off.
            if (speed > before) {
                AddSlotCarLights(car);
            } else {
                RemoveSlotCarLights(car);
            }
        } else {
            // The stick's value is negated, so a negative steeringZ speeds the car up. A value of
            // -1 adds 500 per second, 1 takes off 1000 because braking is doubled, and a centred
            // stick takes off 1250.
            float f = -gPlayerStatus.steeringZ;
            if (f != 0) {
                AddSlotCarLights(car);
                if (f < 0) f *= 2;
            } else {
                RemoveSlotCarLights(car);
                f = -2.5f;
            }
            speed = std::fmin(std::fmax(speed + f * t * 500, 0.0f), kMaxSpeed);
        }
    } else {
        // After its last lap a car stops hard: 1500 is gone in 0.3 seconds.
        speed -= 5000 * t;
        if (speed < 0) {
            speed = 0;
            if (carNum == 1) {
                // The losing car's stop ends the race. If the hero won, the state waits for the
                // snail to finish and halt; if he lost, it returns to idle when his own car halts,
                // which lets the race be run again.
                if (race.playerWon) race.state = SLOT_CAR_RACE_WON;
            } else {
                if (PlayerSeatedIn(car)) ThrowPlayerOut(car);
                if (!race.playerWon) race.state = SLOT_CAR_RACE_IDLE;
            }
        }
    }

    // The car advances before it drifts, because DriftSlotCar measures from the new guide point.
    if (AdvanceOnSpline(car, speed)) CarFinishedLap(car, carNum);
    DriftSlotCar(car, carNum);
    if (carNum == 0) UpdateMotorSound(car);
}
