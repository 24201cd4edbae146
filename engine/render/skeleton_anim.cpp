// Keyframe animation of skeletons: the pose at the anim time and morphs
// between anims. The per-frame advance of an object's clock is in
// framework/objects/skeleton_object_anim.cpp.
#include <cmath>

#include "engine/render/math3d.h"
#include "engine/render/skeleton_types.h"
#include "framework/core/alerts.h"
#include "framework/core/frame_timing.h"

// Filled by BuildAccelerationCurve, which has to run before any keyframe with an acceleration mode
// is interpolated; until then every lookup gives 0.
float gAccelerationCurve[ACCELERATION_CURVE_SIZE];

namespace {

void ResetAnimFields(SkeletonObjectData* data, int animNum) {
    data->animNum = uint8_t(animNum);
    data->animTime = 0;
    data->loopBackTime = 0;
    data->eventIndex = 0;
    data->reversing = 0;
    data->pauseTimer = 0;
    // CalcMaxAnimTime reads data->animNum, so the number must be set first.
    data->maxAnimTime = CalcMaxAnimTime(data);
    data->stopped = 0;
    data->isMorphing = 0;
    data->animSpeed = 1;
}

// Scale is uniform: all axes follow z unless both ends are unscaled.
void BlendScale(const AnimKeyframe& a, const AnimKeyframe& b, float wa, float wb, AnimKeyframe* out) {
    // Writing exactly 1 instead of a weighted sum avoids rounding, so SetJointTransformMatrix's
    // exact comparison can still choose its unscaled path.
    if (a.scaleX == 1.0f && b.scaleX == 1.0f) {
        out->scaleX = out->scaleY = out->scaleZ = 1;
    } else {
        out->scaleX = out->scaleY = out->scaleZ = wa * a.scaleZ + wb * b.scaleZ;
    }
}

// The weights are expected to add up to 1. Angles are blended as plain numbers, not along the
// shorter way round: from 0 to 6 radians the midpoint is 3. Only the pose values are written;
// out's tick and acceleration mode stay as they were.
void BlendCoordAndRotation(const AnimKeyframe& a, const AnimKeyframe& b, float wa, float wb, AnimKeyframe* out) {
    out->coord = {wa * a.coord.x + wb * b.coord.x, wa * a.coord.y + wb * b.coord.y, wa * a.coord.z + wb * b.coord.z};
    out->rotationX = wa * a.rotationX + wb * b.rotationX;
    out->rotationY = wa * a.rotationY + wb * b.rotationY;
    out->rotationZ = wa * a.rotationZ + wb * b.rotationZ;
}

}  // namespace

void BuildAccelerationCurve() {
    for (int k = 0; k < ACCELERATION_CURVE_SIZE; k++) {
        const float t = float(k) / float(ACCELERATION_CURVE_SIZE);
        // An S-curve that is flat at both ends: t = 0.25 gives 2.5 * 0.0625 = 0.15625, and t = 0.5
        // gives 0.5.
        gAccelerationCurve[k] = (3 - 2 * t) * t * t;
    }
}

float GetAccelerationCurveValue(float percent) {
    if (percent > 1.0f) ShowFatalAlert(" AccelerationPercent > 1.0");
    // Written as a negated comparison so that NaN, which passes the test above, is stopped too.
    if (!(percent >= 0.0f)) ShowFatalAlert(" AccelerationPercent < 0");
    // Scaling by the size less one makes 1.0 land on the last entry instead of one past it.
    return gAccelerationCurve[int(std::floor(percent * float(ACCELERATION_CURVE_SIZE - 1)))];
}

float CalcMaxAnimTime(const SkeletonObjectData* data) {
    const SkeletonDefinition* skeleton = data->skeleton;
    int32_t maxTick = 0;
    // Joints may end at different ticks, so the anim lasts as long as its latest keyframe on any
    // joint. With no keyframes at all the result is 0.
    for (int j = 0; j < skeleton->numBones; j++) {
        const int n = skeleton->JointKeyframes[j].numKeyFrames[data->animNum];
        for (int k = 0; k < n; k++)
            if (skeleton->JointKeyframes[j].keyFrames[data->animNum][k].tick > maxTick)
                maxTick = skeleton->JointKeyframes[j].keyFrames[data->animNum][k].tick;
    }
    return float(maxTick);
}

// Takes the first event in list order at or after time. With events at 5, 10 and 20, time 10 gives
// 1. Time 25 gives 0, the same as a match on the first event, so callers can't tell the two apart.
int FindAnimEventIndexAtTime(const SkeletonObjectData* data, float time) {
    const SkeletonDefinition* skeleton = data->skeleton;
    const int count = skeleton->NumAnimEvents[data->animNum];
    for (int i = 0; i < count; i++)
        if (float(skeleton->animEvents[data->animNum][i].time) >= time) return i;
    return 0;
}

void SetSkeletonAnim(SkeletonObjectData* data, int animNum) {
    if (!data) return;
    if (animNum < 0 || animNum >= data->skeleton->numAnims) ShowFatalAlert("SetSkeletonAnim: illegal animNum");
    ResetAnimFields(data, animNum);
    // Rebuilds the pose at time 0 at once, so the joint matrices already match the new anim on
    // return.
    GetModelCurrentPosition(data);
}

void MorphToSkeletonAnim(SkeletonObjectData* data, int animNum, float morphSpeed) {
    if (!data) return;
    const SkeletonDefinition* skeleton = data->skeleton;
    if (animNum < 0 || animNum >= skeleton->numAnims) ShowFatalAlert("MorphToSkeletonAnim: bad anim #");
    ResetAnimFields(data, animNum);
    data->morphSpeed = morphSpeed;
    data->isMorphing = 1;
    data->morphPercent = 0;
    for (int j = 0; j < skeleton->numBones; j++) {
        // Starting from the current pose, not from a keyframe, lets a morph begin halfway through
        // an anim or another morph without a jump.
        data->morphStartPose[j] = data->currentPose[j];
        if (skeleton->JointKeyframes[j].numKeyFrames[animNum] > 0)
            data->morphEndPose[j] = skeleton->JointKeyframes[j].keyFrames[animNum][0];
        else
            data->morphEndPose[j] = data->currentPose[j];
    }
    GetModelCurrentPosition(data);
}

// Moves the clock and the event index only; the pose isn't rebuilt here.
void SetSkeletonAnimTime(SkeletonObjectData* data, float fraction) {
    data->animTime = fraction * data->maxAnimTime;
    const SkeletonDefinition* skeleton = data->skeleton;
    const int count = skeleton->NumAnimEvents[data->animNum];
    // Events are compared with the whole tick, so at time 10.6 an event at 10 is still chosen. If
    // no event is that late, the index keeps its old value.
    const float whole = std::trunc(data->animTime);
    for (int i = 0; i < count; i++) {
        if (float(skeleton->animEvents[data->animNum][i].time) >= whole) {
            data->eventIndex = uint8_t(i);
            return;
        }
    }
}

void InterpolateKeyframes(const AnimKeyframe* from, const AnimKeyframe* to, AnimKeyframe* out, float time) {
    const float span = float(to->tick) - float(from->tick);
    // c is the weight of the later key and d that of the earlier one. Two keys on the same tick
    // take the later key outright, which avoids a division by zero.
    float c = span != 0 ? (time - float(from->tick)) / span : 1.0f;
    c = std::fmin(std::fmax(c, 0.0f), 1.0f);
    float d = 1 - c;

    // Easing depends on the key at each end: modes 1 and 3 ease out of the earlier key, and modes
    // 1 and 2 ease into the later one.
    const bool slowStart = from->accelerationMode == 1 || from->accelerationMode == 3;
    const bool slowEnd = to->accelerationMode == 1 || to->accelerationMode == 2;
    if (slowStart && slowEnd) {
        d = GetAccelerationCurveValue(d);
        c = 1 - d;
    } else if (slowStart) {
        // Uses just the first half of the curve, stretched to 0..1, so motion starts slowly and is
        // at full speed at the end. c = 0.5 looks up 0.25 and gives about 0.31.
        c = 2 * GetAccelerationCurveValue(c / 2);
        if (c >= 1) {
            c = 1;
            d = 0;
        } else {
            d = 1 - c;
        }
    } else if (slowEnd) {
        // The same half curve applied to the earlier key's weight, so motion slows towards the
        // end: halfway through, d is about 0.31 and c about 0.69.
        d = 2 * GetAccelerationCurveValue(d / 2);
        if (d >= 1) {
            d = 1;
            c = 0;
        } else {
            c = 1 - d;
        }
    }

    BlendCoordAndRotation(*from, *to, d, c, out);
    BlendScale(*from, *to, d, c, out);
}

void GetModelCurrentPosition(SkeletonObjectData* data) {
    const SkeletonDefinition* skeleton = data->skeleton;
    for (int j = 0; j < skeleton->numBones; j++) {
        AnimKeyframe* pose = &data->currentPose[j];
        if (data->isMorphing) {
            const float p = data->morphPercent;
            const AnimKeyframe& a = data->morphStartPose[j];
            const AnimKeyframe& b = data->morphEndPose[j];
            BlendCoordAndRotation(a, b, 1 - p, p, pose);
            BlendScale(a, b, 1 - p, p, pose);
        } else {
            const int n = skeleton->JointKeyframes[j].numKeyFrames[data->animNum];
            if (n == 0) return;
            const AnimKeyframe* keys = skeleton->JointKeyframes[j].keyFrames[data->animNum];
            // Finds the first key later than animTime, which needs the keys in tick order. With
            // ticks 0, 10 and 20, time 10 stops at index 2 and blends keys 1 and 2 with c = 0.
            // Before the first key or after the last, that key is held.
            int next = 0;
            while (next < n && float(keys[next].tick) <= data->animTime) next++;
            if (next == 0)
                *pose = keys[0];
            else if (next == n)
                *pose = keys[n - 1];
            else
                InterpolateKeyframes(&keys[next - 1], &keys[next], pose, data->animTime);
        }
        SetJointTransformMatrix(data, j);
    }
}

void SetJointTransformMatrix(SkeletonObjectData* data, int joint) {
    const AnimKeyframe& pose = data->currentPose[joint];
    Matrix4x4* m = &data->jointMatrices[joint];
    SetMatrixRotateXYZ(m, pose.rotationX, pose.rotationY, pose.rotationZ);
    // Without scale the translation can be written straight into the rotation matrix, saving a
    // matrix product.
    if (pose.scaleX == 1.0f && pose.scaleY == 1.0f && pose.scaleZ == 1.0f) {
        m->value[12] = pose.coord.x;
        m->value[13] = pose.coord.y;
        m->value[14] = pose.coord.z;
        return;
    }
    Matrix4x4 scaleMove;
    SetMatrixScale(&scaleMove, pose.scaleX, pose.scaleY, pose.scaleZ);
    scaleMove.value[12] = pose.coord.x;
    scaleMove.value[13] = pose.coord.y;
    scaleMove.value[14] = pose.coord.z;
    // The product goes back into m, which is also an input, so MatrixMultiply has to cope with
    // that overlap.
    MatrixMultiply(m, &scaleMove, m);
}
