// The per-frame advance of a skeleton object's anim clock with its events,
// and joint places at an anim's flag event.
#include "engine/render/math3d.h"
#include "framework/objects/skeleton.h"
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/skeleton_events.h"

namespace {

// Converts seconds to anim clock ticks: a frame of 1/60 second at animSpeed 1 moves animTime by
// 0.5.
constexpr float kTicksPerSecond = 30;

}  // namespace

void UpdateSkeletonAnimation(ObjNode* theNode) {
    SkeletonObjectData* data = theNode->Skeleton;
    if (!data) return;
    const float dt = gSecondsPerFrame;

    // A morph takes the place of the clock. While it runs, animTime stands still and no events are
    // handled; the frame that reaches 1 still returns here, so the clock starts on the next one.
    if (data->isMorphing) {
        data->morphPercent += dt * data->morphSpeed;
        if (data->morphPercent >= 1.0f) {
            data->morphPercent = 1.0f;
            data->isMorphing = 0;
        }
        GetModelCurrentPosition(data);
        return;
    }

    // The pause holds only the clock: events and pose below still run. The frame that uses up the
    // timer does not advance animTime either.
    if (data->pauseTimer > 0) {
        data->pauseTimer -= dt;
    } else {
        const float step = dt * kTicksPerSecond * data->animSpeed;
        if (!data->reversing) {
            data->animTime += step;
        } else {
            data->animTime -= step;
            // Passing loopBackTime in reverse reflects the overshoot: with loopBackTime 10 and
            // animTime 9.6, the clock becomes 10.4 and runs forwards. The event index has to
            // follow, as it no longer fits the new time and direction.
            if (data->animTime < data->loopBackTime) {
                data->animTime = 2 * data->loopBackTime - data->animTime;
                data->reversing = 0;
                data->eventIndex =
                    data->loopBackTime == 0 ? 0 : uint8_t(FindAnimEventIndexAtTime(data, data->animTime));
            }
        }
    }

    // The pose comes last, so it is built from the clock as the events leave it.
    RunAnimEvents(theNode, data);
    GetModelCurrentPosition(data);
}

// Answers where a joint will be at an event by moving the clock there, posing the skeleton and
// putting everything back. The first set-flag event in list order that matches is used; a negative
// flagValue matches any value, and with no match the pose at time 0 is used.
void FindJointFullMatrixAtFlagEvent(ObjNode* theNode, int joint, int flagValue, Matrix4x4* out) {
    SkeletonObjectData* data = theNode->Skeleton;
    if (!data) {
        FindJointFullMatrix(theNode, joint, out);
        return;
    }
    const SkeletonDefinition* skeleton = data->skeleton;
    float eventTime = 0;
    for (int i = 0; i < skeleton->NumAnimEvents[data->animNum]; i++) {
        const AnimEvent& e = skeleton->animEvents[data->animNum][i];
        if (e.type == ANIMEVENT_TYPE_SETFLAG && (flagValue < 0 || e.value == flagValue)) {
            eventTime = e.time;
            break;
        }
    }

    // Posing overwrites the live pose and joint matrices, so both are kept with the clock. Without
    // the restore, the object would be drawn in the event's pose.
    const float savedTime = data->animTime;
    AnimKeyframe savedPose[MAX_JOINTS];
    Matrix4x4 savedMatrices[MAX_JOINTS];
    for (int j = 0; j < MAX_JOINTS; j++) {
        savedPose[j] = data->currentPose[j];
        savedMatrices[j] = data->jointMatrices[j];
    }
    data->animTime = eventTime;
    GetModelCurrentPosition(data);
    FindJointFullMatrix(theNode, joint, out);
    data->animTime = savedTime;
    for (int j = 0; j < MAX_JOINTS; j++) {
        data->currentPose[j] = savedPose[j];
        data->jointMatrices[j] = savedMatrices[j];
    }
}

void FindCoordOnJointAtFlagEvent(ObjNode* theNode, int joint, const Point3D* offset, Point3D* out) {
    Matrix4x4 m;
    FindJointFullMatrixAtFlagEvent(theNode, joint, -1, &m);
    TransformPoint3D(offset, &m, out);
}
