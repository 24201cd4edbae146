// The Sound Manager: sampled-sound channels driven by immediate commands.
// Each channel owns one voice of the software mixer; there is no command
// queue and every command takes effect at once.
#pragma once
#include <cstdint>

#include "toolbox/types.h"

namespace Kestrix::Sound {
class ChannelImpl;
}

struct SndChannel;
struct SndCommand;
typedef void (*SndCallBackProcPtr)(SndChannel* chan, SndCommand* cmd);
typedef void (*FilePlayCompletionProcPtr)(SndChannel* chan);

struct SndChannel {
    SndChannel* nextChan;
    SndCallBackProcPtr callBack;  // kept, never called
    void* userInfo;               // kept null
    Kestrix::Sound::ChannelImpl* impl;
};

struct SndCommand {
    uint16_t cmd;  // bit 15, the data-offset flag, is ignored
    int16_t param1;
    intptr_t param2;
};

struct SCStatus {
    uint32_t scStartTime;
    uint32_t scEndTime;
    uint32_t scCurrentTime;
    Boolean scChannelBusy;
    Boolean scChannelDisposed;
    Boolean scChannelPaused;
    Boolean scUnused;
    uint32_t scChannelAttributes;
    int32_t scCPULoad;
};

enum : int16_t { sampledSynth = 5 };
enum : int32_t { initNoInterp = 0x0004, initStereo = 0x00C0 };
enum : uint16_t {
    quietCmd = 3,
    flushCmd = 4,
    reInitCmd = 5,
    freqCmd = 42,
    ampCmd = 43,
    volumeCmd = 46,
    soundCmd = 80,
    bufferCmd = 81,
    rateCmd = 82,
    rateMultiplierCmd = 86,
    setLoopCmd = 0x7001,
    pausePlaybackCmd = 0x7002,
    resumePlaybackCmd = 0x7003,
};
constexpr OSErr badChannel = -205;
constexpr OSErr badFileFormat = -208;

OSErr SndNewChannel(SndChannel** chan, int16_t synth, int32_t init, SndCallBackProcPtr userRoutine);
OSErr SndDisposeChannel(SndChannel* chan, Boolean quietNow);
OSErr SndDoImmediate(SndChannel* chan, const SndCommand* cmd);
OSErr SndDoCommand(SndChannel* chan, const SndCommand* cmd, Boolean noWait);
OSErr SndChannelStatus(SndChannel* chan, int16_t length, SCStatus* status);
OSErr SndPauseFilePlay(SndChannel* chan);
OSErr SndStopFilePlay(SndChannel* chan, Boolean quietNow);
OSErr SndStartFilePlay(SndChannel* chan, int16_t fRefNum, int16_t resNum, int32_t bufferSize, void* theBuffer,
                       void* theSelection, FilePlayCompletionProcPtr theCompletion, Boolean async);
uint32_t SndSoundManagerVersion();
OSErr GetDefaultOutputVolume(uint32_t* level);
OSErr SetDefaultOutputVolume(uint32_t level);

namespace Kestrix::Sound {

// Opens the audio device and starts the mixer.
void Init();
// Destroys every channel, then closes the audio device.
void Shutdown();
// Loads the sound header at header into the channel's voice and starts it;
// with copy the voice keeps its own copy of the samples.
void InstallSoundInChannel(SndChannel* chan, const char* header, bool copy);
void InitMidiFrequencyTable();
// Hz of a MIDI note; 440 outside 0-127.
double GetMidiNoteFrequency(int note);
// Number of channels alive.
int GetChannelCount();

}  // namespace Kestrix::Sound
