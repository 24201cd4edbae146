/*
 * Appends values to a growing byte vector in a stated byte order, whatever the host's own order.
 * Appenders return the object so calls chain, and wider ones are built from narrower ones, each
 * keeping just the low bits it needs. The put calls overwrite bytes already there, and WriteFile
 * stores a finished buffer on disk.
 */
#include "writers/bytes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fw {

Bytes& Bytes::u8(uint32_t v) { data.push_back(uint8_t(v)); return *this; }
Bytes& Bytes::be16(uint32_t v) { u8(v >> 8); return u8(v); }
Bytes& Bytes::be32(uint32_t v) { be16(v >> 16); return be16(v); }
Bytes& Bytes::le16(uint32_t v) { u8(v); return u8(v >> 8); }
Bytes& Bytes::le32(uint32_t v) { le16(v); return le16(v >> 16); }

Bytes& Bytes::befloat(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return be32(v);
}

Bytes& Bytes::lefloat(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return le32(v);
}

Bytes& Bytes::fourcc(const char* code) { return raw(code, 4); }

Bytes& Bytes::raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
}

Bytes& Bytes::pstr(const std::string& s) {
    // The length is a single byte, so s must not exceed 255 characters.
    u8(uint32_t(s.size()));
    return str(s);
}

Bytes& Bytes::zeros(size_t n) { data.insert(data.end(), n, 0); return *this; }

Bytes& Bytes::padTo(size_t alignment) {
    while (data.size() % alignment) data.push_back(0);
    return *this;
}

void Bytes::putBE32(size_t at, uint32_t v) {
    // Using at() throws if the bytes have not been appended yet.
    data.at(at) = uint8_t(v >> 24);
    data.at(at + 1) = uint8_t(v >> 16);
    data.at(at + 2) = uint8_t(v >> 8);
    data.at(at + 3) = uint8_t(v);
}

void Bytes::putBE16(size_t at, uint32_t v) {
    data.at(at) = uint8_t(v >> 8);
    data.at(at + 1) = uint8_t(v);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::path p(path);
    // A failure here is not reported directly; the fopen below then fails.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data, so its result counts too, and it runs even after a short
    // write.
    return std::fclose(f) == 0 && ok;
}

bool WriteFile(const std::string& path, const std::string& text) {
    return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace fw
