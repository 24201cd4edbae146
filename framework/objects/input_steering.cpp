/*
 * Turns keys, stick and mouse into one steering vector in gPlayerStatus. Keys and stick give a
 * direction and a deflection first; the mouse sums then replace either axis where they are
 * stronger.
 */
#include <cmath>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/core/prefs.h"
#include "framework/objects/player_status.h"

namespace {

constexpr float kStickDeadZone = 0.33f;
constexpr float kStickRange = 0.66999996f;
constexpr float kSnapAngle = 0.17453292f;  // 10 degrees
constexpr float kSnapToPi = 2.9670599f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kMouseSteeringScale = 0.015f;

float SteeringInput(int need) {
    // A held key counts as full deflection and hides the stick's value for that need.
    if (IsKeyStateDown(GetKeyboardNeedState(need))) return 1.0f;
    if (gController.open) return gController.axisValues[need];
    return 0.0f;
}

// Pulls angles within 10 degrees of an axis onto it, so 85 degrees becomes 90. Both 175 and -175
// become pi, since the two ends meet there.
float SnapAngle(float angle) {
    if (std::fabs(angle) < kSnapAngle) return 0;
    if (std::fabs(angle - kHalfPi) < kSnapAngle) return kHalfPi;
    if (std::fabs(angle) >= kSnapToPi) return kPi;
    if (std::fabs(angle + kHalfPi) < kSnapAngle) return -kHalfPi;
    return angle;
}

float Clamp1(float v) {
    return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace

void UpdateAnalogSteering() {
    float left = SteeringInput(NEED_LEFT), right = SteeringInput(NEED_RIGHT);
    float up = SteeringInput(NEED_UP), down = SteeringInput(NEED_DOWN);
    float x = left > right ? -left : right;
    float z = up > down ? -up : down;

    float magnitude = std::sqrt(x * x + z * z);
    float deflection = 0;
    // Rescaled so motion starts from 0 at the dead zone's edge: 0.665 gives 0.335 / 0.67 = 0.5.
    // Two keys held give 1.414, capped at 1.
    if (magnitude >= kStickDeadZone) deflection = std::fmin(1.0f, (magnitude - kStickDeadZone) / kStickRange);

    float angle = SnapAngle(std::atan2(z, x));
    gPlayerStatus.steeringX = std::cos(angle) * deflection;
    gPlayerStatus.steeringZ = std::sin(angle) * deflection;
    gPlayerStatus.steeringByMouse = 0;

    if (gPrefs.mouseControl) {
        float scale = MouseSensitivityScale() * kMouseSteeringScale;
        float mx = Clamp1(float(gMouseSmoothing.dxAccu) * scale);
        float mz = Clamp1(float(gMouseSmoothing.dyAccu) * scale);
        // Compared axis by axis, so the mouse may steer x while a key still steers z.
        if (std::fabs(mx) > std::fabs(gPlayerStatus.steeringX)) {
            gPlayerStatus.steeringX = mx;
            gPlayerStatus.steeringByMouse = 1;
        }
        if (std::fabs(mz) > std::fabs(gPlayerStatus.steeringZ)) {
            gPlayerStatus.steeringZ = mz;
            gPlayerStatus.steeringByMouse = 1;
        }
    }
}
