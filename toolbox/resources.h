// The Resource Manager over read-only resource forks. Opening a fork reads it
// whole and indexes its map once; GetResource copies a resource's bytes from
// memory into a new handle. Open
// files form a chain searched from the current file back to the oldest.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "toolbox/errors.h"
#include "toolbox/types.h"

namespace Kestrix::Resources {

struct ResourceMetadata {
    int16_t fileRefNum;
    uint32_t type;
    int16_t id;
    uint8_t attributes;
    uint32_t size;
    uint64_t dataPosition;  // of the first data byte in the fork
    std::string name;
};

struct ResourceFork {
    int16_t fileRefNum;
    std::vector<uint8_t> bytes;  // the whole fork, read once when it is opened
    std::map<uint32_t, std::map<int16_t, ResourceMetadata>> types;
};

}  // namespace Kestrix::Resources

constexpr uint8_t resCompressed = 0x01;

int16_t FSpOpenResFile(const FSSpec* spec, int32_t permission);
int16_t OpenResFile(const char* name);
void UseResFile(int16_t refNum);
void CloseResFile(int16_t refNum);
int16_t CurResFile();
Handle GetResource(ResType type, int16_t id);
Handle Get1IndResource(ResType type, int16_t index);
void Get1IndType(ResType* type, int16_t index);
int16_t Count1Resources(ResType type);
int16_t Count1Types();
// name, when given, receives at most 255 characters and a NUL.
void GetResInfo(Handle handle, int16_t* id, ResType* type, char* name);
void DetachResource(Handle handle);
void ReleaseResource(Handle handle);
void RemoveResource(Handle handle);
void AddResource(Handle handle, ResType type, int16_t id, const char* name);
void ChangedResource(Handle handle);
void WriteResource(Handle handle);
int16_t HomeResFile(Handle handle);
int32_t SizeResource(Handle handle);
OSErr ResError();
// The index-th (from 1) string of 'STR#' listID as a NUL-terminated string in
// a 256-byte buffer; empty when there is no such string.
void GetIndString(char* out, int16_t listID, int16_t index);
