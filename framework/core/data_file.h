// Whole-file reads from the data folder.
#pragma once
#include <cstdint>

#include "toolbox/types.h"

// Names the entry "Skeletons" inside the data folder, so its volume and
// parent directory ID name the data folder itself. Start-up sets it.
extern FSSpec gDataFolderSpec;

// Reads the data-folder file at a colon path into a new zero-terminated
// block (free it with SafeDisposePtr); none when the file does not exist. The
// size without the terminator goes to outSize when given.
Ptr LoadDataFile(const char* path, int32_t* outSize);
