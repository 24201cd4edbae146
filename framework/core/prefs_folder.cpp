#include "framework/core/prefs_folder.h"

#include <unistd.h>

#include <cstdio>

#include "framework/core/alerts.h"
#include "toolbox/files.h"

int16_t gPrefsFolderVRefNum = 0;
int32_t gPrefsFolderDirID = 0;

namespace {

constexpr OSType kCreator = FourCC("QRL2");

}  // namespace

OSErr LocatePrefsFolder(bool create, bool* located) {
    OSErr err = FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &gPrefsFolderVRefNum,
                           &gPrefsFolderDirID);
    if (located) *located = err == noErr;
    if (err != noErr) {
        ShowAlert("Warning: Cannot locate the Preferences folder.");
        return err;
    }
    if (!create) return noErr;
    int32_t createdDirID;
    return DirCreate(gPrefsFolderVRefNum, gPrefsFolderDirID, "Bramblet2", &createdDirID);
}

OSErr WritePrefsFolderFile(const char* colonPath, const void* bytes, int32_t size, OSType fileType,
                           PrefsFileStep* failedStep) {
    PrefsFileStep ignored;
    PrefsFileStep& step = failedStep ? *failedStep : ignored;
    step = PrefsFileStep::kCreate;

    FSSpec target, temp;
    OSErr err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, colonPath, &target);
    if (err != noErr && err != fnfErr) return err;
    // One temporary name per process, so two copies of the game never share one.
    char tempPath[300];
    std::snprintf(tempPath, sizeof(tempPath), "%s.%ld.tmp", colonPath, long(getpid()));
    err = FSMakeFSSpec(gPrefsFolderVRefNum, gPrefsFolderDirID, tempPath, &temp);
    if (err != noErr && err != fnfErr) return err;

    err = FSpCreate(&temp, kCreator, fileType, -1);
    if (err != noErr) {
        FSpDelete(&temp);
        return err;
    }

    step = PrefsFileStep::kOpen;
    int16_t refNum;
    err = FSpOpenDF(&temp, fsWrPerm, &refNum);
    if (err != noErr) {
        FSpDelete(&temp);
        return err;
    }

    step = PrefsFileStep::kWrite;
    int32_t count = size;
    err = FSWrite(refNum, &count, bytes);
    OSErr closeErr = FSClose(refNum);
    if (err == noErr && count != size) err = ioErr;
    if (err == noErr) err = closeErr;
    if (err == noErr) err = Kestrix::Files::ReplaceFile(&temp, &target);
    if (err != noErr) {
        FSpDelete(&temp);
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
    err = FSRead(refNum, count, bytes);
    FSClose(refNum);
    return err;
}
