// Anim events: stop, loop, zigzag, markers, pauses, sounds and the per-object
// flags that gameplay times its actions by.
#include "framework/objects/skeleton_events.h"

#include "framework/objects/skeleton.h"
#include "framework/core/alerts.h"
#include "framework/core/level_state.h"
#include "framework/objects.h"
#include "framework/core/random.h"
#include "framework/objects/sound_effects.h"

namespace {

void PlayAnimSound(ObjNode* theNode, int value) {
    const Point3D* where = &theNode->Coord;
    switch (value) {
        case 0:
            if (gCurrentLevel != -1) PlayEffect_Parms3D(EFFECT_GNOMESTEP, where, NORMAL_CHANNEL_RATE, 1);
            break;
        case 1:
            if (gCurrentLevel != -1) PlayEffect_Parms3D(EFFECT_GNOMESTEP, where, 0xAAAA, 1);
            break;
        case 2:
            // Lowers the rate by a random 0 to 8191, so repeated steps differ in pitch.
            PlayEffect_Parms3D(EFFECT_TICKSTEP, where, NORMAL_CHANNEL_RATE - int32_t(RandomLong() & 0x1FFF), 1);
            break;
        case 3:
            PlayEffect3D(EFFECT_STOMP, where);
            PlayEffectRumble(EFFECT_STOMP);
            break;
        case 4:
            PlayEffect_Parms3D(EFFECT_SERVO1, where, 0xAAAA, 0.5f);
            break;
        case 5:
            PlayEffect_Parms3D(EFFECT_SERVO1, where, 0x8000, 0.5f);
            break;
        case 6:
            PlayEffect_Parms3D(EFFECT_ANTBITE, where, NORMAL_CHANNEL_RATE, 0.5f);
            break;
        case 7:
            PlayEffect3D(EFFECT_SNAPTRAP, where);
            PlayEffectRumble(EFFECT_SNAPTRAP);
            break;
        case 8:
            PlayEffect3D(EFFECT_TOBBLEFALL, where);
            break;
        case 9:
            PlayEffect_Parms3D(EFFECT_FOOTSTEP, where, NORMAL_CHANNEL_RATE + int32_t(RandomLong() & 0x3FFF), 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace

// Runs the events the clock has reached, starting at the stored index, then writes back the
// corrected time and the next index. Events must be sorted by time, since the loop ends at the
// first one still ahead.
void RunAnimEvents(ObjNode* theNode, SkeletonObjectData* data) {
    const SkeletonDefinition* skeleton = data->skeleton;
    const int count = skeleton->NumAnimEvents[data->animNum];
    const AnimEvent* events = skeleton->animEvents[data->animNum];
    float animTime = data->animTime;
    int eventIndex = data->eventIndex;
    int jumps = 0;

    while (eventIndex < count && float(events[eventIndex].time) <= animTime) {
        const AnimEvent& e = events[eventIndex];
        const float eventTime = e.time;
        switch (e.type) {
            case ANIMEVENT_TYPE_STOP:
                // The loop goes on, so later events that the clock has already reached still run.
                data->stopped = 1;
                eventIndex++;
                break;
            case ANIMEVENT_TYPE_LOOP:
                jumps++;
                if (data->loopBackTime == 0) {
                    // At time 0 a jump to the start would gain nothing, so the animation stops
                    // instead.
                    if (animTime == 0) {
                        data->stopped = 1;
                        eventIndex++;
                    } else {
                        // With the loop event at 100 and the clock at 103, play resumes at 3, and
                        // events up to that time run again in this same call.
                        animTime -= eventTime;
                        eventIndex = 0;
                    }
                } else {
                    // With a marker at 40, the same clock of 103 lands on 43.
                    animTime = animTime - eventTime + data->loopBackTime;
                    data->animTime = animTime;
                    eventIndex = FindAnimEventIndexAtTime(data, animTime);
                }
                break;
            case ANIMEVENT_TYPE_ZIGZAG:
                jumps++;
                data->reversing = 1;
                // Reflects the overshoot: turning at 100 with the clock at 104 gives 96.
                animTime = 2 * eventTime - animTime;
                eventIndex++;
                break;
            case ANIMEVENT_TYPE_SETMARKER:
                data->loopBackTime = eventTime;
                eventIndex++;
                break;
            case ANIMEVENT_TYPE_PLAYSOUND:
                PlayAnimSound(theNode, e.value);
                eventIndex++;
                break;
            case ANIMEVENT_TYPE_SETFLAG:
            case ANIMEVENT_TYPE_CLEARFLAG:
                // The value is used as an array index below, so one beyond the flags raises the
                // fatal alert first.
                if (e.value >= MAX_FLAGS_IN_OBJNODE) ShowFatalAlert("Error: ANIMEVENT_TYPE_SETFLAG > MAX_FLAGS_IN_OBJNODE!");
                theNode->AnimEventFlags[e.value] = e.type == ANIMEVENT_TYPE_SETFLAG ? 1 : 0;
                eventIndex++;
                break;
            case ANIMEVENT_TYPE_PAUSE:
                data->pauseTimer = float(e.value) / 30.0f;
                // Drops the overshoot so the pause holds at the event's own time. A value of 15
                // waits half a second, and events later than this one stay pending.
                animTime = eventTime;
                eventIndex++;
                break;
            default:
                eventIndex++;
                break;
        }
        // Two jumps end the call, so a very short loop cannot spin here. With a loop event at 10,
        // no marker and the clock at 35, the time goes to 25, then 15, and the rest waits for the
        // next call.
        if (jumps > 1) break;
    }

    data->animTime = animTime;
    // The index is stored in one byte, so an animation can have at most 255 events.
    data->eventIndex = uint8_t(eventIndex);
}
