/*
 * Connects the shared mixer to an SDL audio device and tracks who drives it. InitSDL opens a
 * device, gives the mixer its real rate and unpauses it, after which SDL's audio thread calls
 * AudioCallback. StartMixingByHand pauses that flow so MixByHand can advance the voices on the
 * caller's thread. ShutdownSDL ends either mode.
 */
#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "toolbox/mixer/softmix.h"

namespace softmix {

namespace {

SDL_AudioDeviceID gAudioDevice = 0;
bool gAudioSubsystemStarted = false;
bool gMixedByHand = false;

SDL_AudioDeviceID OpenDevice(SDL_AudioSpec* obtained) {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = AudioCallback;
    wanted.userdata = &gMixer;
    // Only the frequency may differ from the request; SDL converts the rest, so the callback still
    // gets 16-bit stereo. A result of 0 means failure.
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

// Where the host has no usable sound (no server, no card), the game still
// runs: it mixes into SDL's dummy driver instead.
SDL_AudioDeviceID OpenOnDummyDriver(const std::string& why, SDL_AudioSpec* obtained) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "No audio device (%s); continuing without sound.", why.c_str());
    // SDL counts subsystem inits, so without this quit the next init would keep the driver already
    // chosen.
    if (gAudioSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gAudioSubsystemStarted = false;
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) throw std::runtime_error("couldn't init SDL audio subsystem");
    gAudioSubsystemStarted = true;
    SDL_AudioDeviceID device = OpenDevice(obtained);
    if (device == 0) throw std::runtime_error(SDL_GetError());
    return device;
}

}  // namespace

void InitSDL() {
    if (gAudioSubsystemStarted) throw std::runtime_error("SDL audio subsystem already inited");

    SDL_AudioSpec obtained{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gAudioDevice = OpenOnDummyDriver(SDL_GetError(), &obtained);
    } else {
        gAudioSubsystemStarted = true;
        gAudioDevice = OpenDevice(&obtained);
        if (gAudioDevice == 0) gAudioDevice = OpenOnDummyDriver(SDL_GetError(), &obtained);
    }

    // The device opens paused, so the rate is in place before the first callback.
    gMixer.SetSampleRate(obtained.freq);
    gMixer.SetMasterGain(0.5);
    SDL_PauseAudioDevice(gAudioDevice, 0);
}

void ShutdownSDL() {
    gMixedByHand = false;
    if (gAudioDevice != 0) {
        SDL_CloseAudioDevice(gAudioDevice);
        gAudioDevice = 0;
    }
    if (gAudioSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gAudioSubsystemStarted = false;
    }
}

bool IsDeviceOpen() {
    return gAudioDevice != 0;
}

void StartMixingByHand() {
    if (gAudioDevice == 0) throw std::runtime_error("no audio device to mix for");
    // Process uses mix_ outside the lock, so the audio thread has to stop before another thread
    // mixes.
    SDL_PauseAudioDevice(gAudioDevice, 1);
    gMixedByHand = true;
}

bool IsMixedByHand() {
    return gMixedByHand;
}

void MixByHand(int frames) {
    if (!gMixedByHand || frames <= 0) return;
    // The sound is thrown away; voices still advance, and completion callbacks run on the calling
    // thread.
    std::vector<int16_t> out(size_t(frames) * 2);
    gMixer.Process(out.data(), int(out.size()));
}

void AudioCallback(void* userdata, uint8_t* stream, int len) {
    // len is in bytes: 1024 stereo frames arrive as 4096, hence 2048 samples.
    static_cast<Mixer*>(userdata)->Process(reinterpret_cast<int16_t*>(stream), len / 2);
}

}  // namespace softmix
