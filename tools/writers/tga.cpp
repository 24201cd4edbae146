/*
 * Encodes an RGBA image as TGA bytes in memory and writes them out. Pixels are first put in file
 * order, then each becomes a small byte vector, either a palette index or a stored colour. The
 * run-length encoder therefore compares and copies whole pixels without knowing their format. The
 * header is written after this step because it needs the palette's size.
 */
#include "writers/tga.h"

#include <map>

#include "writers/bytes.h"

namespace fw {

namespace {

// One pixel's bytes as stored in the file for the given depth.
std::vector<uint8_t> PixelBytes(const uint8_t* p, int bpp, bool grey) {
    if (grey || bpp == 8) return {grey ? p[0] : p[0]};
    if (bpp == 16) {
        // Keeps the top five bits of each channel, red highest, and stores the low byte first. Red
        // 255, green 128, blue 0 gives 0x7E00, or 0xFE00 with alpha of 128 or more.
        uint32_t v = uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3);
        if (p[3] >= 128) v |= 0x8000;
        return {uint8_t(v & 0xFF), uint8_t(v >> 8)};
    }
    if (bpp == 24) return {p[2], p[1], p[0]};
    return {p[2], p[1], p[0], p[3]};
}

// Packets of up to 128 pixels: runs of equal pixels, literal stretches otherwise.
std::vector<uint8_t> RunLengthEncode(const std::vector<std::vector<uint8_t>>& pixels) {
    std::vector<uint8_t> out;
    size_t i = 0, n = pixels.size();
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && pixels[i + run] == pixels[i]) run++;
        if (run >= 2) {
            // The high bit marks a run and the low seven bits hold its length minus one: 5 equal
            // pixels give 0x84.
            out.push_back(uint8_t(0x80 | (run - 1)));
            out.insert(out.end(), pixels[i].begin(), pixels[i].end());
            i += run;
            continue;
        }
        // The first pixel is known to differ from the next, so it is always literal. The stretch
        // then stops before a pair of equal pixels, leaving them for a run: A B C C becomes a
        // literal packet of 2 and a run of 2.
        size_t lit = 1;
        while (i + lit < n && lit < 128 && !(i + lit + 1 < n && pixels[i + lit] == pixels[i + lit + 1])) lit++;
        out.push_back(uint8_t(lit - 1));
        for (size_t k = 0; k < lit; k++) out.insert(out.end(), pixels[i + k].begin(), pixels[i + k].end());
        i += lit;
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeTga(const TgaImage& image, const TgaOptions& o) {
    // Bit 3 of the type marks run-length encoding, so type 10 splits into base type 2 with rle
    // set.
    int baseType = o.imageType & ~8;
    bool rle = (o.imageType & 8) != 0;
    bool mapped = baseType == 1;
    bool grey = baseType == 3;
    int bpp = (mapped || grey) ? 8 : o.bpp;

    // Rows in file order.
    std::vector<const uint8_t*> order;
    for (int row = 0; row < image.height; row++) {
        int src = o.topRowFirst ? row : image.height - 1 - row;
        // These pointers lead into image.rgba, which must hold width x height x 4 bytes.
        for (int x = 0; x < image.width; x++) order.push_back(&image.rgba[(size_t(src) * image.width + x) * 4]);
    }

    std::vector<std::vector<uint8_t>> pixels;
    std::vector<uint32_t> palette;
    if (mapped) {
        std::map<uint32_t, int> index;
        for (const uint8_t* p : order) {
            // Alpha is left out of the key, so colours that differ only in alpha share a palette
            // entry. Indices follow first use in file order and must fit one byte.
            uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, int(palette.size())).first;
                palette.push_back(key);
            }
            pixels.push_back({uint8_t(it->second)});
        }
    } else {
        for (const uint8_t* p : order) pixels.push_back(PixelBytes(p, bpp, grey));
    }

    Bytes b;
    b.u8(uint32_t(o.idLength));
    const bool carriesMap = !mapped && o.carriedMapEntries > 0;
    b.u8(mapped || carriesMap ? 1 : 0);
    b.u8(uint32_t(o.imageType));
    b.le16(0);  // palette origin
    b.le16(mapped ? uint32_t(palette.size()) : carriesMap ? uint32_t(o.carriedMapEntries) : 0);
    b.u8(mapped || carriesMap ? uint32_t(o.paletteEntryBits) : 0);
    b.le16(0);
    b.le16(0);
    b.le16(uint32_t(image.width));
    b.le16(uint32_t(image.height));
    b.u8(uint32_t(bpp));
    b.u8((o.topRowFirst ? 0x20u : 0u) | (o.alphaBit ? 0x01u : 0u));
    for (int i = 0; i < o.idLength; i++) b.u8('i');
    if (mapped) {
        for (uint32_t c : palette) {
            uint8_t r = c & 0xFF, g = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
            if (o.paletteEntryBits == 16) {
                uint32_t v = uint32_t(r >> 3) << 10 | uint32_t(g >> 3) << 5 | uint32_t(bl >> 3);
                b.le16(v);
            } else {
                b.u8(bl).u8(g).u8(r);
            }
        }
    }
    if (carriesMap) {
        // Entry sizes round up to whole bytes, so 4 entries of 15 bits take 8 bytes.
        const size_t mapBytes = size_t(o.carriedMapEntries) * size_t((o.paletteEntryBits + 7) / 8);
        for (size_t i = 0; i < mapBytes; i++) b.u8(0xA5);
    }
    if (rle) {
        b.raw(RunLengthEncode(pixels));
    } else {
        for (const auto& p : pixels) b.raw(p);
    }
    return b.data;
}

bool WriteTga(const std::string& path, const TgaImage& image, const TgaOptions& options) {
    return WriteFile(path, EncodeTga(image, options));
}

}  // namespace fw
