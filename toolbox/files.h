// The File Manager: file specifications, open forks by refNum, and the file
// calls. Volume 0, the host volume, is in toolbox/host_volume.h.
#pragma once
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "toolbox/errors.h"
#include "toolbox/types.h"

enum : int32_t { fsCurPerm = 0, fsRdPerm = 1, fsWrPerm = 2, fsRdWrPerm = 3 };
enum : int16_t { fsFromStart = 1, fsFromLEOF = 2, fsFromMark = 3 };
enum : int32_t { kDataFork = 0, kResourceFork = 1 };
enum : int16_t { kOnSystemDisk = -32768 };
enum : Boolean { kDontCreateFolder = 0, kCreateFolder = 1 };
constexpr OSType kPreferencesFolderType = FourCC("pref");

namespace Kestrix::Files {

// An open fork: its stream reads and writes the host file.
class ForkHandle {
public:
    ForkHandle(int32_t forkType, int32_t permission, const FSSpec& spec)
        : forkType(forkType), permission(permission), spec(spec) {}
    virtual std::iostream& GetStream() = 0;
    virtual ~ForkHandle() = default;
    // Flushes and closes the host file; false when the host reported a failure.
    virtual bool Close() = 0;

    int32_t forkType;
    int32_t permission;
    FSSpec spec;
};

class Volume {
public:
    explicit Volume(int16_t vRefNum) : vRefNum(vRefNum) {}
    virtual ~Volume() = default;
    virtual OSErr FSMakeFSSpec(int32_t dirID, const char* path, FSSpec* spec) = 0;
    virtual OSErr OpenFork(const FSSpec& spec, int32_t forkType, int32_t permission,
                           std::unique_ptr<ForkHandle>& slot) = 0;
    virtual OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType fileType, int16_t scriptTag) = 0;
    virtual OSErr FSpDelete(const FSSpec& spec) = 0;
    virtual OSErr DirCreate(int32_t parentDirID, const std::string& name, int32_t* createdDirID) = 0;
    // Moves source over target in one step, after making source durable.
    virtual OSErr ReplaceFile(const FSSpec& source, const FSSpec& target) = 0;
    virtual OSErr Rename(const FSSpec& spec, const std::string& newName) = 0;

    int16_t vRefNum;
};

void Init();
FSSpec HostPathToFSSpec(const std::filesystem::path& hostPath);

// These throw for a bad refNum: std::runtime_error "illegal refNum" when it is
// negative or beyond the table, std::invalid_argument "id isn't allocated"
// when it is not in use.
std::iostream& GetStream(int16_t refNum);
const FSSpec& GetSpecFromRefNum(int16_t refNum);
bool IsStreamOpen(int16_t refNum);
bool IsStreamPermissionAllowed(int16_t refNum, int32_t permission);
void CloseRefNum(int16_t refNum);

// Atomically puts the file source in place of target (same volume); the old
// target stays whole until the new one is complete on disk.
OSErr ReplaceFile(const FSSpec* source, const FSSpec* target);

// The OS error (errno) behind the last failed file call, 0 when that failure
// had no OS cause. Every failing call sets it; a successful one leaves it.
int LastHostError();
void NoteHostError(int error);
// An OS error in words a player or an admin can act on ("permission denied",
// "the disk is full", ...); without one, the result code err is named.
std::string HostErrorReason(int error, OSErr err);

}  // namespace Kestrix::Files

OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const char* path, FSSpec* spec);
OSErr FSpOpenDF(const FSSpec* spec, int32_t permission, int16_t* refNum);
OSErr FSpOpenRF(const FSSpec* spec, int32_t permission, int16_t* refNum);
OSErr FSOpen(const char* name, int16_t vRefNum, int16_t* refNum);
OSErr FSRead(int16_t refNum, int32_t* count, void* buffer);
OSErr FSWrite(int16_t refNum, int32_t* count, const void* buffer);
OSErr FSClose(int16_t refNum);
OSErr GetEOF(int16_t refNum, int32_t* length);
OSErr GetFPos(int16_t refNum, int32_t* position);
OSErr SetFPos(int16_t refNum, int16_t posMode, int32_t offset);
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, int16_t scriptTag);
OSErr FSpDelete(const FSSpec* spec);
// Renames the file in its folder; an existing file of the new name is never
// replaced (dupFNErr).
OSErr FSpRename(const FSSpec* spec, const char* newName);
OSErr DirCreate(int16_t vRefNum, int32_t parentDirID, const char* name, int32_t* createdDirID);
OSErr FindFolder(int16_t vRefNum, OSType folderType, Boolean createFolder, int16_t* foundVRefNum,
                 int32_t* foundDirID);
OSErr GetVol(StringPtr volName, int16_t* vRefNum);
OSErr ResolveAlias(const FSSpec* fromFile, Handle alias, FSSpec* target, Boolean* wasChanged);
