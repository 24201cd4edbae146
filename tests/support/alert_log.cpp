/*
 * Log objects form a stack. Each one saves the current log, the alert handler and SDL's log output
 * when built, installs its own, and puts the saved ones back when destroyed, so logs must die in
 * reverse order of creation.
 */
#include "support/alert_log.h"

#include <cstring>

namespace {

// The innermost log alive takes the alerts.
AlertLog* gCurrentLog = nullptr;

}  // namespace

AlertLog::AlertLog() : outer_(gCurrentLog), previous_(SetAlertBoxHandler(Collect)) {
    gCurrentLog = this;
    SDL_LogGetOutputFunction(&oldOutput_, &oldOutputData_);
    SDL_LogSetOutputFunction(Output, this);
}

AlertLog::~AlertLog() {
    SDL_LogSetOutputFunction(oldOutput_, oldOutputData_);
    gCurrentLog = outer_;
    SetAlertBoxHandler(previous_);
}

void AlertLog::Collect(const char* text) {
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    gCurrentLog->alerts_.push_back(line);
}

// A fuzz target raises thousands of expected alerts a second.
void AlertLog::Output(void* self, int category, SDL_LogPriority priority, const char* message) {
    static const char kPrefix[] = "Bramblet 2 Alert: ";
    if (std::strncmp(message, kPrefix, sizeof(kPrefix) - 1) == 0) return;
    const AlertLog* log = static_cast<const AlertLog*>(self);
    // With nested logs the saved output is the outer log's Output, so other messages pass down the
    // chain.
    if (log->oldOutput_) log->oldOutput_(log->oldOutputData_, category, priority, message);
}
