// The help messages' table and state, for the routines and their tests.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "frontend/overlay/help_messages.h"

struct HelpMessageIcon {
    int32_t group;  // SPRITE_GROUP_INFOBAR, SPRITE_GROUP_SCENE, or -1 for none
    int32_t sprite;
};

extern const HelpMessageIcon gHelpMessageIcons[NUM_HELP_MESSAGES];
extern const int32_t gHelpMessageVoices[NUM_HELP_MESSAGES];  // effect numbers, -1 none
// Seconds until each message's voice may play again.
extern float gHelpMessageVoiceCooldowns[NUM_HELP_MESSAGES];

constexpr float HELP_MESSAGE_VOICE_COOLDOWN = 20;
constexpr int32_t HELP_MESSAGE_NO_PRIORITY = 100;

enum HelpMessageState : int32_t {
    HELP_MESSAGE_FADING_IN = 0,
    HELP_MESSAGE_FADING_OUT = 1,
    HELP_MESSAGE_HOLDING = 2,
    HELP_MESSAGE_DONE = 3,
};

struct ShownHelpMessage {
    int32_t message;  // 0 none
    int32_t priority;
    int32_t state;
    float fade;
    float holdTime;
    HelpMessageIcon icon;
};

struct QueuedHelpMessage {
    int32_t message;  // -1 none
    int32_t priority;
    float holdTime;
    Point3D where;  // all zero: not placed
};

struct HelpMessageVoice {
    int16_t channel;  // -1 none
    int32_t effect;
    Point3D where;  // all zero: not placed
};

extern ShownHelpMessage gShownHelpMessage;
extern int32_t gLastHelpMessageShown;  // -1 none
extern QueuedHelpMessage gQueuedHelpMessage;
extern HelpMessageVoice gHelpMessageVoice;
