// The Toolbox layer's core: start and stop, the quit request, clocks, the
// beep, the preferences base and the small text utilities.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "toolbox/types.h"

namespace Kestrix {

// Thrown by ExitToShell; main catches it without a message.
class QuitRequest : public std::exception {
public:
    const char* what() const noexcept override {
        return "the user has requested to quit the application";
    }
};

void Init();
void Shutdown();
void HostBeep();

namespace Files {
// The per-user configuration folder that holds the game's preferences folder
// ($XDG_CONFIG_HOME, else ~/.config), made when missing; empty when the host
// names none or it cannot be made, the OS error then kept (LastHostError).
std::filesystem::path GetHostPreferencesFolder();
// The folder GetHostPreferencesFolder looks for, whether or not it is there;
// empty when neither variable names one.
std::filesystem::path HostPreferencesFolderPath();
}  // namespace Files

}  // namespace Kestrix

[[noreturn]] void ExitToShell();
void Microseconds(UnsignedWide* out);
uint32_t TickCount();
void GetDateTime(uint32_t* secs);
void SysBeep(int16_t duration);
void NumToString(int32_t n, Str255 out);
std::string UppercaseCopy(const std::string& s);
void ReportTodo(const char* functionName, const std::string& message = "", int level = 2);

// Microseconds as one 64-bit count (the two words of Microseconds joined).
uint64_t MicrosecondsSinceStart();
// Sixtieths of a second in a microsecond count, truncated.
uint32_t TicksFromMicroseconds(uint64_t micros);
