// The mixer driven without a device: voices mixed by Mixer::Process into a
// plain buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolbox/mixer/softmix.h"

namespace {

using softmix::Mixer;
using softmix::WavStream;

// Copies samples in host byte order, which matches the be = false default of Load on a
// little-endian machine.
std::vector<uint8_t> Mono16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Each value names its source frame, so the output shows which frame was read. Keep frames * scale
// within int16_t, or the cast changes the values.
std::vector<int16_t> Ramp(int frames, int scale) {
    std::vector<int16_t> s(frames);
    for (int i = 0; i < frames; i++) s[i] = int16_t(i * scale);
    return s;
}

// Member order matters: voice is built with the mixer's address, so mixer must come first. data is
// destroyed before voice, and TearDown takes the voice off the mixer before either goes.
struct MixerFixture : ::testing::Test {
    Mixer mixer;
    WavStream voice{&mixer};
    std::vector<uint8_t> data;

    void SetUp() override { mixer.SetMasterGain(1.0); }
    void TearDown() override { voice.RemoveFromMixer(); }

    void Load(std::vector<uint8_t> bytes, int rate = 44100, int bits = 16, int channels = 1, bool be = false) {
        data = std::move(bytes);
        voice.Init(rate, bits, channels, be, data);
    }
    // Process takes a count of samples, not frames. Output is interleaved stereo, so out[2 * i] is
    // the left side of frame i and out[2 * i + 1] the right.
    std::vector<int16_t> Mix(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        mixer.Process(out.data(), int(out.size()));
        return out;
    }
};

TEST_F(MixerFixture, FullScaleAtMasterHalfGivesHalfScale) {
    mixer.SetMasterGain(0.5);
    EXPECT_EQ(mixer.GetMasterGainFixed(), 2048);
    Load(Mono16(std::vector<int16_t>(1000, 32767)));
    // Steps and gains are fixed point with 4096 as 1.0, so equal rates advance one source frame
    // per output frame. At half gain 32767 * 2048 / 4096 is 16383.5, cut to 16383.
    EXPECT_EQ(voice.GetStep(), 4096);
    voice.Play();
    auto out = Mix(256);
    for (int16_t s : out) ASSERT_EQ(s, 16383);
}

TEST_F(MixerFixture, PanSplitsTheGainLinearly) {
    struct Case {
        double pan;
        int32_t left, right;
    } cases[] = {{-1, 4096, 0}, {0.5, 2048, 4096}, {0, 4096, 4096}, {1, 0, 4096}, {-0.25, 4096, 3072}, {7, 0, 4096}};
    // Pan lowers only the side it moves away from: -0.25 leaves the left at 4096 and gives the
    // right 4096 * 0.75 = 3072. Values outside -1 to 1 are clamped, so 7 acts like 1.
    Load(Mono16(std::vector<int16_t>(1000, 8000)));
    for (const Case& c : cases) {
        voice.SetGain(1);
        voice.SetPan(c.pan);
        EXPECT_EQ(voice.GetLeftGain(), c.left) << c.pan;
        EXPECT_EQ(voice.GetRightGain(), c.right) << c.pan;
    }
    voice.SetPan(0.5);
    voice.Play();
    auto out = Mix(16);
    EXPECT_EQ(out[0], 4000);
    EXPECT_EQ(out[1], 8000);
}

TEST_F(MixerFixture, HalfRateDataServesEachFrameTwice) {
    Load(Mono16(Ramp(300, 100)), 22050);
    // 22050 / 44100 * 4096 = 2048, half a source frame per output frame. Output frames 6 and 7
    // both read source frame 3; with interpolation, frame 7 lies midway between 300 and 400, at
    // 350.
    EXPECT_EQ(voice.GetStep(), 2048);
    voice.Play();
    auto out = Mix(64);
    for (int i = 0; i < 64; i++) ASSERT_EQ(out[2 * i], (i / 2) * 100) << i;

    Load(Mono16(Ramp(300, 100)), 22050);
    voice.SetInterpolation(true);
    voice.Play();
    out = Mix(64);
    for (int i = 0; i < 64; i++) ASSERT_EQ(out[2 * i], i * 50) << i;
}

TEST_F(MixerFixture, EightBitSamplesAreUnsigned) {
    // 0x80 is the zero level: a byte b becomes b * 256 - 32768, so 0x00 gives -32768 and 0xFF
    // gives 32512.
    Load({0x80, 0x00, 0xFF, 0x80}, 44100, 8, 1);
    voice.Play();
    auto out = Mix(4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], -32768);
    EXPECT_EQ(out[4], 255 * 256 - 32768);
    EXPECT_EQ(out[5], 255 * 256 - 32768);
}

TEST_F(MixerFixture, StereoBigEndianKeepsItsSides) {
    // Two frames, left before right, high byte first: 0xFF 0xFE is -2 on the right of the first
    // frame.
    Load({0x12, 0x34, 0xFF, 0xFE, 0x00, 0x01, 0x80, 0x00}, 44100, 16, 2, true);
    voice.Play();
    auto out = Mix(2);
    EXPECT_EQ(out[0], 0x1234);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], -32768);
}

TEST_F(MixerFixture, VoiceStopsAtItsEndWithOneCompletionCall) {
    Load(Mono16(std::vector<int16_t>(100, 1000)));
    int completions = 0;
    voice.SetOnComplete([&] { completions++; });
    voice.Play();
    auto out = Mix(300);
    for (int i = 0; i < 300; i++) ASSERT_EQ(out[2 * i], i < 100 ? 1000 : 0) << i;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(voice.GetState(), softmix::kStopped);
    EXPECT_FALSE(voice.IsActive());
    EXPECT_EQ(mixer.PlayingCount(), 0u);

    // Reaching the end does not rewind: playing again stops at once.
    voice.Play();
    out = Mix(10);
    for (int16_t s : out) EXPECT_EQ(s, 0);
    // Playing from the end position completes again, so the callback runs a second time without
    // any sound.
    EXPECT_EQ(completions, 2);
}

TEST_F(MixerFixture, LoopingRestartsFromTheLoopStart) {
    Load(Mono16(Ramp(100, 10)));
    voice.SetLoopStart(50);
    voice.SetLoop(true);
    voice.Play();
    auto out = Mix(1000);
    for (int i = 0; i < 1000; i++) {
        // After the first pass only frames 50 to 99 repeat: output 149 is frame 99 and output 150
        // is frame 50 again.
        const int frame = i < 100 ? i : 50 + (i - 100) % 50;
        ASSERT_EQ(out[2 * i], frame * 10) << i;
    }
    // Turning the loop off lets it stop at the end of the current pass.
    voice.SetLoop(false);
    // A pass is at most 50 frames from here, so 100 are enough to reach the end.
    out = Mix(100);
    EXPECT_EQ(voice.GetState(), softmix::kStopped);
}

TEST_F(MixerFixture, LoopStartOutsideTheDataIsRefused) {
    Load(Mono16(Ramp(100, 10)));
    voice.SetLoopStart(30);
    // 100 equals the frame count and is already one past the last valid start; a refused value
    // keeps the earlier 30.
    for (int bad : {100, 5000, -1}) {
        voice.SetLoopStart(bad);
        EXPECT_EQ(voice.GetLoopStart(), 30) << bad;
    }
    // A one-frame loop at the fastest step still finishes every piece.
    Load(Mono16({5}));
    voice.SetLoop(true);
    voice.SetPitch(1e12);
    EXPECT_EQ(voice.GetStep(), softmix::kMaxStep);
    voice.Play();
    auto out = Mix(4096);
    EXPECT_EQ(out[8000], 5);
}

TEST_F(MixerFixture, PitchChangesTheStep) {
    Load(Mono16(Ramp(2000, 10)), 22050);
    struct Case {
        double factor;
        int32_t step;
    } cases[] = {{1, 2048}, {2, 4096}, {0.5, 1024}, {4, 8192}, {0, 4}, {-3, 4}, {1e-9, 1}};
    for (const Case& c : cases) {
        voice.SetPitch(c.factor);
        EXPECT_EQ(voice.GetStep(), c.step) << c.factor;
    }
    voice.SetPitch(4);
    voice.Play();
    auto out = Mix(100);
    for (int i = 0; i < 100; i++) ASSERT_EQ(out[2 * i], i * 2 * 10) << i;
    // Half way through, drop to the recorded rate.
    voice.SetPitch(2);
    // 100 output frames at step 8192 used 200 source frames, and changing the pitch keeps that
    // position, so reading goes on at frame 200.
    out = Mix(10);
    for (int i = 0; i < 10; i++) ASSERT_EQ(out[2 * i], (200 + i) * 10) << i;
}

TEST_F(MixerFixture, EmptyVoiceNeverJoinsTheList) {
    Load({});
    voice.Play();
    EXPECT_EQ(voice.GetState(), softmix::kStopped);
    EXPECT_FALSE(voice.IsActive());
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST_F(MixerFixture, PauseLeavesTheListAndResumeGoesOn) {
    Load(Mono16(Ramp(1000, 10)));
    voice.Play();
    Mix(10);
    voice.Pause();
    auto out = Mix(10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    voice.TogglePause();
    EXPECT_EQ(voice.GetState(), softmix::kPlaying);
    out = Mix(1);
    // Ten frames were played before the pause and none during it, so sound resumes at frame 10,
    // value 100.
    EXPECT_EQ(out[0], 100);
    // Playing a voice that is already playing must not list it twice.
    voice.Play();
    EXPECT_EQ(mixer.PlayingCount(), 1u);

    // Stop rewinds: the next play starts from the beginning.
    voice.Stop();
    Mix(1);
    voice.Play();
    out = Mix(2);
    // Without the rewind this would be 110, the frame after the last one heard.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 10);
}

TEST(Mixer, ManyLoudVoicesClipInsteadOfWrapping) {
    Mixer mixer;
    mixer.SetMasterGain(1.0);
    std::vector<uint8_t> loud = Mono16(std::vector<int16_t>(600, 32767));
    std::vector<uint8_t> quiet = Mono16(std::vector<int16_t>(600, -32768));
    std::vector<std::unique_ptr<WavStream>> voices;
    for (int i = 0; i < 40; i++) {
        voices.push_back(std::make_unique<WavStream>(&mixer));
        voices.back()->Init(44100, 16, 1, false, loud);
        // Forty voices at gain 2.5 add up to 100 times full scale, so the sum must be limited
        // before it is stored as 16 bits.
        voices.back()->SetGain(2.5);
        voices.back()->Play();
    }
    std::vector<int16_t> out(1024);
    mixer.Process(out.data(), int(out.size()));
    for (int16_t s : out) ASSERT_EQ(s, 32767);
    // Init also restarts each voice: the first mix used 512 of the 600 frames, and the 88 left
    // could not fill the next one.
    for (auto& v : voices) v->Init(44100, 16, 1, false, quiet), v->SetGain(2.5), v->Play();
    mixer.Process(out.data(), int(out.size()));
    for (int16_t s : out) ASSERT_EQ(s, -32768);
    // Takes the voices off the mixer's list while they and their sample data still exist.
    for (auto& v : voices) v->RemoveFromMixer();
}

TEST(Mixer, MasterGainIsFixedPoint) {
    Mixer mixer;
    struct Case {
        double gain;
        int32_t fixed;
    } cases[] = {{0.5, 2048}, {1, 4096}, {-1, 0}, {0.0001, 0}, {1.0 / 3, 1365}};
    // Gains are cut, not rounded up: 4096 / 3 gives 1365 and 0.0001 gives 0. Negative gains become
    // 0.
    for (const Case& c : cases) {
        mixer.SetMasterGain(c.gain);
        EXPECT_EQ(mixer.GetMasterGainFixed(), c.fixed) << c.gain;
    }
}

}  // namespace
