// A file of the player's (the settings, the high scores, a saved game) that is
// there but cannot be what the game wrote is moved aside before anything new
// can be written over it, and the player is told.
#pragma once

// Renames the file at colonPath (one of the game's own names in the
// preferences folder) to "<name>.damaged-<local date>" beside it, with "-2",
// "-3", ... added when a kept copy of that name exists, and says so in one
// alert naming both paths: "<contents> in <path> could not be read; the file
// was kept as <path> and <consequence>." A file that cannot be moved stays
// where it is and is reported once per run.
void SetAsideDamagedFile(const char* colonPath, const char* contents, const char* consequence);
