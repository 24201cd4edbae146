#include <gtest/gtest.h>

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

Bytes Decode(const Bytes& src, size_t capacity, size_t* produced = nullptr) {
    Bytes dst(capacity + 16, 0xEE);  // guard bytes past the capacity
    const size_t n = LZSS_DecodeBuffer(src.data(), src.size(), dst.data(), capacity);
    for (size_t i = capacity; i < dst.size(); i++) EXPECT_EQ(dst[i], 0xEE) << "wrote past the slot at " << i;
    if (produced) *produced = n;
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
    EXPECT_EQ(produced, 33u);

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
    const fs::path dir = fs::temp_directory_path() / ("lzss_oracle_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path inPath = dir / "in.bin", outPath = dir / "out.bin";
    {
        std::ofstream f(inPath, std::ios::binary);
        for (const Bytes& b : inputs) {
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
        EXPECT_EQ(Decode(packedByPython[s], plain[s].size()), plain[s]) << "stream " << s;
        packedByWriter.push_back(fw::LzssCompress(plain[s]));
    }
    const std::vector<Bytes> unpacked = RunPythonLzss(packedByWriter, "decompress");
    ASSERT_EQ(unpacked.size(), plain.size());
    for (size_t s = 0; s < plain.size(); s++) EXPECT_EQ(unpacked[s], plain[s]) << "stream " << s;
}

}  // namespace
