// Sound effects and songs: the 160-entry sound table in 12 banks, 40 Sound
// Manager channels shared round-robin, 3D placement relative to a listener
// that follows the camera, one song at a time, and rumble for effects.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/render/listener.h"
#include "toolbox/types.h"

struct SndChannel;

// The values index gSoundBankNames, so the two must keep the same order. NUM_SOUND_BANKS has to
// stay last to remain the count.
enum SoundBank {
    // Songs are loaded one at a time by PlaySong rather than as a bank; StopSong disposes of this
    // bank as a whole.
    SOUND_BANK_MUSIC = 0,
    SOUND_BANK_MAIN,
    SOUND_BANK_TITLE,
    SOUND_BANK_BONUS,
    SOUND_BANK_GARDEN,
    SOUND_BANK_FIDO,
    SOUND_BANK_PLUMBING,
    SOUND_BANK_PLAYROOM,
    SOUND_BANK_CLOSET,
    SOUND_BANK_GARBAGE,
    SOUND_BANK_BALSA,
    SOUND_BANK_PARK,
    NUM_SOUND_BANKS
};

// Songs are 0-13, effects the rest.
enum SoundEffect {
    // The values are row numbers in gEffectsTable and gEffectRumble and, for songs, in
    // gSongVolumes. A new or moved entry needs the same change in those tables, or sounds after it
    // play the wrong file.
    SONG_TITLE = 0,
    SONG_THEME = 1,
    SONG_GARDEN = 2,
    SONG_POOL = 3,
    SONG_FIDO = 4,
    SONG_PLUMBING = 5,
    SONG_PLAYROOM = 6,
    SONG_CLOSET = 7,
    SONG_GARBAGE = 8,
    SONG_BALSA = 9,
    SONG_PARK = 10,
    SONG_BONUS = 11,
    SONG_WIN = 12,
    SONG_LOSE = 13,
    // The first value that is not a song; PlaySong asserts on anything from here up.
    EFFECT_CHANGESELECT = 14,
    EFFECT_JUMP = 15,
    EFFECT_SKIPGLIDE = 16,
    EFFECT_SKIPKICK = 17,
    EFFECT_ACORNKICKED = 18,
    EFFECT_SKIPLAND = 19,
    EFFECT_FLYGOTKICKED = 20,
    EFFECT_GETPOW = 21,
    EFFECT_BUTTERFLYBOOM = 22,
    EFFECT_FLYWALKBUZZ = 23,
    EFFECT_SMACK = 24,
    EFFECT_SPLASH = 25,
    EFFECT_BUDDYLAUNCH = 26,
    EFFECT_BUDDYBUZZ = 27,
    EFFECT_CHIPCHECKPOINT1 = 28,
    EFFECT_DOORCREAK = 29,
    EFFECT_THROWBOTTLECAP = 30,
    EFFECT_BOTTLECAPBOUNCE = 31,
    EFFECT_MOUSETRAP = 32,
    EFFECT_BUDDYBOOM = 33,
    EFFECT_CHIPMAP1 = 34,
    EFFECT_SHIELD = 35,
    EFFECT_FIRECRACKER = 36,
    EFFECT_BUMBLERUMBLE = 37,
    EFFECT_CHIPCHECKPOINT2 = 38,
    EFFECT_CHIPMAP2 = 39,
    EFFECT_GRENADEBOOM = 40,
    EFFECT_PLANECRASH = 41,
    EFFECT_DRAGONFLYBUZZ = 42,
    EFFECT_BOTTLECRACK = 43,
    EFFECT_BOTTLESHATTER = 44,
    EFFECT_PULLTRAP = 45,
    EFFECT_SNAPTRAP = 46,
    EFFECT_POPACORN = 47,
    EFFECT_FOOTSTEP = 48,
    EFFECT_GRENADETHROW = 49,
    EFFECT_GNOMESTEP = 50,
    EFFECT_SPRINKLER = 51,
    EFFECT_GNOMEGOTKICKED = 52,
    EFFECT_SQUISHBERRY = 53,
    EFFECT_CHIPSTUCKMOUSE = 54,
    EFFECT_EVILPLANTSHOOT = 55,
    EFFECT_SAMFREEMICE1 = 56,
    EFFECT_SAMFREEMICE2 = 57,
    EFFECT_SAMFINDSHELL1 = 58,
    EFFECT_SAMFINDSHELL2 = 59,
    EFFECT_SAMSCARECROW1 = 60,
    EFFECT_SAMSCARECROW2 = 61,
    EFFECT_SAMSCARECROW3 = 62,
    EFFECT_SAMBERRIES1 = 63,
    EFFECT_SAMBERRIES2 = 64,
    EFFECT_SAMBERRIES3 = 65,
    EFFECT_SAMFREEMICE3 = 66,
    EFFECT_SAMPOOLKEY = 67,
    EFFECT_SAMFIDO = 68,
    EFFECT_SAMGOTFLEAS = 69,
    EFFECT_SAMGOTTICKS = 70,
    EFFECT_SAMHAPPYDOG = 71,
    EFFECT_SAMREMEMBER = 72,
    EFFECT_TICKSUCK = 73,
    EFFECT_TICKSPIT = 74,
    EFFECT_TICKSTEP = 75,
    EFFECT_TICKDIE = 76,
    EFFECT_BONEHIT = 77,
    EFFECT_SAMSEWERINTRO = 78,
    EFFECT_HITSLUDGE = 79,
    EFFECT_HITNAIL = 80,
    EFFECT_GUTTERWATER = 81,
    EFFECT_METALSCRAPE = 82,
    EFFECT_HITPINECONE = 83,
    EFFECT_HITLEAF = 84,
    EFFECT_LASERBOOM = 85,
    EFFECT_SAMMARBLE1 = 86,
    EFFECT_SAMMARBLE2 = 87,
    EFFECT_SAMMARBLE3 = 88,
    EFFECT_BOWLINGHIT = 89,
    EFFECT_KICKMARBLE = 90,
    EFFECT_TOBBLEMOTOR = 91,
    EFFECT_CHIPDORACE = 92,
    EFFECT_CHIPLOSTRACE = 93,
    EFFECT_CHIPWINNING = 94,
    EFFECT_CHIPYOUWON = 95,
    EFFECT_CHIPSAMWINNING = 96,
    EFFECT_SAMPUZZLE1 = 97,
    EFFECT_SAMPUZZLE2 = 98,
    EFFECT_TOBBLESHOOT = 99,
    EFFECT_SLOTCAR = 100,
    EFFECT_TOBBLEFALL = 101,
    EFFECT_CHIPREADY = 102,
    EFFECT_CHIPSET = 103,
    EFFECT_CHIPGO = 104,
    EFFECT_PROPELLER = 105,
    EFFECT_ANTHILLBOOM = 106,
    EFFECT_BOMBBOOM = 107,
    EFFECT_PLANEHIT = 108,
    // Shares its file name with EFFECT_FROGJUMP_PARK. They are separate sounds, as each is loaded
    // from its own bank's folder.
    EFFECT_FROGJUMP_BALSA = 109,
    EFFECT_DIVEBOMB = 110,
    EFFECT_BOMBFALL = 111,
    EFFECT_BALSASHOOT = 112,
    EFFECT_DRAGONFLYHIT = 113,
    EFFECT_SAMANTHILLS1 = 114,
    // 3 comes before 2 here and in gEffectsTable alike. Sorting one without the other would swap
    // the two sounds.
    EFFECT_SAMANTHILLS3 = 115,
    EFFECT_SAMANTHILLS2 = 116,
    EFFECT_SERVO1 = 117,
    EFFECT_SERVO2 = 118,
    EFFECT_MINEBOOM = 119,
    EFFECT_CHIPCLICK = 120,
    EFFECT_SILICONDOOROPEN = 121,
    EFFECT_SAMREDCLOVERS1 = 122,
    EFFECT_SAMREDCLOVERS2 = 123,
    EFFECT_VACUUM = 124,
    EFFECT_VACUUMCRUNCH = 125,
    EFFECT_MOTHFLAP = 126,
    EFFECT_SAMMOTHS = 127,
    EFFECT_SAMCOMPUTER = 128,
    EFFECT_CANOPEN = 129,
    EFFECT_SODASPRAY = 130,
    EFFECT_SAMFLOOD1 = 131,
    EFFECT_SAMFLOOD2 = 132,
    EFFECT_SAMGLIDER = 133,
    EFFECT_SAMSODA = 134,
    EFFECT_PROPELLER2 = 135,
    EFFECT_FROGJUMP_PARK = 136,
    EFFECT_TONGUEHIT = 137,
    EFFECT_TONGUESWOOSH = 138,
    EFFECT_SAMFISH1 = 139,
    EFFECT_SAMFISH3 = 140,
    EFFECT_SAMFOOD1 = 141,
    EFFECT_SAMFOOD3 = 142,
    EFFECT_ANTBITE = 143,
    EFFECT_FISHFLOP = 144,
    EFFECT_SAMHIVE4 = 145,
    EFFECT_SAMFISH2 = 146,
    EFFECT_SAMFOOD2 = 147,
    EFFECT_SAMHIVE1 = 148,
    EFFECT_SAMHIVE2 = 149,
    EFFECT_SAMHIVE3 = 150,
    EFFECT_SAMBOTTLEKEY = 151,
    // The title and bonus sounds come last although their banks come early in SoundBank; a sound's
    // bank is decided by its table row, not by its number.
    EFFECT_LOGOBOUNCE = 152,
    EFFECT_FLYSWATTER = 153,
    EFFECT_LOGOVANISH = 154,
    EFFECT_FLYBUZZ = 155,
    EFFECT_SMACKDOWN = 156,
    EFFECT_STOMP = 157,
    EFFECT_CLOVERBONUS = 158,
    EFFECT_MOUSEBONUS = 159,
    NUM_EFFECTS
};

// Equal to the first effect number, and the size of gSongVolumes.
constexpr int NUM_SONGS = 14;
// An upper limit only; gNumSndChannels tells how many were really opened.
constexpr int MAX_CHANNELS = 40;
constexpr int32_t NORMAL_CHANNEL_RATE = 0x10000;  // 16.16 playback rate
// Every effect volume is scaled by this when it is sent to a channel.
constexpr float EFFECTS_VOLUME = 0.8f;

// bankName is compared as text with gSoundBankNames, so it must match exactly. fileName has no
// extension; LoadSoundEffect adds it.
struct EffectDef {
    const char* bankName;
    const char* fileName;
    int32_t refDistance;  // full volume within it
};

// ms alone decides whether there is a rumble: with 0, the strengths are not looked at.
struct EffectRumble {
    float lowFrequency;
    float highFrequency;
    uint16_t ms;  // 0 = no rumble
};

// Holds what was last started on a channel. A sound that ends by itself leaves its effectNum in
// place, so whether it still plays must be asked of the channel.
struct ChannelInfo {
    int16_t effectNum;  // -1 when stopped
    float volumeAdjust;
    // Both sides are kept as requested, before EFFECTS_VOLUME.
    float leftVolume;
    float rightVolume;
};

extern const EffectDef gEffectsTable[NUM_EFFECTS];
extern const EffectRumble gEffectRumble[NUM_EFFECTS];
extern const float gSongVolumes[NUM_SONGS];
extern const char* const gSoundBankNames[NUM_SOUND_BANKS];

extern Handle gSndHandles[NUM_EFFECTS];
extern int32_t gSndOffsets[NUM_EFFECTS];
extern int gNumSndChannels;
extern int16_t gLastEffectChannel;
extern int16_t gMusicChannel;
extern int32_t gCurrentSong;
extern ChannelInfo gChannelInfo[MAX_CHANNELS];

// The Sound Manager channel behind a channel number.
SndChannel* SoundChannelAt(int channel);

void InitSoundManager();
void ShutdownSoundManager();

void LoadSoundBank(int bankNum);
void DisposeSoundBank(int bankNum);
// Asserts when the sound is already loaded or its file cannot be opened.
void LoadSoundEffect(int effectNum);
void DisposeSoundEffect(int effectNum);

// Each returns the channel it plays on, or -1 when it was not played.
int16_t PlayEffect(int effectNum);
// 256 is the plain volume for a side; larger values are louder.
int16_t PlayEffect_Parms(int effectNum, float leftVolume, float rightVolume, int32_t rate);
int16_t PlayEffect3D(int effectNum, const Point3D* where);
// volumeAdjust multiplies the distance volume and is remembered for later refreshes. A sound too
// far away gives -1, just as a lack of idle channels does.
int16_t PlayEffect_Parms3D(int effectNum, const Point3D* where, int32_t rate, float volumeAdjust);

// For looping 3D effects, once a frame: true when the channel has ended and
// the caller should start the sound again if it still wants it.
bool Refresh3DEffectChannel(int effectNum, int16_t* channel, const Point3D* where);

// Sets the caller's number to -1 when it named an open channel.
void StopEffectChannel(int16_t* channel);
bool StopEffectChannelIfEffect(int16_t* channel, int effectNum);
void StopAllEffectChannels();
// The rate is 16.16 fixed point: 0x8000 plays at half speed.
void SetChannelRate(int channel, int32_t rate);
void SetChannelVolume(int channel, float leftVolume, float rightVolume);

// Asking for the current song returns at once and leaves its looping as it was. Otherwise the old
// song is stopped and the new one loaded and started; if no channel is idle, it is unloaded again
// and no song is current.
void PlaySong(int song, bool loop);
// Also silences all effects when a song was current, since disposing of the music bank stops the
// effect channels. Starting another song has the same result.
void StopSong();
// SndPauseFilePlay toggles, so the channel's real pause state is read first and the call made only
// when it disagrees with the setting. Nothing changes while the game is paused.
void ApplyMusicSetting();
// Includes the music channel. It sends an explicit pause or resume rather than a toggle, so
// repeating a call does not reverse it.
void PauseAllSoundChannels(bool pause);

void Calc3DEffectVolumes(int effectNum, const Point3D* where, float volumeAdjust, float* leftVolume,
                         float* rightVolume);

// Separate from playing: the play functions do not start a rumble themselves.
void PlayEffectRumble(int effectNum);
