// A file of the player's (the settings, the high scores, a saved game) that is
// there but cannot be what the game wrote is moved aside before anything new
// can be written over it, and the player is told.
#pragma once
#include "toolbox/types.h"

// Renames the file at colonPath (one of the game's own names in the
// preferences folder) to "<name>.damaged-<local date>" beside it, with "-2",
// "-3", ... added when a kept copy of that name exists, and says so in one
// alert naming both paths: "<contents> in <path> could not be read; the file
// was kept as <path> and <consequence>." A file that cannot be moved stays
// where it is, is reported once per run and is not written over for the rest
// of the run (DamagedFileLeftInPlace).
void SetAsideDamagedFile(const char* colonPath, const char* contents, const char* consequence);
// The same for a file that is there but could not be read at all (readErr,
// with the OS error behind it): no permission, a folder, a FIFO or a device,
// an I/O error. The alert gives the reason after "could not be read".
void SetAsideUnreadableFile(const char* colonPath, OSErr readErr, const char* contents, const char* consequence);

// True when the file at colonPath could be neither read nor moved aside in
// this run, so nothing may be saved over it.
bool DamagedFileLeftInPlace(const char* colonPath);
