/*
 * Reads a whole data-folder file into a new block. A path that does not resolve or open gives
 * null, while a failure after that trips an assertion.
 */
#include "framework/data_file.h"

#include "framework/alerts.h"
#include "framework/startup.h"
#include "toolbox/files.h"
#include "toolbox/memory.h"

Ptr LoadDataFile(const char* path, int32_t* outSize) {
    FSSpec spec;
    if (FSMakeFSSpec(gDataFolderSpec.vRefNum, gDataFolderSpec.parID, path, &spec) != noErr) return nullptr;

    int16_t refNum;
    if (FSpOpenDF(&spec, fsRdPerm, &refNum) != noErr) return nullptr;

    int32_t size = 0;
    OSErr err = GetEOF(refNum, &size);
    // Shutting out INT32_MAX keeps size + 1 from overflowing; an empty file passes and yields a
    // block of one zero byte.
    GAME_ASSERT_MESSAGE(err == noErr && size >= 0 && size < INT32_MAX, path);

    Ptr data = NewPtr(size + 1);
    GAME_ASSERT_MESSAGE(data, path);
    int32_t count = size;
    err = FSRead(refNum, &count, data);
    FSClose(refNum);
    GAME_ASSERT_MESSAGE(err == noErr && count == size, path);

    data[size] = '\0';
    if (outSize) *outSize = size;
    return data;
}
