// One sound channel: its parameters and the mixer voice they are pushed to.
#pragma once
#include <cstdint>

#include "toolbox/mixer/softmix.h"
#include "toolbox/sound/sound_manager.h"

namespace Kestrix::Sound {

class ChannelImpl {
public:
    // Each value is a separate bit, so several can be passed to ApplyParamsToSource in one mask:
    // volume with loop is 1 | 4 = 5.
    enum ParamBits { kApplyVolume = 1, kApplyPitch = 2, kApplyLoop = 4, kApplyInterpolation = 8 };

    ChannelImpl(SndChannel* channel, bool ownsRecord);
    ~ChannelImpl();
    // A copy would duplicate the list links and the ownsRecord flag, leaving two objects claiming
    // the same place and the same record.
    ChannelImpl(const ChannelImpl&) = delete;
    ChannelImpl& operator=(const ChannelImpl&) = delete;

    void ApplyParamsToSource(int bits);
    void DoImmediate(const SndCommand& cmd);

    ChannelImpl* prev = nullptr;
    ChannelImpl* next = nullptr;
    SndChannel* channel;
    bool ownsRecord;
    softmix::WavStream voice;
    double pan = 0;
    double volume = 1;
    uint8_t baseNote = 60;
    uint8_t playbackNote = 60;
    double pitchMultiplier = 1;
    bool loop = false;
    bool interpolate = false;
};

extern ChannelImpl* gChannelList;

}  // namespace Kestrix::Sound
