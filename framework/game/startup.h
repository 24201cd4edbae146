// Program entry, start-up and shut-down.
#pragma once
#include <SDL.h>

#include <string>

#include "toolbox/types.h"

extern SDL_Window* gSDLWindow;
// Names the entry "Skeletons" inside the data folder, so its volume and
// parent directory ID name the data folder itself.
extern FSSpec gDataFolderSpec;

// The whole run: Boot, RunGame, and the one guard around them. Returns the
// process status.
int GameMain(int argc, char** argv);
void Boot(int argc, char** argv);
// Returns the data folder's host path and sets gDataFolderSpec; throws when
// no candidate holds ":Skeletons:Grasshopper.qv3d".
std::string FindDataFolder(const char* exePath);
[[noreturn]] void ShutdownAndQuit();
