// Whole-file reads of small text files in the data folder.
#pragma once
#include <cstdint>

// A new zero-terminated block holding the file, or null when the path does not
// resolve. Free it with SafeDisposePtr.
char* LoadDataFile(const char* colonPath, int32_t* outSize = nullptr);
