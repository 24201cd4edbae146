// Program entry, start-up and shut-down.
#pragma once
#include <SDL.h>

#include <string>

#include "framework/core/data_file.h"
#include "framework/core/shutdown.h"
#include "framework/core/window.h"
#include "toolbox/types.h"

// The whole run: Boot, RunGame, and the one guard around them. Returns the
// process status.
int GameMain(int argc, char** argv);
void Boot(int argc, char** argv);
// Returns the data folder's host path and sets gDataFolderSpec: "Data" in the
// executable's folder (when given), else in the working folder. Throws when
// neither holds ":Skeletons:Grasshopper.qv3d", after naming on stderr each
// folder tried and why it was refused.
std::string FindDataFolder(const char* exeFolder);
// Saves the preferences and frees every manager; GameMain installs it as the
// shut-down routine.
void ShutdownGame();
// Wires the units together before anything runs: the shut-down routine, the
// alert's input routine, the world's ground and object links, the level frame
// hooks, the saved games' progress routines, the tunnel's draw routine under
// the pause menu, the debug key and counts.
void InstallGameRoutines();
