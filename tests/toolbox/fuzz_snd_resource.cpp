// Hostile 'snd ' handles: finding the header, describing it, decoding it
// ahead of time and mixing the result must be refused or succeed, never read
// outside the handle.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/fuzz_refusal.h"
#include "toolbox/memory.h"
#include "toolbox/mixer/softmix.h"
#include "toolbox/sound/sound_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Handle h = NewHandle(int32_t(size));
    if (size) std::memcpy(*h, data, size);
    RunUnlessRefused([&] {
        long offset = 0;
        if (GetSoundHeaderOffset(h, &offset) == noErr) {
            Kestrix::Sound::SoundInfo info;
            Kestrix::Sound::GetSoundInfoFromSndResource(h, &info);
            Kestrix::Sound::DecompressSoundResource(&h, &offset);
            GetSoundInfo(*h + offset, &info);

            softmix::Mixer mixer;
            softmix::WavStream voice(&mixer);
            voice.Init(int32_t(info.sampleRate), info.bitDepth, info.nChannels, false,
                       {reinterpret_cast<const uint8_t*>(info.dataStart), size_t(info.compressedLength)});
            voice.SetLoop(info.loopEnd > info.loopStart);
            voice.SetLoopStart(info.loopStart);
            voice.Play();
            int16_t out[1024];
            mixer.Process(out, 1024);
            voice.RemoveFromMixer();
        }
    });
    DisposeHandle(h);
    return 0;
}
