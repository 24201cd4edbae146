#include "framework/data_file.h"

#include "framework/alerts.h"
#include "framework/guarded_alloc.h"
#include "framework/startup.h"
#include "toolbox/files.h"

char* LoadDataFile(const char* colonPath, int32_t* outSize) {
    FSSpec spec;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, colonPath, &spec) != noErr) return nullptr;

    int16_t refNum = -1;
    if (FSpOpenDF(&spec, fsRdPerm, &refNum) != noErr) ShowFatalAlert("%s:%d: %s", "LoadDataFile", __LINE__, colonPath);
    int32_t length = 0;
    if (GetEOF(refNum, &length) != noErr || length < 0 || length == INT32_MAX) {
        FSClose(refNum);
        ShowFatalAlert("%s:%d: %s", "LoadDataFile", __LINE__, colonPath);
    }
    char* data = static_cast<char*>(AllocPtrClear(length + 1));
    int32_t count = length;
    const OSErr err = FSRead(refNum, &count, data);
    FSClose(refNum);
    if (err != noErr || count != length) {
        SafeDisposePtr(data);
        ShowFatalAlert("%s:%d: %s", "LoadDataFile", __LINE__, colonPath);
    }
    if (outSize) *outSize = length;
    return data;
}
