/*
 * Wraps an RGBA image as a PNG without compressing it. EncodePng writes the signature, then the
 * header, pixel and end chunks; the pixel rows, each led by a filter byte, first pass through
 * StoredZlib, and Chunk adds length and CRC. Rows are copied in stored order, so the image must
 * hold its top row first and width * height * 4 bytes.
 */
#include "writers/png.h"

#include <algorithm>
#include <array>

#include "writers/bytes.h"

namespace fw {

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each step, so each stays below 65521 and fits its 16-bit half of the
// result.
uint32_t Adler32(const std::vector<uint8_t>& bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : bytes) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Length, type, data, and the CRC of type and data.
void Chunk(Bytes& out, const char* type, const std::vector<uint8_t>& data) {
    out.be32(uint32_t(data.size()));
    // Marks where the type begins, so the CRC leaves out the length field just written.
    const size_t from = out.size();
    out.fourcc(type).raw(data);
    out.be32(Crc32(out.data.data() + from, out.size() - from));
}

// A zlib stream of stored blocks of at most 65535 bytes each.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    Bytes z;
    z.u8(0x78).u8(0x01);
    size_t at = 0;
    // Runs at least once, so empty input still gets the final block a deflate stream needs. 70000
    // bytes become a block of 65535 with flag 0 and one of 4465 with flag 1.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // A stored block gives its length twice, the second time with all bits inverted.
        z.u8(at + n == raw.size() ? 1 : 0).le16(uint32_t(n)).le16(uint32_t(~n & 0xFFFF));
        z.raw(raw.data() + at, n);
        at += n;
    } while (at < raw.size());
    z.be32(Adler32(raw));
    return z.data;
}

}  // namespace

std::vector<uint8_t> EncodePng(const TgaImage& image) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes out;
    out.raw(kSignature, sizeof(kSignature));
    Bytes header;
    // 8 bits a channel, colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    header.be32(uint32_t(image.width)).be32(uint32_t(image.height)).u8(8).u8(6).u8(0).u8(0).u8(0);
    Chunk(out, "IHDR", header.data);
    std::vector<uint8_t> rows;
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; y++) {
        rows.push_back(0);  // no filter
        rows.insert(rows.end(), image.rgba.begin() + y * stride, image.rgba.begin() + (y + 1) * stride);
    }
    Chunk(out, "IDAT", StoredZlib(rows));
    Chunk(out, "IEND", {});
    return out.data;
}

bool WritePng(const std::string& path, const TgaImage& image) { return WriteFile(path, EncodePng(image)); }

}  // namespace fw
