/*
 * Serves the volume calls from the host file system. A folder's ID is its index in directories_,
 * which only grows, so an ID stays good for the life of the volume. Each entry also holds the
 * index of its anchor, the folder where a colon path's upward steps stop. FSMakeFSSpec walks a
 * colon path down to a folder ID and a name; the other calls check that name and join the two
 * again through ToPath. Fail pairs a result code with the host error noted for it.
 */
#include "toolbox/host_volume.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "toolbox/streams.h"

namespace fs = std::filesystem;

namespace Kestrix::Files {
namespace {

constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleVersion = 0x00020000;
constexpr uint32_t kResourceForkEntry = 2;

// The file is opened in the constructor, which does not report a failure, so whoever makes a
// handle must ask IsOpen. The stream lives inside the handle: a reference from GetStream ends with
// it.
class HostForkHandle : public ForkHandle {
public:
    HostForkHandle(int32_t forkType, int32_t permission, const FSSpec& spec, const fs::path& path)
        : ForkHandle(forkType, permission, spec) {
        std::ios::openmode mode = std::ios::binary;
        // The permission is a set of bits: fsRdWrPerm (3) holds both fsRdPerm (1) and fsWrPerm
        // (2). Opening with in and out together does not create a missing file.
        if (permission & fsRdPerm) mode |= std::ios::in;
        if (permission & fsWrPerm) mode |= std::ios::out;
        // Write-only discards the old contents; read-write keeps them.
        if ((permission & fsRdWrPerm) == fsWrPerm) mode |= std::ios::trunc;
        stream_.open(path, mode);
    }

    bool IsOpen() const { return stream_.is_open(); }
    std::iostream& GetStream() override { return stream_; }

    bool Close() override {
        if (!stream_.is_open()) return true;
        // A read that ran into the end of the file leaves fail bits behind. They would stop the
        // flush and make a good close look like a failed one.
        stream_.clear();
        if (permission & fsWrPerm) stream_.flush();
        bool ok = bool(stream_);
        stream_.close();
        return ok && !stream_.fail();
    }

private:
    std::fstream stream_;
};

// "/data/" has an empty filename and becomes "/data"; the root "/" has no relative part and stays
// as it is.
fs::path WithoutTrailingSeparator(const fs::path& path) {
    if (!path.has_filename() && path.has_relative_path()) return path.parent_path();
    return path;
}

// Compares the spelling only, without asking the host: "/data/x/.." equals "/data", but a symbolic
// link and its target differ.
bool SameFolder(const fs::path& a, const fs::path& b) {
    return WithoutTrailingSeparator(a.lexically_normal()) == WithoutTrailingSeparator(b.lexically_normal());
}

std::string LastComponent(const fs::path& path) {
    std::string name = path.filename().string();
    if (name.size() > 255) name.resize(255);
    return name;
}

void FillSpec(FSSpec* spec, int16_t vRefNum, int32_t parID, const std::string& name) {
    // The zeroed field supplies the NUL after the name, which the memcpy below does not copy.
    std::memset(spec, 0, sizeof(*spec));
    spec->vRefNum = vRefNum;
    spec->parID = parID;
    std::memcpy(spec->cName, name.data(), std::min<size_t>(name.size(), 255));
}

// The FSSpec's name, when it is NUL-terminated inside its field and safe.
bool SpecName(const FSSpec& spec, std::string* name) {
    size_t length = strnlen(spec.cName, sizeof(spec.cName));
    if (length == sizeof(spec.cName)) return false;
    *name = std::string(spec.cName, length);
    return IsSafeName(*name);
}

// Keeps the failure's OS error for the message the caller makes of it.
OSErr Fail(OSErr err, int error = 0) {
    // The default 0 matters as well: it replaces an older error, so a failure without a host cause
    // is not explained by a stale one.
    NoteHostError(error);
    return err;
}

bool SyncPath(const fs::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close may change errno, and callers read it after a false return, so the value from fsync is
    // kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// False only when the host says there is no such name: one that cannot even
// be looked at (in a folder the user may not read) counts as there, so that
// opening it reports why.
bool MayExist(const fs::path& path) {
    std::error_code ec;
    // Looks at a link itself, not its target, so a dangling link counts as there. A missing name
    // is handled both as an error in ec and as a not-found status.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec) return ec.value() != ENOENT && ec.value() != ENOTDIR;
    return fs::exists(status);
}

}  // namespace

bool IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A slash would add path steps of its own, and an embedded NUL would cut the name short in
    // calls that take a C string.
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool AppendMacPathComponent(fs::path& path, const std::string& component, bool moreFollows, bool parentExists) {
    // Extended before the checks, so that a path which does not exist still comes out complete and
    // can be used to create the file.
    path /= fs::path(component);
    if (!parentExists) return false;
    if (MayExist(path)) return true;
    if (moreFollows) return false;
    // OpenFork reads a resource fork without needing the data file, so a leaf "a" is found when
    // only "a.rsrc" exists.
    fs::path sideFile = path;
    sideFile += ".rsrc";
    std::error_code ec;
    return fs::is_regular_file(sideFile, ec);
}

HostVolume::HostVolume(int16_t vRefNum) : Volume(vRefNum) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) throw fs::filesystem_error("current_path()", ec);
    // The working folder is ID 0 and its own anchor.
    directories_.push_back({cwd, 0});
}

// IDs are positions in the table, so entries must not be removed or reordered. For a known path
// the anchor argument is ignored and the first one stays. Paths compare as spelled: "/data" and
// "/data/" get separate entries.
int32_t HostVolume::RegisterDirectory(const fs::path& path, size_t anchor) {
    for (size_t i = 0; i < directories_.size(); i++) {
        if (directories_[i].path == path) return int32_t(i);
    }
    directories_.push_back({path, anchor});
    return int32_t(directories_.size() - 1);
}

int32_t HostVolume::GetDirectoryID(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        std::cerr << "Warning: GetDirectoryID should only be used on directories! \"" << path.string() << "\"\n";
    }
    // The current size is the index a new entry is about to get, which makes the folder its own
    // anchor. A path that is missing or not a folder is registered all the same.
    return RegisterDirectory(path, directories_.size());
}

// Throws for an unknown ID instead of returning a code. The name is not checked here: the calls in
// this class first pass it through SpecName or IsSafeName.
fs::path HostVolume::ToPath(int32_t dirID, const std::string& name) const {
    if (dirID < 0 || size_t(dirID) >= directories_.size()) throw std::out_of_range("invalid vector subscript");
    return (directories_[size_t(dirID)].path / fs::path(name)).lexically_normal();
}

// Splits "/data/a.txt" into the folder "/data/" and the name "a.txt". Whether the file exists is
// not looked at.
FSSpec HostVolume::HostPathToFSSpec(const fs::path& hostPath) {
    FSSpec spec;
    fs::path parent = hostPath;
    parent.remove_filename();
    FillSpec(&spec, vRefNum, GetDirectoryID(parent), LastComponent(hostPath));
    return spec;
}

OSErr HostVolume::FSMakeFSSpec(int32_t dirID, const char* path, FSSpec* spec) {
    if (dirID < 0 || size_t(dirID) >= directories_.size()) {
        throw std::runtime_error("HostVolume::FSMakeFSSpec: directory ID not registered.");
    }
    if (!path || !path[0]) throw std::out_of_range("invalid string position");
    // Cleared first, so that the bdNamErr exits leave an empty spec.
    std::memset(spec, 0, sizeof(*spec));

    const size_t anchorIndex = directories_[size_t(dirID)].anchor;
    const fs::path anchor = directories_[anchorIndex].path;
    const fs::path start = directories_[size_t(dirID)].path;
    fs::path current = start;
    bool found = fs::exists(start);
    // Whether current may exist, where already looked at: each step's answer
    // is the next one's parent, so no folder is looked at twice (a folder
    // that exists may exist; one that does not may still be a dangling link).
    std::optional<bool> currentMayExist;
    if (found) currentMayExist = true;

    const std::string colonPath = path;
    // One leading colon only marks a relative path; each empty component after it means one folder
    // up. With anchor "/data", "::a" from "/data/sub" skips the first colon, climbs to "/data" and
    // ends at "/data/a".
    size_t pos = colonPath[0] == ':' ? 1 : 0;
    while (pos < colonPath.size()) {
        size_t colon = colonPath.find(':', pos);
        // Also true for a name with a trailing colon, as in "a:", so such a name must exist itself
        // and not just as a side file.
        const bool moreFollows = colon != std::string::npos;
        const std::string component = colonPath.substr(pos, moreFollows ? colon - pos : std::string::npos);
        pos = moreFollows ? colon + 1 : colonPath.size();
        if (component.empty()) {
            // Up one folder, but never above the anchor.
            if (!SameFolder(current, anchor)) {
                current = WithoutTrailingSeparator(current).parent_path();
                // The old answer was about the folder just left; the next component has to ask the
                // host again.
                currentMayExist.reset();
            }
            continue;
        }
        if (!IsSafeName(component)) return Fail(bdNamErr);
        const bool parentExists = currentMayExist ? *currentMayExist : MayExist(current);
        found = AppendMacPathComponent(current, component, moreFollows, parentExists);
        currentMayExist = found;
    }

    fs::path final = WithoutTrailingSeparator(current.lexically_normal());
    // The anchor itself has no parent that may be handed out.
    if (SameFolder(final, anchor)) return Fail(bdNamErr);
    fs::path parent = final;
    parent.remove_filename();
    // A newly registered parent takes over the anchor of dirID, so going through its ID does not
    // widen how far a path may climb.
    FillSpec(spec, vRefNum, RegisterDirectory(parent, anchorIndex), LastComponent(final));
    // The spec is filled in for fnfErr too, so the caller can pass it on to FSpCreate.
    return found ? OSErr(noErr) : fnfErr;
}

OSErr HostVolume::OpenFork(const FSSpec& spec, int32_t forkType, int32_t permission,
                           std::unique_ptr<ForkHandle>& slot) {
    if (permission == fsCurPerm) return unimpErr;
    if (forkType == kResourceFork && (permission & fsWrPerm)) return unimpErr;  // resource forks are read-only
    std::string name;
    if (!SpecName(spec, &name)) return Fail(bdNamErr);
    fs::path path = ToPath(spec.parID, name);
    if (forkType == kResourceFork) path += ".rsrc";
    // Looked at without opening: opening a FIFO for reading would block.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing file may set ec as well and would then be reported as
    // ioErr.
    if (status.type() == fs::file_type::not_found) return Fail(fnfErr, ENOENT);
    if (ec) return Fail(ioErr, ec.value());
    if (fs::is_directory(status)) return Fail(notAFileErr, EISDIR);
    if (!fs::is_regular_file(status)) return Fail(notAFileErr);
    const uintmax_t fileSize = fs::file_size(path, ec);
    if (ec) return Fail(ioErr, ec.value());

    // The stream does not tell why an open failed. errno is cleared so that no older value is
    // taken for the cause, and read before other calls can change it.
    errno = 0;
    auto handle = std::make_unique<HostForkHandle>(forkType, permission, spec, path);
    const int openError = errno;
    HostForkHandle* fork = handle.get();
    // From here slot owns the handle, even when the open failed or the checks below throw; the
    // caller has to clear it then.
    slot = std::move(handle);
    if (!fork->IsOpen()) return Fail(ioErr, openError);
    if (forkType != kResourceFork) return noErr;

    BigEndianIStream in(fork->GetStream());
    const uint32_t magic = in.Read<uint32_t>();
    const uint32_t version = in.Read<uint32_t>();
    // A malformed side file throws, unlike the failures above that return a code, so callers must
    // expect both.
    if (magic != kAppleDoubleMagic || version != kAppleDoubleVersion) throw std::runtime_error("No ADF magic");
    in.Skip(16);
    const uint16_t entryCount = in.Read<uint16_t>();
    for (uint16_t i = 0; i < entryCount; i++) {
        const uint32_t entryID = in.Read<uint32_t>();
        const uint32_t offset = in.Read<uint32_t>();
        // Must be read all the same: each entry is 12 bytes, and the next ID follows this field.
        in.Read<uint32_t>();  // length, not needed
        if (entryID != kResourceForkEntry) continue;
        // An offset equal to the file size passes; no data follows it.
        if (offset > fileSize) throw std::runtime_error("ADF entry offset past end of file");
        in.Goto(offset);
        return noErr;
    }
    throw std::runtime_error("Didn't find entry ID=2 in ADF");
}

OSErr HostVolume::FSpCreate(const FSSpec& spec, OSType, OSType, int16_t) {
    std::string name;
    if (!SpecName(spec, &name)) return Fail(bdNamErr);
    errno = 0;
    // Creator, type and script are not stored. An existing file of this name is emptied, not
    // refused.
    std::ofstream file(ToPath(spec.parID, name), std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return Fail(ioErr, errno);
    file.close();
    return file.fail() ? Fail(ioErr, errno) : OSErr(noErr);
}

OSErr HostVolume::FSpDelete(const FSSpec& spec) {
    std::string name;
    if (!SpecName(spec, &name)) return Fail(bdNamErr);
    std::error_code ec;
    // remove returns false without an error when the name is missing, hence the two checks. It
    // also takes an empty folder, and the ".rsrc" side file stays.
    bool removed = fs::remove(ToPath(spec.parID, name), ec);
    if (ec) return Fail(ioErr, ec.value());
    return removed ? OSErr(noErr) : Fail(fnfErr, ENOENT);
}

OSErr HostVolume::DirCreate(int32_t parentDirID, const std::string& name, int32_t* createdDirID) {
    if (!IsSafeName(name)) return Fail(bdNamErr);
    try {
        const fs::path path = ToPath(parentDirID, name);
        // An existing folder counts as success, but createdDirID is written only for a newly made
        // one.
        if (fs::is_directory(path)) return noErr;
        if (fs::exists(path)) {
            std::cerr << "DirCreate" << ": a file with the same name already exists: \"" << path.string() << "\"\n";
            return Fail(bdNamErr, ENOTDIR);
        }
        fs::create_directory(path);
        // The index is in range, since ToPath has already thrown for a bad parentDirID.
        const int32_t id = RegisterDirectory(path, directories_[size_t(parentDirID)].anchor);
        if (createdDirID) *createdDirID = id;
        return noErr;
    } catch (const fs::filesystem_error& e) {
        // Must come before the std::exception handler, which would catch this type too and lose
        // its host error.
        std::cerr << "DirCreate" << " threw " << e.what() << "\n";
        return Fail(ioErr, e.code().value());
    } catch (const std::exception& e) {
        std::cerr << "DirCreate" << " threw " << e.what() << "\n";
        return Fail(ioErr);
    }
}

OSErr HostVolume::ReplaceFile(const FSSpec& source, const FSSpec& target) {
    std::string sourceName, targetName;
    if (!SpecName(source, &sourceName) || !SpecName(target, &targetName)) return Fail(bdNamErr);
    const fs::path from = ToPath(source.parID, sourceName);
    const fs::path to = ToPath(target.parID, targetName);
    // Has to precede the rename: if the new name reached the disk before the data, a power cut
    // could leave target incomplete.
    if (!SyncPath(from, O_RDONLY)) return Fail(ioErr, errno);
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return Fail(ioErr, ec.value());
    SyncPath(to.parent_path(), O_RDONLY | O_DIRECTORY);  // best effort: the rename itself has happened
    return noErr;
}

OSErr HostVolume::Rename(const FSSpec& spec, const std::string& newName) {
    std::string name;
    if (!SpecName(spec, &name) || !IsSafeName(newName)) return Fail(bdNamErr);
    const fs::path from = ToPath(spec.parID, name);
    const fs::path to = ToPath(spec.parID, newName);
    int error = 0;
    // The host checks and renames in one step. A separate look beforehand would leave a gap in
    // which a file of the new name could appear and be overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system without the no-replace rename: a new link refuses
            // an existing name as well.
            error = 0;
            if (::link(from.c_str(), to.c_str()) != 0) {
                error = errno;
            } else if (::unlink(from.c_str()) != 0) {
                // Saved before the next unlink can change errno. That unlink takes the new name
                // back, so a failed rename leaves the file under its old name.
                error = errno;
                ::unlink(to.c_str());
            }
        }
    }
    if (error == EEXIST) return Fail(dupFNErr, error);
    if (error == ENOENT) return Fail(fnfErr, error);
    if (error != 0) return Fail(ioErr, error);
    SyncPath(to.parent_path(), O_RDONLY | O_DIRECTORY);  // best effort, as above
    return noErr;
}

}  // namespace Kestrix::Files
