// Byte buffers for the format writers: big-endian and little-endian fields,
// patching of sizes written before their contents, and writing to disk.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

class Bytes {
public:
    std::vector<uint8_t> data;

    size_t size() const { return data.size(); }
    Bytes& u8(uint32_t v);
    Bytes& be16(uint32_t v);
    Bytes& be32(uint32_t v);
    Bytes& le16(uint32_t v);
    Bytes& le32(uint32_t v);
    Bytes& befloat(float f);
    Bytes& lefloat(float f);
    Bytes& fourcc(const char* code);   // exactly four characters
    Bytes& raw(const void* p, size_t n);
    Bytes& raw(const std::vector<uint8_t>& v) { return raw(v.data(), v.size()); }
    Bytes& str(const std::string& s) { return raw(s.data(), s.size()); }
    Bytes& pstr(const std::string& s);  // length byte + characters
    Bytes& zeros(size_t n);
    Bytes& padTo(size_t alignment);

    void putBE32(size_t at, uint32_t v);
    void putBE16(size_t at, uint32_t v);
};

// Writes the bytes to a host file, creating parent folders. Returns false on failure.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace fw
