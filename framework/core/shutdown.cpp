/*
 * Runs the installed routine, if there is one, at most once and then leaves the program.
 */
#include "framework/core/shutdown.h"

#include "toolbox/core.h"

namespace {

ShutdownRoutine gShutdownRoutine = nullptr;
bool gShutdownStarted = false;

}  // namespace

void InstallShutdownRoutine(ShutdownRoutine routine) {
    gShutdownRoutine = routine;
}

void ShutdownAndQuit() {
    if (!gShutdownStarted) {
        // Set before the call, so that a quit requested inside the routine goes straight to
        // ExitToShell instead of running it again.
        gShutdownStarted = true;
        if (gShutdownRoutine) gShutdownRoutine();
    }
    ExitToShell();
}
