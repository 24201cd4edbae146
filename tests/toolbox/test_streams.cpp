/*
 * Checks the byte-level helpers that binary data passes through: byte swapping driven by a format
 * string, 80-bit floats, big-endian streams, a stream over a fixed memory block, and the printable
 * form of four-character codes. Expected results are mostly written out as literal bytes, so a
 * wrong byte order can't cancel itself out between a writer and a reader. Several tests work in
 * sequence on one buffer or stream, where each step starts from the state the previous one left.
 * Inserting a step there changes the values expected later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolbox/float80.h"
#include "toolbox/fourcc.h"
#include "toolbox/memstream.h"
#include "toolbox/streams.h"
#include "toolbox/structpack.h"

namespace {

// A count of zero selects the single-struct call, any other count the array call. An empty result
// means the format was accepted; exceptions of another type pass through to the test. The format
// must not cover more than the 64 bytes of the buffer.
std::string InvalidArgumentText(const char* format, size_t recordSize = 0, size_t count = 0) {
    std::vector<uint8_t> buffer(64);
    try {
        if (count) {
            ByteswapStructs(format, recordSize, count, buffer.data());
        } else {
            ByteswapStruct(format, buffer.data());
        }
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Structpack, SizesSwapsAndFormatErrors) {
    std::vector<uint8_t> sound(22);
    for (size_t i = 0; i < sound.size(); i++) sound[i] = uint8_t(i);
    // Five 4-byte fields and two single bytes make 22. The last two bytes, 20 and 21, stay where
    // they are.
    EXPECT_EQ(ByteswapStruct(">IiIIIbb", sound.data()), 22u);
    const std::vector<uint8_t> swapped = {3,  2,  1,  0,  7,  6,  5,  4,  11, 10, 9,
                                          8,  15, 14, 13, 12, 19, 18, 17, 16, 20, 21};
    EXPECT_EQ(sound, swapped);

    std::vector<uint8_t> tga(18, 0x5A);
    // The 16-bit fields start at offset 8, and this makes the first one 01 5A. With equal bytes an
    // unwanted swap would go unnoticed; "<" data must stay as it is on a little-endian host.
    tga[8] = 1;
    const std::vector<uint8_t> before = tga;
    EXPECT_EQ(ByteswapStruct("<8B4H2B", tga.data()), 18u);
    EXPECT_EQ(tga, before);

    // With a null buffer only the size is computed. Spaces, tabs and line breaks are skipped, x
    // counts as a byte of padding, and a count of 0 acts like 1, so ">0H" gives 2.
    struct {
        const char* format;
        size_t size;
    } sizes[] = {{">4xI", 8}, {">2H", 4}, {"> 2 H", 4}, {">\t2\nH\r", 4}, {">0H", 2}, {">12B", 12},
                 {">?Bbcx", 5}, {">hH", 4}, {">iIlLf", 20}, {">Qdq", 24}, {"<", 0}, {">10x2H", 14}};
    for (const auto& c : sizes) EXPECT_EQ(ByteswapStruct(c.format, nullptr), c.size) << c.format;

    uint8_t pair[4] = {1, 2, 3, 4};
    ByteswapStruct("> 2 H", pair);
    EXPECT_EQ(std::vector<uint8_t>(pair, pair + 4), (std::vector<uint8_t>{2, 1, 4, 3}));

    EXPECT_EQ(InvalidArgumentText(nullptr), "can't unpack without a format");
    EXPECT_EQ(InvalidArgumentText("IiI"), "first format char must be endianness indicator");
    // The 4-byte field would start at offset 1 here and at offset 3 in the next format. After four
    // padding bytes, as in ">4xI" above, it is accepted.
    EXPECT_EQ(InvalidArgumentText(">bI"), "illegal word alignment in structpack format");
    EXPECT_EQ(InvalidArgumentText(">3xI"), "illegal word alignment in structpack format");
    EXPECT_EQ(InvalidArgumentText(">Hz"), "unknown format char in structpack format");
    // The format describes 2 bytes, but the record size says 4.
    EXPECT_EQ(InvalidArgumentText(">H", 4, 3), "unexpected length after byteswap");
}

TEST(Structpack, ArraysAreCheckedBeforeAnythingIsSwapped) {
    std::vector<uint8_t> records = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<uint8_t> before = records;
    // The mismatch between format and record size has to be found before the first swap; otherwise
    // the caller would be left with half-converted data.
    EXPECT_THROW(ByteswapStructs(">H", 4, 3, records.data()), std::invalid_argument);
    EXPECT_EQ(records, before);

    EXPECT_EQ(ByteswapStructs(">HH", 4, 3, records.data()), 12u);
    EXPECT_EQ(records, (std::vector<uint8_t>{2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11}));
    EXPECT_EQ(ByteswapStructs(">I", 4, 0, nullptr), 0u);

    std::vector<uint8_t> ints = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ByteswapInts(4, 2, ints.data()), 8u);
    EXPECT_EQ(ints, (std::vector<uint8_t>{4, 3, 2, 1, 8, 7, 6, 5}));
    // Works on the result of the previous swap: reversing 4 3 2 1 8 7 6 5 as one 8-byte value
    // gives 5 6 7 8 1 2 3 4.
    EXPECT_EQ(ByteswapInts(8, 1, ints.data()), 8u);
    EXPECT_EQ(ints, (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(Float80, KnownValuesAndRoundTrip) {
    // 0x400E is the exponent 15 plus the bias 16383, and 0xAC44 is 44100 with its top bit set, as
    // the explicit leading bit of this format requires.
    const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ConvertFromIeeeExtended(rate), 44100.0);
    unsigned char out[10];
    ConvertToIeeeExtended(44100.0, out);
    EXPECT_EQ(std::memcmp(out, rate, 10), 0);

    // The extended format has more exponent and mantissa bits than a double, so even the smallest
    // denormal and the largest value must come back exactly.
    const double values[] = {1.0, -1.0, 0.5, 22050.0, 8000.0, 0.1, M_PI, -123456.789, 1e-300, 1e300,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::min()};
    for (double v : values) {
        ConvertToIeeeExtended(v, out);
        EXPECT_EQ(ConvertFromIeeeExtended(out), v) << v;
    }

    const unsigned char zeros[10] = {};
    // Writing negative zero drops the sign and gives ten zero bytes. Reading keeps it, as the last
    // check of this test shows.
    ConvertToIeeeExtended(-0.0, out);
    EXPECT_EQ(std::memcmp(out, zeros, 10), 0);
    EXPECT_EQ(ConvertFromIeeeExtended(zeros), 0.0);

    // NaN is written like positive infinity, so it doesn't survive a round trip as NaN.
    struct {
        double value;
        unsigned char top;
    } infinite[] = {{HUGE_VAL, 0x7F}, {-HUGE_VAL, 0xFF}, {std::nan(""), 0x7F}};
    for (const auto& c : infinite) {
        ConvertToIeeeExtended(c.value, out);
        EXPECT_EQ(out[0], c.top);
        EXPECT_EQ(out[1], 0xFF);
        EXPECT_TRUE(std::isinf(ConvertFromIeeeExtended(out)));
    }
    const unsigned char negativeZero[10] = {0x80};
    EXPECT_TRUE(std::signbit(ConvertFromIeeeExtended(negativeZero)));
}

TEST(BigEndianStreams, ReadsValuesAndStringsAndStopsAtTheEnd) {
    // The literals are split after the length byte because a hex escape would otherwise swallow
    // the letters a to f that follow. The explicit lengths keep the NUL inside "a\0c".
    std::string bytes = std::string("\x12\x34\xFF\xFF\xFF\xFE", 6) + std::string("\x04" "abcd" "X", 6) +
                        std::string("\x05" "abcde", 6) + std::string("\x03" "a\0c", 4) +
                        std::string("\x09" "fixed", 6) + "Z";
    std::istringstream stream(bytes);
    BigEndianIStream in(stream);
    EXPECT_EQ(in.Read<uint16_t>(), 0x1234);
    EXPECT_EQ(in.Read<int32_t>(), -2);
    EXPECT_EQ(in.ReadPascalString(2), "abcd");  // length 4: one pad byte skipped
    EXPECT_EQ(in.ReadPascalString(2), "abcde");  // length 5: none
    EXPECT_EQ(in.ReadPascalString(), "a");  // cut at the NUL, all three characters consumed
    // The length byte claims 9 but the field is 5: nothing past the field is read.
    EXPECT_EQ(in.ReadPascalString_FixedLength(5), "fixed");
    EXPECT_EQ(in.Read<uint8_t>(), 'Z');
    try {
        in.Read<uint32_t>();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Read past end of stream!");
    }

    std::istringstream three(std::string("\1\2\3", 3));
    BigEndianIStream short3(three);
    // Three bytes are too few for a 4-byte value, so a partial read must throw and not return what
    // it got.
    EXPECT_THROW(short3.Read<uint32_t>(), std::out_of_range);

    std::istringstream positions("0123456789");
    BigEndianIStream seek(positions);
    seek.Goto(4);
    EXPECT_EQ(seek.Read<uint8_t>(), '4');
    seek.Skip(2);
    EXPECT_EQ(seek.Tell(), 7);
    {
        // The guard puts the position back to 7 when the block ends, although the code inside
        // moved it. After Cancel, in the next block, the position 9 is kept.
        StreamPosGuard guard(positions);
        seek.Goto(1);
        EXPECT_EQ(seek.ReadBytes(2), (std::vector<uint8_t>{'1', '2'}));
    }
    EXPECT_EQ(seek.Tell(), 7);
    {
        StreamPosGuard guard(positions);
        seek.Goto(9);
        guard.Cancel();
    }
    EXPECT_EQ(seek.Tell(), 9);

    const unsigned char rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    std::istringstream extended(std::string(reinterpret_cast<const char*>(rate), 10));
    EXPECT_EQ(BigEndianIStream(extended).Read80BitFloat(), 44100.0);
}

TEST(BigEndianStreams, WritesValuesAndPaddedStrings) {
    std::ostringstream stream;
    BigEndianOStream out(stream);
    out.Write<uint32_t>(0x01020304);
    out.Write<int16_t>(-2);
    // With its length byte "abcd" takes 5 bytes and gets one NUL as padding; "abc" takes 4 and
    // gets none. The total is 4 + 2 + 6 + 4 + 1 = 17 bytes.
    WritePascalString(out, "abcd", 2);
    WritePascalString(out, "abc", 2);
    out.WriteRawString("!");
    EXPECT_EQ(stream.str(), std::string("\1\2\3\4\xFF\xFE\4abcd\0\3abc!", 17));
    EXPECT_EQ(out.Tell(), 17);
    // The length is stored in one byte, so 255 is the longest string that can be written.
    EXPECT_THROW(WritePascalString(out, std::string(256, 'x')), std::out_of_range);
}

TEST(MemStream, ReadsAndWritesItsBlockAndRefusesSeeksOutsideIt) {
    char block[8] = {'\0', '\1', '\2', '\3', 'a', 'b', 'c', 'd'};
    memstream stream(block, sizeof(block));
    BigEndianIStream in(stream);
    EXPECT_EQ(in.Read<uint32_t>(), 0x00010203u);
    EXPECT_EQ(in.Tell(), 4);

    // Each seek starts where the previous one left off, and a refused one must leave the position
    // alone. Position 8, just past the block, is allowed, but 9 is not; from 7, moving by 2 is
    // refused for the same reason.
    struct {
        std::streamoff offset;
        std::ios::seekdir dir;
        bool accepted;
        std::streamoff expected;
    } seeks[] = {
        {2, std::ios::beg, true, 2},  {8, std::ios::beg, true, 8},  {9, std::ios::beg, false, 8},
        {-1, std::ios::beg, false, 8}, {-3, std::ios::end, true, 5}, {1, std::ios::end, false, 5},
        {-9, std::ios::end, false, 5}, {2, std::ios::cur, true, 7},  {2, std::ios::cur, false, 7},
        {-7, std::ios::cur, true, 0},  {-1, std::ios::cur, false, 0},
    };
    for (const auto& s : seeks) {
        // A seek on a failed stream does nothing, so the state is cleared before each one. It is
        // cleared again afterwards because tellg would return -1 instead of the position.
        stream.clear();
        stream.seekg(s.offset, s.dir);
        EXPECT_EQ(!stream.fail(), s.accepted) << s.offset;
        stream.clear();
        EXPECT_EQ(std::streamoff(stream.tellg()), s.expected) << s.offset;
    }

    stream.clear();
    stream.seekp(6);
    stream.write("XY", 2);
    EXPECT_TRUE(stream.good());
    // The stream writes straight into the caller's array, so the change is visible there without a
    // flush.
    EXPECT_EQ(std::string(block + 4, 4), "abXY");
    stream.write("!", 1);  // the block never grows
    EXPECT_TRUE(stream.bad());
    stream.clear();
    stream.seekg(6);
    // Only two bytes remain after position 6.
    EXPECT_THROW(in.ReadBytes(3), std::out_of_range);
}

TEST(FourCC, PrintableForm) {
    EXPECT_EQ(FourCCString(0x696D6134, '?'), "ima4");
    // Not only NUL but also a space is replaced, as the next line shows. In the last case the
    // printable * and " are replaced too, while ! @ . { are kept.
    EXPECT_EQ(FourCCString(0x736E6400, '?'), "snd?");
    EXPECT_EQ(FourCCString(0x736E6420, '_'), "snd_");
    EXPECT_EQ(FourCCString(0x21402E7B, '?'), "!@.{");
    EXPECT_EQ(FourCCString(0xC0FF2A22, '.'), "....");
}
