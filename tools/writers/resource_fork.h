// Classic resource forks and the AppleDouble side files that carry them,
// written straight from their byte layouts.
//
// Resource fork (big-endian): a 16-byte header (data offset 256, map offset,
// data length, map length), 240 reserved bytes, the data area (each resource
// a 4-byte length and its bytes), then the map: a copy of the header, 4 + 2 + 2
// reserved bytes, the type-list and name-list offsets, the type count minus
// one, 8-byte type entries, 12-byte reference entries and the names.
//
// AppleDouble v2: magic 0x00051607, version 0x00020000, 16 filler bytes, the
// entry count, 12-byte entry descriptors (ID, offset, length), then the data.
// Entry 2 is the resource fork; entry 9 (Finder info) is written first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct Resource {
    std::string type;  // four characters
    int16_t id = 0;
    std::vector<uint8_t> data;
    std::string name;  // empty: no name (offset 0xFFFF)
    uint8_t attributes = 0;
};

class ResourceForkWriter {
public:
    ResourceForkWriter& add(const std::string& type, int16_t id, const std::vector<uint8_t>& data,
                            const std::string& name = "", uint8_t attributes = 0);
    ResourceForkWriter& add(const std::string& type, int16_t id, const std::string& text);

    // The fork bytes: types in the order first added, resources in the order added.
    std::vector<uint8_t> build() const;

    // Where the map starts in the built fork, for tests that forge fields.
    static uint32_t mapOffset(const std::vector<uint8_t>& fork);

private:
    std::vector<Resource> resources_;
};

// An AppleDouble file holding the fork as entry 2 (after a Finder-info entry
// 9 when finderInfoFirst).
std::vector<uint8_t> AppleDouble(const std::vector<uint8_t>& fork, bool finderInfoFirst = true);

// Writes dataFilePath + ".rsrc". Returns false on failure.
bool WriteResourceFile(const std::string& dataFilePath, const std::vector<uint8_t>& fork);

// A 'STR#' resource body: a big-endian count and length-prefixed strings.
std::vector<uint8_t> StringList(const std::vector<std::string>& strings);

}  // namespace fw
