/*
 * Plays sampled sounds by turning Sound Manager calls into settings on one mixer voice per
 * channel. A caller's SndChannel record points to a ChannelImpl, and these are linked in a global
 * list that creation and disposal keep in step with the records' own nextChan links. Sound reaches
 * a voice through LoadSound, either from a header in memory or from a file, and the channel's
 * pitch, volume and interpolation are then applied again. InitMidiFrequencyTable has to run before
 * any pitch is set, because pitch is a ratio of two table entries.
 */
#include "toolbox/sound/sound_manager.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "toolbox/errors.h"
#include "toolbox/memory.h"
#include "toolbox/mixer/softmix.h"
#include "toolbox/sound/channel.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"

namespace Kestrix::Sound {

// Head of a doubly linked list, newest channel first.
ChannelImpl* gChannelList = nullptr;

namespace {

int gChannelCount = 0;
// All zero until InitMidiFrequencyTable fills it; a pitch computed earlier would divide zero by
// zero.
double gMidiFrequencies[128];

// Upper limit for the gain: an ampCmd of 640 reaches it (640 / 256 = 2.5), and louder values are
// cut down to it.
constexpr double kMaxVolume = 2.5;

// Also gives null for a caller-owned record whose channel was disposed, since DestroyChannel
// clears impl. Calls on such a record then fail cleanly.
ChannelImpl* ImplOf(SndChannel* chan) {
    return chan ? chan->impl : nullptr;
}

// Loads a described sound into the channel's voice without starting it.
void LoadSound(ChannelImpl& ch, const SoundInfo& info, bool copy) {
    ch.voice.Clear();
    const int32_t rate = int32_t(info.sampleRate);
    const auto* stored = reinterpret_cast<const uint8_t*>(info.dataStart);
    if (info.isCompressed) {
        // Decoded samples go into the voice's own buffer whatever copy says. They are 16-bit in
        // host order, hence the false for big-endian in Init.
        auto codec = GetCodec(info.compressionType);
        std::span<uint8_t> pcm = ch.voice.GetBuffer(info.decompressedLength);
        codec->Decode(info.nChannels, {stored, size_t(info.compressedLength)},
                      {reinterpret_cast<int16_t*>(pcm.data()), pcm.size() / 2});
        ch.voice.Init(rate, 16, info.nChannels, false, pcm);
    } else if (copy) {
        std::span<uint8_t> own = ch.voice.GetBuffer(info.compressedLength);
        if (!own.empty()) std::memcpy(own.data(), stored, own.size());
        ch.voice.Init(rate, info.bitDepth, info.nChannels, info.bigEndian != 0, own);
    } else {
        // The voice gets the caller's bytes themselves, so these must stay in place while the
        // sound is in use.
        ch.voice.Init(rate, info.bitDepth, info.nChannels, info.bigEndian != 0,
                      {stored, size_t(info.compressedLength)});
    }
    ch.baseNote = info.baseNote;

    // Loop only over a real span inside the data.
    const uint32_t span = uint32_t(info.loopEnd) - uint32_t(info.loopStart);
    // The unsigned difference avoids signed overflow on wild loop points. A loop from 0 to 1 has
    // span 1 and is ignored; 0 to 1000 is accepted if the voice has at least 1000 frames.
    if (span >= 2 && info.loopStart >= 0 && info.loopStart < info.loopEnd &&
        info.loopEnd <= ch.voice.GetLengthFrames()) {
        ch.voice.SetLoop(true);
        ch.voice.SetLoopStart(info.loopStart);
    }
    // kApplyLoop is left out on purpose: it would overwrite the loop just taken from the header
    // with the channel's own loop flag.
    ch.ApplyParamsToSource(ChannelImpl::kApplyPitch | ChannelImpl::kApplyVolume | ChannelImpl::kApplyInterpolation);
}

// Unlinks the channel from both chains, the ChannelImpl list and the records' nextChan, before
// anything is freed.
void DestroyChannel(ChannelImpl* ch) {
    if (ch->prev) {
        ch->prev->next = ch->next;
        ch->prev->channel->nextChan = ch->next ? ch->next->channel : nullptr;
    } else {
        gChannelList = ch->next;
    }
    if (ch->next) ch->next->prev = ch->prev;
    gChannelCount--;

    SndChannel* record = ch->channel;
    record->nextChan = nullptr;
    // A record supplied by the caller outlives the channel; the null impl marks it as dead.
    record->impl = nullptr;
    if (ch->ownsRecord) delete record;
    ch->voice.RemoveFromMixer();
    delete ch;
}

}  // namespace

ChannelImpl::ChannelImpl(SndChannel* channel, bool ownsRecord) : channel(channel), ownsRecord(ownsRecord) {}

ChannelImpl::~ChannelImpl() = default;

void ChannelImpl::ApplyParamsToSource(int bits) {
    if (bits & kApplyPitch) {
        // Pitch is relative to the note the sample was recorded at. Playing note 72 with base note
        // 60 gives about 2, and a multiplier of 0.5 brings that back to 1.
        voice.SetPitch(GetMidiNoteFrequency(playbackNote) * pitchMultiplier / GetMidiNoteFrequency(baseNote));
    }
    if (bits & kApplyVolume) {
        // The limit is written back, so the channel remembers the clamped volume.
        volume = std::min(volume, kMaxVolume);
        voice.SetPan(pan);
        voice.SetGain(volume);
    }
    if (bits & kApplyInterpolation) voice.SetInterpolation(interpolate);
    if (bits & kApplyLoop) voice.SetLoop(loop);
}

void ChannelImpl::DoImmediate(const SndCommand& cmd) {
    // Drops the top bit: 0x8051 is handled as 81, bufferCmd.
    switch (cmd.cmd & 0x7FFF) {
        case quietCmd:
            voice.Stop();
            break;
        case reInitCmd:
            // Interpolation is on unless the initNoInterp bit is set, the same rule as in
            // SndNewChannel.
            interpolate = (cmd.param2 & 0xFF & initNoInterp) == 0;
            ApplyParamsToSource(kApplyInterpolation);
            break;
        case freqCmd:
            playbackNote = uint8_t(cmd.param2 & 0xFF);
            ApplyParamsToSource(kApplyPitch);
            break;
        case ampCmd:
            volume = cmd.param1 / 256.0;
            ApplyParamsToSource(kApplyVolume);
            break;
        case volumeCmd: {
            const uint32_t left = uint32_t(cmd.param2) & 0xFFFF;
            const uint32_t right = (uint32_t(cmd.param2) >> 16) & 0xFFFF;
            // Pan runs from -1 (left) to 1 (right), and silence on both sides is centred to avoid
            // 0 / 0. For param2 = 0x01000080, left is 128 and right 256, so pan is about 0.33 and
            // volume 1.0.
            pan = left + right == 0 ? 0 : double(right) / double(left + right) * 2 - 1;
            volume = std::max(left, right) / 256.0;
            ApplyParamsToSource(kApplyVolume);
            break;
        }
        case soundCmd:
        case bufferCmd:
            // param2 carries an address without a size, and uncompressed samples are used where
            // they lie.
            InstallSoundInChannel(channel, reinterpret_cast<const char*>(cmd.param2), false);
            break;
        case rateCmd:
        case rateMultiplierCmd:
            // 16.16 fixed point, taken from the low 32 bits: 0x00018000 gives 1.5.
            pitchMultiplier = int32_t(uint32_t(cmd.param2)) / 65536.0;
            ApplyParamsToSource(kApplyPitch);
            break;
        case setLoopCmd:
            loop = cmd.param1 != 0;
            ApplyParamsToSource(kApplyLoop);
            break;
        case pausePlaybackCmd:
            if (voice.GetState() == softmix::kPlaying) voice.Pause();
            break;
        case resumePlaybackCmd:
            // Only a paused voice resumes; a stopped one is not restarted.
            if (voice.GetState() == softmix::kPaused) voice.Play();
            break;
        default:  // flushCmd included: there is no queue
            break;
    }
}

void Init() {
    softmix::InitSDL();
}

// DestroyChannel moves the list head on each time, which ends the loop.
void Shutdown() {
    while (gChannelList) DestroyChannel(gChannelList);
    softmix::ShutdownSDL();
}

void InstallSoundInChannel(SndChannel* chan, const char* header, bool copy) {
    ChannelImpl* ch = ImplOf(chan);
    if (!ch || !header) return;
    SoundInfo info;
    GetSoundInfo(header, &info);
    LoadSound(*ch, info, copy);
    ch->voice.Play();
}

void InitMidiFrequencyTable() {
    // Equal temperament around note 69 = 440 Hz; note 60 comes out near 261.63.
    for (int n = 0; n < 128; n++) gMidiFrequencies[n] = double(float(440.0 * std::pow(2.0, (n - 69) / 12.0)));
}

double GetMidiNoteFrequency(int note) {
    if (note < 0 || note > 127) return 440;
    return gMidiFrequencies[note];
}

int GetChannelCount() {
    return gChannelCount;
}

}  // namespace Kestrix::Sound

using Kestrix::Sound::ChannelImpl;

OSErr SndNewChannel(SndChannel** chan, int16_t synth, int32_t init, SndCallBackProcPtr userRoutine) {
    if (synth != sampledSynth || !chan) return unimpErr;
    // A null *chan asks for a record to be allocated, and ownsRecord makes disposal free it.
    // Otherwise the caller's record is filled in and stays the caller's.
    const bool ownsRecord = *chan == nullptr;
    if (ownsRecord) *chan = new SndChannel{};
    SndChannel* record = *chan;
    record->callBack = userRoutine;
    record->userInfo = nullptr;

    auto* ch = new ChannelImpl(record, ownsRecord);
    record->impl = ch;
    ch->next = Kestrix::Sound::gChannelList;
    if (ch->next) ch->next->prev = ch;
    record->nextChan = ch->next ? ch->next->channel : nullptr;
    Kestrix::Sound::gChannelList = ch;
    Kestrix::Sound::gChannelCount++;

    ch->interpolate = (init & initNoInterp) == 0;
    ch->ApplyParamsToSource(ChannelImpl::kApplyInterpolation);
    return noErr;
}

OSErr SndDisposeChannel(SndChannel* chan, Boolean) {
    // Disposing a null or already disposed caller-owned record is a harmless no-op that still
    // returns noErr.
    if (ChannelImpl* ch = Kestrix::Sound::ImplOf(chan)) Kestrix::Sound::DestroyChannel(ch);
    return noErr;
}

OSErr SndDoImmediate(SndChannel* chan, const SndCommand* cmd) {
    ChannelImpl* ch = Kestrix::Sound::ImplOf(chan);
    if (!ch || !cmd) return badChannel;
    ch->DoImmediate(*cmd);
    return noErr;
}

OSErr SndDoCommand(SndChannel*, const SndCommand*, Boolean) {
    return noErr;
}

OSErr SndChannelStatus(SndChannel* chan, int16_t length, SCStatus* status) {
    if (length < int16_t(sizeof(SCStatus)) || !status) return paramErr;
    ChannelImpl* ch = Kestrix::Sound::ImplOf(chan);
    if (!ch) return badChannel;
    std::memset(status, 0, sizeof(SCStatus));
    const int32_t state = ch->voice.GetState();
    status->scChannelBusy = state != softmix::kStopped;
    // A paused channel reports busy as well, since only kStopped counts as idle.
    status->scChannelPaused = state == softmix::kPaused;
    return noErr;
}

OSErr SndPauseFilePlay(SndChannel* chan) {
    ChannelImpl* ch = Kestrix::Sound::ImplOf(chan);
    if (!ch) return badChannel;
    ch->voice.TogglePause();
    return noErr;
}

OSErr SndStopFilePlay(SndChannel* chan, Boolean) {
    ChannelImpl* ch = Kestrix::Sound::ImplOf(chan);
    if (!ch) return badChannel;
    ch->voice.Stop();
    return noErr;
}

OSErr SndStartFilePlay(SndChannel* chan, int16_t fRefNum, int16_t resNum, int32_t, void*, void* theSelection,
                       FilePlayCompletionProcPtr theCompletion, Boolean async) {
    if (resNum != 0) return unimpErr;
    ChannelImpl* ch = Kestrix::Sound::ImplOf(chan);
    if (!ch) return async ? badChannel : unimpErr;
    if (theSelection) return unimpErr;

    Handle sound = Kestrix::Sound::LoadSoundFileAsSndHandle(fRefNum);
    if (!sound) return badFileFormat;
    try {
        Kestrix::Sound::SoundInfo info;
        Kestrix::Sound::GetSoundInfoFromSndResource(sound, &info);
        // The voice needs its own copy because the handle is disposed before playback starts. The
        // catch disposes it too when loading throws.
        Kestrix::Sound::LoadSound(*ch, info, true);
    } catch (...) {
        DisposeHandle(sound);
        throw;
    }
    DisposeHandle(sound);

    if (theCompletion) ch->voice.SetOnComplete([chan, theCompletion] { theCompletion(chan); });
    ch->voice.Play();
    if (async) return noErr;
    // Without a device nothing would ever move the voice on.
    while (ch->voice.GetState() != softmix::kStopped && softmix::IsDeviceOpen()) {
        // When mixing is done by hand, this loop itself has to advance the voice; otherwise it
        // just polls every 100 ms.
        if (softmix::IsMixedByHand())
            softmix::MixByHand(4410);
        else
            SDL_Delay(100);
    }
    ch->voice.Clear();
    return noErr;
}

uint32_t SndSoundManagerVersion() {
    return 0x03098000;
}

OSErr GetDefaultOutputVolume(uint32_t* level) {
    // Both halves carry the same level, capped to fit 16 bits: a gain of 1.0 gives 0x01000100.
    const uint32_t v = uint32_t(std::min(softmix::GetMasterGain() * 256, 65535.0));
    if (level) *level = (v << 16) | v;
    return noErr;
}

OSErr SetDefaultOutputVolume(uint32_t level) {
    softmix::SetMasterGain((level & 0xFFFF) / 256.0);
    return noErr;
}
