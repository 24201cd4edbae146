// The game's folder "Bramblet2" inside the user's preferences folder, and the
// safe way to write a file there.
#pragma once
#include <cstdint>
#include <string>

#include "toolbox/types.h"

extern int16_t gPrefsFolderVRefNum;
extern int32_t gPrefsFolderDirID;

// Finds the preferences folder (alerting "Warning: Cannot locate the
// Preferences folder." when there is none); with create set also makes the
// game's own folder, an existing one counting as success. *located (when
// given) tells whether the preferences folder itself was found.
OSErr LocatePrefsFolder(bool create, bool* located = nullptr);

enum class PrefsFileStep { kNone, kCreate, kOpen, kWrite };

// Writes size bytes as the file at colonPath (relative to the preferences
// folder) through a temporary file in the same folder that replaces the old
// file only once it is complete and closed. On failure the old file is left
// as it was, the temporary file is removed and *failedStep (when given) tells
// which step failed. A file of the player's that could be neither read nor
// moved aside in this run is never written over (fLckdErr).
OSErr WritePrefsFolderFile(const char* colonPath, const void* bytes, int32_t size, OSType fileType,
                           PrefsFileStep* failedStep);

// Reads up to size bytes of the file at colonPath; *count gets the bytes read.
OSErr ReadPrefsFolderFile(const char* colonPath, void* bytes, int32_t size, int32_t* count);

// The host path of a file named relative to the preferences folder, for
// messages (the colon path itself when it has none).
std::string PrefsFolderHostPath(const char* colonPath);
// "<host path>: <reason>" for the file call on colonPath that just failed
// with err, the reason from the OS error behind it, for the player's message.
std::string DescribePrefsFileFailure(const char* colonPath, OSErr err);
