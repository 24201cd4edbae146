// Help messages over the real sound manager and the generated strings and
// main bank: the one-slot queue, priorities, fades and the voice cooldown.
#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages_internal.h"
#include "support/screen_fixture.h"

namespace {

// Messages whose voices are in the main bank, and one whose voice is in the
// garden's bank, which these tests never load.
constexpr int kMapMessage = 9;          // EFFECT_CHIPMAP1
constexpr int kCheckpointMessage = 10;  // EFFECT_CHIPCHECKPOINT1
constexpr int kMap2Message = 12;        // EFFECT_CHIPMAP2
constexpr int kGardenMessage = 11;      // EFFECT_CHIPSTUCKMOUSE

// Time in these tests is simulated: gSecondsPerFrame is set by hand, and a test moves on when Run
// calls UpdateHelpMessage. Assertions straight after DisplayHelpMessage therefore see what the
// call itself did, before a frame has passed.
class HelpMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        StartScreenTestWorld();
        InitHelpMessages();
        gSecondsPerFrame = 0.0625f;  // exact in binary, so fades land on 0 and 1
    }
    void TearDown() override {
        // The pause flag is a global, so a test that ends early while paused would otherwise hand
        // a frozen game to the next one.
        gGamePaused = false;
        EndScreenTestWorld();
        SDL_Quit();
    }

    // Runs whole frames and rounds up: 0.5 s is exactly 8 frames of 0.0625 s, while 0.3 s becomes
    // 5 frames, or 0.3125 s. The 0.001 slack keeps a sum such as 0.5f + 1 + 0.5f from gaining a
    // frame through float rounding.
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 0.001f; t += gSecondsPerFrame) UpdateHelpMessage();
    }

    // Channels playing the effect right now.
    static int Playing(int effect) {
        // Counts channels rather than stopping at the first match, so a voice started twice shows
        // up as 2.
        int n = 0;
        for (int i = 0; i < gNumSndChannels; i++) n += gChannelInfo[i].effectNum == effect;
        return n;
    }
};

TEST_F(HelpMessages, AMessageFadesInHoldsFadesOutAndFreesThePanel) {
    DisplayHelpMessage(kMapMessage, 1, 2, nullptr);
    EXPECT_EQ(gShownHelpMessage.message, kMapMessage);
    EXPECT_EQ(gLastHelpMessageShown, kMapMessage);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_IN);
    EXPECT_EQ(gShownHelpMessage.icon.group, gHelpMessageIcons[kMapMessage].group);
    EXPECT_EQ(gShownHelpMessage.icon.sprite, 17);

    Run(0.5f);  // fades in at 2 a second
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_HOLDING);
    EXPECT_FLOAT_EQ(gShownHelpMessage.fade, 1);
    // The hold is 2 s, or 32 frames. This call runs 31 of them, and the next one runs 3 more,
    // which carries the message just past the end of its hold.
    Run(1.9f);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_HOLDING);
    Run(0.15f);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_OUT);
    Run(0.5f);
    // The two slots mark emptiness differently: the shown one with message 0, the queued one and
    // gLastHelpMessageShown with -1.
    EXPECT_EQ(gShownHelpMessage.message, 0);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_DONE);
    EXPECT_EQ(gShownHelpMessage.fade, 0);
    EXPECT_EQ(gShownHelpMessage.priority, HELP_MESSAGE_NO_PRIORITY);
    EXPECT_EQ(gLastHelpMessageShown, -1);
}

// A lower priority number is more urgent, so both requests at 5 wait behind the message at 1. The
// queue has one slot, and the later request overwrites the earlier one even though their
// priorities are equal.
TEST_F(HelpMessages, OnlyTheLastOfSeveralRequestsWaits) {
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    DisplayHelpMessage(kCheckpointMessage, 5, 3, nullptr);
    DisplayHelpMessage(kMap2Message, 5, 4, nullptr);
    EXPECT_EQ(gShownHelpMessage.message, kMapMessage);
    EXPECT_EQ(gQueuedHelpMessage.message, kMap2Message);
    EXPECT_FLOAT_EQ(gQueuedHelpMessage.holdTime, 4);

    // The first message takes 0.5 + 1 + 0.5 s, or 32 frames. The extra 0.05 s rounds up to a 33rd
    // frame, by which the queued message must have moved into the shown slot.
    Run(0.5f + 1 + 0.5f + 0.05f);
    EXPECT_EQ(gShownHelpMessage.message, kMap2Message);
    EXPECT_FLOAT_EQ(gShownHelpMessage.holdTime, 4);
    EXPECT_EQ(gQueuedHelpMessage.message, -1);
    Run(10);
    EXPECT_EQ(gShownHelpMessage.message, 0) << "the first of the two queued requests never shows";
}

// The queued number must be strictly lower to cut: 0 cuts 1, but 1 does not cut 1. The pair 5 and
// -3 shows that negative priorities are compared like the others.
TEST_F(HelpMessages, OnlyAMoreUrgentRequestCutsTheShownMessageShort) {
    const struct {
        int shownPriority, queuedPriority;
        bool cuts;
    } cases[] = {{1, 0, true}, {1, 1, false}, {1, 2, false}, {5, -3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shownPriority << " then " << c.queuedPriority);
        InitHelpMessages();
        // A hold of 10 s is far longer than the case runs, so the message can leave the panel only
        // by being cut.
        DisplayHelpMessage(kMapMessage, c.shownPriority, 10, nullptr);
        Run(0.25f);  // half faded in
        DisplayHelpMessage(kCheckpointMessage, c.queuedPriority, 2, nullptr);
        // The state changes inside DisplayHelpMessage, not at the next update.
        EXPECT_EQ(gShownHelpMessage.state, c.cuts ? HELP_MESSAGE_FADING_OUT : HELP_MESSAGE_FADING_IN);
        // A cut message fades out from where it was: gone in a quarter second.
        Run(0.3f);
        EXPECT_EQ(gShownHelpMessage.message, c.cuts ? kCheckpointMessage : kMapMessage);
        EXPECT_EQ(gShownHelpMessage.priority, c.cuts ? c.queuedPriority : c.shownPriority);
    }
}

// Asking again for the message on the panel changes that message in place: it takes the new hold
// time, turns a fade-out back into a fade-in and leaves the queue empty.
TEST_F(HelpMessages, AskingForTheShownMessageExtendsItAndBringsItBack) {
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    EXPECT_EQ(Playing(EFFECT_CHIPMAP1), 1);
    // 1.55 s rounds up to 25 frames: 8 to fade in, 16 to hold and one into the fade-out, so the
    // saved fade lies between 0 and 1.
    Run(0.5f + 1.05f);
    ASSERT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_OUT);
    const float fade = gShownHelpMessage.fade;

    // Silences the first voice, so that a channel found playing the effect below could only be a
    // replay.
    StopAllEffectChannels();
    DisplayHelpMessage(kMapMessage, 1, 3, nullptr);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_IN);
    EXPECT_FLOAT_EQ(gShownHelpMessage.fade, fade) << "it fades back in from where it was";
    EXPECT_FLOAT_EQ(gShownHelpMessage.holdTime, 3);
    EXPECT_EQ(gQueuedHelpMessage.message, -1);
    EXPECT_EQ(Playing(EFFECT_CHIPMAP1), 0) << "the voice does not replay";
    // With the old hold of 1 s the message would have faded away well before these 3.4 s are over,
    // so its presence shows that the new hold counts.
    Run(0.5f + 2.9f);
    EXPECT_EQ(gShownHelpMessage.message, kMapMessage);
}

TEST_F(HelpMessages, AVoiceIsNotRepeatedWithinTwentySeconds) {
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    ASSERT_GE(gHelpMessageVoice.channel, 0);
    EXPECT_EQ(gHelpMessageVoice.effect, EFFECT_CHIPMAP1);
    EXPECT_EQ(Playing(EFFECT_CHIPMAP1), 1);
    // The cooldown is kept per message number and is set when the voice starts, not when the
    // message leaves the panel.
    EXPECT_FLOAT_EQ(gHelpMessageVoiceCooldowns[kMapMessage], HELP_MESSAGE_VOICE_COOLDOWN);
    Run(3);
    ASSERT_EQ(gShownHelpMessage.message, 0);

    StopAllEffectChannels();
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    EXPECT_EQ(gShownHelpMessage.message, kMapMessage) << "the text shows without the voice";
    EXPECT_EQ(Playing(EFFECT_CHIPMAP1), 0);
    Run(3);

    // Another message's voice is not held back by this one's.
    DisplayHelpMessage(kCheckpointMessage, 1, 1, nullptr);
    EXPECT_EQ(Playing(EFFECT_CHIPCHECKPOINT1), 1);
    Run(3);

    // Three runs of 3 s have already used 9 s of the cooldown; this runs the rest and a little
    // more. It comes out at zero only if the silent showing at 3 s did not start the cooldown
    // afresh.
    Run(HELP_MESSAGE_VOICE_COOLDOWN - 9 + 0.1f);
    // The comparison is exact because the countdown stops at 0 instead of going below it.
    EXPECT_EQ(gHelpMessageVoiceCooldowns[kMapMessage], 0);
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    EXPECT_EQ(Playing(EFFECT_CHIPMAP1), 1);
}

TEST_F(HelpMessages, ANewVoiceStopsTheOneBefore) {
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    const int16_t first = gHelpMessageVoice.channel;
    ASSERT_GE(first, 0);
    // Priority 0 cuts the message at 1, so the second voice starts while the first message's hold
    // is still far from over.
    DisplayHelpMessage(kCheckpointMessage, 0, 1, nullptr);
    Run(0.3f);
    ASSERT_EQ(gShownHelpMessage.message, kCheckpointMessage);
    // An effect number of -1 marks an idle channel. The old channel being idle while one channel
    // plays the new effect means the new voice took a different one.
    EXPECT_EQ(gChannelInfo[first].effectNum, -1);
    EXPECT_EQ(Playing(EFFECT_CHIPCHECKPOINT1), 1);
}

TEST_F(HelpMessages, APlacedVoiceKeepsItsPlaceThroughTheQueue) {
    const Point3D speaker = {100, 0, -250};
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    // Equal priority makes this request wait, so the position has to be stored with the queued
    // message and passed to the voice when its turn comes.
    DisplayHelpMessage(kCheckpointMessage, 1, 1, &speaker);
    EXPECT_FLOAT_EQ(gQueuedHelpMessage.where.z, -250);
    Run(2.1f);
    ASSERT_EQ(gShownHelpMessage.message, kCheckpointMessage);
    EXPECT_EQ(gHelpMessageVoice.effect, EFFECT_CHIPCHECKPOINT1);
    EXPECT_FLOAT_EQ(gHelpMessageVoice.where.x, 100);
    EXPECT_FLOAT_EQ(gHelpMessageVoice.where.z, -250);

    // A message without a place clears it.
    DisplayHelpMessage(kMap2Message, 0, 1, nullptr);
    Run(1);
    ASSERT_EQ(gShownHelpMessage.message, kMap2Message);
    EXPECT_EQ(gHelpMessageVoice.where.x, 0);
    EXPECT_EQ(gHelpMessageVoice.where.z, 0);
}

// Valid numbers run from 1 to NUM_HELP_MESSAGES - 1; 0 is refused because it stands for an empty
// panel. A refused number must reach neither slot, since the number indexes the icon, voice and
// cooldown tables.
TEST_F(HelpMessages, NumbersOutsideTheTableAreRefused) {
    for (int message : {0, -1, NUM_HELP_MESSAGES, 1000, INT32_MIN}) {
        DisplayHelpMessage(message, 0, 5, nullptr);
        EXPECT_EQ(gShownHelpMessage.message, 0) << message;
        EXPECT_EQ(gQueuedHelpMessage.message, -1) << message;
    }
    DisplayHelpMessage(kMapMessage, 1, 5, nullptr);
    // Priority -5 would cut the shown message if it were compared, so the number has to be checked
    // before the priority.
    DisplayHelpMessage(NUM_HELP_MESSAGES, -5, 5, nullptr);
    EXPECT_EQ(gQueuedHelpMessage.message, -1);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_IN) << "a refused request cuts nothing short";
}

TEST_F(HelpMessages, AVoiceOfAnotherLevelsBankLeavesTheTextAlone) {
    DisplayHelpMessage(kGardenMessage, 1, 1, nullptr);
    EXPECT_EQ(gShownHelpMessage.message, kGardenMessage);
    EXPECT_EQ(gHelpMessageVoice.channel, -1);
    // A voice that could not play starts no cooldown.
    EXPECT_EQ(gHelpMessageVoiceCooldowns[kGardenMessage], 0);
}

TEST_F(HelpMessages, NothingMovesWhileTheGameIsPaused) {
    DisplayHelpMessage(kMapMessage, 1, 1, nullptr);
    gGamePaused = true;
    Run(5);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_FADING_IN);
    EXPECT_EQ(gShownHelpMessage.fade, 0);
    EXPECT_FLOAT_EQ(gHelpMessageVoiceCooldowns[kMapMessage], HELP_MESSAGE_VOICE_COOLDOWN);
    gGamePaused = false;
    // The fade-in needs all 8 of these frames, so reaching the hold now shows that it carries on
    // normally after the pause.
    Run(0.5f);
    EXPECT_EQ(gShownHelpMessage.state, HELP_MESSAGE_HOLDING);
}

TEST_F(HelpMessages, EveryMessageHasAnIconOfTheHudOrTheSceneAndItsOwnVoice) {
    for (int m = 1; m < NUM_HELP_MESSAGES; m++) {
        const HelpMessageIcon icon = gHelpMessageIcons[m];
        EXPECT_TRUE(icon.group == -1 || icon.group == 3 || icon.group == 4) << m;
        EXPECT_GE(gHelpMessageVoices[m], NUM_SONGS) << m;
        EXPECT_LT(gHelpMessageVoices[m], NUM_EFFECTS) << m;
        // Cooldowns are counted per message, so two messages sharing a voice could play it twice
        // within one cooldown.
        for (int n = 1; n < m; n++) EXPECT_NE(gHelpMessageVoices[m], gHelpMessageVoices[n]) << m << " " << n;
    }
}

}  // namespace
