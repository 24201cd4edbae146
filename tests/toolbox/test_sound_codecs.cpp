// The codecs against ffmpeg's decoders of the same files, plus the size and
// header rules that ffmpeg does not share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/sound_oracle.h"
#include "support/temp_folder.h"
#include "toolbox/memory.h"
#include "toolbox/sound/codecs.h"
#include "toolbox/sound/sound_data.h"
#include "writers/aiff.h"
#include "writers/bytes.h"

namespace {

using Kestrix::Sound::GetCodec;

// A test signal with quiet and very loud stretches, silence and noise.
std::vector<int16_t> TestSignal(size_t frames, int channels, uint32_t seed) {
    std::vector<int16_t> s(frames * size_t(channels));
    for (size_t i = 0; i < frames; i++) {
        for (int ch = 0; ch < channels; ch++) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = double(int32_t(seed >> 16) - 32768);
            const double t = double(i) / 22050.0;
            double v;
            switch ((i / 2000) % 4) {
                case 0: v = 9000 * std::sin(2 * M_PI * (220 + 110 * ch) * t); break;
                case 1: v = 40000 * std::sin(2 * M_PI * 3000 * t) + 0.2 * noise; break;
                case 2: v = 0; break;
                default: v = noise; break;
            }
            s[i * size_t(channels) + size_t(ch)] = int16_t(std::clamp(v, -32768.0, 32767.0));
        }
    }
    return s;
}

std::vector<int16_t> Decode(FourCharCode code, int channels, const std::vector<uint8_t>& in) {
    auto codec = GetCodec(code);
    const size_t packets = in.size() / size_t(codec->BytesPerPacket());
    std::vector<int16_t> out(packets * size_t(codec->SamplesPerPacket()));
    codec->Decode(channels, in, out);
    return out;
}

size_t FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++) {
        if (a[i] != b[i]) return i;
    }
    return a.size() == b.size() ? SIZE_MAX : std::min(a.size(), b.size());
}

// Encodes the signal with ffmpeg into AIFC and checks that our decode of the
// file's sample data equals ffmpeg's decode of the same file.
void CheckAgainstFfmpegEncode(const char* encoder, FourCharCode code, int channels) {
    TempFolder dir;
    const std::vector<int16_t> signal = TestSignal(20000, channels, 7u + uint32_t(channels));
    fw::Bytes raw;
    for (int16_t s : signal) raw.le16(uint16_t(s));
    ASSERT_TRUE(fw::WriteFile((dir / "in.raw").string(), raw.data));
    ASSERT_TRUE(RunFfmpeg("-f s16le -ar 22050 -ac " + std::to_string(channels) + " -i " + (dir / "in.raw").string() +
                          " -c:a " + encoder + " " + (dir / "out.aifc").string()));
    ASSERT_TRUE(RunFfmpeg("-i " + (dir / "out.aifc").string() + " -f s16le " + (dir / "ref.raw").string()));

    // The project's path for a sound file: load, then decode ahead of time.
    std::ifstream in(dir / "out.aifc", std::ios::binary);
    Handle h = Kestrix::Sound::LoadAIFF(in);
    Kestrix::Sound::SoundInfo info;
    GetSoundInfo(*h + 2, &info);
    EXPECT_EQ(info.compressionType, code);
    EXPECT_EQ(info.nChannels, channels);
    long offset = 0;
    Kestrix::Sound::DecompressSoundResource(&h, &offset);
    GetSoundInfo(*h + offset, &info);
    const auto* pcm = reinterpret_cast<const int16_t*>(info.dataStart);
    const std::vector<int16_t> ours(pcm, pcm + info.compressedLength / 2);
    DisposeHandle(h);

    const std::vector<int16_t> reference = ReadS16LE((dir / "ref.raw").string());
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(ours.size(), reference.size());
    EXPECT_EQ(FirstDifference(ours, reference), SIZE_MAX) << encoder << " channels " << channels;
}

TEST(CodecReference, Ima4MatchesFfmpegMonoAndStereo) {
    CheckAgainstFfmpegEncode("adpcm_ima_qt", FourCC("ima4"), 1);
    CheckAgainstFfmpegEncode("adpcm_ima_qt", FourCC("ima4"), 2);
}

TEST(CodecReference, G711FilesMatchFfmpeg) {
    CheckAgainstFfmpegEncode("pcm_mulaw", FourCC("ulaw"), 1);
    CheckAgainstFfmpegEncode("pcm_alaw", FourCC("alaw"), 2);
}

TEST(CodecReference, G711AllCodeValuesMatchFfmpeg) {
    TempFolder dir;
    std::vector<uint8_t> codes(256);
    for (int i = 0; i < 256; i++) codes[size_t(i)] = uint8_t(i);
    ASSERT_TRUE(fw::WriteFile((dir / "codes.raw").string(), codes));
    for (const char* format : {"mulaw", "alaw"}) {
        ASSERT_TRUE(RunFfmpeg(std::string("-f ") + format + " -ar 8000 -ac 1 -i " + (dir / "codes.raw").string() +
                              " -f s16le " + (dir / "ref.raw").string()));
        const std::vector<int16_t> reference = ReadS16LE((dir / "ref.raw").string());
        const std::vector<int16_t> ours = Decode(FourCC(format[0] == 'm' ? "ulaw" : "alaw"), 1, codes);
        ASSERT_EQ(reference.size(), 256u);
        for (int i = 0; i < 256; i++) EXPECT_EQ(ours[size_t(i)], reference[size_t(i)]) << format << " code " << i;
    }
}

TEST(CodecReference, MaceRandomPacketsMatchFfmpeg) {
    // ffmpeg cannot encode MACE, so the packets are random bytes in an AIFC.
    // The one place the two may part is the low clip: a sum of exactly
    // -32768 stays -32768 in ffmpeg and becomes -32767 here. Both give the
    // same output byte, but the next level differs by one, which can move a
    // later sample by one step. These packets decode identically.
    for (int channels : {1, 2}) {
        TempFolder dir;
        uint32_t seed = 12345u + uint32_t(channels);
        std::vector<uint8_t> packets(size_t(channels) * 2 * 6000);
        for (uint8_t& b : packets) {
            seed = seed * 1103515245u + 12345u;
            b = uint8_t(seed >> 23);
        }
        fw::AiffSound sound;
        sound.aifc = true;
        sound.channels = int16_t(channels);
        sound.frames = uint32_t(packets.size() / (2 * size_t(channels)));
        sound.sampleSize = 8;
        sound.rate = 22050;
        sound.compression = "MAC3";
        sound.compressionName = "MACE 3-to-1";
        sound.samples = packets;
        ASSERT_TRUE(fw::WriteFile((dir / "mace.aifc").string(), fw::WriteAiff(sound)));
        ASSERT_TRUE(RunFfmpeg("-i " + (dir / "mace.aifc").string() + " -f s16le " + (dir / "ref.raw").string()));
        const std::vector<int16_t> reference = ReadS16LE((dir / "ref.raw").string());
        const std::vector<int16_t> ours = Decode(FourCC("MAC3"), channels, packets);
        ASSERT_EQ(ours.size(), reference.size());
        EXPECT_EQ(FirstDifference(ours, reference), SIZE_MAX) << "channels " << channels;
    }
}

TEST(Codecs, GeometryAndFactory) {
    struct Case {
        const char* code;
        int samples, bytes, depth;
    } cases[] = {{"MAC3", 6, 2, 8}, {"ima4", 64, 34, 16}, {"ulaw", 1, 1, 8}, {"alaw", 1, 1, 8}};
    for (const Case& c : cases) {
        auto codec = GetCodec(FourCC(*reinterpret_cast<const char(*)[5]>(c.code)));
        EXPECT_EQ(codec->SamplesPerPacket(), c.samples) << c.code;
        EXPECT_EQ(codec->BytesPerPacket(), c.bytes) << c.code;
        EXPECT_EQ(codec->AIFFBitDepth(), c.depth) << c.code;
    }
    EXPECT_EQ(GetCodec(0)->SamplesPerPacket(), 6);
    try {
        GetCodec(FourCC("twos"));
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown audio codec: twos");
    }
    try {
        GetCodec(0x01626164);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown audio codec: ?bad");
    }
    EXPECT_THROW(Kestrix::Sound::xlaw(FourCC("ima4")), std::runtime_error);
}

template <typename Fn>
std::string ErrorOf(Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Codecs, SizesMustAgree) {
    auto ima = GetCodec(FourCC("ima4"));
    auto mace = GetCodec(FourCC("MAC3"));
    auto ulaw = GetCodec(FourCC("ulaw"));
    std::vector<uint8_t> in(200, 0);
    std::vector<int16_t> out(1000);
    auto bytes = [&](size_t n) { return std::span<const uint8_t>(in.data(), n); };
    auto samples = [&](size_t n) { return std::span<int16_t>(out.data(), n); };

    // 34 bytes of two channels hold no whole group.
    EXPECT_EQ(ErrorOf([&] { ima->Decode(2, bytes(34), samples(0)); }), "");
    EXPECT_EQ(ErrorOf([&] { ima->Decode(2, bytes(35), samples(0)); }), "odd input buffer size");
    EXPECT_EQ(ErrorOf([&] { ima->Decode(1, bytes(34), samples(63)); }), "incorrect output size");
    EXPECT_EQ(ErrorOf([&] { mace->Decode(1, bytes(2), samples(6)); }), "");
    EXPECT_EQ(ErrorOf([&] { mace->Decode(1, bytes(3), samples(9)); }), "odd input buffer size");
    EXPECT_EQ(ErrorOf([&] { mace->Decode(2, bytes(2), samples(6)); }), "odd input buffer size");
    EXPECT_EQ(ErrorOf([&] { mace->Decode(1, bytes(4), samples(13)); }), "incorrect output size");
    EXPECT_EQ(ErrorOf([&] { ulaw->Decode(1, bytes(4), samples(5)); }), "ulaw: incorrect input/output buffer sizes");
    EXPECT_EQ(ErrorOf([&] { GetCodec(FourCC("alaw"))->Decode(1, bytes(4), samples(3)); }),
              "ulaw: incorrect input/output buffer sizes");
    EXPECT_EQ(ErrorOf([&] { ima->Decode(0, bytes(34), samples(0)); }), "unsupported channel count");
    EXPECT_EQ(ErrorOf([&] { mace->Decode(0, bytes(2), samples(6)); }), "unsupported channel count");
}

std::vector<uint8_t> ImaPacket(uint16_t header, uint8_t fill) {
    std::vector<uint8_t> p(34, fill);
    p[0] = uint8_t(header >> 8);
    p[1] = uint8_t(header);
    return p;
}

TEST(Codecs, Ima4PacketHeaders) {
    auto ima = GetCodec(FourCC("ima4"));
    std::vector<int16_t> out(128);

    // A zero packet decodes to silence and keeps step index 0: nibble 0 on
    // index 0 adds 7 >> 3 = 0.
    ima->Decode(1, ImaPacket(0, 0), std::span<int16_t>(out.data(), 64));
    for (int i = 0; i < 64; i++) EXPECT_EQ(out[size_t(i)], 0);

    EXPECT_EQ(ErrorOf([&] { ima->Decode(1, ImaPacket(89, 0), std::span<int16_t>(out.data(), 64)); }),
              "step_index[chan]>88!");

    // The first packet ends with the running predictor at header + 9 and
    // index 0 (nibble 4, then zeros). A second header 119 away carries on
    // from it; one 247 away resynchronises.
    const int16_t first = 1024;
    auto second = [&](uint16_t header) {
        std::vector<uint8_t> in = ImaPacket(uint16_t(first), 0);
        in[2] = 0x04;
        std::vector<uint8_t> b = ImaPacket(header, 0);
        in.insert(in.end(), b.begin(), b.end());
        ima->Decode(1, in, out);
        EXPECT_EQ(out[63], first + 9);
        return out[64];
    };
    EXPECT_EQ(second(uint16_t(first + 128)), first + 9);
    EXPECT_EQ(second(uint16_t(first + 256)), first + 256);
    // Another index resynchronises too; nibble 0 at index 1 then adds 8 >> 3.
    EXPECT_EQ(second(uint16_t(first + 128) | 1), first + 129);
}

TEST(Codecs, G711FixedValues) {
    struct Case {
        const char* code;
        uint8_t byte;
        int16_t value;
    } cases[] = {{"ulaw", 0xFF, 0}, {"ulaw", 0x00, -32124}, {"ulaw", 0x80, 32124},
                 {"alaw", 0xD5, 8}, {"alaw", 0x55, -8},     {"alaw", 0x00, -5504}};
    for (const Case& c : cases) {
        std::vector<uint8_t> in{c.byte};
        EXPECT_EQ(Decode(FourCC(*reinterpret_cast<const char(*)[5]>(c.code)), 1, in)[0], c.value)
            << c.code << " " << int(c.byte);
    }
}

TEST(Codecs, MaceKeepsEightBitsAndClipsLowAt32767) {
    // Code 4 of the 3-bit set is the complement of the largest step, so a
    // run of them drives the level down into the clip.
    std::vector<uint8_t> in(400, 0x9C);  // codes 4, 3, 4
    std::vector<int16_t> out(in.size() * 3);
    GetCodec(FourCC("MAC3"))->Decode(1, in, out);
    bool clipped = false;
    for (int16_t s : out) {
        EXPECT_EQ(uint16_t(s) >> 8, uint16_t(s) & 0xFF) << s;
        clipped |= s == int16_t(0x8080);
    }
    EXPECT_TRUE(clipped);
}

}  // namespace
