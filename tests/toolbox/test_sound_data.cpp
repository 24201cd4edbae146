// Sound data: 'snd ' resources, the layer's sound handle and AIFF/AIFC files,
// built with the format writers; hostile sizes must fail with an error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "toolbox/toolbox.h"
#include "toolbox/sound/sound_data.h"
#include "writers/aiff.h"
#include "writers/bytes.h"

namespace {

using Kestrix::Sound::SoundInfo;

// The caller owns the returned handle. The copy is skipped for an empty vector because its data()
// may be null, which memcpy must not be given even for zero bytes.
Handle MakeHandle(const std::vector<uint8_t>& bytes) {
    Handle h = NewHandle(int32_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Disposes its handle when the scope ends, also when a parser throws halfway through, which is
// what the error tests provoke. Tests that call DecompressSoundResource hold a plain Handle
// instead, since that call takes the handle's address and may put another one there.
struct OwnedHandle {
    Handle h;
    explicit OwnedHandle(Handle handle) : h(handle) {}
    explicit OwnedHandle(const std::vector<uint8_t>& bytes) : h(MakeHandle(bytes)) {}
    ~OwnedHandle() { DisposeHandle(h); }
};

// Turns the outcome of a call into text: what() of a std::exception, or an empty string when
// nothing was thrown. Tables in this file therefore use "" to mean that the input is accepted.
std::string ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The offset starts at -1, so a lookup that leaves it untouched can't be mistaken for a valid
// result. The handle is gone on return; only the number and the error code are meaningful to the
// caller.
long OffsetOf(const std::vector<uint8_t>& bytes, OSErr* err) {
    OwnedHandle h(bytes);
    long offset = -1;
    *err = GetSoundHeaderOffset(h.h, &offset);
    return offset;
}

// The resource is disposed before the caller sees the result, so only plain values such as frames
// may be used. The dataStart pointer in the returned info no longer points to live memory.
SoundInfo Describe(const std::vector<uint8_t>& bytes) {
    OwnedHandle h(bytes);
    SoundInfo info;
    Kestrix::Sound::GetSoundInfoFromSndResource(h.h, &info);
    return info;
}

// A format 1 resource with one modifier and one command puts its header at 20: 2 bytes of format,
// 2 of modifier count, 6 of modifier, 2 of command count and 8 of command. The command's last
// field must carry that same offset.
TEST(SndResource, HeaderOffsetFromTheFirstPlayCommand) {
    fw::SndResource snd;
    snd.commands = {{81, 0, 20}};
    snd.samples.assign(10, 0x80);
    OSErr err;
    EXPECT_EQ(OffsetOf(fw::WriteSndResource(snd), &err), 20);
    EXPECT_EQ(err, noErr);
    // Command 80 is accepted as well as 81, and the 0x8000 flag must be masked off before the
    // comparison.
    snd.commands = {{80 | 0x8000, 0, 20}};
    EXPECT_EQ(OffsetOf(fw::WriteSndResource(snd), &err), 20);

    snd.format = 2;
    // Format 2 has no modifier list, so with two commands the header is at 2 + 2 + 2 + 2 * 8 = 22.
    // The leading command 0 carries 999, which must be skipped and not be taken for the header
    // offset.
    snd.commands = {{0, 0, 999}, {81, 0, 22}};
    EXPECT_EQ(OffsetOf(fw::WriteSndResource(snd), &err), 22);
    EXPECT_EQ(err, noErr);

    // No play command, a count beyond the data, a header outside the
    // resource and an unknown format are all badFormat.
    snd.commands = {{3, 0, 0}};
    OffsetOf(fw::WriteSndResource(snd), &err);
    EXPECT_EQ(err, badFormat);
    std::vector<uint8_t> bytes = fw::WriteSndResource(snd);
    // In format 2, bytes 4 and 5 hold the command count. The count of 1 becomes 0x7F01, far more
    // commands than the few bytes that follow can hold.
    bytes[4] = 0x7F;
    OffsetOf(bytes, &err);
    EXPECT_EQ(err, badFormat);
    snd.commands = {{81, 0, 5000}};
    OffsetOf(fw::WriteSndResource(snd), &err);
    EXPECT_EQ(err, badFormat);
    OffsetOf({0, 3, 0, 0}, &err);
    EXPECT_EQ(err, badFormat);
    // The 'ks' prefix marks a handle in the toolbox's own layout, whose header follows directly at
    // 2. Six bytes are enough here, so the lookup relies on the tag and doesn't require a complete
    // header.
    EXPECT_EQ(OffsetOf({'k', 's', 'K', 'S', 'T', 'X'}, &err), 2);
    EXPECT_EQ(err, noErr);
}

// These resources are well formed but use features the layer doesn't implement, so they end in an
// exception and not in a badFormat code. Each case changes one thing: two modifiers, synth 3 in
// place of 5, or the extra init bit 0x400.
TEST(SndResource, UnsupportedFormatOneResourcesStopThroughReportTodo) {
    struct Case {
        uint16_t modifiers, synth;
        uint32_t init;
        const char* message;
    } cases[] = {{2, 5, 0x80, "only 1 modifier per 'snd ' is supported"},
                 {1, 3, 0x80, "only sampledSynth 'snd ' is supported"},
                 {1, 5, 0x480, "MACE-6 not supported yet"}};
    for (const Case& c : cases) {
        fw::SndResource snd;
        snd.modifierCount = c.modifiers;
        snd.synthesizer = c.synth;
        snd.initOptions = c.init;
        const std::string error = ErrorOf([&] {
            OSErr err;
            OffsetOf(fw::WriteSndResource(snd), &err);
        });
        // The pieces are searched for separately, so the test pins the marker, the function name
        // and the reason but not the text between them.
        EXPECT_NE(error.find("[TODO] "), std::string::npos) << c.message;
        EXPECT_NE(error.find("GetSoundHeaderOffset"), std::string::npos) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(SndResource, StandardHeader) {
    fw::SndResource snd;
    snd.count = 1000;
    // The rate is 16.16 fixed point: 22050 goes in the upper half with a zero fraction, so it
    // reads back as exactly 22050.0.
    snd.rate16_16 = 22050u << 16;
    snd.loopStart = 100;
    snd.loopEnd = 900;
    snd.baseNote = 72;
    snd.samples.assign(1000, 0x80);
    SoundInfo info = Describe(fw::WriteSndResource(snd));
    EXPECT_EQ(info.frames, 1000);
    // Uncompressed 8-bit mono takes one byte per frame, so 1000 frames give 1000 bytes both before
    // and after decoding.
    EXPECT_EQ(info.compressedLength, 1000);
    EXPECT_EQ(info.decompressedLength, 1000);
    EXPECT_EQ(info.bitDepth, 8);
    EXPECT_EQ(info.nChannels, 1);
    EXPECT_EQ(info.compressionType, FourCC("raw "));
    EXPECT_EQ(info.sampleRate, 22050.0);
    EXPECT_FALSE(info.bigEndian);
    EXPECT_EQ(info.baseNote, 72);
    EXPECT_EQ(info.loopStart, 100);
    EXPECT_EQ(info.loopEnd, 900);
}

TEST(SndResource, ExtendedHeaderDecompressesToLittleEndian) {
    fw::SndResource snd;
    snd.encoding = fw::SndResource::kExtended;
    snd.channels = 2;
    snd.sampleSize = 16;
    snd.count = 500;
    std::vector<int16_t> pcm(1000);
    // The values run from -15000 to 15969, so they fit in 16 bits, and most have differing high
    // and low bytes. A missed or doubled byte swap would show up in the comparison below.
    for (int i = 0; i < 1000; i++) pcm[size_t(i)] = int16_t(i * 31 - 15000);
    snd.samples = fw::PcmBigEndian16(pcm);
    const std::vector<uint8_t> bytes = fw::WriteSndResource(snd);
    SoundInfo info = Describe(bytes);
    // 500 frames of 2 channels at 2 bytes each make 2000 bytes; swapping bytes doesn't change the
    // length.
    EXPECT_EQ(info.compressedLength, 2000);
    EXPECT_EQ(info.decompressedLength, 2000);
    EXPECT_EQ(info.compressionType, FourCC("twos"));
    EXPECT_TRUE(info.bigEndian);

    Handle h = MakeHandle(bytes);
    long offset = 0;
    // Both arguments are updated in place: the handle afterwards holds the 'ks' layout and the
    // offset moves to 2. Pointers taken from *h before this call must not be used after it.
    EXPECT_TRUE(Kestrix::Sound::DecompressSoundResource(&h, &offset));
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(std::memcmp(*h, "ksKSTX", 6), 0);
    GetSoundInfo(*h + offset, &info);
    EXPECT_FALSE(info.bigEndian);
    EXPECT_FALSE(info.isCompressed);
    EXPECT_EQ(info.nChannels, 2);
    EXPECT_EQ(info.frames, 500);
    // The samples start at 70: the 2-byte prefix plus a 68-byte header. Other tests here index the
    // handle with the same 70.
    EXPECT_EQ(info.dataStart, *h + 70);
    ASSERT_EQ(GetHandleSize(h), 70 + 2000);
    // The output is compared with int16_t values as they lie in memory, so this check expects a
    // little-endian host.
    EXPECT_EQ(std::memcmp(info.dataStart, pcm.data(), 2000), 0);
    DisposeHandle(h);
}

TEST(SndResource, CompressedHeaderDescribesAndDecodesMace) {
    fw::SndResource snd;
    snd.encoding = fw::SndResource::kCompressed;
    // The compression code is four NUL bytes, built with an explicit length because a literal
    // would end at the first one. The reader reports such a header as MAC3.
    snd.compression = std::string(4, '\0');
    // For compressed data the count is in packets. 100 packets of 2 bytes are the 200 bytes below,
    // and each packet yields 6 samples: 600 samples of 2 bytes make the 1200 expected as
    // decompressedLength.
    snd.count = 100;
    snd.samples.assign(200, 0x5A);
    const std::vector<uint8_t> bytes = fw::WriteSndResource(snd);
    SoundInfo info = Describe(bytes);
    EXPECT_EQ(info.compressionType, FourCC("MAC3"));
    EXPECT_TRUE(info.isCompressed);
    // The description still gives the 8 bits of the header, although the decoder's output is
    // 16-bit, as the checks after decoding show.
    EXPECT_EQ(info.bitDepth, 8);
    EXPECT_EQ(info.compressedLength, 200);
    EXPECT_EQ(info.decompressedLength, 1200);

    Handle h = MakeHandle(bytes);
    long offset = 0;
    Kestrix::Sound::DecompressSoundResource(&h, &offset);
    GetSoundInfo(*h + offset, &info);
    EXPECT_EQ(info.frames, 600);
    EXPECT_EQ(info.bitDepth, 16);
    EXPECT_EQ(info.compressionType, FourCC("sowt"));
    EXPECT_EQ(info.compressedLength, 1200);
    DisposeHandle(h);
}

TEST(SndResource, HostileHeadersAreRefused) {
    // The base sound is exactly full: 50 mono frames of 16 bits use the 100 bytes present. Any
    // claim of more data must therefore fail.
    auto base = [] {
        fw::SndResource snd;
        snd.encoding = fw::SndResource::kExtended;
        snd.channels = 1;
        snd.sampleSize = 16;
        snd.count = 50;
        snd.samples.assign(100, 0);
        return snd;
    };
    // Each change breaks one property of a fresh base sound. Three of them overrun the 100 bytes:
    // 51 frames need 102, the standard header's 200 one-byte samples need 200, and 3 ima4 packets
    // of 34 bytes need 102. The huge count must be refused by its size, before an attempt to read
    // that much.
    struct Case {
        const char* what;
        std::function<void(fw::SndResource&)> change;
        const char* error;  // a fragment of the message
    } cases[] = {
        {"frames past the data", [](fw::SndResource& s) { s.count = 51; }, "Read past end of stream!"},
        {"huge frame count", [](fw::SndResource& s) { s.count = 0x7FFFFFFF; }, "snd: sound too large"},
        {"no channels", [](fw::SndResource& s) { s.channels = 0; }, "unsupported channel count"},
        {"three channels", [](fw::SndResource& s) { s.channels = 3; }, "unsupported channel count"},
        {"24-bit", [](fw::SndResource& s) { s.sampleSize = 24; }, "unsupported sample size"},
        {"rate 0", [](fw::SndResource& s) { s.rate16_16 = 0; }, "unsupported sample rate"},
        {"standard too long", [](fw::SndResource& s) { s.encoding = fw::SndResource::kStandard, s.count = 200; },
         "Read past end of stream!"},
        {"packets past the data",
         [](fw::SndResource& s) { s.encoding = fw::SndResource::kCompressed, s.compression = "ima4", s.count = 3; },
         "Read past end of stream!"},
        {"unknown codec", [](fw::SndResource& s) { s.encoding = fw::SndResource::kCompressed, s.compression = "twos"; },
         "Unknown audio codec: twos"},
        {"other encoding", [](fw::SndResource& s) { s.encoding = fw::SndResource::Encoding(5); },
         "unsupported snd header encoding 5"},
        {"sample pointer", [](fw::SndResource& s) { s.samplePtr = 1; }, "expected 0 at the beginning of an snd"},
    };
    for (const Case& c : cases) {
        fw::SndResource snd = base();
        c.change(snd);
        const std::string error = ErrorOf([&] { Describe(fw::WriteSndResource(snd)); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A header cut short inside its fixed 64 bytes.
    std::vector<uint8_t> bytes = fw::WriteSndResource(base());
    // The cut keeps what precedes the header plus its first 40 bytes, so the failure comes from
    // reading the header and not from the command list.
    bytes.resize(fw::SndHeaderOffset(1, 1) + 40);
    EXPECT_EQ(ErrorOf([&] { Describe(bytes); }), "Read past end of stream!");
}

// A valid 16-bit mono file that the tests modify. Sample i is i * 100, so the first two samples in
// big-endian order are the bytes 0, 0, 0, 100, which later tests look for by position.
fw::AiffSound SimpleAiff() {
    fw::AiffSound s;
    s.channels = 1;
    s.sampleSize = 16;
    s.rate = 22050;
    std::vector<int16_t> pcm(200);
    for (int i = 0; i < 200; i++) pcm[size_t(i)] = int16_t(i * 100);
    s.samples = fw::PcmBigEndian16(pcm);
    s.frames = 200;
    return s;
}

// ReadAIFF returns where the sample data starts in the file; callers that only need the
// description leave position null.
SoundInfo ReadInfo(const std::vector<uint8_t>& file, int64_t* position = nullptr) {
    SoundInfo info;
    const int64_t pos = Kestrix::Sound::ReadAIFF(file, &info);
    if (position) *position = pos;
    return info;
}

// INST refers to its loop points by marker id, and MARK gives those ids their frame positions.
// With INST first the ids can't be resolved yet, so the loop has to be worked out after both
// chunks were read.
TEST(Aiff, ReadsCommSsndAndLoopMarkersInEitherOrder) {
    for (bool instFirst : {false, true}) {
        fw::AiffSound s = SimpleAiff();
        // The names cover both paddings of a Pascal string: "start" takes 6 bytes with its length
        // byte and needs no pad, while "end!" takes 5 and needs one.
        s.markers = {{1, 20, "start"}, {2, 180, "end!"}};
        s.inst = true;
        s.instBeforeMark = instFirst;
        s.baseNote = 64;
        s.sustainPlayMode = 1;
        s.sustainBegin = 1;
        s.sustainEnd = 2;
        int64_t position = 0;
        SoundInfo info = ReadInfo(fw::WriteAiff(s), &position);
        EXPECT_EQ(info.nChannels, 1);
        EXPECT_EQ(info.frames, 200);
        EXPECT_EQ(info.bitDepth, 16);
        EXPECT_EQ(info.sampleRate, 22050.0);
        EXPECT_EQ(info.compressionType, FourCC("NONE"));
        EXPECT_TRUE(info.bigEndian);
        EXPECT_EQ(info.compressedLength, 400);
        EXPECT_EQ(info.decompressedLength, 400);
        EXPECT_EQ(info.baseNote, 64);
        EXPECT_EQ(info.loopStart, 20) << instFirst;
        EXPECT_EQ(info.loopEnd, 180) << instFirst;
        // Writing the same sound again gives the bytes that the returned position refers to. Bytes
        // 0 and 3 from there belong to sample 0 and sample 1, so a position that is off by a
        // little fails.
        const std::vector<uint8_t> file = fw::WriteAiff(s);
        EXPECT_EQ(file[size_t(position)], 0);
        EXPECT_EQ(file[size_t(position) + 3], 100);
    }
}

TEST(Aiff, ChunkRulesAndErrors) {
    // The message is compared whole, unlike in the resource test. For packet formats the frame
    // count of COMM counts packets: 12 ima4 packets are claimed but 34 * 11 bytes hold only 11.
    // The MAC3 count of 0x7FFFFFF0 would overflow a 32-bit byte count when multiplied by the
    // packet size, and must still be found too large.
    struct Case {
        const char* what;
        std::function<void(fw::AiffSound&)> change;
        const char* error;  // empty: accepted
    } cases[] = {
        {"odd unknown chunk with its pad", [](fw::AiffSound& s) { s.extraChunks = {{"ABCD", {1, 2, 3}}}; }, ""},
        {"AIFC with FVER", [](fw::AiffSound& s) { s.aifc = true, s.compression = "sowt"; }, ""},
        {"bad FVER", [](fw::AiffSound& s) { s.aifc = true, s.fverTimestamp = 1; }, "AIFF: unrecognized FVER"},
        {"unknown compression", [](fw::AiffSound& s) { s.aifc = true, s.compression = "lpcm"; },
         "unknown AIFF-C compression type"},
        {"unknown loop marker",
         [](fw::AiffSound& s) { s.inst = true, s.sustainPlayMode = 1, s.sustainBegin = 7, s.sustainEnd = 8; },
         "invalid map<K, T> key"},
        {"backward loop", [](fw::AiffSound& s) { s.inst = true, s.sustainPlayMode = 2; },
         "unsupported AIFF INST playMode"},
        {"three channels", [](fw::AiffSound& s) { s.channels = 3; }, "AIFF: unsupported channel count"},
        {"24-bit", [](fw::AiffSound& s) { s.sampleSize = 24; }, "AIFF: unsupported sample size"},
        {"rate 0", [](fw::AiffSound& s) { s.rate = 0; }, "AIFF: unsupported sample rate"},
        {"rate NaN", [](fw::AiffSound& s) { s.rate = std::nan(""); }, "AIFF: unsupported sample rate"},
        {"rate inf", [](fw::AiffSound& s) { s.rate = INFINITY; }, "AIFF: unsupported sample rate"},
        {"IMA4 packets missing",
         [](fw::AiffSound& s) { s.aifc = true, s.compression = "ima4", s.frames = 12, s.samples.resize(34 * 11); },
         "AIFF: SSND holds fewer packets than COMM says"},
        {"huge packet count",
         [](fw::AiffSound& s) { s.aifc = true, s.compression = "MAC3", s.frames = 0x7FFFFFF0; },
         "AIFF: SSND holds fewer packets than COMM says"},
    };
    for (const Case& c : cases) {
        fw::AiffSound s = SimpleAiff();
        c.change(s);
        EXPECT_EQ(ErrorOf([&] { ReadInfo(fw::WriteAiff(s)); }), c.error) << c.what;
    }

    // Structure errors that the writer never makes.
    std::vector<uint8_t> good = fw::WriteAiff(SimpleAiff());
    // Overwrites bytes in a copy of the valid file without changing its length, so the patch has
    // to fit inside. The offsets follow from the layout: 12 bytes of FORM header, then COMM with 8
    // bytes of chunk header and 18 of data, which puts SSND at 38.
    auto mutated = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + long(at));
        return ErrorOf([&] { ReadInfo(f); });
    };
    EXPECT_EQ(mutated(0, {'F', 'O', 'R', 'N'}), "AIFF: invalid FORM");
    EXPECT_EQ(mutated(8, {'W', 'A', 'V', 'E'}), "AIFF: not an AIFF or AIFC file");
    EXPECT_EQ(mutated(12, {'S', 'S', 'N', 'D'}), "AIFF: reached SSND before COMM");
    // 12 + 8 + 18 + 8 = 46 is the offset field at the start of the SSND data.
    EXPECT_EQ(mutated(12 + 8 + 18 + 8, {0, 0, 0, 1}), "AIFF: unexpected offset/blockSize in SSND");
    // COMM now claims 20 bytes, but its fields end after 18, so the position after parsing doesn't
    // match the declared end.
    EXPECT_EQ(mutated(12 + 4, {0, 0, 0, 20}), "AIFF: incorrect end-of-chunk position");
    // Offset 42 is the size of SSND, which now reaches far beyond the file.
    EXPECT_EQ(mutated(12 + 18 + 8 + 4, {0x7F, 0, 0, 0}), "Read past end of stream!");

    // Every cut of a valid file fails cleanly.
    for (size_t n = 0; n < good.size(); n++) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        EXPECT_NE(ErrorOf([&] { ReadInfo(cut); }), "") << n;
    }
}

TEST(Aiff, CompressedTailBeyondThePacketsIsIgnored) {
    fw::AiffSound s = SimpleAiff();
    s.aifc = true;
    s.compression = "ulaw";
    s.frames = 150;
    // u-law uses one byte per frame, so the 150 frames of COMM take 150 of these 153 bytes. The
    // lengths follow COMM and not the chunk: 150 bytes compressed, and 300 after decoding to 16
    // bits.
    s.samples.assign(153, 0xFF);
    SoundInfo info = ReadInfo(fw::WriteAiff(s));
    EXPECT_EQ(info.compressedLength, 150);
    EXPECT_EQ(info.decompressedLength, 300);
    EXPECT_TRUE(info.isCompressed);
}

Handle LoadFromBytes(const std::vector<uint8_t>& file) {
    // The string is built from iterators, so NUL bytes in the file are kept. The caller disposes
    // the handle.
    std::stringstream stream(std::string(file.begin(), file.end()), std::ios::in | std::ios::binary);
    return Kestrix::Sound::LoadAIFF(stream);
}

// Plain AIFF stores 8-bit samples signed, while the loaded sound is unsigned, so loading adds 0x80
// to each byte: 0x7F becomes 0xFF and 0x80 wraps to 0x00. AIFC data marked "raw " is unsigned
// already and must not be shifted a second time.
TEST(Aiff, SignedEightBitBecomesUnsignedButRawStays) {
    fw::AiffSound s = SimpleAiff();
    s.sampleSize = 8;
    s.samples = {0x00, 0x7F, 0x80, 0x01};
    s.frames = 4;
    Handle h = LoadFromBytes(fw::WriteAiff(s));
    const uint8_t* samples = reinterpret_cast<const uint8_t*>(*h) + 70;
    EXPECT_EQ(samples[0], 0x80);
    EXPECT_EQ(samples[1], 0xFF);
    EXPECT_EQ(samples[2], 0x00);
    EXPECT_EQ(samples[3], 0x81);
    DisposeHandle(h);

    s.aifc = true;
    s.compression = "raw ";
    h = LoadFromBytes(fw::WriteAiff(s));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(*h)[70], 0x00);
    DisposeHandle(h);
}

TEST(Aiff, Ima4FileDecodesAheadOfTime) {
    std::vector<int16_t> pcm(1000);
    for (size_t i = 0; i < pcm.size(); i++) pcm[i] = int16_t(8000 * std::sin(double(i) * 0.05));
    fw::AiffSound s = SimpleAiff();
    s.aifc = true;
    s.compression = "ima4";
    // The encoder also sets the frame count, in packets of 64 samples: 1000 samples need 16
    // packets, so the decoded sound has 16 * 64 = 1024 frames.
    s.samples = fw::EncodeIMA4(pcm, 1, &s.frames);
    Handle h = LoadFromBytes(fw::WriteAiff(s));
    long offset = -1;
    // The lookup has to come first, because DecompressSoundResource reads the offset as input as
    // well as updating it.
    ASSERT_EQ(GetSoundHeaderOffset(h, &offset), noErr);
    EXPECT_EQ(offset, 2);
    Kestrix::Sound::DecompressSoundResource(&h, &offset);
    SoundInfo info;
    GetSoundInfo(*h + offset, &info);
    EXPECT_EQ(info.frames, 16 * 64);
    EXPECT_EQ(info.bitDepth, 16);
    EXPECT_FALSE(info.bigEndian);
    const int16_t* decoded = reinterpret_cast<const int16_t*>(info.dataStart);
    // Past the first frames, where the step size is still growing, the
    // decode follows the signal closely.
    double worst = 0;
    // Only the 1000 original samples are compared; the last 24 decoded frames merely fill up the
    // final packet. The bound of 600 is 7.5 percent of the amplitude of 8000.
    for (size_t i = 32; i < pcm.size(); i++) worst = std::max(worst, std::fabs(double(decoded[i]) - pcm[i]));
    EXPECT_LT(worst, 600) << "the writer's encoder and the decoder disagree";
    DisposeHandle(h);
}

TEST(Aiff, FileExtensionDecides) {
    Kestrix::Files::Init();
    TempFolder folder;
    const std::vector<uint8_t> file = fw::WriteAiff(SimpleAiff());
    // The same valid AIFF bytes are stored under each name, so only the name can make the
    // difference. Upper and lower case are treated alike, and a missing extension is refused just
    // like a foreign one.
    for (const char* name : {"boing.aiff", "boing.Aif", "BOING.AIFC", "boing.wav", "boing"}) {
        ASSERT_TRUE(fw::WriteFile((folder / name).string(), file));
        FSSpec spec = Kestrix::Files::HostPathToFSSpec(folder / name);
        int16_t refNum = -1;
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr) << name;
        Handle h = Kestrix::Sound::LoadSoundFileAsSndHandle(refNum);
        const std::string n = name;
        const bool isAiff = n.find(".wav") == std::string::npos && n.find('.') != std::string::npos;
        EXPECT_EQ(h != nullptr, isAiff) << name;
        if (h) {
            SoundInfo info;
            Kestrix::Sound::GetSoundInfoFromSndResource(h, &info);
            EXPECT_EQ(info.frames, 200);
            // Loading leaves the samples big-endian: sample 1 is 100, stored as 0 then 100, so its
            // low byte is at index 3. The swap to little-endian is left to
            // DecompressSoundResource.
            EXPECT_EQ(uint8_t(info.dataStart[1]), 0);
            EXPECT_EQ(uint8_t(info.dataStart[3]), 100);
        }
        DisposeHandle(h);
        FSClose(refNum);
    }
}

// Every sound of the placeholder Data folder goes the game's way: load,
// find the header, decode ahead of time into 8/16-bit little-endian PCM.
TEST(Aiff, EveryGeneratedSoundLoadsAndDecodes) {
    Kestrix::Files::Init();
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedDataFolder() + "/Audio")) {
        if (entry.path().extension() != ".aiff") continue;
        FSSpec spec = Kestrix::Files::HostPathToFSSpec(entry.path());
        int16_t refNum = -1;
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr) << entry.path();
        Handle h = Kestrix::Sound::LoadSoundFileAsSndHandle(refNum);
        // The file can be closed at once because the handle holds the sound data itself.
        FSClose(refNum);
        ASSERT_NE(h, nullptr) << entry.path();
        long offset = -1;
        ASSERT_EQ(GetSoundHeaderOffset(h, &offset), noErr) << entry.path();
        ASSERT_NO_THROW(Kestrix::Sound::DecompressSoundResource(&h, &offset)) << entry.path();
        SoundInfo info;
        GetSoundInfo(*h + offset, &info);
        EXPECT_FALSE(info.isCompressed) << entry.path();
        EXPECT_TRUE(info.bitDepth == 8 || info.bitDepth == 16) << entry.path();
        // Byte order has no meaning for 8-bit samples, so the flag is checked only together with a
        // depth of 16.
        EXPECT_FALSE(info.bigEndian && info.bitDepth == 16) << entry.path();
        EXPECT_GT(info.frames, 0) << entry.path();
        DisposeHandle(h);
        count++;
    }
    // Without this the test would pass if the folder held no .aiff files, since the loop body
    // would not run.
    EXPECT_GT(count, 10);
}

}  // namespace
