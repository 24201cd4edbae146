#include <cmath>

#include "engine/render/ogl.h"
#include "framework/core/alerts.h"
#include "framework/objects/input.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "toolbox/toolbox.h"

void PlaySong(int song, bool loop) {
    if (song == gCurrentSong) return;
    GAME_ASSERT(song >= 0);
    GAME_ASSERT(song < NUM_SONGS);
    StopSong();
    LoadSoundEffect(song);

    float volume = float(int(gSongVolumes[song] * 256.0f));
    int16_t channel = PlayEffect_Parms(song, volume, volume, NORMAL_CHANNEL_RATE);
    if (channel < 0) {
        // Nothing is playing it, so it is not the current song either; the
        // next request starts it afresh.
        DisposeSoundEffect(song);
        return;
    }
    gCurrentSong = song;
    gMusicChannel = channel;

    SndCommand command = {};
    command.cmd = setLoopCmd;
    command.param1 = loop ? 1 : 0;
    OSErr iErr = SndDoImmediate(SoundChannelAt(channel), &command);
    GAME_ASSERT(!iErr);

    // With music off the song runs paused, so turning music on later
    // resumes it where it would be.
    if (!gPrefs.music) SndPauseFilePlay(SoundChannelAt(channel));
}

void StopSong() {
    if (gCurrentSong == -1) return;
    gCurrentSong = -1;
    StopEffectChannel(&gMusicChannel);
    gMusicChannel = -1;
    DisposeSoundBank(SOUND_BANK_MUSIC);
}

void ApplyMusicSetting() {
    if (gGamePaused || gMusicChannel < 0 || gMusicChannel >= gNumSndChannels) return;
    SCStatus status = {};
    if (SndChannelStatus(SoundChannelAt(gMusicChannel), sizeof(status), &status) != noErr) return;
    bool paused = status.scChannelPaused != 0;
    if (paused == (gPrefs.music != 0)) SndPauseFilePlay(SoundChannelAt(gMusicChannel));
}

void PauseAllSoundChannels(bool pause) {
    for (int i = 0; i < gNumSndChannels; i++) {
        SndCommand command = {};
        command.cmd = pause ? pausePlaybackCmd : resumePlaybackCmd;
        SndDoImmediate(SoundChannelAt(i), &command);
    }
}
