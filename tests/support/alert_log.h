// Collects the texts of ShowAlert while alive, and keeps the alert boxes from
// opening (no display), so tests can check which alerts a call raised.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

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
    static void Output(void* self, int category, SDL_LogPriority priority, const char* message);
    std::vector<std::string> alerts_;
    void* oldFunction_ = nullptr;
    void* oldData_ = nullptr;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
};
