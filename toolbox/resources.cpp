/*
 * Opens resource forks, indexes them and hands out copies of their resources as handles.
 * FSpOpenResFile loads a fork into memory, IndexFork builds its maps by type and ID, and the fork
 * joins a chain whose current entry is where searches begin. Lookups copy the bytes into a new
 * block and link it to the metadata inside the fork, which GetResInfo reads back. CloseResFile
 * therefore clears those links before it frees the fork. Failed lookups set a shared last error,
 * while malformed forks and bad refNums throw.
 */
#include "toolbox/resources.h"

#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "toolbox/files.h"
#include "toolbox/memory.h"

using Kestrix::Resources::ResourceFork;
using Kestrix::Resources::ResourceMetadata;

namespace {

constexpr uint64_t kMapHeaderSize = 30;
constexpr uint64_t kTypeEntrySize = 8;
constexpr uint64_t kReferenceEntrySize = 12;

struct Chain {
    // unique_ptr keeps each fork at a fixed address when the vector grows, which the links from
    // blocks into its metadata rely on.
    std::vector<std::unique_ptr<ResourceFork>> forks;  // oldest first
    int current = -1;
    OSErr lastError = noErr;
};

Chain& TheChain() {
    static Chain* chain = new Chain();
    return *chain;
}

[[noreturn]] void Malformed(const char* what) {
    throw std::runtime_error(std::string("FSpOpenResFile: ") + what);
}

// Big-endian reads from the fork's bytes; a read past the end throws like
// the stream reader does.
struct ForkCursor {
    const std::vector<uint8_t>& bytes;
    uint64_t at = 0;

    const uint8_t* Take(uint64_t n) {
        // The position is compared first, so the subtraction cannot wrap when it already lies past
        // the end.
        if (at > bytes.size() || n > bytes.size() - at) throw std::out_of_range("Read past end of stream!");
        const uint8_t* p = bytes.data() + at;
        at += n;
        return p;
    }
    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return uint16_t((p[0] << 8) | p[1]);
    }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
};

// Reads the whole fork, from where its stream stands to the end, once: every
// GetResource then copies from memory instead of seeking the file.
std::vector<uint8_t> ReadWholeFork(int16_t refNum) {
    std::iostream& stream = Kestrix::Files::GetStream(refNum);
    // The fork may begin partway into the stream; offsets in the returned bytes count from here.
    const uint64_t origin = uint64_t(stream.tellg());
    stream.seekg(0, std::ios::end);
    const uint64_t end = uint64_t(stream.tellg());
    stream.seekg(std::streamoff(origin));
    if (!stream || end < origin) Malformed("Unreadable fork");
    std::vector<uint8_t> bytes(end - origin);
    stream.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!stream || uint64_t(stream.gcount()) != bytes.size()) Malformed("Unreadable fork");
    return bytes;
}

// Indexes the fork whose stream stands at its first byte. Every offset is
// checked against the fork and its map before it is followed, so a forged
// fork is refused instead of read out of bounds.
std::unique_ptr<ResourceFork> IndexFork(int16_t refNum) {
    auto fork = std::make_unique<ResourceFork>();
    fork->fileRefNum = refNum;
    fork->bytes = ReadWholeFork(refNum);
    const uint64_t forkSize = fork->bytes.size();

    ForkCursor in{fork->bytes};
    const uint32_t dataOffset = in.U32();
    const uint32_t mapOffset = in.U32();
    if (dataOffset != 8 + 8 + 240) Malformed("Unexpected data offset");
    if (uint64_t(mapOffset) + kMapHeaderSize > forkSize) Malformed("Map outside the fork");
    const uint64_t mapStart = mapOffset;
    // Measured to the end of the fork, not taken from a length stored in it, so later checks rest
    // on bytes that are present.
    const uint64_t mapSize = forkSize - mapOffset;

    in.at = mapStart + 24;
    const uint16_t typeListOffset = in.U16();
    const uint16_t nameListOffset = in.U16();
    // The count is stored minus one, so a map with no types holds 0xFFFF.
    const uint16_t typesMinusOne = in.U16();
    // A stored 2 means three types.
    const uint64_t typeCount = typesMinusOne == 0xFFFF ? 0 : uint64_t(typesMinusOne) + 1;
    if (kMapHeaderSize + typeCount * kTypeEntrySize > mapSize) Malformed("Type count beyond the map");

    uint64_t referencesSeen = 0;
    for (uint64_t t = 0; t < typeCount; t++) {
        in.at = mapStart + kMapHeaderSize + t * kTypeEntrySize;
        const uint32_t type = in.U32();
        // Also stored minus one, so a listed type has at least one reference.
        const uint64_t count = uint64_t(in.U16()) + 1;
        const uint64_t listOffset = uint64_t(typeListOffset) + in.U16();
        // Reference lists may not overlap, so together they fit in the map.
        referencesSeen += count;
        if (referencesSeen * kReferenceEntrySize > mapSize || listOffset + count * kReferenceEntrySize > mapSize) {
            Malformed("Reference list beyond the map");
        }
        auto& byID = fork->types[type];
        for (uint64_t r = 0; r < count; r++) {
            in.at = mapStart + listOffset + r * kReferenceEntrySize;
            ResourceMetadata meta;
            meta.fileRefNum = refNum;
            meta.type = type;
            meta.id = int16_t(in.U16());
            const uint16_t nameOffset = in.U16();
            const uint32_t attributesAndOffset = in.U32();
            // The top byte holds the attributes, the low 24 bits an offset into the data:
            // 0x20000100 gives attributes 0x20 and offset 0x100, so the length field is at 512 and
            // the data at 516.
            meta.attributes = uint8_t(attributesAndOffset >> 24);
            if (meta.attributes & resCompressed) Malformed("Compressed resources not supported yet");
            if (nameOffset != 0xFFFF) {
                const uint64_t nameAt = uint64_t(nameListOffset) + nameOffset;
                // The length byte has to lie in the map before it is read; the text it announces
                // is checked next.
                if (nameAt + 1 > mapSize) Malformed("Resource name beyond the map");
                in.at = mapStart + nameAt;
                const uint8_t length = in.U8();
                if (nameAt + 1 + length > mapSize) Malformed("Resource name beyond the map");
                meta.name.assign(reinterpret_cast<const char*>(in.Take(length)), length);
            }
            const uint64_t lengthAt = uint64_t(dataOffset) + (attributesAndOffset & 0xFFFFFF);
            // Again in two steps: first the four length bytes, then the data they announce.
            // ReadResource copies without a check of its own.
            if (lengthAt + 4 > forkSize) Malformed("Resource data beyond the fork");
            in.at = lengthAt;
            meta.size = in.U32();
            if (lengthAt + 4 + meta.size > forkSize) Malformed("Resource data beyond the fork");
            meta.dataPosition = lengthAt + 4;
            // A repeated ID of the same type replaces the earlier entry.
            byID[meta.id] = std::move(meta);
        }
    }
    return fork;
}

ResourceFork* CurrentFork() {
    Chain& chain = TheChain();
    if (chain.current < 0 || size_t(chain.current) >= chain.forks.size()) return nullptr;
    return chain.forks[size_t(chain.current)].get();
}

ResourceMetadata* LinkOf(Handle handle) {
    Kestrix::Memory::BlockHeader* block = Kestrix::Memory::BlockFromHandle(handle);
    return block ? block->resourceLink : nullptr;
}

// Makes a new block on every call, so asking twice gives two independent handles, each to be
// released. The link points at meta itself, so meta must be the entry stored in the fork and not a
// copy.
Handle ReadResource(const ResourceFork& fork, ResourceMetadata& meta) {
    Handle handle = NewHandle(int32_t(meta.size));
    Kestrix::Memory::BlockFromHandle(handle)->resourceLink = &meta;
    // Indexing checked that the data lies inside the fork.
    std::memcpy(*handle, fork.bytes.data() + meta.dataPosition, meta.size);
    return handle;
}

// Throws for a refNum that is 0, negative or not open. One that passes is an open stream, but not
// necessarily a resource fork.
void CheckResFileRefNum(int16_t refNum, const char* caller) {
    const std::string prefix = std::string(caller) + ": ";
    if (refNum == 0) {
        throw std::runtime_error(prefix + (std::strcmp(caller, "UseResFile") == 0
                                               ? "Using the System file's resource fork is not implemented."
                                               : "Closing the System file's resource fork is not implemented."));
    }
    if (refNum < 0) throw std::runtime_error(prefix + "Illegal refNum");
    if (!Kestrix::Files::IsStreamOpen(refNum)) throw std::runtime_error(prefix + "Resource stream not open");
}

}  // namespace

// Returns -1 with the last error set when the file cannot be opened, but throws when its contents
// are malformed. A new fork goes to the end of the chain and becomes current, even if an older one
// was in use.
int16_t FSpOpenResFile(const FSSpec* spec, int32_t permission) {
    Chain& chain = TheChain();
    int16_t refNum = -1;
    chain.lastError = FSpOpenRF(spec, permission, &refNum);
    if (chain.lastError != noErr) return -1;
    std::unique_ptr<ResourceFork> fork;
    try {
        fork = IndexFork(refNum);
    } catch (...) {
        // A refused fork leaves no refNum open and nothing in the chain.
        Kestrix::Files::CloseRefNum(refNum);
        throw;
    }
    chain.forks.push_back(std::move(fork));
    chain.current = int(chain.forks.size()) - 1;
    return refNum;
}

int16_t OpenResFile(const char* name) {
    FSSpec spec;
    OSErr err = FSMakeFSSpec(0, 0, name, &spec);
    if (err != noErr) {
        TheChain().lastError = err;
        return -1;
    }
    return FSpOpenResFile(&spec, fsRdPerm);
}

void UseResFile(int16_t refNum) {
    Chain& chain = TheChain();
    // Set before the check, so this error remains if the check throws.
    chain.lastError = unimpErr;
    CheckResFileRefNum(refNum, "UseResFile");
    for (size_t i = 0; i < chain.forks.size(); i++) {
        if (chain.forks[i]->fileRefNum == refNum) {
            chain.current = int(i);
            chain.lastError = noErr;
            return;
        }
    }
    // The stream is open but has no fork in the chain; the current fork stays in use.
    std::cerr << "no RF open with refNum " << refNum << "\n";
    chain.lastError = rfNumErr;
}

void CloseResFile(int16_t refNum) {
    CheckResFileRefNum(refNum, "CloseResFile");
    Kestrix::Files::CloseRefNum(refNum);
    // Handles from this file keep their data but lose their link to it.
    Kestrix::Memory::ForEachLiveBlock([refNum](Kestrix::Memory::BlockHeader* block) {
        if (block->resourceLink && block->resourceLink->fileRefNum == refNum) block->resourceLink = nullptr;
    });
    // Freed only after the links are cleared, since the lambda above reads metadata that lives in
    // these forks.
    Chain& chain = TheChain();
    // Runs backwards, so an erase does not shift entries still to be visited.
    for (size_t i = chain.forks.size(); i-- > 0;) {
        if (chain.forks[i]->fileRefNum == refNum) chain.forks.erase(chain.forks.begin() + std::ptrdiff_t(i));
    }
    // Closing the only fork gives min(0, -1) = -1, which stands for no current fork.
    chain.current = std::min(chain.current, int(chain.forks.size()) - 1);
}

int16_t CurResFile() {
    ResourceFork* fork = CurrentFork();
    return fork ? fork->fileRefNum : -1;
}

Handle GetResource(ResType type, int16_t id) {
    Chain& chain = TheChain();
    chain.lastError = noErr;
    // Searches from the current fork back to the oldest, so with current at 1 a fork at 2 is not
    // seen. The first match hides the same resource in older forks.
    for (int i = chain.current; i >= 0 && size_t(i) < chain.forks.size(); i--) {
        auto& types = chain.forks[size_t(i)]->types;
        auto t = types.find(type);
        if (t == types.end()) continue;
        auto r = t->second.find(id);
        if (r == t->second.end()) continue;
        return ReadResource(*chain.forks[size_t(i)], r->second);
    }
    chain.lastError = resNotFound;
    return nullptr;
}

// Looks only in the current fork, with index counted from 1. An index out of range sets
// resNotFound, but a type the fork lacks throws; Count1Resources returns 0 for such a type and can
// be asked first.
Handle Get1IndResource(ResType type, int16_t index) {
    Chain& chain = TheChain();
    chain.lastError = noErr;
    ResourceFork* fork = CurrentFork();
    if (!fork) {
        chain.lastError = resNotFound;
        return nullptr;
    }
    auto t = fork->types.find(type);
    if (t == fork->types.end()) throw std::out_of_range("invalid map<K, T> key");
    if (index < 1 || size_t(index) > t->second.size()) {
        chain.lastError = resNotFound;
        return nullptr;
    }
    auto it = t->second.begin();
    std::advance(it, index - 1);
    return ReadResource(*fork, it->second);
}

// Counts from 1 in the current fork. A type of 0 tells the caller there is no such entry; the last
// error is left alone.
void Get1IndType(ResType* type, int16_t index) {
    if (!type) return;
    *type = 0;
    ResourceFork* fork = CurrentFork();
    if (!fork || index < 1 || size_t(index) > fork->types.size()) return;
    auto it = fork->types.begin();
    std::advance(it, index - 1);
    *type = it->first;
}

int16_t Count1Resources(ResType type) {
    TheChain().lastError = noErr;
    ResourceFork* fork = CurrentFork();
    if (!fork) return 0;
    auto t = fork->types.find(type);
    if (t == fork->types.end()) return 0;
    // Capped because the result is 16-bit: 40000 entries report 32767 rather than a negative
    // count.
    return int16_t(std::min<size_t>(t->second.size(), 32767));
}

int16_t Count1Types() {
    ResourceFork* fork = CurrentFork();
    return fork ? int16_t(std::min<size_t>(fork->types.size(), 32767)) : 0;
}

// Works only on handles that still have a link; otherwise the outputs stay untouched. Each output
// may be null, and name needs room for 256 bytes: up to 255 characters and the terminator.
void GetResInfo(Handle handle, int16_t* id, ResType* type, char* name) {
    ResourceMetadata* meta = LinkOf(handle);
    if (!meta) {
        TheChain().lastError = resNotFound;
        return;
    }
    if (id) *id = meta->id;
    if (type) *type = meta->type;
    if (name) {
        const size_t length = std::min<size_t>(meta->name.size(), 255);
        std::memcpy(name, meta->name.data(), length);
        name[length] = '\0';
    }
}

// Afterwards the handle keeps its data but belongs to no fork, so CloseResFile passes over it and
// a second detach sets resNotFound.
void DetachResource(Handle handle) {
    TheChain().lastError = noErr;
    Kestrix::Memory::BlockHeader* block = Kestrix::Memory::BlockFromHandle(handle);
    if (!block || !block->resourceLink) {
        TheChain().lastError = resNotFound;
        return;
    }
    block->resourceLink = nullptr;
}

// Frees only this copy; the fork's bytes stay for later lookups.
void ReleaseResource(Handle handle) { DisposeHandle(handle); }
void RemoveResource(Handle handle) { DisposeHandle(handle); }
void AddResource(Handle, ResType, int16_t, const char*) {}
void ChangedResource(Handle) {}
void WriteResource(Handle) {}
int16_t HomeResFile(Handle) { return -1; }
int32_t SizeResource(Handle) { return -1; }
OSErr ResError() { return TheChain().lastError; }

// Copies string number index, counted from 1, out of a list made of a two-byte count and strings
// that each start with a length byte. out becomes a C string and can need 256 bytes; it is left
// empty when the string cannot be found.
void GetIndString(char* out, int16_t listID, int16_t index) {
    out[0] = '\0';
    if (index <= 0) return;
    Handle list = GetResource(FourCC("STR#"), listID);
    if (!list) return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*list);
    const size_t size = size_t(GetHandleSize(list));
    if (size >= 2 && index <= ((bytes[0] << 8) | bytes[1])) {
        size_t pos = 2;
        // Steps over index - 1 strings. With a count of 2 followed by "hi" and "yes", index 2
        // moves pos from 2 to 5, where the length 3 stands. It stops early if a length leads past
        // the end.
        for (int i = 1; i < index && pos < size; i++) pos += 1 + size_t(bytes[pos]);
        // A string that runs past the resource is not returned at all.
        if (pos < size && pos + 1 + bytes[pos] <= size) {
            std::memcpy(out, bytes + pos + 1, bytes[pos]);
            out[bytes[pos]] = '\0';
        }
    }
    ReleaseResource(list);
}
