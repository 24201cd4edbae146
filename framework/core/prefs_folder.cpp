/*
 * Finds the preferences folder, and reads and replaces files in it through the toolbox file calls.
 * LocatePrefsFolder fills the volume and directory globals against which the other functions
 * resolve their colon paths, so these must be set before a file is read or written. A write goes
 * to a temporary file that carries the process id and is then put in the target's place; what dead
 * processes left behind is swept at the next successful locate. The host error of a failed step is
 * kept, so that DescribePrefsFileFailure can give the reason.
 */
#include "framework/core/prefs_folder.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/core/alerts.h"
#include "framework/core/damaged_file.h"
#include "toolbox/core.h"
#include "toolbox/files.h"
#include "toolbox/host_volume.h"

int16_t gPrefsFolderVRefNum = 0;
int32_t gPrefsFolderDirID = 0;

namespace {

constexpr OSType kCreator = FourCC("QRL2");

constexpr const char* kGameFolder = "Bramblet2";

// The process id in a temporary name of ours ("<name>.<pid>.tmp"), or 0.
long TempFileOwner(const std::string& name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return 0;
    }
    const size_t end = name.size() - kSuffix.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) start--;
    // "Preferences4.1234.tmp" has end at 17 and start walks back to 13, just after the dot, which
    // gives 1234. At least one character must stand before that dot, and the limit of nine digits
    // keeps std::stol within range even where long has 32 bits.
    if (start == end || start < 2 || name[start - 1] != '.' || end - start > 9) return 0;
    return std::stol(name.substr(start, end - start));
}

// Removes a temporary file that will not be finished, keeping the OS error of
// the failure that ended it for the message.
void DropTempFile(const FSSpec* temp) {
    // The delete is a host file call too and could replace the remembered error, so the error is
    // taken before it and put back after.
    const int cause = Kestrix::Files::LastHostError();
    FSpDelete(temp);
    Kestrix::Files::NoteHostError(cause);
}

// A write killed between its temporary file and the rename leaves the
// temporary behind; one whose writer is gone will never be finished.
void RemoveStaleTempFiles() {
    namespace fs = std::filesystem;
    const fs::path folder = Kestrix::Files::GetHostVolume().ToPath(gPrefsFolderDirID, kGameFolder);
    std::error_code ec;
    // The error_code forms do not throw on file errors: when the game's folder does not exist yet,
    // ec is set and the loop body never runs.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long owner = TempFileOwner(it->path().filename().string());
        if (owner <= 0) continue;
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does
        // but belongs to another user, so its file stays. A name with our own id is not spared: a
        // write ends before WritePrefsFolderFile returns, so the file is a leftover of an earlier
        // process with the same id.
        if (owner != long(getpid()) && (kill(pid_t(owner), 0) == 0 || errno == EPERM)) continue;
        // Kept apart from ec, which the loop tests, so that one file that cannot be removed does
        // not end the sweep.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

}  // namespace

OSErr LocatePrefsFolder(bool create, bool* located) {
    OSErr err = FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &gPrefsFolderVRefNum,
                           &gPrefsFolderDirID);
    // Set before the game's folder is made, so a caller can tell a missing preferences folder,
    // already alerted here, from a later DirCreate failure, which is only returned.
    if (located) *located = err == noErr;
    if (err != noErr) {
        const std::filesystem::path tried = Kestrix::Files::HostPreferencesFolderPath();
        if (tried.empty()) {
            ShowAlert("Warning: Cannot locate the Preferences folder.");
        } else {
            const std::string reason = Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), err);
            ShowAlert("Warning: Cannot locate the Preferences folder. %s could not be made: %s.", tried.c_str(),
                      reason.c_str());
        }
        return err;
    }
    RemoveStaleTempFiles();
    if (!create) return noErr;
    int32_t createdDirID;
    // The new directory's id is not kept, since the colon paths name the game's folder themselves.
    return DirCreate(gPrefsFolderVRefNum, gPrefsFolderDirID, kGameFolder, &createdDirID);
}

OSErr WritePrefsFolderFile(const char* colonPath, const void* bytes, int32_t size, OSType fileType,
                           PrefsFileStep* failedStep) {
    PrefsFileStep ignored;
    PrefsFileStep& step = failedStep ? *failedStep : ignored;
    step = PrefsFileStep::kCreate;
    if (DamagedFileLeftInPlace(colonPath)) {
        // No host call failed here, so an older error is cleared and cannot be given as the reason
        // for this refusal.
        Kestrix::Files::NoteHostError(0);
        return fLckdErr;
    }

    FSSpec target, temp;
    OSErr err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, colonPath, &target);
    // fnfErr is no failure: the target does not exist before the first save, and the spec is
    // filled in all the same.
    if (err != noErr && err != fnfErr) return err;
    // One temporary name per process, so two copies of the game never share one.
    char tempPath[300];
    std::snprintf(tempPath, sizeof(tempPath), "%s.%ld.tmp", colonPath, long(getpid()));
    err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, tempPath, &temp);
    if (err != noErr && err != fnfErr) return err;

    err = FSpCreate(&temp, kCreator, fileType, -1);
    if (err != noErr) {
        DropTempFile(&temp);
        return err;
    }

    step = PrefsFileStep::kOpen;
    int16_t refNum;
    err = FSpOpenDF(&temp, fsWrPerm, &refNum);
    if (err != noErr) {
        DropTempFile(&temp);
        return err;
    }

    step = PrefsFileStep::kWrite;
    int32_t count = size;
    err = FSWrite(refNum, &count, bytes);
    // Closed even after a failed write. The close error counts only when the write went well, so
    // the first failure is the one returned.
    OSErr closeErr = FSClose(refNum);
    if (err == noErr && count != size) err = ioErr;
    if (err == noErr) err = closeErr;
    // Reached only with all bytes written and the file closed. A failure here is still reported as
    // kWrite.
    if (err == noErr) err = Kestrix::Files::ReplaceFile(&temp, &target);
    if (err != noErr) {
        DropTempFile(&temp);
        return err;
    }
    step = PrefsFileStep::kNone;
    return noErr;
}

OSErr ReadPrefsFolderFile(const char* colonPath, void* bytes, int32_t size, int32_t* count) {
    *count = 0;
    FSSpec spec;
    OSErr err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, colonPath, &spec);
    if (err != noErr) return err;
    int16_t refNum;
    err = FSpOpenDF(&spec, fsRdPerm, &refNum);
    if (err != noErr) return err;
    *count = size;
    // count goes in as the size wanted and comes out as the bytes read. A file shorter than that
    // gives eofErr, which callers asking for one byte too many expect.
    err = FSRead(refNum, count, bytes);
    FSClose(refNum);
    return err;
}

std::string PrefsFolderHostPath(const char* colonPath) {
    FSSpec spec;
    const OSErr err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, colonPath, &spec);
    if (err != noErr && err != fnfErr) return colonPath;
    return Kestrix::Files::GetHostVolume().ToPath(spec.parID, spec.cName).string();
}

std::string DescribePrefsFileFailure(const char* colonPath, OSErr err) {
    // Fetched before PrefsFolderHostPath, whose own file call could change the last host error.
    const std::string reason = Kestrix::Files::HostErrorReason(Kestrix::Files::LastHostError(), err);
    return PrefsFolderHostPath(colonPath) + ": " + reason;
}
