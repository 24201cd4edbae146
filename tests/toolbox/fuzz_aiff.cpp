// Hostile AIFF/AIFC files: reading, loading, decoding ahead and mixing the
// result must be refused or succeed, never touch memory outside what they
// were given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "support/fuzz_refusal.h"
#include "toolbox/memory.h"
#include "toolbox/mixer/softmix.h"
#include "toolbox/sound/sound_data.h"

namespace {

// Plays a decoded sound handle for a few pieces on a private mixer.
void MixSome(Handle h, long offset, uint8_t pitchByte) {
    Kestrix::Sound::SoundInfo info;
    GetSoundInfo(*h + offset, &info);
    softmix::Mixer mixer;
    softmix::WavStream voice(&mixer);
    voice.Init(int32_t(info.sampleRate), info.bitDepth, info.nChannels, info.bigEndian != 0,
               {reinterpret_cast<const uint8_t*>(info.dataStart), size_t(info.compressedLength)});
    voice.SetLoop(true);
    voice.SetLoopStart(info.loopStart);
    voice.SetInterpolation(pitchByte & 1);
    voice.SetPitch(pitchByte / 16.0);
    voice.Play();
    int16_t out[2048];
    mixer.Process(out, 2048);
    voice.RemoveFromMixer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool read = RunUnlessRefused([&] {
        Kestrix::Sound::SoundInfo info;
        Kestrix::Sound::ReadAIFF(std::span<const uint8_t>(data, size), &info);
    });
    if (!read) return 0;

    std::stringstream stream(std::string(reinterpret_cast<const char*>(data), size), std::ios::in | std::ios::binary);
    Handle h = nullptr;
    RunUnlessRefused([&] {
        h = Kestrix::Sound::LoadAIFF(stream);
        long offset = 0;
        Kestrix::Sound::DecompressSoundResource(&h, &offset);
        MixSome(h, offset, size ? data[size - 1] : 0);
    });
    DisposeHandle(h);
    return 0;
}
