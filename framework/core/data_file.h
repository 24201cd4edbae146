// Whole-file reads from the data folder.
#pragma once
#include <cstdint>

#include "toolbox/types.h"

struct FSSpec;

// While one is alive, a fatal alert names the data file being read (its colon
// path under Data) on a line after its text, and an exception that leaves the
// read remembers the file for the uncaught-exception report. Reads nest; the
// innermost file is named. A file outside the data folder (a test's own) is
// not named.
struct DataFileScope {
    explicit DataFileScope(const FSSpec* spec);
    explicit DataFileScope(const char* colonPath);
    ~DataFileScope();
    DataFileScope(const DataFileScope&) = delete;
    DataFileScope& operator=(const DataFileScope&) = delete;

    int exceptionsAtStart;
};

// The innermost data file being read, or null.
const char* DataFileBeingRead();
// The data file that the last exception to leave a read came out of, or null.
const char* DataFileOfEscapedError();

// Names the entry "Skeletons" inside the data folder, so its volume and
// parent directory ID name the data folder itself. Start-up sets it.
extern FSSpec gDataFolderSpec;

// Reads the data-folder file at a colon path into a new zero-terminated
// block (free it with SafeDisposePtr); none when the file does not exist. The
// size without the terminator goes to outSize when given.
Ptr LoadDataFile(const char* path, int32_t* outSize);
