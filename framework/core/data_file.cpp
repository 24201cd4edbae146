#include "framework/core/data_file.h"

#include "framework/core/alerts.h"
#include "framework/core/guarded_alloc.h"
#include "toolbox/files.h"

FSSpec gDataFolderSpec = {};

Ptr LoadDataFile(const char* path, int32_t* outSize) {
    FSSpec spec;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec) != noErr) return nullptr;

    int16_t refNum;
    GAME_ASSERT_MESSAGE(FSpOpenDF(&spec, fsRdPerm, &refNum) == noErr, path);

    int32_t size = 0;
    OSErr err = GetEOF(refNum, &size);
    GAME_ASSERT_MESSAGE(err == noErr && size >= 0 && size < INT32_MAX, path);

    Ptr data = static_cast<Ptr>(AllocPtrClear(size + 1));
    int32_t count = size;
    err = FSRead(refNum, &count, data);
    FSClose(refNum);
    GAME_ASSERT_MESSAGE(err == noErr && count == size, path);

    if (outSize) *outSize = size;
    return data;
}
