// The terrain (.ter) file reader and the loading sequence of a terrain level.
#pragma once
#include "toolbox/types.h"

// Reads the file and builds everything the terrain needs before the level's
// objects are made.
void LoadPlayfield(const FSSpec* spec);
void ReadDataFromPlayfieldFile(const FSSpec* spec);
