// What rides along with a slot car: its two wheels, its head and tail
// lights, and the snail driving the computer's car.
#include "engine/render/math3d.h"
#include "engine/view/sparkles.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/object_transforms.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/items/snail.h"
#include "gameplay/player/player.h"

namespace {

constexpr int kNumLights = 6;

// A light's point and direction are in the car's own space, which the OWNERSPACE flag in
// AddSlotCarLights calls for.
struct LightSpec {
    Point3D where;
    Vector3D aim;
    ColorRGBA color;
    float scale;
    int16_t texture;
};

const LightSpec kLights[kNumLights] = {
    {{-13, 11, 75}, {0, 0, 1}, {1, 1, 1, 0.9f}, 80, 5},
    {{-9, 11, 75}, {0, 0, 1}, {1, 1, 1, 0.9f}, 80, 5},
    {{13, 11, 75}, {0, 0, 1}, {1, 1, 1, 0.9f}, 80, 5},
    {{9, 11, 75}, {0, 0, 1}, {1, 1, 1, 0.9f}, 80, 5},
    {{12, 8, -21}, {0, 0, -1}, {1, 1, 1, 1}, 100, 3},
    {{-12, 8, -21}, {0, 0, -1}, {1, 1, 1, 1}, 100, 3},
};

// Lets DriveSlotCar ask for lights on or off each frame without making or deleting sparkles again.
uint8_t& LightsOn(ObjNode* car) { return car->AnimEventFlags[0]; }

// Sets the position and yaw but not the part's matrix, which the caller must rebuild. Rot.x is
// left alone so that a wheel keeps its spin.
void PlaceOnCar(ObjNode* part, const ObjNode* car, Point3D modelPoint) {
    TransformPoint3D(&modelPoint, &car->BaseTransformMatrix, &part->Coord);
    part->Rot.y = car->Rot.y;
}

}  // namespace

void UpdateSlotCarWheels(ObjNode* car) {
    // In radians: at a speed of 1500 and 60 frames a second a wheel turns 1.5 per frame.
    const float spin = gSecondsPerFrame * SlotCarSpeed(car) * 0.06f;
    ObjNode* rear = car->ChainChild;
    if (!rear) return;
    PlaceOnCar(rear, car, {0, 8, -6});
    rear->Rot.x -= spin;
    RebuildObjectMatrix(rear);
    ObjNode* front = rear->ChainChild;
    if (!front) return;
    PlaceOnCar(front, car, {0, 8, 54});
    front->Rot.x -= spin;
    RebuildObjectMatrix(front);
}

void AddSlotCarLights(ObjNode* car) {
    if (LightsOn(car)) return;
    for (int i = 0; i < kNumLights; i++) {
        const int16_t s = GetFreeSparkle(car);
        // A failed request is stored as -1 too, so RemoveSlotCarLights can skip it. The car still
        // counts as lit, and the missing light is not tried again until the lights have been
        // removed.
        car->Sparkles[i] = s;
        if (s == -1) continue;
        Sparkle& sparkle = gSparkles[s];
        sparkle.flags = SPARKLE_FLAG_OWNERSPACE | SPARKLE_FLAG_FLICKER;
        sparkle.where = kLights[i].where;
        sparkle.aim = kLights[i].aim;
        sparkle.color = kLights[i].color;
        sparkle.scale = kLights[i].scale;
        sparkle.separation = 15;
        sparkle.textureNum = kLights[i].texture;
    }
    LightsOn(car) = 1;
}

void RemoveSlotCarLights(ObjNode* car) {
    if (!LightsOn(car)) return;
    // Goes through the whole Sparkles array, not just the six lights, so any other sparkle kept on
    // the car would be deleted as well.
    for (int16_t& s : car->Sparkles) {
        if (s == -1) continue;
        DeleteSparkle(s);
        s = -1;
    }
    LightsOn(car) = 0;
}

void MoveSlotCarDriver(ObjNode* driver) {
    const PlayerStatus& p = gPlayerStatus;
    if (gSlotCarRace.state == SLOT_CAR_RACE_IDLE && p.objNode &&
        CalcQuickDistance(p.coord.x, p.coord.z, driver->Coord.x, driver->Coord.z) < 300)
        DisplayHelpMessage(24, 1, 4, &driver->Coord);

    // shell -> front wheel -> rear wheel -> car
    ObjNode* shell = driver->ChainChild;
    // The shell's parent is the front wheel, as MakeDriver set it. Without a shell the driver's
    // own parent link leads to the same wheel.
    ObjNode* front = shell ? shell->ChainParent : driver->ChainParent;
    ObjNode* rear = front ? front->ChainParent : nullptr;
    ObjNode* car = rear ? rear->ChainParent : nullptr;
    // A break anywhere in the chain leaves the driver where he was.
    if (!car) return;
    PlaceOnCar(driver, car, {0, 29, 26});
    driver->Rot.x = car->Rot.x;
    RebuildObjectMatrix(driver);
    // The shell comes last because it is attached to the driver's new position.
    if (shell) AttachShellToSnail(driver, shell);
}
