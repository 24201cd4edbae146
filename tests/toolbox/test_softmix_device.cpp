// The mixer on a real SDL audio device: the disk driver writes what it is
// given to a file, so a played sound can be found in it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/sound_oracle.h"
#include "support/temp_folder.h"
#include "toolbox/mixer/softmix.h"

namespace {

// The expected value follows from two fixed-point gains in which 4096 stands for 1: a full-volume
// centred voice leaves 10000 as it is, and the master gain of 2048 halves it to 5000 on both
// sides.
TEST(SoftmixDevice, DiskDriverRecordsASoundFromItsOnset) {
    TempFolder dir;
    const std::string file = (dir / "out.raw").string();
    // SDL chooses its audio driver when the subsystem starts, so both variables must be set before
    // InitSDL.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    softmix::InitSDL();
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    EXPECT_EQ(softmix::gMixer.GetSampleRate(), 44100);
    EXPECT_EQ(softmix::gMixer.GetMasterGainFixed(), 2048);

    constexpr int kFrames = 4410;
    std::vector<int16_t> samples(kFrames, 10000);
    std::vector<uint8_t> bytes(kFrames * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    softmix::WavStream voice;
    voice.Init(44100, 16, 1, false, bytes);
    // Gives the device time to write some silence, without which the onset check below could find
    // the sound at index 0.
    SDL_Delay(60);
    voice.Play();
    // The sound lasts 4410 / 44100 = 0.1 s, so this wait also leaves room for the silent frame
    // checked after its end.
    SDL_Delay(250);
    softmix::ShutdownSDL();
    voice.RemoveFromMixer();

    const std::vector<int16_t> written = ReadS16LE(file);
    // Counts single samples, not frames. Left and right alternate, so an even onset means the
    // sound began on a left sample.
    size_t onset = 0;
    while (onset < written.size() && written[onset] == 0) onset++;
    ASSERT_LT(onset, written.size()) << "the sound never reached the device";
    EXPECT_GT(onset, 0u) << "silence comes first";
    EXPECT_EQ(onset % 2, 0u);
    ASSERT_GE(written.size(), onset + 2 * kFrames + 2);
    for (size_t i = onset; i < onset + 2 * kFrames; i++) ASSERT_EQ(written[i], 5000) << i - onset;
    EXPECT_EQ(written[onset + 2 * kFrames], 0);
}

// Mixed by hand, a sound lasts exactly its length in mixed frames however
// long the wall clock runs, and the device writes nothing meanwhile.
TEST(SoftmixDevice, MixedByHandASoundEndsOnlyWhenItsFramesAreMixed) {
    TempFolder dir;
    const std::string file = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    softmix::InitSDL();
    softmix::StartMixingByHand();
    EXPECT_TRUE(softmix::IsMixedByHand());

    constexpr int kFrames = 4410;
    // Each sample becomes 0x1010, which is not zero, so anything the device played by itself would
    // show in the file.
    std::vector<uint8_t> bytes(kFrames * 2, 0x10);
    softmix::WavStream voice;
    voice.Init(44100, 16, 1, false, bytes);
    voice.Play();
    SDL_Delay(250);  // more than the sound's 0.1 s
    EXPECT_EQ(voice.GetState(), softmix::kPlaying);
    // Mixes 4409 of 4410 frames, leaving one still to play.
    softmix::MixByHand(kFrames - 1);
    EXPECT_EQ(voice.GetState(), softmix::kPlaying);
    // The first of these frames is the sound's last and the second lies past its end, so the test
    // leaves open which of the two stops the voice.
    softmix::MixByHand(2);
    EXPECT_EQ(voice.GetState(), softmix::kStopped);

    softmix::ShutdownSDL();
    EXPECT_FALSE(softmix::IsMixedByHand());
    voice.RemoveFromMixer();
    for (int16_t sample : ReadS16LE(file)) ASSERT_EQ(sample, 0) << "the device played while mixed by hand";
}

std::string gWarnings;

void CollectWarnings(void*, int, SDL_LogPriority priority, const char* message) {
    if (priority == SDL_LOG_PRIORITY_WARN) gWarnings += message;
}

TEST(SoftmixDevice, MissingDriverFallsBackToDummyWithAWarning) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    // Installed before InitSDL, because the warning is logged during that call.
    SDL_LogSetOutputFunction(CollectWarnings, nullptr);
    softmix::InitSDL();
    SDL_LogSetOutputFunction(nullptr, nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_TRUE(softmix::IsDeviceOpen());
    EXPECT_NE(gWarnings.find("continuing without sound"), std::string::npos) << gWarnings;
    try {
        softmix::InitSDL();
        // Reached only if the second InitSDL returns instead of throwing.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SDL audio subsystem already inited");
    }
    softmix::ShutdownSDL();
    softmix::ShutdownSDL();  // a second shutdown finds nothing to close
    EXPECT_FALSE(softmix::IsDeviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
