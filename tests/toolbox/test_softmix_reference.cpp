// A fixed mix of every sample format and step kind, compared by hash with the
// output the mixer gave when the hash was recorded: any change to the mixing
// arithmetic, however small, shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "toolbox/mixer/softmix.h"

namespace {

// The rows of kVoices fill these fields by position, so a field added or moved here means changing
// every row. A frame holds one sample per channel.
struct Voice {
    int rate, bits, channels;
    bool bigEndian;
    int frames;
    double gain, pan, pitch;
    bool loop, interpolate;
    int loopStart;
};

// Noise over a sine, so every bit of the sample arithmetic matters.
std::vector<uint8_t> Signal(const Voice& v, uint32_t seed) {
    const int bytesPerSample = v.bits / 8;
    std::vector<uint8_t> bytes(size_t(v.frames) * size_t(v.channels * bytesPerSample));
    size_t at = 0;
    for (int i = 0; i < v.frames * v.channels; i++) {
        // Unsigned arithmetic wraps in a defined way, so a seed gives the same noise on every
        // platform.
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 13 bits, 0 to 8191, so the noise runs from -4096 to 4095. With the
        // sine's 20000 the sum stays within -24096 to 24095, and the clamp below does not change
        // it.
        const int32_t s = int32_t(20000 * std::sin(double(i) * 0.037)) + int32_t(seed >> 19) - 4096;
        const uint16_t u = uint16_t(int16_t(std::clamp(s, -32768, 32767)));
        if (bytesPerSample == 1) {
            // Eight-bit samples are the signed high byte of the 16-bit value: -256 is 0xFF00 and
            // is stored as 0xFF, which is -1.
            bytes[at++] = uint8_t(u >> 8);
        } else if (v.bigEndian) {
            bytes[at++] = uint8_t(u >> 8);
            bytes[at++] = uint8_t(u);
        } else {
            bytes[at++] = uint8_t(u);
            bytes[at++] = uint8_t(u >> 8);
        }
    }
    return bytes;
}

// Takes the running hash and returns it updated, so hashing the pieces in order equals hashing the
// whole output at once.
uint64_t Fnv1a(const std::vector<int16_t>& samples, uint64_t h) {
    for (int16_t s : samples) {
        const uint16_t u = uint16_t(s);
        // Splitting by shifts puts the low byte first whatever the host's byte order, which keeps
        // the recorded hashes portable.
        for (uint8_t b : {uint8_t(u), uint8_t(u >> 8)}) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Mixes the voices at the device rate in uneven piece sizes and returns the
// hash of the whole output.
uint64_t MixHash(const std::vector<Voice>& voices, int deviceRate, double master, int frames) {
    // A local mixer keeps the global one and any audio device out of the result.
    softmix::Mixer mixer;
    mixer.SetSampleRate(deviceRate);
    mixer.SetMasterGain(master);
    // Holds the sample bytes until the mix is over. When the outer vector grows, the inner vectors
    // are moved but their buffers stay where they are.
    std::vector<std::vector<uint8_t>> data;
    std::vector<std::unique_ptr<softmix::WavStream>> streams;
    uint32_t seed = 7;
    for (const Voice& v : voices) {
        // The first voice gets seed 108, the next 209, and so on. A voice mixed alone gets 108
        // too, so its noise differs from the noise it has in the full mix unless it comes first
        // there.
        data.push_back(Signal(v, seed += 101));
        auto s = std::make_unique<softmix::WavStream>(&mixer);
        s->Init(v.rate, v.bits, v.channels, v.bigEndian, data.back());
        s->SetGain(v.gain);
        s->SetPan(v.pan);
        s->SetPitch(v.pitch);
        s->SetLoop(v.loop);
        s->SetLoopStart(v.loopStart);
        s->SetInterpolation(v.interpolate);
        s->Play();
        streams.push_back(std::move(s));
    }
    std::vector<int16_t> out;
    // Sizes in samples, two per frame: one round is 1, 512, 17, 1024, 300, 5 and 2048 frames, 3907
    // in all. Voices must carry their position across these uneven borders.
    const int pieces[] = {2, 1024, 34, 2048, 600, 10, 4096};
    uint64_t h = 14695981039346656037ull;
    for (int done = 0, p = 0; done < frames; p++) {
        // Cuts the last piece to fit. For 44100 frames, eleven rounds make 42977, pieces of 1, 512
        // and 17 follow, and the 1024 piece shrinks to 593.
        const int n = std::min(pieces[p % 7] / 2, frames - done);
        // Clears the buffer so that nothing from the previous piece can reach the hash.
        out.assign(size_t(n) * 2, 0);
        mixer.Process(out.data(), int(out.size()));
        h = Fnv1a(out, h);
        done += n;
    }
    for (auto& s : streams) s->RemoveFromMixer();
    return h;
}

// rate, bits, channels, big-endian, frames, gain, pan, pitch, loop, interpolate, loop start
const std::vector<Voice> kVoices = {
    {44100, 16, 1, false, 30000, 1.0, 0.0, 1.0, true, false, 0},
    {44100, 16, 2, false, 7000, 0.7, -0.4, 1.0, true, false, 1234},
    {44100, 16, 1, true, 9000, 1.3, 0.6, 1.0, false, false, 0},
    {44100, 8, 1, false, 11025, 0.5, 0.2, 1.0, true, false, 500},
    {44100, 8, 2, false, 5000, 2.0, -1.0, 1.0, true, false, 0},
    {22050, 16, 1, false, 20000, 0.8, 0.1, 1.0, true, true, 3000},
    {22050, 16, 2, true, 15000, 0.9, 0.3, 1.0, true, false, 0},
    {11025, 8, 1, false, 4000, 1.1, -0.2, 1.0, true, true, 0},
    {44100, 16, 1, false, 12000, 0.6, 0.0, 0.73, true, true, 100},
    {44100, 16, 2, false, 6000, 0.4, 0.5, 1.91, true, false, 0},
    {8000, 16, 1, false, 3000, -0.9, 0.0, 1.0, true, true, 0},
    {44100, 16, 1, false, 700, 1.0, 0.0, 1.0, false, false, 0},
    {48000, 16, 1, false, 20000, 16.0, 0.0, 1.0, true, false, 0},
    {44100, 16, 2, true, 20000, -16.0, -0.7, 1.0, true, false, 0},
};

// The 132300 frames run well past the end of the voices that do not loop, so the mix after they
// stop is hashed as well.
TEST(MixerReference, FixedMixMatchesTheRecordedOutput) {
    struct Case {
        int deviceRate;
        double master;
        uint64_t hash;
    } cases[] = {
        {44100, 0.25, 0xc3a0462c848cd345ull},
        {48000, 1.0, 0x58d3a50ea16c1d49ull},
        {44100, 0.03, 0x67f382f90284d9a2ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceRate);
        EXPECT_EQ(MixHash(kVoices, c.deviceRate, c.master, 3 * 44100), c.hash);
    }
}

// Each voice alone, so a change is traced to its format and step kind.
TEST(MixerReference, EachVoiceAloneMatchesTheRecordedOutput) {
    // Paired with kVoices by index, so a row inserted or moved there needs the same change here.
    const uint64_t hashes[] = {
        0x3a5bfa68a6070f31ull, 0xc58cb623f8d59df4ull, 0xa44adfa6a9ad39feull, 0xd68eff6bdca63ebdull,
        0x608d45480988bf44ull, 0x6eb6bb0d780324d7ull, 0x2a9c8429ba183251ull, 0x3e3baf1ccea690efull,
        0x98932e7fa8ea712dull, 0x04757c937b514399ull, 0xd17873e3ac23fd2dull, 0xdf226f85a858a419ull,
        0x61f7db97ff7c9789ull, 0xcc2bef51c42a82cfull,
    };
    ASSERT_EQ(std::size(hashes), kVoices.size());
    for (size_t i = 0; i < kVoices.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MixHash({kVoices[i]}, 44100, 0.5, 44100), hashes[i]);
    }
}

}  // namespace
