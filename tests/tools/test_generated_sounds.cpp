// The generated sounds as the game hears them: MACE packets from the writer
// decoded by the game's own codec, effects shaped for what they are, songs
// that are long, distinct loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/sound_synth.h"
#include "datagen/tables.h"
#include "framework/core/data_file.h"
#include "support/generated_data.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"
#include "writers/mace.h"

namespace {

constexpr int kJump = 15, kSkipLand = 19, kFlyWalkBuzz = 23, kSmack = 24, kSplash = 25;

std::vector<int16_t> DecodeMace(const std::vector<uint8_t>& packets, int channels) {
    std::vector<int16_t> out(packets.size() * 3);
    Kestrix::Sound::MACE().Decode(channels, packets, out);
    return out;
}

// Signal to noise of `decoded` against `source` (one channel of each, the
// stride apart), in dB.
double Snr(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded, int stride = 1, int channel = 0) {
    double signal = 0, noise = 0;
    for (size_t i = size_t(channel); i < source.size() && i < decoded.size(); i += size_t(stride)) {
        signal += double(source[i]) * source[i];
        noise += (double(source[i]) - decoded[i]) * (double(source[i]) - decoded[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

// A generated sound through the game's loader and decoder: 16-bit samples,
// interleaved, and its channel count.
struct Decoded {
    int channels = 0;
    std::vector<int16_t> samples;
};

Decoded LoadGenerated(int effectNum) {
    const datagen::SoundSpec& spec = datagen::SoundTable().at(size_t(effectNum));
    const std::string path = std::string(":Audio:") + spec.bank + ":" + spec.name + ".aiff";
    FSSpec file;
    Decoded d;
    EXPECT_EQ(FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path.c_str(), &file), noErr) << path;
    int16_t ref;
    if (FSpOpenDF(&file, fsRdPerm, &ref) != noErr) return d;
    Handle snd = Kestrix::Sound::LoadSoundFileAsSndHandle(ref);
    FSClose(ref);
    long offset = 0;
    GetSoundHeaderOffset(snd, &offset);
    Kestrix::Sound::DecompressSoundResource(&snd, &offset);
    Kestrix::Sound::SoundInfo info;
    GetSoundInfo(*snd + offset, &info);
    d.channels = info.nChannels;
    const int16_t* pcm = reinterpret_cast<const int16_t*>(info.dataStart);
    d.samples.assign(pcm, pcm + size_t(info.frames) * size_t(info.nChannels));
    DisposeHandle(snd);
    return d;
}

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(std::filesystem::path(GeneratedDataFolder()) / "System");
    }
};

// Zero crossings a second over part [from, to) of a mono sound.
double CrossingRate(const std::vector<int16_t>& s, double from, double to) {
    const size_t a = size_t(from * double(s.size())), b = size_t(to * double(s.size()));
    int crossings = 0;
    for (size_t i = a + 1; i < b; i++) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * datagen::kSoundRate / double(b - a);
}

// Share of the energy in the first `seconds`.
double EarlyEnergy(const std::vector<int16_t>& s, double seconds) {
    double early = 0, all = 0;
    for (size_t i = 0; i < s.size(); i++) {
        const double e = double(s[i]) * s[i];
        all += e;
        if (double(i) < seconds * datagen::kSoundRate) early += e;
    }
    return early / all;
}

// The strongest normalised autocorrelation of a mono sound at a lag between
// the two frequencies: near 1 for a steady pitch, near 0 for noise.
double Periodicity(const std::vector<int16_t>& s, double lowHz, double highHz) {
    double best = 0;
    for (size_t lag = size_t(datagen::kSoundRate / highHz); lag <= size_t(datagen::kSoundRate / lowHz); lag++) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i + lag < s.size(); i++) {
            xy += double(s[i]) * s[i + lag];
            xx += double(s[i]) * s[i];
            yy += double(s[i + lag]) * s[i + lag];
        }
        best = std::max(best, xy / std::sqrt(xx * yy + 1.0));
    }
    return best;
}

}  // namespace

TEST(MaceWriter, JumpDecodesCloseToItsSourceFarBetterThanRandomPackets) {
    const std::vector<int16_t> jump = datagen::SynthesiseEffect(kJump);
    const std::vector<uint8_t> packets = fw::EncodeMACE3(jump, 1);
    ASSERT_EQ(packets.size(), (jump.size() + 5) / 6 * 2);
    const double encoded = Snr(jump, DecodeMace(packets, 1));

    std::vector<uint8_t> random(packets.size());
    uint32_t state = 12345;
    for (uint8_t& b : random) b = uint8_t((state = state * 1664525u + 1013904223u) >> 24);
    const double noise = Snr(jump, DecodeMace(random, 1));
    EXPECT_GE(encoded, 18.0);
    EXPECT_GE(encoded - noise, 12.0) << "encoded " << encoded << " dB, random " << noise << " dB";
}

TEST(MaceWriter, StereoKeepsEachChannelInItsPlaceAndPadsTheLastGroup) {
    const std::vector<int16_t> left = datagen::SynthesiseEffect(kJump), right = datagen::SynthesiseEffect(kFlyWalkBuzz);
    const size_t frames = std::min(left.size(), right.size()) - 4;  // not a whole group
    std::vector<int16_t> both(frames * 2);
    for (size_t i = 0; i < frames; i++) {
        both[2 * i] = left[i];
        both[2 * i + 1] = right[i];
    }
    const std::vector<uint8_t> packets = fw::EncodeMACE3(both, 2);
    ASSERT_EQ(packets.size(), (frames + 5) / 6 * 4);
    const std::vector<int16_t> decoded = DecodeMace(packets, 2);
    EXPECT_GE(Snr(both, decoded, 2, 0), 10.0);
    EXPECT_GE(Snr(both, decoded, 2, 1), 10.0);
    std::vector<int16_t> swapped(decoded.size());
    for (size_t i = 0; i + 1 < decoded.size(); i += 2) {
        swapped[i] = decoded[i + 1];
        swapped[i + 1] = decoded[i];
    }
    EXPECT_LT(Snr(both, swapped, 2, 0), 1.0);
}

TEST_F(GeneratedSounds, EveryMaceEffectDecodesThroughTheGameCloseToItsSource) {
    int checked = 0;
    for (int i = 0; i < int(datagen::SoundTable().size()); i++) {
        if (datagen::EncodingForEffect(i) != datagen::SoundEncoding::AifcMace3) continue;
        SCOPED_TRACE(datagen::SoundTable()[size_t(i)].name);
        const std::vector<int16_t> source = datagen::SynthesiseEffect(i);
        const Decoded d = LoadGenerated(i);
        ASSERT_EQ(d.channels, 1);
        ASSERT_EQ(d.samples.size(), (source.size() + 5) / 6 * 6);
        EXPECT_GE(Snr(source, d.samples), 8.0);
        checked++;
    }
    EXPECT_GE(checked, 20);
}

TEST_F(GeneratedSounds, EffectsAreShapedForWhatTheyAre) {
    // The jump rises in pitch.
    const std::vector<int16_t> jump = LoadGenerated(kJump).samples;
    EXPECT_GT(CrossingRate(jump, 0.6, 0.9), 2.0 * CrossingRate(jump, 0.05, 0.3));
    // The landing is a low knock, over quickly.
    const std::vector<int16_t> land = LoadGenerated(kSkipLand).samples;
    EXPECT_LT(CrossingRate(land, 0.3, 1.0), 400.0);
    EXPECT_GT(EarlyEnergy(land, 0.08), 0.6);
    // The splash is noise, the fly a steady buzz at its wing pitch.
    const std::vector<int16_t> splash = LoadGenerated(kSplash).samples, buzz = LoadGenerated(kFlyWalkBuzz).samples;
    EXPECT_GT(CrossingRate(splash, 0.0, 0.5), 1500.0);
    EXPECT_LT(Periodicity(splash, 100, 400), 0.5);
    EXPECT_GT(Periodicity(buzz, 150, 250), 0.8);
    // The smack is a hard hit with little after it.
    EXPECT_GT(EarlyEnergy(LoadGenerated(kSmack).samples, 0.06), 0.7);
}

TEST_F(GeneratedSounds, SongsAreLongDistinctSeamlessLoops) {
    std::vector<std::vector<int16_t>> openings;
    for (int song = 0; song < 14; song++) {
        SCOPED_TRACE(datagen::SoundTable()[size_t(song)].name);
        const Decoded d = LoadGenerated(song);
        ASSERT_EQ(d.channels, 2);
        const size_t frames = d.samples.size() / 2;
        EXPECT_GE(double(frames), 30.0 * datagen::kSoundRate);
        double energy = 0;
        std::vector<int> steps;
        for (size_t i = 0; i < d.samples.size(); i++) {
            energy += double(d.samples[i]) * d.samples[i];
            if (i >= 2 && i % 2 == 0) steps.push_back(std::abs(d.samples[i] - d.samples[i - 2]));
        }
        EXPECT_GT(std::sqrt(energy / double(d.samples.size())), 1000.0) << "silent";
        // The jump from the last frame back to the first is like any other step.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(d.samples[0] - d.samples[d.samples.size() - 2]), steps[steps.size() * 99 / 100]);
        openings.emplace_back(d.samples.begin(), d.samples.begin() + size_t(10 * datagen::kSoundRate) * 2);
    }
    for (size_t a = 0; a < openings.size(); a++)
        for (size_t b = a + 1; b < openings.size(); b++) EXPECT_LT(Snr(openings[a], openings[b]), 1.0) << a << " and " << b;
}
