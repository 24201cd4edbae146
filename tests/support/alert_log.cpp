#include "support/alert_log.h"

#include <SDL.h>
#include <stdlib.h>

#include <cstring>

AlertLog::AlertLog() {
    if (const char* display = getenv("DISPLAY")) {
        hadDisplay_ = true;
        oldDisplay_ = display;
    }
    unsetenv("DISPLAY");
    SDL_LogOutputFunction function;
    SDL_LogGetOutputFunction(&function, &oldData_);
    oldFunction_ = reinterpret_cast<void*>(function);
    SDL_LogSetOutputFunction(Output, this);
}

AlertLog::~AlertLog() {
    SDL_LogSetOutputFunction(reinterpret_cast<SDL_LogOutputFunction>(oldFunction_), oldData_);
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
}

void AlertLog::Output(void* self, int, SDL_LogPriority, const char* message) {
    static const char kPrefix[] = "Bramblet 2 Alert: ";
    if (std::strncmp(message, kPrefix, sizeof(kPrefix) - 1) != 0) return;
    std::string text = message + sizeof(kPrefix) - 1;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    static_cast<AlertLog*>(self)->alerts_.push_back(text);
}
