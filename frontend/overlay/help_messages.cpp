/*
 * Keeps one shown message, one waiting message and one voice in globals. DisplayHelpMessage takes
 * requests and refreshes, starts or queues them; StartHelpMessage fills the panel and starts the
 * voice; UpdateHelpMessage carries the panel through fade in, hold and fade out. When the fade
 * ends, FinishShownMessage frees the panel and starts whatever was waiting. InitHelpMessages has
 * to run first, since a zeroed queue would read as holding message 0 instead of being empty.
 */
#include <SDL.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages_internal.h"

float gHelpMessageVoiceCooldowns[NUM_HELP_MESSAGES];
ShownHelpMessage gShownHelpMessage;
int32_t gLastHelpMessageShown = -1;
QueuedHelpMessage gQueuedHelpMessage;
HelpMessageVoice gHelpMessageVoice = {-1, -1, {0, 0, 0}};

namespace {

bool IsPlaced(const Point3D& p) { return p.x != 0 || p.y != 0 || p.z != 0; }

void ClearQueue() {
    gQueuedHelpMessage.message = -1;
    gQueuedHelpMessage.priority = HELP_MESSAGE_NO_PRIORITY;
    gQueuedHelpMessage.holdTime = 0;
    gQueuedHelpMessage.where = {0, 0, 0};
}

void StartVoice(int32_t message, const Point3D* where) {
    const int32_t effect = gHelpMessageVoices[message];
    if (gHelpMessageVoiceCooldowns[message] != 0 || effect == -1) return;
    // A voice lives in one level's bank; asked for elsewhere, the text shows alone.
    if (!gSndHandles[effect]) return;
    if (gHelpMessageVoice.channel != -1) StopEffectChannelIfEffect(&gHelpMessageVoice.channel, gHelpMessageVoice.effect);
    if (where) {
        gHelpMessageVoice.channel = PlayEffect_Parms3D(effect, where, NORMAL_CHANNEL_RATE, 1.2f);
        gHelpMessageVoice.where = *where;
    } else {
        gHelpMessageVoice.channel = PlayEffect(effect);
        gHelpMessageVoice.where = {0, 0, 0};
    }
    gHelpMessageVoice.effect = effect;
    // Reached only when a voice is started, so a message shown in silence begins no cooldown.
    gHelpMessageVoiceCooldowns[message] = HELP_MESSAGE_VOICE_COOLDOWN;
}

// The shown message has faded out: the panel is free for the queued one.
void FinishShownMessage() {
    gShownHelpMessage.fade = 0;
    gShownHelpMessage.state = HELP_MESSAGE_DONE;
    gShownHelpMessage.message = 0;
    gShownHelpMessage.priority = HELP_MESSAGE_NO_PRIORITY;
    gLastHelpMessageShown = -1;
    if (gQueuedHelpMessage.message != -1) {
        // Copied because StartHelpMessage clears the queue before StartVoice reads the position; a
        // pointer into the queue would by then see zeros.
        const QueuedHelpMessage queued = gQueuedHelpMessage;
        StartHelpMessage(queued.message, queued.priority, queued.holdTime,
                         IsPlaced(queued.where) ? &queued.where : nullptr);
    }
}

}  // namespace

void InitHelpMessages() {
    gShownHelpMessage = {};
    gShownHelpMessage.priority = HELP_MESSAGE_NO_PRIORITY;
    gShownHelpMessage.state = HELP_MESSAGE_DONE;
    gShownHelpMessage.icon = {-1, -1};
    gLastHelpMessageShown = -1;
    ClearQueue();
    gHelpMessageVoice = {-1, -1, {0, 0, 0}};
    for (float& cooldown : gHelpMessageVoiceCooldowns) cooldown = 0;
}

void DisplayHelpMessage(int32_t message, int32_t priority, float seconds, const Point3D* where) {
    if (message < 1 || message >= NUM_HELP_MESSAGES) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Help message %d does not exist", int(message));
        return;
    }
    if (message == gShownHelpMessage.message) {
        // The new time replaces what was left instead of adding to it, and a fade-out turns round
        // from its present opacity. The voice is not started again.
        gShownHelpMessage.holdTime = seconds;
        if (gShownHelpMessage.state == HELP_MESSAGE_FADING_OUT) gShownHelpMessage.state = HELP_MESSAGE_FADING_IN;
        return;
    }
    if (gShownHelpMessage.message == 0) {
        StartHelpMessage(message, priority, seconds, where);
        return;
    }
    // The one waiting slot takes the latest request, replacing any message already in it.
    gQueuedHelpMessage.message = message;
    gQueuedHelpMessage.priority = priority;
    gQueuedHelpMessage.holdTime = seconds;
    gQueuedHelpMessage.where = where ? *where : Point3D{0, 0, 0};
    // The comparison is strict: against a shown priority of 2, a 1 starts the fade-out now, while
    // another 2 waits for the hold to end.
    if (priority < gShownHelpMessage.priority) gShownHelpMessage.state = HELP_MESSAGE_FADING_OUT;
}

void StartHelpMessage(int32_t message, int32_t priority, float seconds, const Point3D* where) {
    if (message < 1 || message >= NUM_HELP_MESSAGES) return;
    gShownHelpMessage.message = message;
    gShownHelpMessage.priority = priority;
    gShownHelpMessage.holdTime = seconds;
    gShownHelpMessage.icon = gHelpMessageIcons[message];
    // The fade level is not reset here: it is 0 when the panel was empty, and a direct call over a
    // shown message carries on from its present opacity.
    gShownHelpMessage.state = HELP_MESSAGE_FADING_IN;
    gLastHelpMessageShown = message;
    ClearQueue();
    StartVoice(message, where);
}

void UpdateHelpMessage() {
    if (gGamePaused) return;

    if (gHelpMessageVoice.channel != -1 && IsPlaced(gHelpMessageVoice.where))
        Refresh3DEffectChannel(gHelpMessageVoice.effect, &gHelpMessageVoice.channel, &gHelpMessageVoice.where);

    for (float& cooldown : gHelpMessageVoiceCooldowns) {
        if (cooldown > 0) {
            cooldown -= gSecondsPerFrame;
            // Must land on exactly 0, since StartVoice refuses any cooldown that differs from it.
            if (cooldown < 0) cooldown = 0;
        }
    }

    // Comes after the cooldowns so that they run down while the panel is empty too.
    if (gShownHelpMessage.message == 0) return;
    switch (gShownHelpMessage.state) {
        case HELP_MESSAGE_FADING_IN:
            // At 2 a second, a full fade takes half a second.
            gShownHelpMessage.fade += 2 * gSecondsPerFrame;
            if (gShownHelpMessage.fade >= 1) {
                gShownHelpMessage.fade = 1;
                gShownHelpMessage.state = HELP_MESSAGE_HOLDING;
            }
            break;
        case HELP_MESSAGE_HOLDING:
            gShownHelpMessage.holdTime -= gSecondsPerFrame;
            if (gShownHelpMessage.holdTime <= 0) gShownHelpMessage.state = HELP_MESSAGE_FADING_OUT;
            break;
        case HELP_MESSAGE_FADING_OUT:
            gShownHelpMessage.fade -= 2 * gSecondsPerFrame;
            if (gShownHelpMessage.fade <= 0) FinishShownMessage();
            break;
        default:
            break;
    }
}

void StopHelpMessageVoice() {
    if (gHelpMessageVoice.channel != -1) StopEffectChannelIfEffect(&gHelpMessageVoice.channel, gHelpMessageVoice.effect);
}
