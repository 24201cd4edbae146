/*
 * Loads whole data files and keeps track of which file is being read, so that an error can name
 * it. Each DataFileScope puts a name on a small stack for as long as it lives, and fatal alerts
 * ask for the innermost one. When an exception unwinds through a scope, the name is kept apart,
 * since the stack is already popped by the time the exception is caught.
 */
#include "framework/core/data_file.h"

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"
#include "toolbox/host_volume.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr int kMaxNestedReads = 8;
char gReadNames[kMaxNestedReads][256];
int gReadDepth = 0;
char gEscapedErrorFile[256];

// The colon path of a file under the data folder, or "" for any other file.
void ColonPathUnderData(const FSSpec* spec, char (&out)[256]) {
    out[0] = 0;
    if (gDataFolderSpec.parID <= 0 || spec->vRefNum != gDataFolderSpec.vRefNum) return;
    const Kestrix::Files::HostVolume& volume = Kestrix::Files::GetHostVolume();
    std::filesystem::path data, file;
    try {
        data = volume.ToPath(gDataFolderSpec.parID, "");
        file = volume.ToPath(spec->parID, spec->cName);
    } catch (const std::exception&) {
        return;
    }
    // With data at /game/Data, the file /game/Data/Audio/x.bin gives Audio/x.bin and so
    // ":Audio:x.bin". A first part of ".." means the file lies outside the folder, and the name
    // stays empty.
    const std::filesystem::path relative = file.lexically_relative(data);
    if (relative.empty() || *relative.begin() == "..") return;
    std::string colonPath;
    for (const auto& part : relative) {
        if (part.empty() || part == ".") continue;
        colonPath += ":" + part.string();
    }
    std::snprintf(out, sizeof(out), "%s", colonPath.c_str());
}

void Push(DataFileScope& scope) {
    scope.exceptionsAtStart = std::uncaught_exceptions();
    // A read that starts afresh means the last escaped error was dealt with.
    if (gReadDepth == 0) gEscapedErrorFile[0] = 0;
    // The depth counts on past kMaxNestedReads so that pushes and pops stay matched; scopes deeper
    // than that store no name.
    gReadDepth++;
}

}  // namespace

DataFileScope::DataFileScope(const FSSpec* spec) {
    Push(*this);
    if (gReadDepth <= kMaxNestedReads) ColonPathUnderData(spec, gReadNames[gReadDepth - 1]);
}

DataFileScope::DataFileScope(const char* colonPath) {
    Push(*this);
    if (gReadDepth <= kMaxNestedReads) std::snprintf(gReadNames[gReadDepth - 1], sizeof(gReadNames[0]), "%s", colonPath);
}

DataFileScope::~DataFileScope() {
    // A count above the one at the start means an exception thrown during this scope is unwinding
    // it, not one already in flight before. Inner scopes are destroyed first, so the innermost
    // name is recorded and outer scopes leave it alone.
    if (std::uncaught_exceptions() > exceptionsAtStart && !gEscapedErrorFile[0] && gReadDepth <= kMaxNestedReads) {
        std::snprintf(gEscapedErrorFile, sizeof(gEscapedErrorFile), "%s", gReadNames[gReadDepth - 1]);
    }
    gReadDepth--;
}

const char* DataFileBeingRead() {
    if (gReadDepth == 0 || gReadDepth > kMaxNestedReads) return nullptr;
    const char* name = gReadNames[gReadDepth - 1];
    return name[0] ? name : nullptr;
}

const char* DataFileOfEscapedError() {
    return gEscapedErrorFile[0] ? gEscapedErrorFile : nullptr;
}

FSSpec gDataFolderSpec = {};

// Returns null only when the file cannot be found; a failure to open or read it is fatal. The
// caller owns the returned block.
Ptr LoadDataFile(const char* path, int32_t* outSize) {
    DataFileScope scope(path);
    FSSpec spec;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec) != noErr) return nullptr;

    int16_t refNum;
    GAME_ASSERT_MESSAGE(FSpOpenDF(&spec, fsRdPerm, &refNum) == noErr, path);

    int32_t size = 0;
    OSErr err = GetEOF(refNum, &size);
    // The upper limit keeps size + 1 below from overflowing.
    GAME_ASSERT_MESSAGE(err == noErr && size >= 0 && size < INT32_MAX, path);

    // The extra byte stays zero after the contents, so a text file can be used as a string;
    // outSize does not count it.
    Ptr data = static_cast<Ptr>(AllocPtrClear(size + 1));
    int32_t count = size;
    err = FSRead(refNum, &count, data);
    FSClose(refNum);
    GAME_ASSERT_MESSAGE(err == noErr && count == size, path);

    if (outSize) *outSize = size;
    return data;
}
