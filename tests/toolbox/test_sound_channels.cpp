// Sound channels and their immediate commands, checked on the channel's
// parameters and on the mixer voice they are pushed to (no device needed).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolbox/sound/channel.h"
#include "toolbox/sound/sound_data.h"
#include "toolbox/toolbox.h"
#include "writers/aiff.h"

namespace {

using Kestrix::Sound::ChannelImpl;

SndCommand Cmd(uint16_t cmd, int16_t param1 = 0, intptr_t param2 = 0) {
    return SndCommand{cmd, param1, param2};
}

// Each test starts with one open channel made through the public call. Commands are sent with Do,
// and the results are read from the channel's fields and its voice, without mixing any audio.
struct Channels : ::testing::Test {
    SndChannel* chan = nullptr;
    std::vector<uint8_t> sound;

    void SetUp() override {
        Kestrix::Sound::InitMidiFrequencyTable();
        ASSERT_EQ(SndNewChannel(&chan, sampledSynth, initStereo, nullptr), noErr);
    }
    // Tests may end with channels still open, and this is the cleanup that runs after them. The
    // channel list test relies on it when it expects a count of one at its start.
    void TearDown() override { Kestrix::Sound::Shutdown(); }

    ChannelImpl& Impl() { return *chan->impl; }
    // Takes the command by value, so a temporary from Cmd has an address to pass on.
    OSErr Do(SndCommand c) { return SndDoImmediate(chan, &c); }

    // A 16-bit mono sound at 22050 Hz in the layer's own handle form.
    const char* MakeSound(int frames, int32_t loopStart = 0, int32_t loopEnd = 0) {
        Kestrix::Sound::SoundInfo info{};
        info.nChannels = 1;
        info.frames = frames;
        info.bitDepth = 16;
        // The half hertz is there to show that the voice's rate is truncated.
        info.sampleRate = 22050.5;
        info.compressedLength = info.decompressedLength = frames * 2;
        info.baseNote = 60;
        info.loopStart = loopStart;
        info.loopEnd = loopEnd;
        // Samples begin at byte 70, after the six-byte tag and the SoundInfo.
        sound.assign(70 + size_t(frames) * 2, 0);
        std::memcpy(sound.data(), "ksKSTX", 6);
        std::memcpy(sound.data() + 6, &info, sizeof info);
        for (int i = 0; i < frames; i++) sound[70 + 2 * size_t(i)] = 1;
        // Skips the leading "ks", so the header starts at "KSTX". The pointer is into the shared
        // buffer, which the next MakeSound call fills again, so an earlier header must not be used
        // after that.
        return reinterpret_cast<const char*>(sound.data()) + 2;
    }
    void Play(const char* header) { ASSERT_EQ(Do(Cmd(bufferCmd, 0, intptr_t(header))), noErr); }
    SCStatus Status() {
        SCStatus status;
        EXPECT_EQ(SndChannelStatus(chan, sizeof(SCStatus), &status), noErr);
        return status;
    }
};

// The left level is in the low 16 bits and the right in the high 16, with 256 as full. For 128/384
// the pan is (384 - 128) / 512 = 0.5 and the volume follows the louder side, 1.5; the left gain is
// then 1.5 * 0.5 * 4096 = 3072. Silence on both sides gives pan 0, and 1024/1024 is held at 2.5.
TEST_F(Channels, VolumeCommandPacksBothSides) {
    struct Case {
        uint32_t left, right;
        double pan, volume;
        int32_t gainL, gainR;
    } cases[] = {{256, 0, -1, 1, 4096, 0},         {0, 0, 0, 0, 0, 0},
                 {1024, 1024, 0, 2.5, 10240, 10240}, {128, 384, 0.5, 1.5, 3072, 6144},
                 {256, 256, 0, 1, 4096, 4096}};
    for (const Case& c : cases) {
        Do(Cmd(volumeCmd, 0, intptr_t(c.left | (c.right << 16))));
        EXPECT_DOUBLE_EQ(Impl().pan, c.pan) << c.left << "/" << c.right;
        EXPECT_DOUBLE_EQ(Impl().volume, c.volume) << c.left << "/" << c.right;
        EXPECT_EQ(Impl().voice.GetLeftGain(), c.gainL) << c.left << "/" << c.right;
        EXPECT_EQ(Impl().voice.GetRightGain(), c.gainR) << c.left << "/" << c.right;
    }
    // The level is in param1 here, and 128 / 256 = 0.5. The left gain of 2048 also depends on the
    // last case above having left the pan centred.
    Do(Cmd(ampCmd, 128));
    EXPECT_DOUBLE_EQ(Impl().volume, 0.5);
    EXPECT_EQ(Impl().voice.GetLeftGain(), 2048);
}

TEST_F(Channels, RateAndNoteSetThePitch) {
    Play(MakeSound(1000));
    EXPECT_EQ(Impl().voice.GetRate(), 22050);  // truncated to whole hertz
    // The step is the source rate over the mixer's rate, with 4096 as one: 22050 / 44100 * 4096 =
    // 2048.
    EXPECT_EQ(Impl().voice.GetStep(), 2048);
    // Multipliers are 16.16 fixed point and replace each other: 0x8000 gives half of 2048,
    // whatever came before. Zero and negative values end at a small positive step, and bits above
    // the low 32 are ignored.
    struct Case {
        uint16_t cmd;
        intptr_t param2;
        int32_t step;
    } cases[] = {{rateMultiplierCmd, 0x20000, 4096}, {rateCmd, 0x10000, 2048}, {rateMultiplierCmd, 0x8000, 1024},
                 {rateMultiplierCmd, 0, 4},          {rateMultiplierCmd, -0x10000, 4},
                 {rateMultiplierCmd, 0x10000 | (intptr_t(1) << 40), 2048}};
    for (const Case& c : cases) {
        Do(Cmd(c.cmd, 0, c.param2));
        EXPECT_EQ(Impl().voice.GetStep(), c.step) << c.param2;
    }
    Do(Cmd(freqCmd, 0, 72));  // an octave above the base note
    EXPECT_EQ(Impl().voice.GetStep(), 4096);
    // The 0x100 bit is not part of the note, so this plays note 60, the sound's own base note, at
    // its natural rate.
    Do(Cmd(freqCmd, 0, 60 | 0x100));
    EXPECT_EQ(Impl().voice.GetStep(), 2048);
}

TEST_F(Channels, SoundLoopPointsAndTheLoopCommand) {
    Play(MakeSound(6000));
    EXPECT_FALSE(Impl().voice.IsLooping());
    Play(MakeSound(6000, 100, 5000));
    EXPECT_TRUE(Impl().voice.IsLooping());
    EXPECT_EQ(Impl().voice.GetLoopStart(), 100);
    // Loop points that do not lie inside the sound are not used.
    for (auto [start, end] : {std::pair{100, 6001}, {-5, 50}, {3000, 2000}, {7000, 9000}}) {
        Play(MakeSound(6000, start, end));
        EXPECT_FALSE(Impl().voice.IsLooping()) << start << ".." << end;
        // The start must return to 0 and not keep the 100 set by the earlier, valid sound.
        EXPECT_EQ(Impl().voice.GetLoopStart(), 0);
    }
    // The command works even though the last sound's loop points were refused.
    Do(Cmd(setLoopCmd, 1));
    EXPECT_TRUE(Impl().voice.IsLooping());
    Do(Cmd(setLoopCmd, 0));
    EXPECT_FALSE(Impl().voice.IsLooping());
}

TEST_F(Channels, PauseResumeQuietAndStatus) {
    EXPECT_FALSE(Status().scChannelBusy);
    // Pausing an idle channel must leave it stopped, or a later resume could find something to
    // continue.
    Do(Cmd(pausePlaybackCmd));
    EXPECT_EQ(Impl().voice.GetState(), softmix::kStopped);

    Play(MakeSound(1000));
    EXPECT_TRUE(Status().scChannelBusy);
    EXPECT_FALSE(Status().scChannelPaused);
    Do(Cmd(resumePlaybackCmd));
    EXPECT_EQ(Impl().voice.GetState(), softmix::kPlaying);
    // The top bit of the command word is ignored, so this still pauses. A paused channel also
    // counts as busy.
    Do(Cmd(pausePlaybackCmd | 0x8000));
    EXPECT_TRUE(Status().scChannelBusy);
    EXPECT_TRUE(Status().scChannelPaused);
    Do(Cmd(resumePlaybackCmd));
    EXPECT_EQ(Impl().voice.GetState(), softmix::kPlaying);

    // This call toggles: the first pauses the voice and the second lets it go on.
    EXPECT_EQ(SndPauseFilePlay(chan), noErr);
    EXPECT_TRUE(Status().scChannelPaused);
    EXPECT_EQ(SndPauseFilePlay(chan), noErr);
    EXPECT_FALSE(Status().scChannelPaused);

    Do(Cmd(flushCmd));
    // An unknown command, like flushCmd before it, must not disturb the playing voice.
    Do(Cmd(0x1234));
    EXPECT_EQ(Impl().voice.GetState(), softmix::kPlaying);
    Do(Cmd(quietCmd));
    EXPECT_FALSE(Status().scChannelBusy);
    // The toggle must not bring a quieted channel back to life.
    SndPauseFilePlay(chan);
    EXPECT_FALSE(Status().scChannelBusy);

    SCStatus status;
    // A size one byte short of the record is refused, so only the returned code is looked at.
    EXPECT_EQ(SndChannelStatus(chan, sizeof(SCStatus) - 1, &status), paramErr);
}

TEST_F(Channels, InitFlagsChooseInterpolation) {
    EXPECT_TRUE(Impl().voice.IsInterpolating());
    Do(Cmd(reInitCmd, 0, initNoInterp));
    EXPECT_FALSE(Impl().voice.IsInterpolating());
    // Leaving out initNoInterp turns interpolation on again, so the flags replace the earlier
    // ones.
    Do(Cmd(reInitCmd, 0, initStereo));
    EXPECT_TRUE(Impl().voice.IsInterpolating());

    SndChannel* plain = nullptr;
    ASSERT_EQ(SndNewChannel(&plain, sampledSynth, initNoInterp, nullptr), noErr);
    EXPECT_FALSE(plain->impl->voice.IsInterpolating());
}

TEST_F(Channels, ChannelListKeepsNewestFirst) {
    EXPECT_EQ(Kestrix::Sound::GetChannelCount(), 1);
    SndChannel* none = nullptr;
    // A refused synth must leave no trace: the caller's pointer stays null and the list does not
    // grow.
    EXPECT_EQ(SndNewChannel(&none, 1, initStereo, nullptr), unimpErr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Kestrix::Sound::GetChannelCount(), 1);

    SndChannel* second = nullptr;
    ASSERT_EQ(SndNewChannel(&second, sampledSynth, initStereo, nullptr), noErr);
    // The list head points to the implementation, while nextChan links the public records.
    EXPECT_EQ(Kestrix::Sound::gChannelList, second->impl);
    EXPECT_EQ(second->nextChan, chan);
    EXPECT_EQ(chan->nextChan, nullptr);

    // A record the caller owns is used and left to the caller.
    SndChannel mine{};
    SndChannel* third = &mine;
    ASSERT_EQ(SndNewChannel(&third, sampledSynth, initStereo, nullptr), noErr);
    EXPECT_EQ(third, &mine);
    EXPECT_EQ(mine.nextChan, second);
    EXPECT_EQ(Kestrix::Sound::GetChannelCount(), 3);

    // Removes the middle of mine, second, chan, so the newest record must be joined to the oldest.
    SndDisposeChannel(second, true);
    EXPECT_EQ(mine.nextChan, chan);
    // This record lives on the test's stack, so it has to leave the list before the test returns
    // and TearDown runs. Its impl is cleared, but the record itself remains usable.
    SndDisposeChannel(&mine, true);
    EXPECT_EQ(mine.impl, nullptr);
    EXPECT_EQ(chan->nextChan, nullptr);
    EXPECT_EQ(Kestrix::Sound::gChannelList, chan->impl);
    EXPECT_EQ(Kestrix::Sound::GetChannelCount(), 1);
}

// Notes outside the table, such as -1 and 128, give 440 Hz, the same as note 69. Twelve notes up
// doubles the frequency and twelve down halves it.
TEST(SoundManager, NoteFrequenciesVersionAndOutputVolume) {
    Kestrix::Sound::InitMidiFrequencyTable();
    struct Case {
        int note;
        double hz;
    } cases[] = {{69, 440}, {81, 880}, {128, 440}, {-1, 440}, {57, 220}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Kestrix::Sound::GetMidiNoteFrequency(c.note), c.hz) << c.note;
    EXPECT_NEAR(Kestrix::Sound::GetMidiNoteFrequency(60), 261.6256, 0.00005);
    // The value is unchanged by a trip through float, so it carries only single precision.
    EXPECT_EQ(Kestrix::Sound::GetMidiNoteFrequency(60), double(float(Kestrix::Sound::GetMidiNoteFrequency(60))));
    EXPECT_EQ(SndSoundManagerVersion(), 0x03098000u);

    EXPECT_EQ(SetDefaultOutputVolume(0x00800080), noErr);
    uint32_t level = 0;
    EXPECT_EQ(GetDefaultOutputVolume(&level), noErr);
    EXPECT_EQ(level, 0x00800080u);
    EXPECT_EQ(softmix::gMixer.GetMasterGainFixed(), 2048);
    // Only the left half is set, yet both halves read back as 0x100: the two sides share one
    // level.
    SetDefaultOutputVolume(0x100);
    GetDefaultOutputVolume(&level);
    EXPECT_EQ(level, 0x01000100u);
}

}  // namespace
