// The sound-effect manager over the real Sound Manager: banks from a
// fixture data folder, round-robin channels, 3D volumes, songs and the
// music setting, pause and resume, rumble.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/input.h"
#include "framework/objects/input_internal.h"
#include "framework/objects.h"
#include "framework/core/prefs.h"
#include "framework/objects/sound_effects.h"
#include "framework/core/data_file.h"
#include "support/fatal_condition.h"
#include "support/temp_folder.h"
#include "support/virtual_controller.h"
#include "toolbox/sound/channel.h"
#include "toolbox/toolbox.h"
#include "writers/aiff.h"
#include "writers/bytes.h"

namespace {

// A sine tone of the given length as a 16-bit mono AIFF at 8 kHz.
std::vector<uint8_t> ToneAiff(double seconds) {
    // At 8000 frames a second the length sets the sample count: 0.05 s gives 400 samples and 20 s
    // gives 160000. The peak of 12000 stays well inside the int16_t range, so the cast cannot
    // overflow.
    fw::AiffSound sound;
    sound.rate = 8000;
    std::vector<int16_t> samples(size_t(seconds * 8000));
    for (size_t i = 0; i < samples.size(); i++) samples[i] = int16_t(12000 * std::sin(double(i) * 0.3));
    sound.frames = uint32_t(samples.size());
    // AIFF stores its PCM big-endian, so the host-order samples are converted before they are
    // written.
    sound.samples = fw::PcmBigEndian16(samples);
    return fw::WriteAiff(sound);
}

// A data folder with every effect of the given banks; effect `longEffect`
// lasts long enough to keep a channel busy through a test.
void WriteBanks(const std::filesystem::path& data, std::initializer_list<int> banks, double seconds = 0.05,
                int longEffect = EFFECT_CHANGESELECT) {
    for (int bank : banks) {
        for (int i = 0; i < NUM_EFFECTS; i++) {
            // The effects table decides which files a bank needs: each row names its bank, and
            // rows of other banks are skipped.
            if (std::strcmp(gEffectsTable[i].bankName, gSoundBankNames[bank]) != 0) continue;
            auto path = data / "Audio" / gSoundBankNames[bank] / (std::string(gEffectsTable[i].fileName) + ".aiff");
            // The long tone is written only when the bank that holds `longEffect` is among those
            // requested; the other files get `seconds`.
            std::vector<uint8_t> bytes = ToneAiff(i == longEffect ? 20.0 : seconds);
            // An ASSERT returns only from this helper. The calling test goes on, with the failure
            // already recorded.
            ASSERT_TRUE(fw::WriteFile(path.string(), std::string(bytes.begin(), bytes.end())));
        }
    }
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder, a
// freshly started manager and default preferences.
class SoundEffectsTest : public ::testing::Test {
protected:
    // The order matters: InitSoundManager loads the Main bank from disk, so the files must be
    // written and gDataFolderSpec set before it runs.
    void SetUp() override {
        Kestrix::Init();
        SetDefaultPrefs();
        data = folder.path() / "Data";
        WriteBanks(data, {SOUND_BANK_MAIN, SOUND_BANK_MUSIC});
        std::filesystem::create_directories(data / "Skeletons");
        // A Toolbox FSSpec is a parent directory plus a name. The spec of Data/Skeletons therefore
        // has Data as its parent, which is the folder that holds Audio.
        gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(data / "Skeletons");
        InitSoundManager();
    }
    // Shuts down in the reverse order of SetUp, because the manager's channels belong to the
    // toolbox layer below it.
    void TearDown() override {
        ShutdownSoundManager();
        Kestrix::Shutdown();
    }

    // Asks the Sound Manager itself instead of reading gChannelInfo, so a test notices when the
    // manager's own records and the real channel disagree.
    bool Busy(int channel) {
        SCStatus status = {};
        SndChannelStatus(SoundChannelAt(channel), sizeof(status), &status);
        return status.scChannelBusy;
    }
    // Paused and busy are separate flags: a sound that is paused half-way still reports busy.
    bool Paused(int channel) {
        SCStatus status = {};
        SndChannelStatus(SoundChannelAt(channel), sizeof(status), &status);
        return status.scChannelPaused;
    }

    TempFolder folder;
    std::filesystem::path data;
};

TEST_F(SoundEffectsTest, InitOpensFortyChannelsAndLoadsTheMainBank) {
    EXPECT_EQ(gNumSndChannels, MAX_CHANNELS);
    for (int i = 0; i < NUM_EFFECTS; i++) {
        // The expected state comes from the same table that the loader uses, so songs and the
        // other banks must still have null handles after start-up.
        bool main = std::strcmp(gEffectsTable[i].bankName, "Main") == 0;
        EXPECT_EQ(gSndHandles[i] != nullptr, main) << i;
        if (main) {
            EXPECT_EQ(gSndOffsets[i], 2) << i;
        }
    }
    // Channel 0 and table row 0 are usable numbers, so -1 is the mark for "none".
    EXPECT_EQ(gMusicChannel, -1);
    EXPECT_EQ(gCurrentSong, -1);
}

TEST_F(SoundEffectsTest, ChannelsAreTakenRoundRobinUntilAllAreBusy) {
    // The tone lasts 20 s, so no channel falls free during the test and the numbers run from 0 to
    // MAX_CHANNELS - 1.
    for (int i = 0; i < MAX_CHANNELS; i++) EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), i);
    EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), -1) << "all busy: nothing is cut off";
    for (int i = 0; i < MAX_CHANNELS; i++) EXPECT_TRUE(Busy(i)) << i;

    // StopEffectChannel takes a pointer because it also sets the caller's number to -1, so these
    // must be variables.
    int16_t seven = 7, twelve = 12;
    StopEffectChannel(&seven);
    StopEffectChannel(&twelve);
    EXPECT_EQ(seven, -1);
    EXPECT_FALSE(Busy(7));
    EXPECT_EQ(gChannelInfo[7].effectNum, -1);
    // The search starts after the last channel used (39), so it wraps to 7.
    EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), 7);
    // The search goes on from 8, finds 8 to 11 busy and takes 12.
    EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), 12);
    EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), -1);

    StopAllEffectChannels();
    // All channels are free now, yet the result is 13 and not 0: the last channel taken was 12,
    // and the failed search after it did not move the starting point.
    EXPECT_EQ(PlayEffect(EFFECT_JUMP), 13);
    EXPECT_EQ(gChannelInfo[13].effectNum, EFFECT_JUMP);
}

TEST_F(SoundEffectsTest, VolumesAndRatesReachTheChannel) {
    // Left in the low half, right in the high half, both scaled by 0.8.
    int16_t channel = PlayEffect_Parms(EFFECT_CHANGESELECT, 256, 0, 0x20000);
    // 256 x 0.8 = 204.8 is cut to 204, which gives the volume 204 / 256. With nothing on the right
    // the pan is -1. The rate is 16.16 fixed point, so 0x20000 means 2.0.
    ASSERT_GE(channel, 0);
    Kestrix::Sound::ChannelImpl* impl = SoundChannelAt(channel)->impl;
    EXPECT_DOUBLE_EQ(impl->pan, -1);
    EXPECT_NEAR(impl->volume, 204.0 / 256, 1e-9);
    EXPECT_DOUBLE_EQ(impl->pitchMultiplier, 2);
    // gChannelInfo keeps the volumes as the caller gave them, before the 0.8 scaling.
    EXPECT_FLOAT_EQ(gChannelInfo[channel].leftVolume, 256);
    EXPECT_FLOAT_EQ(gChannelInfo[channel].rightVolume, 0);

    // Scaled by 0.8 the sides become 80 and 240. The louder side sets the volume, 240 / 256, and
    // the right side's share of the sum sets the pan: 240 / 320 x 2 - 1 = 0.5.
    SetChannelVolume(channel, 100, 300);
    EXPECT_NEAR(impl->pan, 240.0 / 320 * 2 - 1, 1e-9);
    EXPECT_NEAR(impl->volume, 240.0 / 256, 1e-9);
    EXPECT_FLOAT_EQ(gChannelInfo[channel].rightVolume, 300);
    // 0x8000 is one half in 16.16 fixed point, so the sound plays at half speed.
    SetChannelRate(channel, 0x8000);
    EXPECT_DOUBLE_EQ(impl->pitchMultiplier, 0.5);
}

TEST_F(SoundEffectsTest, ChannelRoutinesIgnoreChannelsThatDoNotExist) {
    // Covers the usual "no channel" mark, another negative number, the first index past the end
    // and one far beyond it.
    for (int16_t bad : {int16_t(-1), int16_t(-7), int16_t(MAX_CHANNELS), int16_t(1000)}) {
        // Works on a copy because Refresh3DEffectChannel overwrites the number at the end of the
        // loop body.
        int16_t channel = bad;
        StopEffectChannel(&channel);
        // A number that is out of range is left as it was; only a real channel's number is
        // replaced by -1 on a stop.
        EXPECT_EQ(channel, bad);
        EXPECT_FALSE(StopEffectChannelIfEffect(&channel, EFFECT_JUMP));
        SetChannelRate(bad, 0x20000);
        SetChannelVolume(bad, 100, 100);
        Point3D where = {0, 0, 0};
        // True tells the caller to start the sound again, and the useless number is replaced by
        // -1.
        EXPECT_TRUE(Refresh3DEffectChannel(EFFECT_JUMP, &channel, &where));
        EXPECT_EQ(channel, -1);
    }
}

TEST_F(SoundEffectsTest, StopIfEffectOnlyStopsThatEffect) {
    int16_t channel = PlayEffect(EFFECT_CHANGESELECT);
    ASSERT_GE(channel, 0);
    // A mismatch leaves both the channel and the caller's number alone, so an object with an
    // outdated number cannot cut off a sound that belongs to something else.
    EXPECT_FALSE(StopEffectChannelIfEffect(&channel, EFFECT_JUMP));
    EXPECT_TRUE(Busy(channel));
    EXPECT_TRUE(StopEffectChannelIfEffect(&channel, EFFECT_CHANGESELECT));
    EXPECT_EQ(channel, -1);
}

// An object's looping sound ends with the object, also when it goes as a
// chained child; another object's sound plays on.
TEST_F(SoundEffectsTest, DeletingAnObjectStopsItsSound) {
    // The fixture starts only the sound side, so this test brings up the object manager itself and
    // disposes of it at the end.
    InitObjectManager();
    auto make = [](int16_t slot) {
        NewObjectDefinition def = {};
        def.genre = EVENT_GENRE;
        def.slot = slot;
        def.scale = 1;
        ObjNode* node = MakeNewObject(&def);
        // EffectChannel is the link between object and sound: DeleteObject finds the channel to
        // stop through it.
        node->EffectChannel = PlayEffect(EFFECT_CHANGESELECT);
        return node;
    };
    ObjNode* alone = make(100);
    ObjNode* parent = make(101);
    ObjNode* child = make(102);
    ObjNode* other = make(103);
    // The chain is linked in both directions. Deleting the parent reaches the child through
    // ChainChild.
    parent->ChainChild = child;
    child->ChainParent = parent;
    // The numbers are copied now because the nodes must not be read after they are deleted.
    const int16_t aloneChannel = alone->EffectChannel, childChannel = child->EffectChannel;
    const int16_t otherChannel = other->EffectChannel;
    ASSERT_GE(aloneChannel, 0);
    ASSERT_GE(childChannel, 0);
    ASSERT_GE(otherChannel, 0);
    EXPECT_TRUE(Busy(aloneChannel));
    EXPECT_TRUE(Busy(childChannel));

    DeleteObject(alone);
    // Only the parent is deleted by name; the child's channel has to stop as a result of that.
    DeleteObject(parent);
    for (int16_t channel : {aloneChannel, childChannel}) {
        SCOPED_TRACE(channel);
        EXPECT_FALSE(Busy(channel));
        EXPECT_EQ(gChannelInfo[channel].effectNum, -1);
    }
    EXPECT_TRUE(Busy(otherChannel));
    EXPECT_EQ(gChannelInfo[otherChannel].effectNum, EFFECT_CHANGESELECT);
    DisposeObjectManager();
}

// Refresh3DEffectChannel returns true when the caller should start the sound, and false while the
// channel still plays it or while it is out of earshot.
TEST_F(SoundEffectsTest, RefreshReportsAChannelTakenByAnotherSound) {
    gListenerCoord = {0, 0, 0};
    gListenerLook = {0, 0, 1};
    Point3D where = {0, 0, 100};
    int16_t channel = PlayEffect3D(EFFECT_CHANGESELECT, &where);
    ASSERT_GE(channel, 0);
    EXPECT_FALSE(Refresh3DEffectChannel(EFFECT_CHANGESELECT, &channel, &where));
    // A null position is accepted: the channel is still checked, and no restart is asked for.
    EXPECT_FALSE(Refresh3DEffectChannel(EFFECT_CHANGESELECT, &channel, nullptr));

    // Moving out of earshot stops it; the caller restarts it when audible.
    Point3D far = {0, 0, 1e6f};
    EXPECT_FALSE(Refresh3DEffectChannel(EFFECT_CHANGESELECT, &channel, &far));
    EXPECT_EQ(channel, -1);
    // With no channel and an audible position, the answer changes to "start it".
    EXPECT_TRUE(Refresh3DEffectChannel(EFFECT_CHANGESELECT, &channel, &where));

    channel = PlayEffect3D(EFFECT_CHANGESELECT, &where);
    // Keeps the number, since the refresh below sets `channel` to -1 while the real channel must
    // still be examined.
    int16_t mine = channel;
    StopAllEffectChannels();
    // The search begins after gLastEffectChannel, so setting it one below `mine` makes the jump
    // sound land on exactly that channel.
    gLastEffectChannel = int16_t(mine - 1);
    ASSERT_EQ(PlayEffect(EFFECT_JUMP), mine);
    // The number is still valid, but gChannelInfo now names EFFECT_JUMP there, so the old owner
    // loses its claim and must not stop the channel.
    EXPECT_TRUE(Refresh3DEffectChannel(EFFECT_CHANGESELECT, &channel, &where));
    EXPECT_EQ(channel, -1);
    EXPECT_TRUE(Busy(mine)) << "the other sound keeps playing";
}

TEST_F(SoundEffectsTest, SongsOneAtATimeWithTheMusicSetting) {
    gPrefs.music = 1;
    // The song file lasts only 50 ms; looping is what keeps its channel busy for the rest of the
    // test.
    PlaySong(SONG_TITLE, true);
    EXPECT_EQ(gCurrentSong, SONG_TITLE);
    ASSERT_GE(gMusicChannel, 0);
    // Kept separately because gMusicChannel changes as songs stop and start.
    int16_t musicChannel = gMusicChannel;
    EXPECT_TRUE(Busy(musicChannel));
    EXPECT_FALSE(Paused(musicChannel));
    // The song volume is cut to a whole number: 1.9 x 256 = 486.4 becomes 486.
    EXPECT_FLOAT_EQ(gChannelInfo[musicChannel].leftVolume, float(int(1.9f * 256)));

    PlaySong(SONG_TITLE, true);  // already playing: nothing happens
    EXPECT_EQ(gMusicChannel, musicChannel);

    // Effects never take or stop the music channel.
    for (int i = 0; i < MAX_CHANNELS - 1; i++) EXPECT_NE(PlayEffect(EFFECT_CHANGESELECT), musicChannel);
    EXPECT_EQ(PlayEffect(EFFECT_CHANGESELECT), -1);
    StopAllEffectChannels();
    EXPECT_TRUE(Busy(musicChannel));

    gPrefs.music = 0;
    // Turning music off pauses the channel and does not stop it, so the song can go on from where
    // it was.
    ApplyMusicSetting();
    EXPECT_TRUE(Paused(musicChannel));
    // Without this check, switching music on in a paused game would start the song during the
    // pause. Once the pause is over, a further ApplyMusicSetting call resumes it.
    gGamePaused = true;
    gPrefs.music = 1;
    ApplyMusicSetting();
    EXPECT_TRUE(Paused(musicChannel)) << "left alone while the game is paused";
    gGamePaused = false;
    ApplyMusicSetting();
    EXPECT_FALSE(Paused(musicChannel));

    // A new song stops the old one and frees its slot.
    PlaySong(SONG_THEME, false);
    EXPECT_EQ(gCurrentSong, SONG_THEME);
    // Songs share the handle table with the effects but are loaded one at a time, so the handle of
    // the old song is released.
    EXPECT_EQ(gSndHandles[SONG_TITLE], nullptr);
    ASSERT_NE(gSndHandles[SONG_THEME], nullptr);

    StopSong();
    EXPECT_EQ(gCurrentSong, -1);
    EXPECT_EQ(gMusicChannel, -1);
    EXPECT_EQ(gSndHandles[SONG_THEME], nullptr);
}

TEST_F(SoundEffectsTest, WithMusicOffANewSongPlaysPaused) {
    gPrefs.music = 0;
    PlaySong(SONG_GARDEN, true);
    // The song takes its channel and is started even with music off. Turning the setting on then
    // needs only a resume and no second PlaySong.
    ASSERT_GE(gMusicChannel, 0);
    EXPECT_TRUE(Busy(gMusicChannel));
    EXPECT_TRUE(Paused(gMusicChannel));
    gPrefs.music = 1;
    ApplyMusicSetting();
    EXPECT_FALSE(Paused(gMusicChannel));
}

TEST_F(SoundEffectsTest, SongWithoutAFreeChannelIsNotCurrent) {
    for (int i = 0; i < MAX_CHANNELS; i++) ASSERT_GE(PlayEffect(EFFECT_CHANGESELECT), 0);
    PlaySong(SONG_TITLE, true);
    // A failed start must leave no trace. If the song were recorded as current, the "already
    // playing" shortcut would swallow the second request below.
    EXPECT_EQ(gCurrentSong, -1);
    EXPECT_EQ(gMusicChannel, -1);
    EXPECT_EQ(gSndHandles[SONG_TITLE], nullptr);
    StopAllEffectChannels();
    PlaySong(SONG_TITLE, true);  // asks again once there is room
    EXPECT_EQ(gCurrentSong, SONG_TITLE);
    EXPECT_GE(gMusicChannel, 0);
}

TEST_F(SoundEffectsTest, AnEndedSongGivesUpItsChannel) {
    // Depends on the default preferences having music on: a song that starts paused would not
    // reach its end.
    PlaySong(SONG_WIN, false);  // 50 ms, not looping
    int16_t musicChannel = gMusicChannel;
    ASSERT_GE(musicChannel, 0);
    // Polls for at most 200 x 10 ms = 2 s, so a song that does not end fails the next check and
    // does not hang the run.
    for (int i = 0; i < 200 && Busy(musicChannel); i++) SDL_Delay(10);
    ASSERT_FALSE(Busy(musicChannel));

    // Fill every channel: the ended song's one is taken by an effect.
    for (int i = 0; i < MAX_CHANNELS; i++) ASSERT_GE(PlayEffect(EFFECT_CHANGESELECT), 0);
    // Handing the channel to an effect also clears gMusicChannel. The next check shows why: the
    // number would otherwise let the music setting act on that effect.
    EXPECT_EQ(gMusicChannel, -1);
    gPrefs.music = 0;
    ApplyMusicSetting();
    EXPECT_FALSE(Paused(musicChannel)) << "the music setting must not pause an effect";
    EXPECT_EQ(gCurrentSong, SONG_WIN) << "the song stays loaded until it is stopped";
    // Stopping must still release the song's data when there is no channel left to stop.
    StopSong();
    EXPECT_EQ(gCurrentSong, -1);
    EXPECT_EQ(gSndHandles[SONG_WIN], nullptr);
}

TEST_F(SoundEffectsTest, PauseAndResumeEveryChannel) {
    int16_t a = PlayEffect(EFFECT_CHANGESELECT);
    int16_t b = PlayEffect(EFFECT_CHANGESELECT);
    PauseAllSoundChannels(true);
    EXPECT_TRUE(Paused(a));
    EXPECT_TRUE(Paused(b));
    // A paused channel stays busy, so it does not count as free for a new effect.
    EXPECT_TRUE(Busy(a));
    PauseAllSoundChannels(false);
    EXPECT_FALSE(Paused(a));
    EXPECT_FALSE(Paused(b));
}

TEST_F(SoundEffectsTest, BanksLoadAndFree) {
    // The files can be added after start-up because a bank is read from disk only when
    // LoadSoundBank is called.
    WriteBanks(data, {SOUND_BANK_BONUS});
    LoadSoundBank(SOUND_BANK_BONUS);
    EXPECT_NE(gSndHandles[EFFECT_CLOVERBONUS], nullptr);
    EXPECT_NE(gSndHandles[EFFECT_MOUSEBONUS], nullptr);
    EXPECT_GE(PlayEffect(EFFECT_MOUSEBONUS), 0);
    DisposeSoundBank(SOUND_BANK_BONUS);
    EXPECT_EQ(gSndHandles[EFFECT_CLOVERBONUS], nullptr);
    // Freeing a bank resets both the handle and the offset of each of its rows, which is the state
    // they had before loading.
    EXPECT_EQ(gSndOffsets[EFFECT_CLOVERBONUS], 0);
    EXPECT_NE(gSndHandles[EFFECT_JUMP], nullptr) << "other banks stay";
}

TEST_F(SoundEffectsTest, FatalChecks) {
    // The Bonus bank is not loaded here, so the effect number is valid but its handle is null.
    EXPECT_FATAL_CONDITION(PlayEffect(EFFECT_CLOVERBONUS), "Sound effect not loaded");
    EXPECT_FATAL_CONDITION(PlayEffect(-1), "effectNum >= 0");
    EXPECT_FATAL_CONDITION(PlayEffect(NUM_EFFECTS), "effectNum < NUM_EFFECTS");
    EXPECT_FATAL_CONDITION(LoadSoundBank(NUM_SOUND_BANKS), "bankNum < NUM_SOUND_BANKS");
    EXPECT_FATAL_CONDITION(DisposeSoundBank(-1), "bankNum >= 0");
    // The Main bank is already loaded, and loading over an existing handle would lose the old
    // data.
    EXPECT_FATAL_CONDITION(LoadSoundEffect(EFFECT_JUMP), "!gSndHandles[i]");
    // The Garden bank's files are not in the fixture.
    EXPECT_FATAL_CONDITION(LoadSoundBank(SOUND_BANK_GARDEN), ":Audio:Garden:GnomeStep.aiff");
}

TEST_F(SoundEffectsTest, RumbleForEffectsThatHaveIt) {
    // The game controller part of SDL is started for this test only. The inner block destroys the
    // virtual pad before that part is shut down.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    {
        VirtualController pad;
        // One input update is needed for the new device to be noticed and opened.
        UpdateInput();
        ASSERT_TRUE(gController.open);
        gPrefs.rumble = 3;
        PlayEffectRumble(EFFECT_SMACK);
        EXPECT_EQ(pad.lowRumble, 65535);
        EXPECT_EQ(pad.highRumble, 65535);
        PlayEffectRumble(EFFECT_SKIPGLIDE);
        EXPECT_EQ(pad.lowRumble, 0);
        EXPECT_EQ(pad.highRumble, 32767);
        // The calls are counted because a repeated call with the same strengths would leave the
        // pad's values unchanged and go unseen.
        int calls = pad.rumbleCalls;
        PlayEffectRumble(EFFECT_JUMP);  // no rumble row
        PlayEffectRumble(-1);
        PlayEffectRumble(NUM_EFFECTS);
        EXPECT_EQ(pad.rumbleCalls, calls);
        ShutdownInput();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Volumes by distance and side: pure arithmetic on the listener.
TEST(Sound3DTest, VolumeByDistanceAndSide) {
    // Calc3DEffectVolumes reads the listener from these globals, so no Sound Manager has to run.
    // Here the listener looks along +z from the origin.
    gListenerCoord = {0, 0, 0};
    gListenerLook = {0, 0, 1};
    const float ref = float(gEffectsTable[EFFECT_JUMP].refDistance);  // 500
    struct Case {
        Point3D where;
        float factor, left, right;
    };
    // Up to the reference distance there is no loss; beyond it the gain is 1 / (excess x 0.004),
    // at most 1. An excess of 1250 gives 0.2, and 256 x 0.2 = 51.2 is cut to 51; with factor 0.5
    // the 25.6 becomes 25. An excess of 50000 gives 1.28, below the limit of 6, so the result is
    // 0.
    const Case cases[] = {
        {{0, 0, ref}, 1, 256, 256},                 // at the reference distance, straight ahead
        {{0, 0, -ref}, 1, 256, 256},                // straight behind: centred too
        {{0, 0, ref + 250}, 1, 256, 256},           // 1 / (250 x 0.004) = 1
        {{0, 0, ref + 1250}, 1, 51, 51},            // 0.2
        {{0, 0, ref + 1250}, 0.5f, 25, 25},
        {{0, 0, 10}, 0.5f, 128, 128},               // inside the reference distance
        {{ref, 0, 0}, 1, 512, 0},                   // fully to one side: doubled on the near side
        {{-ref, 0, 0}, 1, 0, 512},
        {{0, 0, ref + 50000}, 1, 0, 0},             // below 6: silent
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that both results are written, also where the expected value is
        // 0.
        float left = -1, right = -1;
        Calc3DEffectVolumes(EFFECT_JUMP, &c.where, c.factor, &left, &right);
        EXPECT_FLOAT_EQ(left, c.left) << c.where.x << "," << c.where.z << " x" << c.factor;
        EXPECT_FLOAT_EQ(right, c.right) << c.where.x << "," << c.where.z << " x" << c.factor;
    }
    // Half-way to the side pans part of the way.
    Point3D diagonal = {300, 0, 300};
    float left, right;
    // The distance is about 424, inside the reference distance of 500, so only the pan changes the
    // volumes. Panning moves volume from one side to the other and keeps the sum at 512; the
    // tolerance covers the dropped fractions.
    Calc3DEffectVolumes(EFFECT_JUMP, &diagonal, 1, &left, &right);
    EXPECT_GT(left, 256);
    EXPECT_LT(right, 256);
    EXPECT_NEAR(left + right, 512, 1);
}

TEST(Sound3DTest, ListenerSitsAheadOfTheCamera) {
    // The look vector is the unit vector from the first point to the second, and the listener is
    // put 300 units along it: 30 + 300 = 330.
    SetListener({10, 20, 30}, {10, 20, 130});
    EXPECT_FLOAT_EQ(gListenerLook.z, 1);
    EXPECT_FLOAT_EQ(gListenerCoord.z, 330);
    EXPECT_FLOAT_EQ(gListenerCoord.x, 10);
    // Two equal points give no direction. The look vector must come out as zero, not as a division
    // by zero, and the listener stays at the camera.
    SetListener({1, 1, 1}, {1, 1, 1});
    EXPECT_FLOAT_EQ(gListenerLook.x, 0);
    EXPECT_FLOAT_EQ(gListenerCoord.x, 1);
}

}  // namespace

namespace {

// Runs the manager on SDL's disk audio driver and returns what reached the
// device file, with or without one effect played.
std::string RecordThroughDiskDriver(bool playEffect) {
    // Repeats the fixture's set-up by hand because the driver variables have to be in the
    // environment before the audio device is opened.
    TempFolder folder;
    std::filesystem::path data = folder.path() / "Data";
    WriteBanks(data, {SOUND_BANK_MAIN}, 0.2);
    std::filesystem::create_directories(data / "Skeletons");
    std::string output = (folder.path() / "device.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);

    Kestrix::Init();
    SetDefaultPrefs();
    gDataFolderSpec = Kestrix::Files::HostPathToFSSpec(data / "Skeletons");
    InitSoundManager();
    if (playEffect) {
        // EXPECT is used because an ASSERT cannot appear in a function that returns a value.
        EXPECT_GE(PlayEffect(EFFECT_JUMP), 0);
    }
    // 400 ms leaves room for the whole 200 ms effect to pass through the device.
    SDL_Delay(400);
    // The device is closed before its file is read, so that the recording is complete.
    ShutdownSoundManager();
    Kestrix::Shutdown();
    return ReadHostFile(output);
}

// Silence in signed PCM is made of zero bytes, so the count tells sound from silence without
// knowing the device's sample layout.
size_t NonZeroBytes(const std::string& bytes) {
    size_t n = 0;
    for (char c : bytes) n += c != 0;
    return n;
}

TEST(SoundDiskDriverTest, APlayedEffectReachesTheDevice) {
    std::string recorded = RecordThroughDiskDriver(true);
    ASSERT_GT(recorded.size(), 1000u);
    // The tone fills only part of the recording, so a tenth of the bytes is a deliberately low
    // bar.
    EXPECT_GT(NonZeroBytes(recorded), recorded.size() / 10);
}

TEST(SoundDiskDriverTest, NothingPlayedIsSilence) {
    std::string recorded = RecordThroughDiskDriver(false);
    // An empty file would also hold no non-zero bytes; the size check proves that the device
    // really ran.
    ASSERT_GT(recorded.size(), 1000u);
    EXPECT_EQ(NonZeroBytes(recorded), 0u);
}

}  // namespace
