/*
 * Opens a set of sound channels, loads effects bank by bank and plays them at volumes worked out
 * from the listener's place. InitSoundManager has to run first, and an effect must be loaded
 * before it is played. Play calls meet in PlayEffect_Parms, which takes an idle channel, starts
 * the sound and notes it in gChannelInfo. Refresh and stop calls use that note to tell whether a
 * channel number kept by a caller still belongs to its effect. Banks are changed only after the
 * effect channels are silenced, as those play straight from the loaded data.
 */
#include "framework/objects/sound_effects.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/core/data_file.h"
#include "toolbox/sound/sound_data.h"
#include "toolbox/toolbox.h"
#include "framework/core/data_file.h"

// A sound is loaded when its handle is set; gSndOffsets then gives the place of the sound header
// within that handle's data.
Handle gSndHandles[NUM_EFFECTS];
int32_t gSndOffsets[NUM_EFFECTS];
int gNumSndChannels = 0;
int16_t gLastEffectChannel = -1;
// Marks the channel that StopAllEffectChannels must spare; -1 when no channel belongs to a song.
int16_t gMusicChannel = -1;
int32_t gCurrentSong = -1;
ChannelInfo gChannelInfo[MAX_CHANNELS];

namespace {

SndChannel* gSndChannels[MAX_CHANNELS];

// The helpers below index gSndChannels unchecked, so public functions filter channel numbers from
// callers through this first.
bool IsChannel(int channel) {
    return channel >= 0 && channel < gNumSndChannels;
}

// Sends the command past the channel's queue, so a flush or quiet does not wait behind queued
// commands.
OSErr SendCommand(int channel, uint16_t cmd, int16_t param1, intptr_t param2) {
    SndCommand command = {};
    command.cmd = cmd;
    command.param1 = param1;
    command.param2 = param2;
    return SndDoImmediate(gSndChannels[channel], &command);
}

// A channel whose status cannot be read counts as busy, which keeps it from being picked for a new
// effect.
bool IsChannelBusy(int channel) {
    SCStatus status = {};
    OSErr err = SndChannelStatus(gSndChannels[channel], sizeof(status), &status);
    return err != noErr || status.scChannelBusy;
}

// One side's volume for the channel, scaled by the effects volume and kept
// inside its 16 bits.
uint32_t ChannelSideVolume(float volume) {
    float v = volume * EFFECTS_VOLUME;
    // Written as a negated test so that NaN also ends up as 0. A side volume of 256 becomes 204
    // after scaling.
    if (!(v > 0)) return 0;
    if (v > 65535) return 65535;
    return uint32_t(v);
}

// Packs right into the high 16 bits and left into the low ones: 256 on both sides gives
// 0x00CC00CC. The clamp above keeps left from spilling into right.
OSErr SendVolume(int channel, float left, float right) {
    intptr_t param2 = intptr_t((ChannelSideVolume(right) << 16) | ChannelSideVolume(left));
    return SendCommand(channel, volumeCmd, 0, param2);
}

void CheckEffectNum(int effectNum) {
    GAME_ASSERT(effectNum >= 0);
    GAME_ASSERT(effectNum < NUM_EFFECTS);
}

void CheckBankNum(int bankNum) {
    GAME_ASSERT(bankNum >= 0);
    GAME_ASSERT(bankNum < NUM_SOUND_BANKS);
    const char* bankName = gSoundBankNames[bankNum];
    GAME_ASSERT(bankName);
}

}  // namespace

SndChannel* SoundChannelAt(int channel) {
    GAME_ASSERT(IsChannel(channel));
    return gSndChannels[channel];
}

// Clears all state before opening channels. The loop stops at the first channel that cannot be
// opened, so gNumSndChannels, not MAX_CHANNELS, is the limit to use everywhere else.
void InitSoundManager() {
    gMusicChannel = -1;
    gCurrentSong = -1;
    gLastEffectChannel = -1;
    gNumSndChannels = 0;
    std::memset(gSndHandles, 0, sizeof(gSndHandles));
    std::memset(gSndOffsets, 0, sizeof(gSndOffsets));
    std::memset(gSndChannels, 0, sizeof(gSndChannels));

    while (gNumSndChannels < MAX_CHANNELS) {
        SndChannel* channel = nullptr;
        if (SndNewChannel(&channel, sampledSynth, initStereo, nullptr) != noErr) break;
        gSndChannels[gNumSndChannels] = channel;
        // No effect, neutral volumeAdjust and silent sides.
        gChannelInfo[gNumSndChannels] = {-1, 1, 0, 0};
        gNumSndChannels++;
    }

    StopAllEffectChannels();
    LoadSoundBank(SOUND_BANK_MAIN);
}

// The song is stopped while its channel still exists, and sound data is freed only after the
// channels that play from it are gone.
void ShutdownSoundManager() {
    StopAllEffectChannels();
    StopSong();
    for (int i = 0; i < gNumSndChannels; i++) {
        SndDisposeChannel(gSndChannels[i], true);
        gSndChannels[i] = nullptr;
    }
    gNumSndChannels = 0;
    gLastEffectChannel = -1;
    for (int i = 0; i < NUM_EFFECTS; i++) DisposeSoundEffect(i);
}

// Loads each table row whose bank name matches. LoadSoundEffect asserts that a sound is not loaded
// yet, so a bank must be disposed of before it is loaded again.
void LoadSoundBank(int bankNum) {
    StopAllEffectChannels();
    CheckBankNum(bankNum);
    for (int i = 0; i < NUM_EFFECTS; i++) {
        if (std::strcmp(gEffectsTable[i].bankName, gSoundBankNames[bankNum]) == 0) LoadSoundEffect(i);
    }
}

void DisposeSoundBank(int bankNum) {
    CheckBankNum(bankNum);
    // Channels play directly from the handles freed below, so they have to be silent first.
    StopAllEffectChannels();
    for (int i = 0; i < NUM_EFFECTS; i++) {
        if (std::strcmp(gEffectsTable[i].bankName, gSoundBankNames[bankNum]) == 0) DisposeSoundEffect(i);
    }
}

void LoadSoundEffect(int effectNum) {
    CheckEffectNum(effectNum);
    int i = effectNum;
    // Loading over an existing handle would lose the only reference to it.
    GAME_ASSERT(!gSndHandles[i]);
    GAME_ASSERT(!gSndOffsets[i]);

    char path[64];
    // Builds a colon-separated partial path, such as ":Audio:Main:Jump.aiff".
    std::snprintf(path, sizeof(path), ":Audio:%s:%s.aiff", gEffectsTable[i].bankName, gEffectsTable[i].fileName);
    DataFileScope scope(path);
    FSSpec spec;
    OSErr iErr = FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec);
    GAME_ASSERT_MESSAGE(iErr == noErr, path);

    int16_t refNum;
    iErr = FSpOpenDF(&spec, fsRdPerm, &refNum);
    GAME_ASSERT(!iErr);

    gSndHandles[i] = Kestrix::Sound::LoadSoundFileAsSndHandle(refNum);
    GAME_ASSERT(gSndHandles[i]);

    long offset = 0;
    iErr = GetSoundHeaderOffset(gSndHandles[i], &offset);
    GAME_ASSERT(!iErr);
    // Takes both handle and offset by address, so the offset is stored only after this call.
    Kestrix::Sound::DecompressSoundResource(&gSndHandles[i], &offset);
    gSndOffsets[i] = int32_t(offset);
    FSClose(refNum);
}

// Does nothing harmful for a sound that is not loaded, which lets the shutdown and bank loops call
// it freely. It does not stop channels; that is up to the caller.
void DisposeSoundEffect(int effectNum) {
    CheckEffectNum(effectNum);
    if (gSndHandles[effectNum]) DisposeHandle(gSndHandles[effectNum]);
    gSndHandles[effectNum] = nullptr;
    gSndOffsets[effectNum] = 0;
}

int16_t PlayEffect(int effectNum) {
    return PlayEffect_Parms(effectNum, 256, 256, NORMAL_CHANNEL_RATE);
}

// Volumes are on a scale where 256 is the plain level, before EFFECTS_VOLUME. Returns -1 when
// every channel is busy; a playing sound is never cut to make room.
int16_t PlayEffect_Parms(int effectNum, float leftVolume, float rightVolume, int32_t rate) {
    CheckEffectNum(effectNum);
    GAME_ASSERT_MESSAGE(gSndHandles[effectNum], "Sound effect not loaded");

    // Round-robin from the channel used last, so a burst of effects does not
    // keep cutting the same one.
    int channel = gLastEffectChannel;
    bool found = false;
    // With 40 channels and 5 used last, the search goes 6 to 39, then 0 to 5, so the last one used
    // is tried last.
    for (int tries = 0; tries < gNumSndChannels; tries++) {
        channel++;
        if (channel >= gNumSndChannels) channel = 0;
        if (!IsChannelBusy(channel)) {
            found = true;
            break;
        }
    }
    if (!found) return -1;
    gLastEffectChannel = int16_t(channel);

    // An idle music channel belongs to a song that has ended: once an effect
    // takes it, it is no longer the song's.
    if (channel == gMusicChannel) gMusicChannel = -1;

    // Pending commands are dropped and the channel is silenced before the volume is set, so the
    // new sound starts at its own level.
    if (SendCommand(channel, flushCmd, 0, 0) != noErr) return -1;
    if (SendCommand(channel, quietCmd, 0, 0) != noErr) return -1;
    OSErr volumeErr = SendVolume(channel, leftVolume, rightVolume);
    // Points into the handle's memory, which therefore has to stay loaded for as long as the sound
    // plays.
    const char* header = *gSndHandles[effectNum] + gSndOffsets[effectNum];
    SendCommand(channel, bufferCmd, 0, reinterpret_cast<intptr_t>(header));
    if (volumeErr != noErr) return -1;
    SendCommand(channel, rateMultiplierCmd, 0, rate);

    // Claims the channel for this effect; a caller still holding the number from an earlier effect
    // will now fail the effectNum comparison.
    gChannelInfo[channel].effectNum = int16_t(effectNum);
    gChannelInfo[channel].volumeAdjust = 1;
    gChannelInfo[channel].leftVolume = leftVolume;
    gChannelInfo[channel].rightVolume = rightVolume;
    return int16_t(channel);
}

// Turns a world position into left and right volumes for the current listener. Both come back as 0
// when the sound is too faint, which callers take as a sign not to play it.
void Calc3DEffectVolumes(int effectNum, const Point3D* where, float volumeAdjust, float* leftVolume,
                         float* rightVolume) {
    CheckEffectNum(effectNum);
    float dx = where->x - gListenerCoord.x;
    float dy = where->y - gListenerCoord.y;
    float dz = where->z - gListenerCoord.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz) - float(gEffectsTable[effectNum].refDistance);

    // Distance counts from refDistance, and the gain stays at 1 for another 250 units. At 500
    // units beyond, it is 1 / (500 * 0.004) = 0.5, so the volume is 128 with volumeAdjust 1.
    float gain = distance <= 0.0001f ? 1.0f : std::fmin(1.0f, 1.0f / (distance * 0.004f));
    int volume = int(gain * 256.0f * volumeAdjust);
    if (volume < 6) {
        *leftVolume = *rightVolume = 0;
        return;
    }

    // Pan by how far the sound lies to the side of the view direction.
    float dirX = dx, dirZ = dz;
    float dirLength = std::sqrt(dirX * dirX + dirZ * dirZ);
    if (std::fabs(dirX) < 0.0001f && std::fabs(dirZ) < 0.0001f) {
        dirX = dirZ = 0;
    } else {
        dirX /= dirLength;
        dirZ /= dirLength;
    }
    float lookX = gListenerLook.x, lookZ = gListenerLook.z;
    float lookLength = std::sqrt(lookX * lookX + lookZ * lookZ);
    if (std::fabs(lookX) < 0.0001f && std::fabs(lookZ) < 0.0001f) {
        lookX = lookZ = 0;
    } else {
        lookX /= lookLength;
        lookZ /= lookLength;
    }

    // dot is near 1 or -1 for sounds ahead or behind, giving side 0 and equal volumes; a sound
    // straight to one side gives side 1. The clamps absorb rounding.
    float dot = std::fmax(-1.0f, std::fmin(1.0f, dirX * lookX + dirZ * lookZ));
    float side = std::fmax(0.0f, std::fmin(1.0f, 1.0f - std::fabs(dot)));
    // The sign picks the louder side: looking along -z with the sound towards +x gives -1, so the
    // right side is louder.
    float cross = lookZ * dirX - dirZ * lookX;

    // Volume moves from one side to the other, so the sum stays about 2v: v = 128 with side 0.5
    // gives 192 and 64.
    float v = float(volume);
    if (cross > 0) {
        *leftVolume = float(int(v * (1 + side)));
        *rightVolume = float(int(v * (1 - side)));
    } else {
        *leftVolume = float(int(v * (1 - side)));
        *rightVolume = float(int(v * (1 + side)));
    }
}

int16_t PlayEffect3D(int effectNum, const Point3D* where) {
    return PlayEffect_Parms3D(effectNum, where, NORMAL_CHANNEL_RATE, 1.0f);
}

int16_t PlayEffect_Parms3D(int effectNum, const Point3D* where, int32_t rate, float volumeAdjust) {
    CheckEffectNum(effectNum);
    float left, right;
    Calc3DEffectVolumes(effectNum, where, volumeAdjust, &left, &right);
    // An inaudible sound does not use up a channel.
    if (left == 0 && right == 0) return -1;
    int16_t channel = PlayEffect_Parms(effectNum, left, right, rate);
    // PlayEffect_Parms has set this to 1; the real value is needed by Refresh3DEffectChannel to
    // recompute volumes later.
    if (channel >= 0) gChannelInfo[channel].volumeAdjust = volumeAdjust;
    return channel;
}

bool Refresh3DEffectChannel(int effectNum, int16_t* channel, const Point3D* where) {
    int c = *channel;
    if (c == -1) return true;
    // The channel now carries something else, so the caller's number is dropped without stopping
    // it.
    if (!IsChannel(c) || gChannelInfo[c].effectNum != effectNum) {
        *channel = -1;
        return true;
    }
    if (!IsChannelBusy(c)) {
        StopEffectChannel(channel);
        return true;
    }
    // Without a position the sound goes on at its present volumes.
    if (!where) return false;

    float left, right;
    Calc3DEffectVolumes(effectNum, where, gChannelInfo[c].volumeAdjust, &left, &right);
    // Out of earshot the channel is given up, yet this call returns false. The next call sees -1
    // and returns true, so the caller can try to start the sound again.
    if (left == 0 && right == 0) {
        StopEffectChannel(channel);
    } else {
        SendVolume(c, left, right);
        gChannelInfo[c].leftVolume = left;
        gChannelInfo[c].rightVolume = right;
    }
    return false;
}

// Takes the number by address to reset it to -1, so the caller cannot later act on a channel that
// another effect has taken. A number out of range is left as it is.
void StopEffectChannel(int16_t* channel) {
    int c = *channel;
    if (!IsChannel(c)) return;
    SendCommand(c, flushCmd, 0, 0);
    SendCommand(c, quietCmd, 0, 0);
    gChannelInfo[c].effectNum = -1;
    *channel = -1;
}

// The form to use when the channel may have been taken over: another effect on it is left playing.
bool StopEffectChannelIfEffect(int16_t* channel, int effectNum) {
    if (!IsChannel(*channel) || gChannelInfo[*channel].effectNum != effectNum) return false;
    StopEffectChannel(channel);
    return true;
}

// Callers keep their old channel numbers, but effectNum -1 makes the ownership checks reject them
// afterwards.
void StopAllEffectChannels() {
    for (int i = 0; i < gNumSndChannels; i++) {
        if (i == gMusicChannel) continue;
        SendCommand(i, flushCmd, 0, 0);
        SendCommand(i, quietCmd, 0, 0);
        gChannelInfo[i].effectNum = -1;
    }
}

void SetChannelRate(int channel, int32_t rate) {
    if (!IsChannel(channel)) return;
    SendCommand(channel, rateMultiplierCmd, 0, rate);
}

// The volumes are noted before EFFECTS_VOLUME is applied, in the same scale as PlayEffect_Parms
// uses.
void SetChannelVolume(int channel, float leftVolume, float rightVolume) {
    if (!IsChannel(channel)) return;
    SendVolume(channel, leftVolume, rightVolume);
    gChannelInfo[channel].leftVolume = leftVolume;
    gChannelInfo[channel].rightVolume = rightVolume;
}

// Unlike the play functions, this ignores a bad effect number instead of asserting.
void PlayEffectRumble(int effectNum) {
    if (effectNum < 0 || effectNum >= NUM_EFFECTS) return;
    const EffectRumble& rumble = gEffectRumble[effectNum];
    if (rumble.ms != 0) RumbleController(rumble.lowFrequency, rumble.highFrequency, rumble.ms);
}
