/*
 * Collects resources in memory, lays them out as a fork and can wrap that fork as an AppleDouble
 * file. The build makes separate passes for the data area, the grouping by type and the names, so
 * offsets into the data and name areas are settled before the reference entries quote them. A
 * resource's position in the list ties these passes together. The header stands first but is
 * worked out last, because it needs the finished sizes.
 */
#include "writers/resource_fork.h"

#include <map>

#include "writers/bytes.h"

namespace fw {

ResourceForkWriter& ResourceForkWriter::add(const std::string& type, int16_t id, const std::vector<uint8_t>& data,
                                            const std::string& name, uint8_t attributes) {
    resources_.push_back({type, id, data, name, attributes});
    return *this;
}

ResourceForkWriter& ResourceForkWriter::add(const std::string& type, int16_t id, const std::string& text) {
    return add(type, id, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ResourceForkWriter::build() const {
    // Data area: each resource's length and bytes, remembered by offset.
    Bytes data;
    std::vector<uint32_t> dataOffsets;
    for (const Resource& r : resources_) {
        // Taken before the append, so the offset counts from the start of the data area and points
        // at the length word. Resources of 3 and 5 bytes get offsets 0 and 7.
        dataOffsets.push_back(uint32_t(data.size()));
        data.be32(uint32_t(r.data.size())).raw(r.data);
    }

    // Group by type, keeping first-seen order.
    std::vector<std::string> typeOrder;
    std::map<std::string, std::vector<size_t>> byType;
    for (size_t i = 0; i < resources_.size(); i++) {
        if (!byType.count(resources_[i].type)) typeOrder.push_back(resources_[i].type);
        byType[resources_[i].type].push_back(i);
    }

    // Names.
    Bytes names;
    std::vector<uint32_t> nameOffsets(resources_.size(), 0xFFFF);
    for (size_t i = 0; i < resources_.size(); i++) {
        if (resources_[i].name.empty()) continue;
        nameOffsets[i] = uint32_t(names.size());
        names.pstr(resources_[i].name);
    }

    // Counted from the start of the map: a 16-byte header copy, 8 reserved bytes and two 2-byte
    // offsets make 28.
    const uint32_t typeListOffset = 28;
    const uint32_t typeListSize = 2 + 8 * uint32_t(typeOrder.size());
    Bytes typeList;
    Bytes refLists;
    typeList.be16(uint32_t(typeOrder.size()) - 1);
    for (const std::string& type : typeOrder) {
        const auto& members = byType[type];
        // Reference-list offsets count from the start of the type list, so they include its own
        // size. With two types that size is 18: the first type gets 18 and, if it has one 12-byte
        // entry, the second gets 30.
        typeList.fourcc(type.c_str()).be16(uint32_t(members.size()) - 1).be16(typeListSize + uint32_t(refLists.size()));
        for (size_t i : members) {
            const Resource& r = resources_[i];
            refLists.be16(uint16_t(r.id)).be16(nameOffsets[i]);
            // The attributes take the top byte and the data offset the low 24 bits, so a resource
            // has to start within the first 16 MB of the data area. Attributes 0x20 at offset
            // 0x123 give 0x20000123.
            refLists.be32((uint32_t(r.attributes) << 24) | (dataOffsets[i] & 0xFFFFFF)).be32(0);
        }
    }
    const uint32_t nameListOffset = typeListOffset + typeListSize + uint32_t(refLists.size());

    const uint32_t dataOffset = 256;
    const uint32_t mapOffset = dataOffset + uint32_t(data.size());
    const uint32_t mapLength = nameListOffset + uint32_t(names.size());

    Bytes header;
    header.be32(dataOffset).be32(mapOffset).be32(uint32_t(data.size())).be32(mapLength);

    Bytes fork;
    fork.raw(header.data).zeros(240).raw(data.data);
    fork.raw(header.data).be32(0).be16(0).be16(0);
    fork.be16(typeListOffset).be16(nameListOffset);
    fork.raw(typeList.data).raw(refLists.data).raw(names.data);
    return fork.data;
}

// Reads the second header word, so the fork must hold at least 8 bytes.
uint32_t ResourceForkWriter::mapOffset(const std::vector<uint8_t>& fork) {
    return (uint32_t(fork[4]) << 24) | (uint32_t(fork[5]) << 16) | (uint32_t(fork[6]) << 8) | fork[7];
}

std::vector<uint8_t> AppleDouble(const std::vector<uint8_t>& fork, bool finderInfoFirst) {
    const uint32_t headerSize = 26 + 12 * 2;
    const uint32_t finderInfoSize = 32;
    Bytes file;
    file.be32(0x00051607).be32(0x00020000).zeros(16).be16(2);
    const uint32_t finderAt = headerSize;
    const uint32_t forkAt = headerSize + finderInfoSize;
    if (finderInfoFirst) {
        file.be32(9).be32(finderAt).be32(finderInfoSize);
        file.be32(2).be32(forkAt).be32(uint32_t(fork.size()));
    } else {
        file.be32(2).be32(forkAt).be32(uint32_t(fork.size()));
        file.be32(9).be32(finderAt).be32(finderInfoSize);
    }
    // The data order is fixed; finderInfoFirst swaps only the descriptors, whose offsets stay 50
    // and 82.
    file.zeros(finderInfoSize).raw(fork);
    return file.data;
}

bool WriteResourceFile(const std::string& dataFilePath, const std::vector<uint8_t>& fork) {
    return WriteFile(dataFilePath + ".rsrc", AppleDouble(fork));
}

std::vector<uint8_t> StringList(const std::vector<std::string>& strings) {
    Bytes b;
    b.be16(uint32_t(strings.size()));
    for (const std::string& s : strings) b.pstr(s);
    return b.data;
}

}  // namespace fw
