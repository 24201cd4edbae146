// End to end: an AIFC file loaded the way the game loads its effects, played
// on a channel through the real SDL device (the disk driver writes what it
// plays to a file), and SndStartFilePlay on a whole file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "support/sound_oracle.h"
#include "support/temp_folder.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"
#include "toolbox/toolbox.h"
#include "writers/aiff.h"
#include "writers/bytes.h"

namespace {

// A tone burst: alternating blocks of +/-9000, so it never starts silent.
std::vector<int16_t> Burst(int frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    // Blocks of 25 samples ramp from 9000 up to 9960, then from -9000 up to -8040. No sample is
    // zero, so the first nonzero output marks sample 0 exactly.
    for (int i = 0; i < frames; i++) s[size_t(i)] = int16_t(((i / 25) % 2 ? -9000 : 9000) + (i % 25) * 40);
    return s;
}

// Gives each test its own folder and lets SDL write the played audio into a file there. There is
// no TearDown, so a test calls Kestrix::Shutdown itself, and must do so before it reads the device
// file.
struct Playback : ::testing::Test {
    TempFolder folder;
    std::string diskFile;

    void SetUp() override {
        diskFile = (folder / "device.raw").string();
        // Both variables have to be set before Kestrix::Init, since SDL consults them when audio
        // is started.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
        Kestrix::Init();
    }

    // The caller closes the returned reference number. It stays -1 if opening failed.
    int16_t OpenFile(const std::string& name, const fw::AiffSound& sound) {
        EXPECT_TRUE(fw::WriteFile((folder / name).string(), fw::WriteAiff(sound)));
        FSSpec spec = Kestrix::Files::HostPathToFSSpec(folder / name);
        int16_t refNum = -1;
        EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
        return refNum;
    }
};

// Plays 4410 frames at 44100 Hz, 100 ms, and compares the device's output sample by sample. That
// works because the sound is played unscaled in rate, so one source frame becomes one output
// frame.
TEST_F(Playback, AifcEffectPlaysThroughTheDevice) {
    const std::vector<int16_t> pcm = Burst(4410);
    fw::AiffSound sound;
    sound.aifc = true;
    sound.channels = 1;
    sound.sampleSize = 16;
    sound.rate = 44100;
    sound.compression = "ulaw";
    sound.compressionName = "uLaw 2:1";
    sound.samples = fw::EncodeULaw(pcm);
    sound.frames = uint32_t(pcm.size());
    const int16_t refNum = OpenFile("burst.aifc", sound);

    // As the effect manager does it: load, find the header, decode ahead.
    Handle h = Kestrix::Sound::LoadSoundFileAsSndHandle(refNum);
    ASSERT_NE(h, nullptr);
    FSClose(refNum);
    long offset = -1;
    ASSERT_EQ(GetSoundHeaderOffset(h, &offset), noErr);
    ASSERT_TRUE(Kestrix::Sound::DecompressSoundResource(&h, &offset));

    SndChannel* chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, sampledSynth, initStereo, nullptr), noErr);
    // Lets the device run without a sound first, so the recording starts with silence. The check
    // that onset is above zero relies on this.
    SDL_Delay(50);
    // The channel is flushed and silenced before volume and buffer are set. 0x01000100 holds
    // 0x100, full volume, for each of the two sides, and the rate 0x10000 is 1.0 in 16.16 fixed
    // point. bufferCmd passes a pointer into the handle, so the handle must stay alive while the
    // channel plays.
    for (SndCommand cmd : {SndCommand{flushCmd, 0, 0}, SndCommand{quietCmd, 0, 0},
                           SndCommand{volumeCmd, 0, 0x01000100}, SndCommand{bufferCmd, 0, intptr_t(*h + offset)},
                           SndCommand{rateMultiplierCmd, 0, 0x10000}}) {
        ASSERT_EQ(SndDoImmediate(chan, &cmd), noErr);
    }
    SDL_Delay(250);
    SCStatus status;
    SndChannelStatus(chan, sizeof status, &status);
    EXPECT_FALSE(status.scChannelBusy) << "a 100 ms effect has ended";
    // Shutdown comes first: it stops the mixing that reads from the handle, and the recording is
    // complete once the device is closed.
    Kestrix::Shutdown();
    DisposeHandle(h);

    std::vector<int16_t> expected(pcm.size());
    std::vector<uint8_t> codes = fw::EncodeULaw(pcm);
    // The expectation is the decoded u-law and not the original tone, so the loss of the codec
    // doesn't count as an error of the mixer.
    Kestrix::Sound::GetCodec(FourCC("ulaw"))->Decode(1, codes, expected);

    const std::vector<int16_t> written = ReadS16LE(diskFile);
    size_t onset = 0;
    while (onset < written.size() && written[onset] == 0) onset++;
    ASSERT_LT(onset, written.size()) << "nothing was played";
    EXPECT_GT(onset, 0u);
    // Output is interleaved stereo, two values per source frame. The extra two are the frame after
    // the sound, which must be silent again.
    ASSERT_GE(written.size(), onset + 2 * expected.size() + 2);
    // Master gain 0.5, centre pan at unity: each side gets half the sample.
    for (size_t i = 0; i < expected.size(); i++) {
        // The shift rounds towards minus infinity, unlike a division: -9001 >> 1 is -4501, while
        // -9001 / 2 is -4500. The comparison is exact, so the form matters.
        ASSERT_EQ(written[onset + 2 * i], expected[i] >> 1) << i;
        ASSERT_EQ(written[onset + 2 * i + 1], expected[i] >> 1) << i;
    }
    EXPECT_EQ(written[onset + 2 * expected.size()], 0);
}

// The callback stores the channel before it raises this atomic counter, so code that sees the
// count of 1 also sees the channel, whichever thread ran the callback.
std::atomic<int> gCompletions{0};
SndChannel* gCompletedChannel = nullptr;

void CountCompletion(SndChannel* chan) {
    gCompletedChannel = chan;
    gCompletions++;
}

TEST_F(Playback, StartFilePlayWaitsForTheEnd) {
    fw::AiffSound sound;
    sound.channels = 2;
    sound.sampleSize = 8;
    sound.rate = 22050;
    sound.samples.assign(2 * 2205, 0x40);
    sound.frames = 2205;
    const int16_t refNum = OpenFile("stereo.aiff", sound);

    SndChannel* chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, sampledSynth, initStereo, nullptr), noErr);
    // Calls with unsupported arguments are refused. A missing channel gives unimpErr for a
    // synchronous call but badChannel for an asynchronous one.
    EXPECT_EQ(SndStartFilePlay(chan, refNum, 1, 0, nullptr, nullptr, nullptr, false), unimpErr);
    EXPECT_EQ(SndStartFilePlay(nullptr, refNum, 0, 0, nullptr, nullptr, nullptr, false), unimpErr);
    EXPECT_EQ(SndStartFilePlay(nullptr, refNum, 0, 0, nullptr, nullptr, nullptr, true), badChannel);
    int selection = 0;
    EXPECT_EQ(SndStartFilePlay(chan, refNum, 0, 0, nullptr, &selection, nullptr, false), unimpErr);

    const uint32_t before = TickCount();
    EXPECT_EQ(SndStartFilePlay(chan, refNum, 0, 0, nullptr, nullptr, CountCompletion, false), noErr);
    // A tick is a sixtieth of a second, so 100 ms is about 6 ticks; 5 leaves room for where the
    // first tick falls.
    EXPECT_GE(TickCount() - before, 5u) << "a 100 ms sound was waited for";
    // The synchronous call returns only after the completion routine has run, so no wait is needed
    // here.
    EXPECT_EQ(gCompletions.load(), 1);
    EXPECT_EQ(gCompletedChannel, chan);
    FSClose(refNum);

    TempFolder other;
    ASSERT_TRUE(fw::WriteFile((other / "notes.txt").string(), std::string("hello")));
    FSSpec spec = Kestrix::Files::HostPathToFSSpec(other / "notes.txt");
    int16_t textRef = -1;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &textRef), noErr);
    EXPECT_EQ(SndStartFilePlay(chan, textRef, 0, 0, nullptr, nullptr, nullptr, true), badFileFormat);
    FSClose(textRef);
    Kestrix::Shutdown();

    // Signed 8-bit 0x40 is +64: the device saw positive samples, never the
    // unsigned reading's -16384.
    const std::vector<int16_t> written = ReadS16LE(diskFile);
    size_t onset = 0;
    while (onset < written.size() && written[onset] == 0) onset++;
    ASSERT_LT(onset, written.size());
    // Index 100 is 50 stereo frames into the sound. Its level is constant, so the exact place
    // isn't important.
    EXPECT_GT(written[onset + 100], 0);
}

}  // namespace

namespace {

// Channels reloaded, retuned, paused and stopped from the main thread while
// the audio thread mixes them; the sanitizer builds watch the sharing.
TEST(PlaybackStress, CommandsWhileTheDeviceMixes) {
    // The dummy driver needs no audio hardware but still has SDL ask for audio, so the mixer runs
    // alongside this thread.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Kestrix::Init();
    std::vector<SndChannel*> channels(8, nullptr);
    for (SndChannel*& c : channels) ASSERT_EQ(SndNewChannel(&c, sampledSynth, initStereo, nullptr), noErr);

    Kestrix::Sound::SoundInfo info{};
    info.nChannels = 2;
    info.frames = 3000;
    info.bitDepth = 16;
    info.sampleRate = 22050;
    // 3000 frames of 2 channels at 2 bytes each are 12000 bytes. The loop ends exactly at the last
    // frame, so the mixer works right at the edge of the buffer.
    info.compressedLength = info.decompressedLength = 3000 * 4;
    info.baseNote = 60;
    info.loopStart = 100;
    info.loopEnd = 3000;
    Handle h = info.NewSoundHandle();
    for (int32_t i = 0; i < info.compressedLength; i++) (*h)[70 + i] = char(i * 7);

    const uint32_t start = SDL_GetTicks();
    for (uint32_t round = 0; SDL_GetTicks() - start < 300; round++) {
        SndChannel* c = channels[round % channels.size()];
        const SndCommand commands[] = {
            {bufferCmd, 0, intptr_t(*h + 2)},
            {volumeCmd, 0, intptr_t(round % 512) | (intptr_t(round % 300) << 16)},
            {rateMultiplierCmd, 0, intptr_t(0x4000 + (round % 8) * 0x8000)},
            {setLoopCmd, int16_t(round & 1), 0},
            {pausePlaybackCmd, 0, 0},
            {resumePlaybackCmd, 0, 0},
            {quietCmd, 0, 0},
        };
        // The channel changes with each round and the command with each eighth, so a command
        // reaches the 8 channels before the next one starts; a full cycle takes 56 rounds. Rates
        // run from 0x4000 to 0x3C000, which is 0.25 to 3.75.
        const SndCommand& cmd = commands[(round / 8) % 7];
        ASSERT_EQ(SndDoImmediate(c, &cmd), noErr);
        if (round % 97 == 0) SetDefaultOutputVolume(round % 0x200);
    }
    // Channels may still point into the handle, so the mixer is shut down before the handle is
    // disposed. Shutdown also releases the channels, which the test doesn't do itself.
    Kestrix::Shutdown();
    EXPECT_EQ(Kestrix::Sound::GetChannelCount(), 0);
    DisposeHandle(h);
}

}  // namespace
