/*
 * Holds the LZSS decoder against hand-made streams, the Python lzss module run as a separate
 * process, and a plain ring decoder written here. Decode wraps the call under test, with guard
 * bytes behind the slot; a result of capacity + 1 means the stream did not fit. Streams come from
 * literal tables, from the writer's compressor, from seeded random bytes and from NearMatches,
 * which aims at short distances. The Python tests need /usr/bin/python3 with its lzss module
 * installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/core/lzss.h"
#include "writers/lzss.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tells the decoder only about `capacity` bytes, though the buffer has 16 more to show an overrun.
Bytes Decode(const Bytes& src, size_t capacity, size_t* produced = nullptr) {
    Bytes dst(capacity + 16, 0xEE);  // guard bytes past the capacity
    const size_t n = LZSS_DecodeBuffer(src.data(), src.size(), dst.data(), capacity);
    for (size_t i = capacity; i < dst.size(); i++) EXPECT_EQ(dst[i], 0xEE) << "wrote past the slot at " << i;
    if (produced) *produced = n;
    // A refused stream reports capacity + 1, so the size is clamped to keep the guard bytes out of
    // the result.
    dst.resize(std::min(n, capacity));
    return dst;
}

Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Lzss, DecodeTable) {
    struct Case {
        const char* name;
        Bytes stream;
        Bytes expected;
    };
    // A flag byte rules the next eight items, lowest bit first: 1 is a literal, 0 a two-byte
    // match. The match holds the low 8 bits of the ring position, then its high 4 bits and the
    // length less 3. So 0xEE 0xF3 is position 0xFEE, or 4078, and length 6. Flag bits left over
    // when the stream ends are ignored.
    const Case cases[] = {
        {"empty stream", {}, {}},
        {"literals", {0xFF, 'a', 'b', 'c'}, Str("abc")},
        {"nine literals need a second flag byte",
         {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'}, Str("123456789")},
        // position 4078 is where "ab" was written; length 6 overlaps its own output
        {"overlapping copy", {0x03, 'a', 'b', 0xEE, 0xF3}, Str("abababab")},
        // a match into the space-filled part of a fresh ring
        {"copy from the initial spaces", {0x00, 0x00, 0x00}, Str("   ")},
        {"longest match", {0x00, 0x00, 0x0F}, Bytes(18, ' ')},
        {"truncated pair ends the stream", {0x01, 'x', 0x00}, Str("x")},
        {"flag byte with nothing after it", {0x01}, {}},
    };
    for (const Case& c : cases) {
        size_t produced = 0;
        const Bytes out = Decode(c.stream, 64, &produced);
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(produced, c.expected.size()) << c.name;
    }
}

TEST(Lzss, OverlongStreamIsRefusedWithoutWritingPastTheSlot) {
    // 40 literals into a 32-byte slot, and a match that would cross the end.
    const Bytes data(40, 'q');
    size_t produced = 0;
    Decode(fw::LzssLiterals(data), 32, &produced);
    // The count is always capacity + 1 on refusal, here 33, not the 40 bytes the stream would have
    // given.
    EXPECT_EQ(produced, 33u);

    // Eight literals fill 8 of 20 bytes; the match of 18 would reach 26, so the whole stream is
    // refused.
    const Bytes crossing = {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x00, 0x00, 0x0F};
    Decode(crossing, 20, &produced);
    EXPECT_EQ(produced, 21u);

    // Exactly full is fine.
    EXPECT_EQ(Decode(fw::LzssLiterals(Bytes(32, 'q')), 32, &produced), Bytes(32, 'q'));
    EXPECT_EQ(produced, 32u);
}

TEST(Lzss, WriterRoundTripsTextureShapedData) {
    std::mt19937 rng(7);
    Bytes texture(32768);
    for (size_t i = 0; i < texture.size(); i += 2) {  // smooth gradients with noise, like ground art
        // Each 16-bit value is stored high byte first with its top bit set. At i = 258 the row
        // part is 1 << 10 and the column part 1 << 5, so the bytes are 0x84 and 0x20, plus 0 to 3
        // of noise.
        const unsigned v = ((i / 256) & 31) << 10 | ((i / 2) & 31) << 5 | (rng() % 4);
        texture[i] = uint8_t(0x80 | (v >> 8));
        texture[i + 1] = uint8_t(v);
    }
    const Bytes packed = fw::LzssCompress(texture);
    EXPECT_LT(packed.size(), texture.size());
    EXPECT_EQ(Decode(packed, texture.size()), texture);
}

// Runs the Debian python3-lzss decoder (or encoder) over a batch of inputs.
std::vector<Bytes> RunPythonLzss(const std::vector<Bytes>& inputs, const char* op) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("lzss_oracle_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path inPath = dir / "in.bin", outPath = dir / "out.bin";
    {
        // The inner scope closes the stream, so the bytes are on file before Python opens it.
        std::ofstream f(inPath, std::ios::binary);
        for (const Bytes& b : inputs) {
            // Each block goes out as a 4-byte length in host order and then its bytes. The script
            // reads the length as '<I', so the host has to be little-endian.
            const uint32_t n = uint32_t(b.size());
            f.write(reinterpret_cast<const char*>(&n), 4);
            f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        }
    }
    const std::string script =
        "import lzss,struct,sys\n"
        "d=open(sys.argv[1],'rb').read();o=open(sys.argv[2],'wb');i=0\n"
        "while i<len(d):\n"
        " n=struct.unpack('<I',d[i:i+4])[0];b=lzss." + std::string(op) + "(d[i+4:i+4+n]);i+=4+n\n"
        " o.write(struct.pack('<I',len(b)));o.write(b)\n";
    const fs::path scriptPath = dir / "oracle.py";
    std::ofstream(scriptPath) << script;
    const std::string cmd = "/usr/bin/python3 " + scriptPath.string() + " " + inPath.string() + " " + outPath.string();
    // ASSERT cannot be used in a function that returns a value. If the script fails, fewer blocks
    // come back and the size check in the caller stops the test.
    EXPECT_EQ(std::system(cmd.c_str()), 0);

    std::vector<Bytes> outputs;
    std::ifstream f(outPath, std::ios::binary);
    uint32_t n;
    while (f.read(reinterpret_cast<char*>(&n), 4)) {
        Bytes b(n);
        f.read(reinterpret_cast<char*>(b.data()), n);
        outputs.push_back(std::move(b));
    }
    fs::remove_all(dir);
    return outputs;
}

TEST(Lzss, MatchesPythonLzssOnRandomStreams) {
    std::mt19937 rng(20261218);
    std::vector<Bytes> streams;
    for (int s = 0; s < 200; s++) {
        // Lengths run from 0 to 599, so empty streams and ones cut inside a pair occur too. A
        // group of 17 bytes gives at most 8 * 18 = 144, so no output gets past about 5,100 bytes,
        // well inside the 20000 used below.
        Bytes b(rng() % 600);
        for (uint8_t& c : b) c = uint8_t(rng());
        streams.push_back(std::move(b));
    }
    const std::vector<Bytes> expected = RunPythonLzss(streams, "decompress");
    ASSERT_EQ(expected.size(), streams.size());
    for (size_t s = 0; s < streams.size(); s++) {
        EXPECT_EQ(Decode(streams[s], 20000), expected[s]) << "stream " << s;
    }
}

TEST(Lzss, PythonLzssOutputDecodesAndWriterOutputDecodesInPython) {
    std::mt19937 rng(99);
    std::vector<Bytes> plain;
    for (int s = 0; s < 40; s++) {
        Bytes b(rng() % 9000);
        const unsigned alphabet = 2 + rng() % 30;  // small alphabets give long matches
        for (uint8_t& c : b) c = uint8_t('A' + rng() % alphabet);
        plain.push_back(std::move(b));
    }
    const std::vector<Bytes> packedByPython = RunPythonLzss(plain, "compress");
    ASSERT_EQ(packedByPython.size(), plain.size());
    std::vector<Bytes> packedByWriter;
    for (size_t s = 0; s < plain.size(); s++) {
        // The slot has the exact size of the text, so a stream giving even one byte more would be
        // refused.
        EXPECT_EQ(Decode(packedByPython[s], plain[s].size()), plain[s]) << "stream " << s;
        packedByWriter.push_back(fw::LzssCompress(plain[s]));
    }
    const std::vector<Bytes> unpacked = RunPythonLzss(packedByWriter, "decompress");
    ASSERT_EQ(unpacked.size(), plain.size());
    for (size_t s = 0; s < plain.size(); s++) EXPECT_EQ(unpacked[s], plain[s]) << "stream " << s;
}

// The plain ring-buffer decoder, byte by byte, as the reference for the
// decoder's batched paths.
size_t RingDecode(const Bytes& src, Bytes& dst, size_t capacity) {
    // Output starts at ring position 4078, which is 4096 less the longest match of 18. Matches may
    // reach into the part not yet written: spaces below 4078, zeros above.
    uint8_t ring[4096];
    std::fill(ring, ring + 4078, uint8_t(' '));
    std::fill(ring + 4078, ring + 4096, uint8_t(0));
    size_t r = 4078, in = 0, out = 0;
    dst.assign(capacity, 0);
    for (unsigned flags = 0;;) {
        flags >>= 1;
        // The 0xFF00 put in with each flag byte counts the items: bit 8 stays set through seven
        // shifts and is clear after the eighth, when the next flag byte is due. Starting from 0
        // loads one at once.
        if ((flags & 0x100) == 0) {
            if (in >= src.size()) break;
            flags = src[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= src.size()) break;
            if (out >= capacity) return capacity + 1;
            dst[out++] = ring[r] = src[in++];
            r = (r + 1) & 4095;
        } else {
            if (in + 1 >= src.size()) break;
            const size_t p = src[in] | ((src[in + 1] & 0xF0u) << 4);
            const size_t length = (src[in + 1] & 0x0Fu) + 3;
            in += 2;
            // Since out never exceeds capacity, the subtraction cannot wrap. A match that does not
            // fit is refused before a byte of it is written.
            if (length > capacity - out) return capacity + 1;
            for (size_t k = 0; k < length; k++) {
                // Copies one byte at a time through the ring, so a match can read what it has just
                // written: "ab" with length 6 from 4078 repeats itself.
                dst[out++] = ring[r] = ring[(p + k) & 4095];
                r = (r + 1) & 4095;
            }
        }
    }
    dst.resize(out);
    return out;
}

TEST(Lzss, MatchesTheRingDecoderOnLongStreamsAndTightSlots) {
    std::mt19937 rng(77);
    for (int s = 0; s < 300; s++) {
        // Mixed, match-heavy and literal-heavy streams (few or many bits set
        // in the flag bytes), long enough to pass the first window, into slots
        // of the exact size, one short, ample or anything smaller.
        const int kind = s % 3;
        Bytes b(200 + rng() % 6000);
        // ANDing three draws sets a bit one time in eight, which gives mostly matches; ORing them
        // sets seven in eight, mostly literals.
        for (uint8_t& c : b) c = uint8_t(kind == 0 ? rng() : kind == 1 ? rng() & rng() & rng() : rng() | rng() | rng());
        Bytes expected;
        const size_t full = RingDecode(b, expected, 200000);
        for (size_t capacity : {full, full - 1, full + 40, size_t(rng() % (full + 1))}) {
            Bytes want;
            const size_t wantN = RingDecode(b, want, capacity);
            size_t gotN = 0;
            const Bytes got = Decode(b, capacity, &gotN);
            ASSERT_EQ(gotN, wantN) << "stream " << s << " capacity " << capacity;
            // For a refused stream only the count has to agree; what was written before the
            // refusal may differ between the decoders.
            if (wantN <= capacity) {
                EXPECT_EQ(got, want) << "stream " << s << " capacity " << capacity;
            }
        }
    }
}

}  // namespace

namespace {

// A stream of `prefix` distinct literals, then matches `back` bytes behind
// the output with the given lengths, one after another.
Bytes NearMatches(size_t prefix, size_t back, const std::vector<size_t>& lengths) {
    // `back` must not exceed `prefix`, or the first match would read ring bytes from before the
    // output. Lengths must be 3 to 18 to fit the four bits.
    Bytes stream;
    size_t out = 0, flagAt = 0;
    // Starts as if a group were full, so the first item opens a flag byte.
    int item = 8;
    auto nextItem = [&](bool literal) {
        if (item == 8) {
            // Kept as an index because push_back may move the bytes.
            flagAt = stream.size();
            stream.push_back(0);
            item = 0;
        }
        if (literal) stream[flagAt] |= uint8_t(1u << item);
        item++;
    };
    for (size_t i = 0; i < prefix; i++, out++) {
        nextItem(true);
        stream.push_back(uint8_t(i * 37 + 11));
    }
    for (size_t length : lengths) {
        nextItem(false);
        // Output byte n sits at ring position (4078 + n) & 4095. After 24 literals a distance of 1
        // means byte 23: 4078 + 23 = 4101, which wraps to 5.
        const size_t p = (4078 + out - back) & 4095;
        stream.push_back(uint8_t(p & 0xFF));
        stream.push_back(uint8_t((p >> 4 & 0xF0) | (length - 3)));
        out += length;
    }
    return stream;
}

TEST(Lzss, NearMatchesOfEveryDistanceAndLengthMatchTheRingDecoder) {
    // Distances below, at and above the 8-byte word and the longest match,
    // long runs of them (the decoder's grouped path), into slots that end
    // anywhere in the last groups (where the grouped path hands over).
    std::vector<size_t> everyLength;
    for (int round = 0; round < 12; round++) {
        for (size_t length = 3; length <= 18; length++) everyLength.push_back(length);
    }
    const std::vector<size_t> longest(120, 18);
    const std::vector<size_t>* const lengthSets[] = {&everyLength, &longest};
    for (size_t back = 1; back <= 20; back++) {
        for (const std::vector<size_t>* lengths : lengthSets) {
            const Bytes stream = NearMatches(24, back, *lengths);
            Bytes want;
            const size_t full = RingDecode(stream, want, 200000);
            // 160 bytes is more than one flag group of eight longest matches, 144 bytes, so the
            // slot ends at each offset within the last group, and also exactly at and just past
            // the end.
            for (size_t capacity = full - 160; capacity <= full + 8; capacity++) {
                Bytes expected;
                const size_t wantN = RingDecode(stream, expected, capacity);
                size_t gotN = 0;
                const Bytes got = Decode(stream, capacity, &gotN);
                ASSERT_EQ(gotN, wantN) << "back " << back << " capacity " << capacity;
                if (wantN <= capacity) {
                    EXPECT_EQ(got, expected) << "back " << back << " capacity " << capacity;
                }
            }
        }
    }
}

}  // namespace
