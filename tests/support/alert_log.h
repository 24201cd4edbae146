// Collects the texts of the alerts and message boxes raised while alive, in
// place of their boxes, so tests can check which alerts a call raised; the
// alerts' log lines are kept off stderr. Any other alert fails the test
// (support/unexpected_alerts.cpp).
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "framework/core/alerts.h"

class AlertLog {
public:
    AlertLog();
    ~AlertLog();
    AlertLog(const AlertLog&) = delete;
    AlertLog& operator=(const AlertLog&) = delete;

    // The alert texts so far, without the "Bramblet 2 Alert: " prefix.
    const std::vector<std::string>& alerts() const { return alerts_; }
    void clear() { alerts_.clear(); }

private:
    static void Collect(const char* text);
    static void Output(void* self, int category, SDL_LogPriority priority, const char* message);
    std::vector<std::string> alerts_;
    AlertLog* outer_;
    AlertBoxHandler previous_;
    SDL_LogOutputFunction oldOutput_ = nullptr;
    void* oldOutputData_ = nullptr;
};
