/*
 * Carries out the Toolbox file calls on top of volumes and a pool of open forks. Calls that name a
 * file pick a Volume by its vRefNum and hand it the work. Opening stores a ForkHandle in the pool,
 * and the read, write, seek and length calls find it again by refNum until it is closed. The
 * Toolbox calls mostly answer with result codes, while the layer's own accessors throw on a bad
 * refNum. Host errors noted along the way are kept in one shared value, which HostErrorReason can
 * put into words.
 */
#include "toolbox/files.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <stdexcept>
#include <vector>

#include "toolbox/core.h"
#include "toolbox/host_volume.h"
#include "toolbox/id_pool.h"
#include "toolbox/memory.h"
#include "toolbox/streams.h"

namespace fs = std::filesystem;

namespace Kestrix::Files {
namespace {

// Successful calls do not reset this, so it tells something only straight after a failure. 0 means
// the host gave no reason.
int gLastHostError = 0;

// A volume's index in the vector is its vRefNum. A pool slot can be allocated and still hold no
// fork, as refNum 0 does.
struct FileTables {
    std::vector<std::unique_ptr<Volume>> volumes;
    IdPool<ForkHandle> refNums;
};

// Made on first use as well as by Init, so that code run before the layer is
// started (tests, start-up) finds volume 0 and the reserved refNum 0.
FileTables& Tables() {
    static FileTables* tables = [] {
        auto* made = new FileTables();  // open forks live until the program exits
        // Must be the first volume: GetHostVolume casts entry 0 to HostVolume without a check.
        made->volumes.push_back(std::make_unique<HostVolume>(0));
        if (made->refNums.Alloc() != 0) throw std::logic_error("expecting 0 for system refnum");
        return made;
    }();
    return *tables;
}

// Gives null for a negative or unknown number, which the callers turn into nsvErr.
Volume* VolumeFor(int16_t vRefNum) {
    auto& volumes = Tables().volumes;
    if (vRefNum < 0 || size_t(vRefNum) >= volumes.size()) return nullptr;
    return volumes[size_t(vRefNum)].get();
}

// The fork of a refNum for the Toolbox calls, or the result code that refuses it.
OSErr LookUpFork(int16_t refNum, ForkHandle** fork) {
    auto& refNums = Tables().refNums;
    // A number that is not allocated, such as one already closed, gives rfNumErr; an allocated one
    // without a fork, such as 0, gives fnOpnErr.
    if (!refNums.IsAllocated(refNum)) return rfNumErr;
    *fork = refNums[refNum].get();
    return *fork ? OSErr(noErr) : fnOpnErr;
}

// The same for the layer's own calls, which throw instead.
ForkHandle* ForkOrThrow(int16_t refNum, bool mustBeOpen) {
    auto& refNums = Tables().refNums;
    if (!refNums.IsInRange(refNum)) throw std::runtime_error("illegal refNum");
    if (!refNums.IsAllocated(refNum)) throw std::invalid_argument("id isn't allocated");
    ForkHandle* fork = refNums[refNum].get();
    // With mustBeOpen false, an allocated number without a fork comes back as null instead of
    // throwing.
    if (mustBeOpen && !fork) throw std::runtime_error("refNum has no open fork");
    return fork;
}

// Reserves a refNum first, so that the volume can put the fork straight into its slot, and gives
// the number back if opening fails. The early refusals for a full pool or an unknown volume leave
// outRefNum untouched, so callers must go by the result code.
OSErr OpenFork(const FSSpec* spec, int32_t forkType, int32_t permission, int16_t* outRefNum) {
    auto& refNums = Tables().refNums;
    // The reserved refNum 0 takes up one of the places.
    if (refNums.NumUsed() >= IdPool<ForkHandle>::kMaxItems) return tmfoErr;
    Volume* volume = spec ? VolumeFor(spec->vRefNum) : nullptr;
    if (!volume) return nsvErr;
    int16_t refNum = refNums.Alloc();
    OSErr err;
    try {
        err = volume->OpenFork(*spec, forkType, permission, refNums[refNum]);
    } catch (...) {
        // A malformed side file: nothing stays open behind the exception.
        refNums.Free(refNum);
        if (outRefNum) *outRefNum = -1;
        throw;
    }
    if (err != noErr) {
        refNums.Free(refNum);
        refNum = -1;
    }
    if (outRefNum) *outRefNum = refNum;
    return err;
}

}  // namespace

HostVolume& GetHostVolume() { return static_cast<HostVolume&>(*Tables().volumes[0]); }

// Only forces the tables into being, so calling it again does nothing.
void Init() { Tables(); }

FSSpec HostPathToFSSpec(const fs::path& hostPath) { return GetHostVolume().HostPathToFSSpec(hostPath); }

std::iostream& GetStream(int16_t refNum) { return ForkOrThrow(refNum, true)->GetStream(); }
const FSSpec& GetSpecFromRefNum(int16_t refNum) { return ForkOrThrow(refNum, true)->spec; }
// False means an allocated number without a fork; a number that is not allocated throws instead.
bool IsStreamOpen(int16_t refNum) { return ForkOrThrow(refNum, false) != nullptr; }

// Every requested bit must be present: asking for read and write on a read-only fork gives false.
bool IsStreamPermissionAllowed(int16_t refNum, int32_t permission) {
    ForkHandle* fork = ForkOrThrow(refNum, false);
    return fork && (fork->permission & permission) == permission;
}

// Frees the slot without calling the fork's Close, so unlike FSClose it has no failure to report.
void CloseRefNum(int16_t refNum) {
    ForkOrThrow(refNum, false);
    Tables().refNums.Free(refNum);
}

int LastHostError() { return gLastHostError; }

void NoteHostError(int error) { gLastHostError = error; }

// A host error number takes precedence; the Toolbox code is used only when that number is 0.
std::string HostErrorReason(int error, OSErr err) {
    switch (error) {
        case 0:
            if (err == ioErr) return "input/output error";
            if (err == notAFileErr) return "it is not a regular file";
            if (err == fLckdErr) return "the file there could not be read and is kept as it is";
            return "error " + std::to_string(err);
        case EISDIR: return "it is a folder, not a file";
        case EACCES:
        case EPERM: return "permission denied";
        case EROFS: return "the file system is read-only";
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case EFBIG: return "the file-size limit was reached";
        case ENOTDIR: return "a part of the path is a file, not a folder";
        default: {
            std::string reason = std::generic_category().message(error);
            // Lower-cased to match the other reasons, which read as the tail of a sentence.
            if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = char(reason[0] - 'A' + 'a');
            return reason;
        }
    }
}

OSErr ReplaceFile(const FSSpec* source, const FSSpec* target) {
    // Both files must be on one volume, since a single Volume carries out the whole replacement.
    if (!source || !target || source->vRefNum != target->vRefNum) return paramErr;
    Volume* volume = VolumeFor(source->vRefNum);
    if (!volume) return nsvErr;
    return volume->ReplaceFile(*source, *target);
}

}  // namespace Kestrix::Files

using namespace Kestrix::Files;

OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const char* path, FSSpec* spec) {
    Volume* volume = VolumeFor(vRefNum);
    if (!volume) return nsvErr;
    return volume->FSMakeFSSpec(dirID, path, spec);
}

OSErr FSpOpenDF(const FSSpec* spec, int32_t permission, int16_t* refNum) {
    return OpenFork(spec, kDataFork, permission, refNum);
}

OSErr FSpOpenRF(const FSSpec* spec, int32_t permission, int16_t* refNum) {
    return OpenFork(spec, kResourceFork, permission, refNum);
}

// Opens the data fork for reading only. Any result but noErr from FSMakeFSSpec ends the call, with
// refNum set to -1.
OSErr FSOpen(const char* name, int16_t vRefNum, int16_t* refNum) {
    FSSpec spec;
    OSErr err = FSMakeFSSpec(vRefNum, 0, name, &spec);
    if (err != noErr) {
        if (refNum) *refNum = -1;
        return err;
    }
    return FSpOpenDF(&spec, fsRdPerm, refNum);
}

// On entry count is the number of bytes wanted, on return the number read. With 40 bytes left,
// asking for 100 puts 40 in the buffer, sets count to 40 and returns eofErr.
OSErr FSRead(int16_t refNum, int32_t* count, void* buffer) {
    if (!count || *count < 0) return paramErr;
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    if (!(fork->permission & fsRdPerm)) return ioErr;
    if (*count == 0) return noErr;
    std::iostream& stream = fork->GetStream();
    // An end or failure flag left by an earlier call would make the read fail at once.
    stream.clear();
    stream.read(static_cast<char*>(buffer), *count);
    const std::streamsize got = stream.gcount();
    // Worked out before count is overwritten with the number of bytes read.
    const bool shortRead = got < *count;
    *count = int32_t(got);
    if (shortRead) {
        stream.clear();  // a later seek starts afresh
        return eofErr;
    }
    return noErr;
}

// Count is not changed, even on failure, so it does not tell how much was written.
OSErr FSWrite(int16_t refNum, int32_t* count, const void* buffer) {
    if (!count || *count < 0) return paramErr;
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    if (!(fork->permission & fsWrPerm)) return wrPermErr;
    if (*count == 0) return noErr;
    std::iostream& stream = fork->GetStream();
    stream.clear();
    // Cleared so that a stale value is not taken for this write's error. If the stream fails
    // without setting errno, 0 is noted and HostErrorReason falls back on the result code.
    errno = 0;
    stream.write(static_cast<const char*>(buffer), *count);
    // Flushed here so that a full disk is reported by the write that hit it.
    stream.flush();
    if (!stream) {
        NoteHostError(errno);
        stream.clear();
        return ioErr;
    }
    return noErr;
}

// The refNum is given up even when closing fails, so a failed close cannot be tried again.
OSErr FSClose(int16_t refNum) {
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    errno = 0;
    const bool ok = fork->Close();
    // Noted before the slot is freed, as that work could change errno.
    if (!ok) NoteHostError(errno);
    Tables().refNums.Free(refNum);
    return ok ? OSErr(noErr) : ioErr;
}

// Measures the fork by seeking to its end, then goes back so that the caller's position is kept.
OSErr GetEOF(int16_t refNum, int32_t* length) {
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    std::iostream& stream = fork->GetStream();
    stream.clear();
    const std::streampos here = stream.tellg();
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(here);
    if (!stream || here < 0 || end < 0) {
        stream.clear();
        return ioErr;
    }
    // Capped to fit the 32-bit result: a fork of 3 GiB reports 2,147,483,647. GetFPos caps its
    // position the same way.
    if (length) *length = int32_t(std::min<std::streamoff>(end, INT32_MAX));
    return noErr;
}

OSErr GetFPos(int16_t refNum, int32_t* position) {
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    std::iostream& stream = fork->GetStream();
    stream.clear();
    const std::streampos here = stream.tellg();
    if (here < 0) return ioErr;
    if (position) *position = int32_t(std::min<std::streamoff>(here, INT32_MAX));
    return noErr;
}

// Moves the mark relative to the start, the end or the current position. With the mark at 4, an
// offset of -10 from the mark returns posErr and leaves it at 4. An unknown posMode throws rather
// than returning a code.
OSErr SetFPos(int16_t refNum, int16_t posMode, int32_t offset) {
    ForkHandle* fork;
    if (OSErr err = LookUpFork(refNum, &fork)) return err;
    std::iostream& stream = fork->GetStream();
    stream.clear();
    std::ios::seekdir dir;
    switch (posMode) {
        case fsFromStart: dir = std::ios::beg; break;
        case fsFromLEOF: dir = std::ios::end; break;
        case fsFromMark: dir = std::ios::cur; break;
        default: throw std::invalid_argument("SetFPos: unsupported posMode");
    }
    // Read before the seek, so that a refused move can be undone.
    const std::streampos here = stream.tellg();
    stream.seekg(offset, dir);
    if (!stream || stream.tellg() < 0) {
        // A position before the start of the fork: stay where we were.
        stream.clear();
        stream.seekg(here);
        return posErr;
    }
    return noErr;
}

OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, int16_t scriptTag) {
    // A null spec is answered like an unknown volume, with nsvErr; FSpDelete and FSpRename do the
    // same.
    Volume* volume = spec ? VolumeFor(spec->vRefNum) : nullptr;
    if (!volume) return nsvErr;
    return volume->FSpCreate(*spec, creator, fileType, scriptTag);
}

OSErr FSpDelete(const FSSpec* spec) {
    Volume* volume = spec ? VolumeFor(spec->vRefNum) : nullptr;
    if (!volume) return nsvErr;
    return volume->FSpDelete(*spec);
}

OSErr FSpRename(const FSSpec* spec, const char* newName) {
    Volume* volume = spec ? VolumeFor(spec->vRefNum) : nullptr;
    // Checked before the name, so a bad volume gives nsvErr even when newName is null too.
    if (!volume) return nsvErr;
    if (!newName) return paramErr;
    return volume->Rename(*spec, newName);
}

OSErr DirCreate(int16_t vRefNum, int32_t parentDirID, const char* name, int32_t* createdDirID) {
    Volume* volume = VolumeFor(vRefNum);
    if (!volume) return nsvErr;
    return volume->DirCreate(parentDirID, name ? name : "", createdDirID);
}

// Finds the preferences folder only; other folder types give fnfErr. The answer is always on
// volume 0, the host volume, whose directory ID for the folder is returned.
OSErr FindFolder(int16_t vRefNum, OSType folderType, Boolean createFolder, int16_t* foundVRefNum,
                 int32_t* foundDirID) {
    // The cast is needed because a signed 16-bit value holds 0x8000 as -32768, which would never
    // equal the positive constant.
    if (uint16_t(vRefNum) != 0x8000) throw std::runtime_error("FindFolder only supports kOnSystemDisk");
    if (folderType != kPreferencesFolderType) return fnfErr;
    fs::path base = GetHostPreferencesFolder();
    if (base.empty()) return fnfErr;
    // Removes dots and doubled slashes from the text of the path, so that /home/a//.config and
    // /home/a/.config ask for the same directory ID.
    base = base.lexically_normal();
    if (fs::exists(base)) {
        if (!fs::is_directory(base)) return dupFNErr;
    } else if (createFolder) {
        fs::create_directories(base);
    }
    if (foundVRefNum) *foundVRefNum = 0;
    if (foundDirID) *foundDirID = GetHostVolume().GetDirectoryID(base);
    return noErr;
}

// Both outputs are cleared before the refusal, so a caller that ignores the result finds an empty
// name and volume 0.
OSErr GetVol(StringPtr volName, int16_t* vRefNum) {
    if (volName) volName[0] = 0;
    if (vRefNum) *vRefNum = 0;
    return nsvErr;
}

// Takes only the target's name from the alias record and looks for it in the folder that holds
// fromFile. The location stored in the alias is not used, and wasChanged is always false. Records
// that fail the checks give unimpErr.
OSErr ResolveAlias(const FSSpec* fromFile, Handle alias, FSSpec* target, Boolean* wasChanged) {
    if (wasChanged) *wasChanged = false;
    const int32_t size = GetHandleSize(alias);
    if (!fromFile || !target || size < 114) {
        std::cerr << "unexpected size of alias: " << size << "\n";
        return unimpErr;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*alias);
    // The fields are big-endian, so they are put together byte by byte: 0x00 0x72 gives 114 on any
    // host.
    auto be16 = [bytes](int at) { return uint16_t((bytes[at] << 8) | bytes[at + 1]); };
    // The record's own size field must match the handle exactly, so trailing bytes are refused
    // too.
    if (be16(4) != size) {
        std::cerr << "unexpected size field in alias\n";
        return unimpErr;
    }
    if (be16(6) != 2) {
        std::cerr << "unexpected alias version number\n";
        return unimpErr;
    }
    if (be16(8) >= 3) {
        std::cerr << "unsupported alias kind " << be16(8) << "\n";
        return unimpErr;
    }
    // Byte 50 is the name's length. Capped at 63, the name ends at byte 113 at the latest, inside
    // the 114 bytes required above.
    const size_t nameLength = std::min<size_t>(bytes[50], 63);
    const std::string name(reinterpret_cast<const char*>(bytes + 51), nameLength);
    if (name.empty()) return unimpErr;
    // The result of FSMakeFSSpec is passed on as it is, so a caller sees its code if the name does
    // not resolve.
    return FSMakeFSSpec(fromFile->vRefNum, fromFile->parID, name.c_str(), target);
}
