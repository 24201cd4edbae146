// The TGA reader against stb_image on files from the independent writer, and
// its handling of malformed files.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <cstring>
#include <vector>

#include "engine/render/tga.h"
#include "framework/core/guarded_alloc.h"
#include "support/fatal_condition.h"
#include "support/temp_folder.h"
#include "toolbox/errors.h"
#include "toolbox/files.h"
#include "writers/bytes.h"
#include "writers/tga.h"

namespace {

// Puts ReadTGA through good and bad files. The bytes come from fw::EncodeTga on SampleImage, whose
// pixels vary by column and row so that a shifted or flipped result shows, or from Header and
// Raw16, which lay them out by hand. Write stores them in a temporary file. The reader's output,
// RGBA with the lowest row first, is compared with stb_image or with worked values. Failures are
// either a result code or a fatal condition. A test must dispose the pixels of a successful read,
// or the pointer count in TearDown fails.
fw::TgaImage SampleImage(int w, int h) {
    fw::TgaImage img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Runs of equal pixels on the first row exercise run packets.
            int xx = y == 0 ? x / 3 : x;
            // For the largest image here, 7 x 5, the channels peak at 222, 200, 200 and 160, so
            // none wraps past 255.
            img.rgba.push_back(uint8_t(xx * 37));
            img.rgba.push_back(uint8_t(y * 50));
            img.rgba.push_back(uint8_t((xx + y) * 20));
            img.rgba.push_back(uint8_t(100 + xx * 10));
        }
    return img;
}

class TGA : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrix::Files::Init();
        pointersBefore = gNumPointers;
    }
    void TearDown() override { EXPECT_EQ(gNumPointers, pointersBefore); }

    // The numbered name lets one test keep several files at once. A failed write is reported with
    // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
    FSSpec Write(const std::vector<uint8_t>& bytes) {
        auto path = folder / ("image" + std::to_string(serial++) + ".tga");
        EXPECT_TRUE(fw::WriteFile(path.string(), bytes));
        return Kestrix::Files::HostPathToFSSpec(path);
    }

    TempFolder folder;
    int serial = 0;
    int32_t pointersBefore = 0;
};

// A raw 16-bit true-colour file of the given little-endian pixel words.
std::vector<uint8_t> Raw16(const std::vector<uint16_t>& words, int w, int h, uint8_t descriptor) {
    fw::Bytes b;
    b.u8(0).u8(0).u8(2).le16(0).le16(0).u8(0).le16(0).le16(0).le16(w).le16(h).u8(16).u8(descriptor);
    for (uint16_t v : words) b.le16(v);
    return b.data;
}

// An 18-byte header alone; the caller appends map and pixel bytes. A non-zero paletteCount also
// sets the colour-map flag. Descriptor 0 means lowest row first, 0x20 top row first.
std::vector<uint8_t> Header(int type, int w, int h, int bpp, uint8_t descriptor = 0, int paletteCount = 0,
                            int paletteBits = 0) {
    fw::Bytes b;
    b.u8(0).u8(paletteCount ? 1 : 0).u8(type).le16(0).le16(paletteCount).u8(paletteBits);
    b.le16(0).le16(0).le16(w).le16(h).u8(bpp).u8(descriptor);
    return b.data;
}

}  // namespace

TEST_F(TGA, EveryAcceptedKindMatchesStbImage) {
    struct Kind {
        int type, bpp;
    };
    // Types 1, 2 and 3 are colour-mapped, true-colour and grey; adding 8 gives the run-length form
    // of each.
    const Kind kinds[] = {{1, 8}, {2, 16}, {2, 24}, {2, 32}, {3, 8}, {9, 8}, {10, 16}, {10, 24}, {10, 32}, {11, 8}};
    fw::TgaImage img = SampleImage(7, 5);
    for (const Kind& k : kinds) {
        for (bool top : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << k.type << " bpp " << k.bpp << " top " << top);
            fw::TgaOptions o;
            o.imageType = k.type;
            o.bpp = k.bpp;
            o.topRowFirst = top;
            std::vector<uint8_t> bytes = fw::EncodeTga(img, o);
            FSSpec spec = Write(bytes);

            Ptr pixels = nullptr;
            TGAHeader header;
            int depth = 0;
            ASSERT_EQ(ReadTGA(&spec, &pixels, &header, &depth), noErr);
            // depth reports the bits per pixel of the file, while the header is rewritten to
            // describe the converted pixels.
            EXPECT_EQ(depth, k.bpp);
            EXPECT_EQ(header.imageType, TGA_IMAGETYPE_CONVERTED_RGBA);
            EXPECT_EQ(header.bpp, 32);
            EXPECT_EQ(header.width, 7);
            EXPECT_EQ(header.height, 5);

            int w, h, n;
            stbi_uc* ref = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
            ASSERT_NE(ref, nullptr) << stbi_failure_reason();
            // stb gives the top row first; the reader the lowest row first.
            int mismatches = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    // For h = 5 and w = 7, row 0 of stb is compared with row 4 of the reader,
                    // which starts at byte 4 x 7 x 4 = 112.
                    const uint8_t* ours = reinterpret_cast<uint8_t*>(pixels) + ((h - 1 - y) * w + x) * 4;
                    const uint8_t* theirs = ref + (y * w + x) * 4;
                    int channels = k.bpp == 16 ? 3 : 4;  // 16-bit alpha follows its own rule, tested below
                    for (int c = 0; c < channels; c++) mismatches += ours[c] != theirs[c];
                }
            EXPECT_EQ(mismatches, 0);
            stbi_image_free(ref);
            SafeDisposePtr(pixels);
        }
    }
}

TEST_F(TGA, AnUnusedColourMapIsSkippedByItsLength) {
    // True-colour and grey images that still carry a map decode as they do
    // without one, whatever the entry size.
    fw::TgaImage img = SampleImage(5, 3);
    const int kinds[][2] = {{2, 24}, {2, 32}, {3, 8}, {10, 24}, {11, 8}};
    for (const auto& kind : kinds) {
        for (int entryBits : {15, 24, 32}) {
            SCOPED_TRACE(testing::Message() << "type " << kind[0] << " bpp " << kind[1] << " entry bits " << entryBits);
            fw::TgaOptions o;
            o.imageType = kind[0];
            o.bpp = kind[1];
            FSSpec plain = Write(fw::EncodeTga(img, o));
            // Seven entries take 14, 21 or 28 bytes, as a 15-bit entry fills two whole bytes. A
            // skip of the wrong length would shift the pixels that follow.
            o.carriedMapEntries = 7;
            o.paletteEntryBits = entryBits;
            FSSpec carrying = Write(fw::EncodeTga(img, o));

            Ptr expected = nullptr, actual = nullptr;
            ASSERT_EQ(ReadTGA(&plain, &expected, nullptr, nullptr), noErr);
            ASSERT_EQ(ReadTGA(&carrying, &actual, nullptr, nullptr), noErr);
            EXPECT_EQ(std::memcmp(expected, actual, 5 * 3 * 4), 0);
            SafeDisposePtr(expected);
            SafeDisposePtr(actual);
        }
    }
}

TEST_F(TGA, SixteenBitAlphaAndChannelExpansion) {
    struct Case {
        uint16_t word;
        uint8_t descriptor;
        uint8_t r, g, b, a;
    };
    // With descriptor 0 the file declares no alpha bits, so alpha is 255 whatever the top bit;
    // with 1 the top bit decides, set giving 255 and clear 0. Red is bits 10 to 14, green 5 to 9
    // and blue 0 to 4, so 0x0210 is green 16 and blue 16, each coming out as 131 after rounding
    // down.
    const Case cases[] = {
        {0x7FFF, 0, 255, 255, 255, 255},
        {0x7FFF, 1, 255, 255, 255, 0},
        {0x8000, 1, 0, 0, 0, 255},
        {0x4000, 0, 131, 0, 0, 255},  // 5-bit 16 -> 16 x 255 / 31
        {0x0210, 0, 0, 131, 131, 255},
    };
    for (const Case& c : cases) {
        FSSpec spec = Write(Raw16({c.word}, 1, 1, c.descriptor));
        Ptr pixels = nullptr;
        ASSERT_EQ(ReadTGA(&spec, &pixels, nullptr, nullptr), noErr);
        const uint8_t* p = reinterpret_cast<uint8_t*>(pixels);
        EXPECT_EQ(p[0], c.r);
        EXPECT_EQ(p[1], c.g);
        EXPECT_EQ(p[2], c.b);
        EXPECT_EQ(p[3], c.a) << std::hex << c.word;
        SafeDisposePtr(pixels);
    }
}

TEST_F(TGA, RunAndRawPacketsAndRowOrder) {
    // 0x83 repeats one pixel 4 times; 0x03 copies the next 4.
    std::vector<uint8_t> bytes = Header(10, 4, 2, 24);
    fw::Bytes b;
    // The high bit of a packet byte marks a run and the low seven bits hold the length less one.
    // Pixels are stored blue, green, red, so 1, 2, 3 comes out with red 3 and blue 1.
    b.raw(bytes).u8(0x83).u8(1).u8(2).u8(3).u8(0x03);
    for (int i = 0; i < 4; i++) b.u8(10 * i).u8(10 * i + 1).u8(10 * i + 2);
    FSSpec spec = Write(b.data);
    Ptr pixels = nullptr;
    ASSERT_EQ(ReadTGA(&spec, &pixels, nullptr, nullptr), noErr);
    const uint8_t* p = reinterpret_cast<uint8_t*>(pixels);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p[i * 4], 3);
        EXPECT_EQ(p[i * 4 + 2], 1);
        // The raw packet fills the second row, which starts at byte 4 x 4 = 16.
        EXPECT_EQ(p[16 + i * 4], 10 * i + 2);
        EXPECT_EQ(p[16 + i * 4 + 2], 10 * i);
    }
    SafeDisposePtr(pixels);

    // 2 x 2 grey, top row first: the rows come out swapped.
    fw::Bytes g;
    g.raw(Header(3, 2, 2, 8, 0x20)).u8(1).u8(2).u8(3).u8(4);
    spec = Write(g.data);
    ASSERT_EQ(ReadTGA(&spec, &pixels, nullptr, nullptr), noErr);
    p = reinterpret_cast<uint8_t*>(pixels);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[4], 4);
    EXPECT_EQ(p[8], 1);
    EXPECT_EQ(p[12], 2);
    SafeDisposePtr(pixels);
}

TEST_F(TGA, RefusedTypesAndMissingFilesAreResultCodes) {
    fw::TgaOptions o;
    o.imageType = 32;
    FSSpec spec = Write(fw::EncodeTga(SampleImage(2, 2), o));
    // Marker values to show that a failed read leaves the caller's outputs alone.
    Ptr pixels = reinterpret_cast<Ptr>(0x1234);
    TGAHeader header = {};
    header.width = 77;
    EXPECT_EQ(ReadTGA(&spec, &pixels, &header, nullptr), -206);
    EXPECT_EQ(pixels, reinterpret_cast<Ptr>(0x1234));
    EXPECT_EQ(header.width, 77);

    FSSpec missing = Kestrix::Files::HostPathToFSSpec(folder / "missing.tga");
    EXPECT_EQ(ReadTGA(&missing, &pixels, nullptr, nullptr), fnfErr);
    FSSpec shortFile = Write({0, 0, 2, 0});
    EXPECT_NE(ReadTGA(&shortFile, &pixels, nullptr, nullptr), noErr);
    EXPECT_EQ(pixels, reinterpret_cast<Ptr>(0x1234));
}

TEST_F(TGA, MalformedFilesAreFatalWithoutLeaks) {
    fw::TgaImage img = SampleImage(4, 3);
    auto encode = [&](auto edit) {
        fw::TgaOptions o;
        edit(o);
        return fw::EncodeTga(img, o);
    };
    std::vector<uint8_t> rawTrue = encode([](fw::TgaOptions&) {});
    std::vector<uint8_t> truncated(rawTrue.begin(), rawTrue.end() - 5);
    std::vector<uint8_t> rleShort = Header(11, 4, 1, 8);
    rleShort.insert(rleShort.end(), {0x81, 5});  // 2 of 4 pixels, then the end
    std::vector<uint8_t> rleCut = Header(11, 4, 1, 8);
    rleCut.insert(rleCut.end(), {0x03, 1, 2});  // a raw packet of 4 with 2 bytes left
    std::vector<uint8_t> rlePast = Header(10, 2, 1, 8);
    rlePast.insert(rlePast.end(), {0x82, 7});  // 3 pixels into a 2-pixel image
    std::vector<uint8_t> mapped = encode([](fw::TgaOptions& o) { o.imageType = 1; });
    std::vector<uint8_t> badIndex = mapped;
    // The last byte is the index of the last pixel, and 12 pixels cannot need a palette of 201
    // colours.
    badIndex.back() = 200;
    // No pixels follow, so the side limit has to be checked before the data is read for its own
    // message to appear.
    std::vector<uint8_t> huge = Header(2, 20000, 1, 32);
    // Both sides are at the limit of 16384 and so pass. One packet yields at most 128 pixels, so
    // the 5 bytes after the header can give at most 640 of the 268435456 claimed; without that
    // check the image would ask for 1 GiB.
    std::vector<uint8_t> hugeRle = Header(10, 16384, 16384, 32);
    hugeRle.insert(hugeRle.end(), {0xFF, 1, 2, 3, 4});
    std::vector<uint8_t> mapPastEnd = Header(2, 1, 1, 24, 0, 300, 24);
    mapPastEnd.insert(mapPastEnd.end(), {1, 2, 3});
    std::vector<uint8_t> oddDepth = Header(2, 2, 2, 12);
    // Eight bytes cover the 2 x 2 pixels at 12 bits, so the depth is refused and not the length.
    oddDepth.resize(oddDepth.size() + 8);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // Text of the check that has to fail, so a case cannot pass by tripping a different one.
        const char* condition;
    };
    const Case cases[] = {
        {"id field", encode([](fw::TgaOptions& o) { o.idLength = 3; }), "header.idFieldLength == 0"},
        {"16-bit palette", encode([](fw::TgaOptions& o) {
             o.imageType = 1;
             o.paletteEntryBits = 16;
         }),
         "bytesPerColor == 3"},
        {"index past palette", badIndex, "colorIndex < paletteColorCount"},
        {"truncated raw data", truncated, "readCount == pixelDataLength"},
        {"run stream ends early", rleShort, "in < eod"},
        {"raw packet cut short", rleCut, "in + packetBytes <= eod"},
        {"run past the image", rlePast, "pixelsProcessed + packetLength <= pixelCount"},
        {"side over 16384", huge, "header.width <= TGA_MAX_SIDE && header.height <= TGA_MAX_SIDE"},
        {"run image far larger than its file", hugeRle, "pixelCount <= remaining * 128"},
        {"unused colour map past the end", mapPastEnd, "mapBytes <= remaining"},
        {"12 bits a pixel", oddDepth, "TGA: Unsupported bpp for conversion to RGBA"},
        {"mapped with 16-bit indices", [&] {
             std::vector<uint8_t> v = mapped;
             // Byte 16 of the header is the depth.
             v[16] = 16;
             return v;
         }(),
         "8 == header.bpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSSpec spec = Write(c.bytes);
        Ptr pixels = nullptr;
        EXPECT_FATAL_CONDITION(ReadTGA(&spec, &pixels, nullptr, nullptr), c.condition);
        // Checked for each case, so that a leak on a fatal path is traced to its file and not just
        // found in TearDown.
        EXPECT_EQ(gNumPointers, pointersBefore);
    }
}
